/*
 * Keeps up to ten pages as grids of TileSide-square tiles held by shared pointers, and rebuilds
 * pages from them on demand. store converts the bitmap to 32-bit RGB and cuts it into tiles row by
 * row. For each tile it first tries the tile at the same index of the page stored just before,
 * then a shared one-colour tile, and only then copies the pixels into a new tile. restore and
 * picture both paint a page's tiles into a buffer through composeInto. newest_ links successive
 * stores, so sharing happens only between a page and the one stored just before it, whatever its
 * slot, and only when both are the same size.
 */
#include "memos/page_history_ring.h"

#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

namespace memos {

// A tile of a kept page: its pixels row by row, or, when every pixel is
// the same, that colour alone.
struct PageHistoryTile {
    int width = 0;
    int height = 0;
    QRgb colour = 0;                   // every pixel, when `pixels` is null
    // Width times height pixels, row after row with no padding; null marks a one-colour tile, and
    // sameAs and composeInto test it before reading colour.
    std::unique_ptr<QRgb[]> pixels;
};

namespace {

// A tile's place in the page in pixels; width and height fall below TileSide in the last column
// and row.
struct TileRect {
    int x, y, width, height;
};

// Points at the first pixel of `row`, counted from the rectangle's top; it reads the scan line as
// QRgb, so the image must hold 32 bits per pixel, which store ensures by converting to
// Format_RGB32.
const QRgb* rowOf(const QImage& image, const TileRect& r, int row)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(r.y + row)) + r.x;
}

// Whether every pixel of `r` is `colour`.
bool allOf(const QImage& image, const TileRect& r, QRgb colour)
{
    // Stops at the first row holding any other value; a rectangle of no rows gives true.
    for (int row = 0; row < r.height; ++row) {
        const QRgb* pixels = rowOf(image, r, row);
        if (std::any_of(pixels, pixels + r.width, [colour](QRgb p) { return p != colour; }))
            return false;
    }
    return true;
}

// Whether `tile` holds the pixels of `r` in `image`.
bool sameAs(const PageHistoryTile& tile, const QImage& image, const TileRect& r)
{
    // A one-colour tile matches only when every pixel of the rectangle is its colour.
    if (!tile.pixels)
        return allOf(image, r, tile.colour);
    // The tile's rows lie r.width pixels apart; in store the tile and the rectangle agree in size
    // because the earlier page has the same size and so the same grid.
    for (int row = 0; row < r.height; ++row)
        if (std::memcmp(rowOf(image, r, row), tile.pixels.get() + size_t(row) * r.width, size_t(r.width) * sizeof(QRgb))
            != 0)
            return false;
    return true;
}

} // namespace

// The new Page is built whole and only then replaces the slot, so the newest page's tiles stay
// readable while they are compared, even when `slot` is that page's own slot; a null image is kept
// as a page with no tiles.
void PageHistoryRing::store(int slot, const TBitmap& bitmap)
{
    // Slot 0 is never filled, which lets newest_ == 0 mean that no page has been kept.
    if (slot < 1 || slot > Slots)
        return;
    const QImage& given = bitmap.image();
    // Any other format is converted so that rowOf can read each pixel as one QRgb; an image
    // already in RGB32 is used as it is.
    const QImage image = given.isNull() || given.format() == QImage::Format_RGB32
                             ? given
                             : given.convertToFormat(QImage::Format_RGB32);
    Page made;
    made.kept = true;
    made.size = image.size();
    made.transparent = bitmap.Transparent;
    if (!image.isNull()) {
        // The page kept last shares its tiles where this one is the same.
        const Page* last = newest_ != 0 && pages_[newest_].size == made.size ? &pages_[newest_] : nullptr;
        // Tile counts round up: a 130-pixel-wide page gives (130 + 63) / 64 = 3 columns.
        made.columns = (made.size.width() + TileSide - 1) / TileSide;
        const int rows = (made.size.height() + TileSide - 1) / TileSide;
        made.tiles.reserve(size_t(made.columns) * size_t(rows));
        TilePointer lastPlain;   // the last tile of one colour made here
        for (int ty = 0; ty < rows; ++ty) {
            for (int tx = 0; tx < made.columns; ++tx) {
                // The rectangle is cut at the page edge: for column 2 of that 130-pixel page, x =
                // 128 and width = min(64, 2) = 2.
                const TileRect r{tx * TileSide, ty * TileSide, std::min(TileSide, made.size.width() - tx * TileSide),
                                 std::min(TileSide, made.size.height() - ty * TileSide)};
                if (last) {
                    // made.tiles.size() is the index of the tile being built, and the earlier page
                    // of equal size has the same grid, so that index names the same rectangle
                    // there.
                    const TilePointer& before = last->tiles[made.tiles.size()];
                    if (sameAs(*before, image, r)) {
                        made.tiles.push_back(before);
                        continue;
                    }
                }
                // A tile whose pixels all equal its first pixel gets no pixel buffer.
                const QRgb first = *rowOf(image, r, 0);
                if (allOf(image, r, first)) {
                    // A run of one-colour tiles of the same colour and size shares one object; a
                    // change of colour, or of size at the last column or row, starts a new one,
                    // and only the latest is remembered.
                    if (!lastPlain || lastPlain->colour != first || lastPlain->width != r.width
                        || lastPlain->height != r.height)
                        lastPlain = std::make_shared<const PageHistoryTile>(
                            PageHistoryTile{r.width, r.height, first, nullptr});
                    made.tiles.push_back(lastPlain);
                    continue;
                }
                // Every other tile copies its rectangle into a packed buffer of width × height
                // pixels.
                auto tile = std::make_shared<PageHistoryTile>();
                tile->width = r.width;
                tile->height = r.height;
                tile->pixels.reset(new QRgb[size_t(r.width) * size_t(r.height)]);
                for (int row = 0; row < r.height; ++row)
                    std::memcpy(tile->pixels.get() + size_t(row) * r.width, rowOf(image, r, row),
                                size_t(r.width) * sizeof(QRgb));
                made.tiles.push_back(std::move(tile));
            }
        }
    }
    // Replacing the slot drops its old tiles, but tiles that other pages still point to live on
    // through their shared pointers.
    pages_[slot] = std::move(made);
    newest_ = slot;
}

