#include "canvas/zone_operations.h"

#include "effects/zone_trace.h"
#include "platform/bitmap.h"

#include <algorithm>

namespace canvas {

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Pictures come from the program's pool of pixel buffers, so that large
// zones do not pay for fresh memory.
QImage whitePicture(int width, int height)
{
    QImage picture = platform::newPicture(std::max(width, 0), std::max(height, 0));
    if (!picture.isNull())
        picture.fill(White);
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
        std::fill(line + from, line + to, White);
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
            std::fill(line + from, line + to, White);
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
    const int w = rgb.width();
    const int h = rgb.height();
    QImage turned = platform::newPicture(h, w);
    if (turned.isNull())
        return turned;
    // Walk the source row by row; each row becomes a column of the result.
    const qsizetype stride = turned.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto* out = reinterpret_cast<QRgb*>(turned.bits());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        if (left) {
            // (x, y) -> (y, W - 1 - x)
            QRgb* column = out + y + stride * (w - 1);
            for (int x = 0; x < w; ++x, column -= stride)
                *column = line[x];
        } else {
            // (x, y) -> (H - 1 - y, x)
            QRgb* column = out + (h - 1 - y);
            for (int x = 0; x < w; ++x, column += stride)
                *column = line[x];
        }
    }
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
