#include "effects/views.h"

#include "platform/bitmap.h"
#include "platform/canvas_raster.h"
#include "platform/flood_fill.h"
#include "platform/tcolor.h"
#include "platform/vector_clones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <vector>

namespace {


int viewSine(int x) { return int(x * ViewSine); }     // truncated toward zero
int viewCosine(int x) { return int(x * ViewCosine); } // truncated toward zero

// Where one source column lands: the view's column and the rows it moves by.
struct ColumnPlace {
    int column;
    int x;
    int rowShift;
};

// What one column of a view shows, found from the view's side: the source
// columns landing on it, the one that covers the others first.
//
// The view is made as if rows H - 5 down to 1 of the source were written in
// turn, each row's columns left to right, later writes over earlier ones.
// The pixel at (column, row) thus shows, of the source columns landing on
// that column, the one whose source row row - rowShift lies within 1 to
// H - 5 and is the smallest, that is the one with the largest row shift
// (two places of one column never share a shift: columnPlaces merges
// them). Each view row is then made left to right in one pass, reading
// the source along a diagonal, instead of scattering every source row
// down the view.
class ViewColumns {
public:
    ViewColumns(const std::vector<ColumnPlace>& places, int outWidth)
        : first_(size_t(std::max(outWidth, 0)) + 1, 0)
    {
        // Places come by source column, so their view columns never go
        // down: each column's places are one run, sorted here by shift.
        std::vector<int> count(first_.size(), 0);
        for (const ColumnPlace& p : places)
            ++count[size_t(p.column)];
        for (size_t c = 1; c < first_.size(); ++c)
            first_[c] = first_[c - 1] + count[c - 1];
        order_ = places;
        for (size_t c = 0; c + 1 < first_.size(); ++c)
            std::sort(order_.begin() + first_[c], order_.begin() + first_[c + 1],
                      [](const ColumnPlace& a, const ColumnPlace& b) { return a.rowShift > b.rowShift; });
        if (!places.empty()) {
            begin_ = places.front().column;
            end_ = places.back().column + 1;
        }
    }

