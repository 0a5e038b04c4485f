#include "canvas/zone_operations.h"

#include "effects/zone_trace.h"
#include "platform/bitmap.h"
#include "platform/vector_clones.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace canvas {

namespace {

constexpr QRgb OpaqueWhite = 0xFFFFFFFF;

// Pictures come from the program's pool of pixel buffers, so that large
// zones do not pay for fresh memory.
QImage whitePicture(int width, int height)
{
    QImage picture = platform::newPicture(std::max(width, 0), std::max(height, 0));
    if (!picture.isNull())
        picture.fill(OpaqueWhite);
    return picture;
}

QImage asRgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The columns of a walked row that lie within a picture of `width`.
void clampColumns(int width, int& from, int& to)
{
    from = std::max(from, 0);
    to = std::min(to, width);
}

#if defined(__SSE2__)
// Turns the block of four rows and four columns at `at` (rows
// `inStride` apart): its first column goes to four pixels from `first`,
// each next column `nextColumn` further. `reversed`: the block's rows land
// in the turned row from the last to the first.
inline void turnBlock(const QRgb* at, qsizetype inStride, QRgb* first, qsizetype nextColumn, bool reversed)
{
    const auto load = [&](int row) {
        return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + inStride * row)));
    };
    __m128 a = load(reversed ? 3 : 0);
    __m128 b = load(reversed ? 2 : 1);
    __m128 c = load(reversed ? 1 : 2);
    __m128 d = load(reversed ? 0 : 3);
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_castps_si128(a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + nextColumn), _mm_castps_si128(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 2 * nextColumn), _mm_castps_si128(c));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 3 * nextColumn), _mm_castps_si128(d));
}
#endif

// `turned` (H x W) takes the quarter turn of `source` (W x H, 32-bit). A
// row of the source becomes a column of the result, so a walk along whole
// rows would write every pixel to another cache line. The turn goes tile
// by tile instead: the source rows of a tile and the turned rows it writes
// stay in the cache together, and inside a tile four rows of four pixels
// are turned at once.
QZ_PIXEL_LOOP void turnQuarter(const QImage& source, QImage& turned, bool left)
{
    const int w = source.width();
    const int h = source.height();
    const qsizetype inStride = source.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype outStride = turned.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto* in = reinterpret_cast<const QRgb*>(source.constBits());
    auto* out = reinterpret_cast<QRgb*>(turned.bits());
    // Where the source pixel (x, y) goes, and how far the next column's.
    const auto target = [&](int x, int y) {
        return left ? out + outStride * (w - 1 - x) + y : out + outStride * x + (h - 1 - y);
    };
    const qsizetype nextColumn = left ? -outStride : outStride;
    constexpr int Tile = 64;
    for (int top = 0; top < h; top += Tile) {
        const int bottom = std::min(top + Tile, h);
        for (int from = 0; from < w; from += Tile) {
            const int to = std::min(from + Tile, w);
            int y = top;
#if defined(__SSE2__)
            for (; y + 4 <= bottom; y += 4) {
                int x = from;
                for (; x + 4 <= to; x += 4)
                    turnBlock(in + inStride * y + x, inStride, target(x, left ? y : y + 3), nextColumn, !left);
                for (; x < to; ++x)
                    for (int k = 0; k < 4; ++k)
                        *target(x, y + k) = in[inStride * (y + k) + x];
            }
#endif
            for (; y < bottom; ++y)
                for (int x = from; x < to; ++x)
                    *target(x, y) = in[inStride * y + x];
        }
    }
}

} // namespace

LassoBounds scanLassoOutline(const QImage& page, EffectState& trace, int minXStart)
{
    const QImage rgb = asRgb32(page);
    LassoBounds bounds{minXStart, 0, trace.TraceMinRow, trace.TraceMaxRow};
    const int columns = scanColumnCount(rgb.width());
    const int first = std::max(trace.TraceMinRow, 0);
    const int end = std::min(trace.TraceMaxRow, TraceTableSize);
    for (int y = first; y < end; ++y) {
        const int hits = scanOutlineRow(rgb, y, LassoOutlineRgb, columns, trace.OutlineLeftX[y],
                                        trace.OutlineLeftY[y], trace.OutlineRightX[y], trace.OutlineRightY[y]);
        if (hits >= 1) {
            bounds.minX = std::min<int>(bounds.minX, trace.OutlineLeftX[y]);
            bounds.maxX = std::max<int>(bounds.maxX, trace.OutlineLeftX[y]);
        }
        if (hits == 2) {
            bounds.minX = std::min<int>(bounds.minX, trace.OutlineRightX[y]);
            bounds.maxX = std::max<int>(bounds.maxX, trace.OutlineRightX[y]);
        }
    }
    return bounds;
}

