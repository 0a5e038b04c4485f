// The fills and zone tests of the drawing on a picture: the solid fill,
// the zone-closed test and the two transfers of a canvas picture into a
// zone, by filling and by sweeping.
#include "canvas/fills.h"

#include "platform/flood_fill.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace canvas {

namespace {

constexpr QRgb RgbBits = 0x00FFFFFFu;
constexpr QRgb Yellow = 0x00FFFF00u;   // red and green full, as Qt orders it
constexpr QRgb NoPixel = 0xFFFFFFFFu;  // what a read outside the page gives

QRgb rgbOf(TColor colour) { return toQRgb(ColorToRGB(colour)) & RgbBits; }

// Reads and writes single pixels of a page and a source of the same
// coordinates through their scan lines.
class PixelPair {
public:
    PixelPair(QImage& page, const QImage& source)
        : page_(reinterpret_cast<QRgb*>(page.bits())), w_(page.width()), h_(page.height()),
          stride_(page.bytesPerLine() / 4), source_(reinterpret_cast<const QRgb*>(source.constBits())),
          sw_(source.width()), sh_(source.height()), sourceStride_(source.bytesPerLine() / 4)
    {
    }

    bool onPage(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    // The colour at (x, y), NoPixel outside the page.
    QRgb at(int x, int y) const { return onPage(x, y) ? page_[stride_ * y + x] & RgbBits : NoPixel; }
    // Copies the source's pixel at (x, y) onto the page; nothing where
    // either has none. Returns the colour written, NoPixel for none.
    QRgb replace(int x, int y)
    {
        if (!onPage(x, y) || x >= sw_ || y >= sh_)
            return NoPixel;
        const QRgb c = source_[sourceStride_ * y + x] | 0xFF000000u;
        page_[stride_ * y + x] = c;
        return c & RgbBits;
    }

private:
    QRgb* page_;
    int w_, h_;
    qsizetype stride_;
    const QRgb* source_;
    int sw_, sh_;
    qsizetype sourceStride_;
};

struct Offset {
    int dx, dy;
};
// The outline neighbours that the sweep's covering replaces, by thickness.
constexpr Offset Neighbours1[] = {{-1, -1}, {-1, 1}, {1, 0}, {1, 1}};
constexpr Offset Neighbours2[] = {{-1, -1}, {-1, 1}, {-2, -2}, {-2, 2}, {1, 0}, {1, 1}, {2, 2}, {2, -2}};
constexpr Offset Neighbours3[] = {{-1, -1}, {-1, 1}, {-2, -2}, {-2, 2}, {-3, 3}, {1, 0},
                                  {1, 1},   {2, 2},  {2, -2},  {2, -3}, {3, -3}};

std::span<const Offset> neighboursOf(int item)
{
    switch (item) {
    case 0:
        return Neighbours1;
    case 1:
        return Neighbours2;
    case 2:
        return Neighbours3;
    default:
        return {};
    }
}

} // namespace

bool fillZoneSolid(TBitmap& page, int x, int y, TColor colour)
{
    QImage& image = page.writableImage();
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    return qzraster::floodFill(image, x, y, image.pixel(x, y) & RgbBits, false,
                               qzraster::BrushPainter::solid(toQRgb(colour)));
}

bool testZoneClosed(TBitmap& page, int x, int y)
{
    fillZoneSolid(page, x, y, ZoneTestColour);
    return page.Canvas().Pixels(BackgroundProbe, BackgroundProbe) != ZoneTestColour;
}

void transferByFilling(QImage& page, const QImage& source, int x, int y, const FillTransfer& t,
                       const std::function<void()>& rowDone)
{
    if (page.isNull() || page.depth() != 32)
        return;
    PixelPair px(page, source);
    const QRgb zone = px.at(x, y);
    if (zone == NoPixel)
        return;
    const int rightLimit = t.pageWidth - 50;
    auto inZone = [&](int u, int v) { return px.at(u, v) == zone; };

    // One run of row v from x0 in direction d (+1 right, -1 left) while the
    // pixels hold the zone's colour and lie before `limit`.
    auto run = [&](int v, int x0, int d, bool cover) {
        for (int u = x0; (d > 0 ? u < rightLimit : u >= 1) && inZone(u, v); u += d) {
            px.replace(u, v);
            if (!cover)
                continue;
            // Where the run meets the outline within two pixels, the
            // outline pixel is covered too and the run ends; inside, the
            // two pixels below and ahead are covered as the run goes on.
            if (!inZone(u + d, v)) {
                px.replace(u + d, v);
                break;
            }
            if (!inZone(u + 2 * d, v)) {
                px.replace(u + 2 * d, v);
                break;
            }
            px.replace(u + d, v + 1);
            px.replace(u + 2 * d, v + 2);
        }
    };
    auto row = [&](int v, bool cover) {
        run(v, x, +1, cover);
        run(v, x - 1, -1, cover);
    };

    for (int v = y; v < t.pageHeight; ++v) {
        row(v, false);
        if (!inZone(x, v + 1))
            break;
    }
    for (int v = y; v > 0; --v) {
        row(v, t.covering);
        if (rowDone)
            rowDone();
        if (!inZone(x, v - 1))
            break;
    }
}

// ---------------------------------------------------------------------------
// The sweep's background

void SweepBackground::prepare(const QImage& page)
{
    if (holds_ && page.cacheKey() == pageKey_ && page.width() == width_ && page.height() == height_)
        return;
    holds_ = false;
    changed_ = false;
    width_ = 0;
    height_ = 0;
    if (!qzraster::floodArea(page, BackgroundProbe, BackgroundProbe, mask_)) {
        mask_.clear();
        return;
    }
    width_ = page.width();
    height_ = page.height();
    colour_ = page.pixel(BackgroundProbe, BackgroundProbe) & RgbBits;
}

void SweepBackground::replaced(int x, int y, QRgb now)
{
    // A background pixel replaced may cut the background in two; a pixel
    // that takes the background's colour may join it to another area.
    if (contains(x, y)) {
        mask_[size_t(y) * size_t(width_) + size_t(x)] = 0;
        changed_ = true;
    } else if (now == colour_) {
        changed_ = true;
    }
}

void SweepBackground::settle(const QImage& page)
{
    holds_ = !changed_ && width_ > 0;
    pageKey_ = page.cacheKey();
}

void SweepBackground::clear()
{
    mask_.clear();
    width_ = height_ = 0;
    holds_ = changed_ = false;
}

QRect sweepSquare(QImage& page, const QImage& source, int x, int y, const SweepSettings& s,
                  SweepBackground* background)
{
    const QRect square(x, y, SweepSquare, SweepSquare);
    if (page.isNull() || page.depth() != 32)
        return {};
    PixelPair px(page, source);
    if (!s.zoneOnly) {
        for (int v = y; v < y + SweepSquare; ++v)
            for (int u = x; u < x + SweepSquare; ++u)
                px.replace(u, v);
        return square;
    }

    const QRgb zone = rgbOf(s.zoneColour);
    const QRgb outline = rgbOf(s.outline);
    auto read = [&](int u, int v) {
        return background && background->contains(u, v) ? Yellow : px.at(u, v);
    };
    auto replace = [&](int u, int v) {
        if (!px.onPage(u, v))
            return;
        const QRgb now = px.replace(u, v);
        if (background && now != NoPixel)
            background->replaced(u, v, now);
    };
    auto isOutline = [&](QRgb c) { return s.anyOutline ? c != zone : c == outline; };
    const std::span<const Offset> neighbours = neighboursOf(s.neighbourItem);

    QRect changed = square;
    for (int v = y; v < y + SweepSquare; ++v) {
        for (int u = x; u < x + SweepSquare; ++u) {
            if (read(u, v) != zone)
                continue;
            replace(u, v);
            if (!s.covering)
                continue;
            // With one outline colour the pixel left of the pointer is
            // tested first, as a neighbour.
            if (!s.anyOutline && isOutline(read(x - 1, y))) {
                replace(x - 1, y);
                changed |= QRect(x - 1, y, 1, 1);
            }
            for (const Offset& n : neighbours)
                if (isOutline(read(u + n.dx, v + n.dy)))
                    replace(u + n.dx, v + n.dy);
        }
    }
    if (s.covering)
        changed |= square.adjusted(-3, -3, 3, 3);
    return changed;
}

} // namespace canvas