    // The columns any place lands on: begin() to end() - 1, none empty.
    int begin() const { return begin_; }
    int end() const { return end_; }
    // The place of `column` that covers the others.
    const ColumnPlace& front(int column) const { return order_[size_t(first_[size_t(column)])]; }
    // The places of `column`, the covering one first.
    const ColumnPlace* placesBegin(int column) const { return order_.data() + first_[size_t(column)]; }
    const ColumnPlace* placesEnd(int column) const { return order_.data() + first_[size_t(column) + 1]; }

private:
    std::vector<int> first_;
    std::vector<ColumnPlace> order_;
    int begin_ = 0;
    int end_ = 0;
};

// `count` pixels, each read `start + offset[i]` bytes into `bits` and made
// opaque; those `ahead + offset[i]` bytes in are asked of the memory
// meanwhile.
QZ_PIXEL_LOOP void gatherRow(const uchar* bits, qsizetype start, qsizetype ahead, const qsizetype* offset, QRgb* to,
                             int count)
{
    for (int i = 0; i < count; ++i) {
        __builtin_prefetch(bits + (ahead + offset[i]));
        to[i] = *reinterpret_cast<const QRgb*>(bits + (start + offset[i])) | 0xFF000000u;
    }
}

// Fills `out` whole: rows H - 5 down to 1 of `source` seen through
// `places` (source column x going to column place.column and row
// y + place.rowShift, later rows and columns over earlier ones, as
// ViewColumns tells), white wherever no source row lands or the source
// ends. `rowDone` is called once per source row, spread over the view's
// rows.
void plotColumns(const QImage& source, int pageHeight, QImage& out, const std::vector<ColumnPlace>& places,
                 const std::function<void()>& rowDone)
{
    if (out.isNull())
        return;
    const int outWidth = out.width();
    const int outHeight = out.height();
    const int lastRow = pageHeight - 5; // the first source row written; row 1 the last
    const ViewColumns columns(places, outWidth);
    const QImage from = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int begin = columns.begin();
    const int end = columns.end();
    const int sourceWidth = from.width();
    const int sourceHeight = from.height();
    const uchar* sourceBits = from.constBits();
    const qsizetype sourceStride = from.bytesPerLine();

    // The source pixel place p shows on view row `row`, or white.
    const auto shown = [&](const ColumnPlace& p, int row) {
        const int y = row - p.rowShift;
        return y < sourceHeight && p.x < sourceWidth
                   ? reinterpret_cast<const QRgb*>(sourceBits + qsizetype(y) * sourceStride)[p.x] | 0xFF000000u
                   : WhitePixel;
    };

    // Of each run of columns, the rows on which every column's covering
    // place reads a source row within 1 to H - 5 and within the source:
    // there, each pixel is one read at a fixed distance from the row's
    // start. Off the rows any place of the run reaches the run is white;
    // on the others each column's places are tried in turn.
    constexpr int StripColumns = 32;
    struct Strip {
        int first;
        int end;
        int fastFirst = 0;
        int fastLast = -1;
        int reachFirst = INT_MAX;
        int reachLast = INT_MIN;
    };
    std::vector<Strip> strips;
    std::vector<qsizetype> offsets(size_t(std::max(end - begin, 0)));
    for (int c = begin; c < end; ++c) {
        const ColumnPlace& p = columns.front(c);
        offsets[size_t(c - begin)] = qsizetype(p.x) * 4 - qsizetype(p.rowShift) * sourceStride;
    }
    for (int first = begin; first < end; first += StripColumns) {
        Strip strip{first, std::min(first + StripColumns, end)};
        int lowest = INT_MAX;
        int highest = INT_MIN;
        bool inside = true;
        for (int c = strip.first; c < strip.end; ++c) {
            const ColumnPlace& p = columns.front(c);
            lowest = std::min(lowest, p.rowShift);
            highest = std::max(highest, p.rowShift);
            inside = inside && p.x < sourceWidth;
            for (const ColumnPlace* q = columns.placesBegin(c); q != columns.placesEnd(c); ++q) {
                strip.reachFirst = std::min(strip.reachFirst, 1 + q->rowShift);
                strip.reachLast = std::max(strip.reachLast, lastRow + q->rowShift);
            }
        }
        if (inside) {
            strip.fastFirst = std::max(0, 1 + highest);
            strip.fastLast = std::min({outHeight - 1, lastRow + lowest, sourceHeight - 1 + lowest});
        }
        strips.push_back(strip);
    }

    // A view row reads the source along a diagonal, a few pixels from each
    // of hundreds of rows, which no memory prefetcher foresees: the pixels
    // the row a few rows below reads are asked for ahead.
    constexpr int RowsAhead = 2;
    const int sourceRows = std::max(lastRow, 0);
    int rowsReported = 0;
    for (int row = 0; row < outHeight; ++row) {
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(row));
        std::fill(to, to + begin, WhitePixel);
        for (const Strip& strip : strips) {
            if (row >= strip.fastFirst && row <= strip.fastLast) {
                const qsizetype start = qsizetype(row) * sourceStride;
                const qsizetype ahead = row + RowsAhead <= strip.fastLast ? start + RowsAhead * sourceStride : start;
                gatherRow(sourceBits, start, ahead, offsets.data() + (strip.first - begin), to + strip.first,
                          strip.end - strip.first);
                continue;
            }
            if (row < strip.reachFirst || row > strip.reachLast) {
                std::fill(to + strip.first, to + strip.end, WhitePixel);
                continue;
            }
            for (int c = strip.first; c < strip.end; ++c) {
                QRgb pixel = WhitePixel;
                for (const ColumnPlace* p = columns.placesBegin(c); p != columns.placesEnd(c); ++p) {
                    const int y = row - p->rowShift;
                    if (y >= 1 && y <= lastRow) {
                        pixel = shown(*p, row);
                        break;
                    }
                }
                to[c] = pixel;
            }
        }
        std::fill(to + std::max(begin, end), to + outWidth, WhitePixel);
        if (rowDone)
            for (const int due = int(qint64(row + 1) * sourceRows / outHeight); rowsReported < due; ++rowsReported)
                rowDone();
    }
}