bool PageHistoryRing::holds(int slot) const
{
    // Slot 0 and slots above Slots are never held.
    return slot >= 1 && slot <= Slots && pages_[slot].kept;
}

QSize PageHistoryRing::sizeOf(int slot) const
{
    return holds(slot) ? pages_[slot].size : QSize();
}

void PageHistoryRing::composeInto(const Page& page, QImage& target)
{
    // A page kept from a null image has no tiles and writes nothing; otherwise target is taken to
    // be a 32-bit image at least as large as the page.
    if (page.tiles.empty())
        return;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (size_t k = 0; k < page.tiles.size(); ++k) {
        const PageHistoryTile& tile = *page.tiles[k];
        // Tile k sits at column k % columns and row k / columns: with 3 columns, tile 4 goes to
        // (64, 64).
        const int x = int(k % size_t(page.columns)) * TileSide;
        const int y = int(k / size_t(page.columns)) * TileSide;
        for (int row = 0; row < tile.height; ++row) {
            // Rows are found through bytesPerLine, since the target's lines may be padded, unlike
            // the tile's packed rows.
            QRgb* to = reinterpret_cast<QRgb*>(bits + (y + row) * stride) + x;
            if (tile.pixels)
                std::memcpy(to, tile.pixels.get() + size_t(row) * tile.width, size_t(tile.width) * sizeof(QRgb));
            else
                std::fill_n(to, tile.width, tile.colour);
        }
    }
}

bool PageHistoryRing::restore(int slot, TBitmap& bitmap) const
{
    if (!holds(slot))
        return false;
    const Page& page = pages_[slot];
    const QImage& current = bitmap.image();
    // The page's own pixels are written over; pixels another picture shares
    // (or the read-only white) are left to it.
    const bool inPlace = current.size() == page.size && current.format() == QImage::Format_RGB32
                         && current.isDetached() && !platform::sharesWhitePixels(current);
    // Otherwise the bitmap gets a new picture of the page's size; a page of empty size leaves it
    // holding a null image.
    if (!inPlace) {
        bitmap.setImage(QImage());   // its buffer back first, for the new picture to take
        if (!page.size.isEmpty()) {
            QImage made = platform::newPicture(page.size.width(), page.size.height());
            // A picture that could not be made is reported as bad_alloc rather than drawn into as
            // a null image.
            if (made.isNull())
                throw std::bad_alloc();
            bitmap.setImage(made);
        }
    }
    // The tiles cover the whole grid, so even a reused buffer keeps none of its earlier pixels.
    composeInto(page, bitmap.image());
    bitmap.Transparent = page.transparent;
    return true;
}

QImage PageHistoryRing::picture(int slot) const
{
    if (!holds(slot))
        return QImage();
    // Made fresh on each call; when newPicture gives a null image, that null image is returned
    // unpainted.
    QImage made = platform::newPicture(pages_[slot].size.width(), pages_[slot].size.height());
    if (!made.isNull())
        composeInto(pages_[slot], made);
    return made;
}

qint64 PageHistoryRing::heldBytes() const
{
    // Counted by tile address, so a tile shared by several pages, or by several places in one
    // page, is added once; one-colour tiles add nothing.
    std::unordered_set<const PageHistoryTile*> counted;
    qint64 bytes = 0;
    for (const Page& page : pages_)
        for (const TilePointer& tile : page.tiles)
            if (tile->pixels && counted.insert(tile.get()).second)
                bytes += qint64(tile->width) * tile->height * qint64(sizeof(QRgb));
    return bytes;
}

} // namespace memos
