#include "effects/views.h"

#include "platform/bitmap.h"
#include "platform/canvas_raster.h"
#include "platform/flood_fill.h"
#include "platform/tcolor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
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

// Writes rows H - 5 down to 1 of `source` into `out`, source column x going
// to column place.column and row y + place.rowShift, later writes over
// earlier ones.
void plotColumns(const QImage& source, int pageHeight, QImage& out, const std::vector<ColumnPlace>& places,
                 const std::function<void()>& rowDone)
{
    if (out.isNull())
        return;
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const int outHeight = out.height();
    for (int y = pageHeight - 5; y >= 1; --y) {
        const QRgb* row = y < source.height() ? reinterpret_cast<const QRgb*>(source.constScanLine(y)) : nullptr;
        const int sourceWidth = row ? source.width() : 0;
        for (const ColumnPlace& p : places) {
            const int target = y + p.rowShift;
            if (unsigned(target) >= unsigned(outHeight))
                continue;
            reinterpret_cast<QRgb*>(bits + qsizetype(target) * stride)[p.column] =
                p.x < sourceWidth ? (row[p.x] | 0xFF000000u) : WhitePixel;
        }
        if (rowDone)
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
void darkenRow(const QRgb* from, QRgb* to, int width, int lower)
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
    QImage out = platform::newWhitePicture(W - 10, H - 10);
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
    QImage left = platform::newWhitePicture(W, H);
    QImage right = platform::newWhitePicture(W, H);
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