// The columns of a view `outWidth` wide for a page `pageWidth` wide, with
// `columnShift` added to x - c(x) and the row shift given by `rowShift`.
template <typename RowShift>
std::vector<ColumnPlace> columnPlaces(int pageWidth, int outWidth, int columnShift, ViewExtent* extent,
                                      RowShift rowShift)
{
    std::vector<ColumnPlace> places;
    places.reserve(std::max(pageWidth, 0));
    for (int x = 0; x < pageWidth; ++x) {
        const int column = x - viewCosine(x) + columnShift;
        if (extent) {
            extent->MinX = std::min(extent->MinX, column);
            extent->MaxX = std::max(extent->MaxX, column);
        }
        if (column < 0 || column >= outWidth)
            continue;
        const ColumnPlace place{column, x, rowShift(x)};
        // A column that lands where the one before it did, on the same row,
        // covers it in every row: the one before need not be written.
        if (!places.empty() && places.back().x == x - 1 && places.back().column == place.column
            && places.back().rowShift == place.rowShift)
            places.back() = place;
        else
            places.push_back(place);
    }
    return places;
}

// `picture` drawn onto `target` at (left, 0) leaving out the colour of its
// bottom-left pixel.
void drawTransparent(QImage& target, const QImage& picture, int left)
{
    if (picture.isNull() || target.isNull())
        return;
    const QRgb clear = picture.pixel(0, picture.height() - 1) | 0xFF000000u;
    const int rows = std::min(target.height(), picture.height());
    for (int y = 0; y < rows; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = std::max(0, -left); x < picture.width() && x + left < target.width(); ++x) {
            const QRgb colour = from[x] | 0xFF000000u;
            if (colour != clear)
                to[x + left] = colour;
        }
    }
}

// `pixel` opaque, each colour byte lowered by `lower` and kept at 0.
QRgb darkenedPixel(QRgb pixel, int lower)
{
    const auto byte = [lower](QRgb v) { return QRgb(std::max(int(v & 0xFF) - lower, 0)); };
    return 0xFF000000u | (byte(pixel >> 16) << 16) | (byte(pixel >> 8) << 8) | byte(pixel);
}

// `width` pixels of `from` darkened into `to`, four at a time where the
// processor allows (a byte subtraction that stops at 0 is the same lowering).
QZ_PIXEL_LOOP void darkenRow(const QRgb* from, QRgb* to, int width, int lower)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i amount = _mm_set1_epi32(int(QRgb(lower) * 0x010101u));
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(_mm_subs_epu8(pixels, amount), alpha));
    }
#endif
    for (; x < width; ++x)
        to[x] = darkenedPixel(from[x], lower);
}

} // namespace

QImage buildObliqueView(const QImage& source, QSize pageSize, ObliqueView view, ViewExtent& extent,
                        const std::function<void()>& rowDone)
{
    const int W = pageSize.width();
    const int H = pageSize.height();
    // Every pixel of the view is written: no white fill first.
    QImage out = platform::newPicture(W - 10, H - 10);
    if (H - 5 < 1)
        return out;
    const int lift = W / 3 - 150;
    const auto places = columnPlaces(W, out.width(), 150, &extent, [&](int x) {
        return view == ObliqueView::Left ? -(viewSine(x) / 5) : viewSine(x) / 5 - lift;
    });
    plotColumns(source, H, out, places, rowDone);
    return out;
}