void whitenLassoZone(QImage& page, const EffectState& trace)
{
    if (page.format() != QImage::Format_RGB32)
        page = page.convertToFormat(QImage::Format_RGB32);
    forEachLassoRow(trace, [&](int y, int from, int to) {
        if (y >= page.height())
            return;
        clampColumns(page.width(), from, to);
        if (from >= to)
            return;
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        std::fill(line + from, line + to, OpaqueWhite);
    });
}

QImage copyLassoZone(QImage& page, const EffectState& trace, const LassoBounds& bounds, bool whiten)
{
    if (!bounds.found())
        return {};
    if (page.format() != QImage::Format_RGB32)
        page = page.convertToFormat(QImage::Format_RGB32);
    QImage zone = whitePicture(bounds.width(), bounds.height());
    forEachLassoRow(trace, [&](int y, int from, int to) {
        const int zy = y - bounds.minRow;
        if (y >= page.height() || zy < 0 || zy >= zone.height())
            return;
        clampColumns(page.width(), from, to);
        from = std::max(from, bounds.minX);
        to = std::min(to, bounds.minX + zone.width());
        if (from >= to)
            return;
        const QRgb* source = reinterpret_cast<const QRgb*>(std::as_const(page).constScanLine(y));
        std::copy(source + from, source + to, reinterpret_cast<QRgb*>(zone.scanLine(zy)) + (from - bounds.minX));
        if (whiten) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
            std::fill(line + from, line + to, OpaqueWhite);
        }
    });
    return zone;
}

QImage mirroredLassoZone(const QImage& source, const EffectState& trace, const LassoBounds& bounds)
{
    if (!bounds.found())
        return {};
    const QImage rgb = asRgb32(source);
    QImage zone = whitePicture(bounds.width() + 5, bounds.height());
    forEachLassoRow(trace, [&](int y, int from, int to) {
        const int zy = y - bounds.minRow;
        if (y >= rgb.height() || zy < 0 || zy >= zone.height())
            return;
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(zone.scanLine(zy));
        for (int x = std::max(from + 5, 0); x <= to - 6 && x < rgb.width(); ++x) {
            const int zx = bounds.maxX - x;
            if (zx >= 0 && zx < zone.width())
                out[zx] = line[x];
        }
    });
    return zone;
}

QImage rotateQuarter(const QImage& source, bool left)
{
    const QImage rgb = asRgb32(source);
    QImage turned = platform::newPicture(rgb.height(), rgb.width());
    if (!turned.isNull())
        turnQuarter(rgb, turned, left);
    return turned;
}

QImage mirroredArea(const QImage& page, const TRect& area)
{
    const QImage rgb = asRgb32(page);
    QImage mirrored = whitePicture(area.Width(), area.Height());
    if (mirrored.isNull())
        return mirrored;
    const int top = std::max(area.Top, 0);
    const int bottom = std::min(area.Bottom, rgb.height());
    const int left = std::max(area.Left, 0);
    const int right = std::min(area.Right, rgb.width());
    const qsizetype inStride = rgb.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype outStride = mirrored.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constBits());
    auto* out = reinterpret_cast<QRgb*>(mirrored.bits());
    for (int y = top; y < bottom; ++y) {
        const QRgb* line = in + inStride * y;
        QRgb* target = out + outStride * (y - area.Top) + (area.Right - 1);
        for (int x = left; x < right; ++x)
            target[-x] = line[x];
    }
    return mirrored;
}

QSize scaledZoneSize(QSize selected, QSize unit, int step)
{
    return QSize(selected.width() + unit.width() * step, selected.height() + unit.height() * step);
}

} // namespace canvas