QImage buildCombinedViews(const QImage& source, QSize pageSize, QSize drawingSize,
                          const std::function<void()>& rowDone)
{
    const int W = pageSize.width();
    const int H = pageSize.height();
    QImage left = platform::newPicture(W, H);
    QImage right = platform::newPicture(W, H);
    QImage combined = platform::newWhitePicture(W, H);
    if (combined.isNull())
        return combined;
    const int lift = W / 3 - 150;
    plotColumns(source, H, left, columnPlaces(W, W, 0, nullptr, [](int x) { return -(viewSine(x) / 5); }), {});
    plotColumns(source, H, right, columnPlaces(W, W, 0, nullptr, [&](int x) { return viewSine(x) / 5 - lift; }),
                rowDone);

    drawTransparent(combined, left, 0);
    drawTransparent(combined, right, W / 2);

    // The front view on top: the source's own pixels where it is not white.
    const int lastRow = std::min({drawingSize.height() - 6, source.height() - 1, H - 1});
    const int columns = std::min({drawingSize.width(), source.width(), W});
    for (int y = 5; y <= lastRow; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(combined.scanLine(y));
        for (int x = 5; x < columns; ++x) {
            const QRgb colour = from[x] | 0xFF000000u;
            if (colour != WhitePixel)
                to[x] = colour;
        }
    }
    if (rowDone)
        for (int x = 5; x < drawingSize.width(); ++x)
            rowDone();
    return combined;
}

QImage darkenPage(const QImage& clean, QSize size, int darkness, QSize drawingSize)
{
    // Every pixel of every row is written below: no white fill first.
    QImage out = platform::newPicture(size.width(), size.height());
    if (out.isNull())
        return out;
    // Each colour byte lowered by `lower`, kept at 0.
    const int lower = std::clamp(darkness, 0, 100);
    const QImage from = clean.format() == QImage::Format_RGB32 ? clean : clean.convertToFormat(QImage::Format_RGB32);
    const int rows = out.height();
    const int width = out.width();
    const QRgb whiteDarkened = darkenedPixel(WhitePixel, lower);
    for (int y = 0; y < rows; ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* row = y < from.height() ? reinterpret_cast<const QRgb*>(from.constScanLine(y)) : nullptr;
        const int sourceWidth = row ? std::min(from.width(), width) : 0;
        darkenRow(row, to, sourceWidth, lower);
        std::fill(to + sourceWidth, to + width, whiteDarkened);
    }
    // The four corners of the drawing, in this order, back to white.
    const QPoint corners[] = {{10, 10},
                              {drawingSize.width() - 10, 10},
                              {10, drawingSize.height() - 10},
                              {drawingSize.width() - 10, drawingSize.height() - 10}};
    const auto white = qzraster::BrushPainter::solid(WhitePixel);
    for (QPoint p : corners) {
        if (!out.rect().contains(p))
            continue;
        const QRgb key = out.pixel(p) | 0xFF000000u;
        if (key != WhitePixel)
            qzraster::floodFill(out, p.x(), p.y(), key, false, white);
    }
    return out;
}

QImage mergeOntoBackground(const QImage& drawing, const QImage& background, const std::function<void()>& rowDone)
{
    const QImage back = background.format() == QImage::Format_RGB32 ? background
                                                                     : background.convertToFormat(QImage::Format_RGB32);
    const QImage from = drawing.format() == QImage::Format_RGB32 ? drawing : drawing.convertToFormat(QImage::Format_RGB32);
    QImage out = platform::newPicture(back.width(), back.height());
    if (out.isNull())
        return out;
    const int width = out.width();
    const int columns = std::min(from.width(), width);
    for (int y = 0; y < std::max(out.height(), from.height()); ++y) {
        if (y < out.height()) {
            const QRgb* under = reinterpret_cast<const QRgb*>(back.constScanLine(y));
            QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
            const QRgb* row = y < from.height() ? reinterpret_cast<const QRgb*>(from.constScanLine(y)) : nullptr;
            const int drawn = row ? columns : 0;
            if (row)
                overlayNonWhiteRowStreamed(row, under, to, drawn);
            std::copy(under + drawn, under + width, to + drawn);
        }
        if (rowDone && y < from.height())
            rowDone();
    }
    return out;
}
