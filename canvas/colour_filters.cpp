// The grey scale, the clean-up to the outline colour and the outline
// points of the rebuilt drawing.
#include "canvas/colour_filters.h"

#include <algorithm>

namespace canvas {

namespace {

constexpr QRgb RgbMask = 0xFFFFFFu;
inline bool isWhite(QRgb p) { return (p & RgbMask) == RgbMask; }
inline QRgb opaque(TColor c) { return toQRgb(c) | 0xFF000000u; }

// Columns a block of the clean-up handles row by row before it reports.
constexpr int ColumnBlock = 64;

} // namespace

void greyScale(QImage& page, const std::function<void()>& rowDone)
{
    const int w = page.width();
    for (int y = 0; y < page.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const int g = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            line[x] = qRgb(g, g, g);
        }
        if (rowDone)
            rowDone();
    }
}

CleanAllResult cleanAllButOutline(QImage& page, int width, int height, const std::function<int()>& step,
                                  const std::function<void(int)>& columnsDone)
{
    CleanAllResult r;
    width = std::min(width, page.width());
    height = std::min(height, page.height());
    auto nextStep = [&] { return std::clamp(step ? step() : 1, 1, 9); };
    r.top = height;
    r.left = width;
    int samples = 0;
    for (int y = 5; y < height; y += nextStep()) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 5; x < width; x += nextStep()) {
            if (isWhite(line[x]))
                continue;
            if (samples == 0) {
                r.sampled = true;
                r.outline = fromQRgb(line[x]);
                r.top = y;
            } else {
                r.left = std::min(r.left, x);
            }
            ++samples;
            break;
        }
    }
    const QRgb outline = toQRgb(r.outline) & RgbMask;
    const QRgb white = opaque(clWhite);
    for (int x0 = r.left; x0 < width; x0 += ColumnBlock) {
        const int x1 = std::min(width, x0 + ColumnBlock);
        for (int y = r.top; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
            for (int x = x0; x < x1; ++x)
                if (!isWhite(line[x]) && (line[x] & RgbMask) != outline)
                    line[x] = white;
        }
        if (columnsDone)
            columnsDone(x1 - x0);
    }
    return r;
}

int collectOutlinePoints(const QImage& page, const OutlineScan& scan, OutlineSamples& samples, TColor& reference,
                         const std::function<void()>& pointTaken)
{
    std::fill(samples.Column.begin(), samples.Column.begin() + OutlinePointLimit + 1, 0);
    std::fill(samples.Row.begin(), samples.Row.begin() + OutlinePointLimit + 1, 0);
    int k = 0;
    reference = clBlack;
    // One point; false when the collection is full.
    auto visit = [&](QRgb p, int x, int y, bool leftPass, bool& rowDone) {
        if (isWhite(p))
            return true;
        if (leftPass && k == 1)
            reference = fromQRgb(p);
        if (k > OutlinePointLimit - 1)
            return false;
        if ((p & RgbMask) != (toQRgb(reference) & RgbMask))
            return true;
        ++k;
        samples.Column[k] = x;
        samples.Row[k] = y;
        if (leftPass)
            samples.Colour[k] = int32_t(p & RgbMask);
        if (pointTaken)
            pointTaken();
        rowDone = !scan.everyPixel;
        return true;
    };
    auto pixelAt = [&](int x, int y) -> QRgb {
        // Outside the picture counts as white: nothing to collect there.
        if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
            return RgbMask;
        return reinterpret_cast<const QRgb*>(page.constScanLine(y))[x];
    };
    for (int y = scan.top - 5; y < scan.bottom + 5; ++y) {
        bool rowDone = false;
        for (int x = 5; x < scan.middle && !rowDone; ++x)
            if (!visit(pixelAt(x, y), x, y, true, rowDone))
                return k;
    }
    for (int y = scan.top - 5; y < scan.bottom + 5; ++y) {
        bool rowDone = false;
        for (int x = scan.width - 5; x > scan.middle && !rowDone; --x)
            if (!visit(pixelAt(x, y), x, y, false, rowDone))
                return k;
    }
    return k;
}

void drawOutlinePoints(QImage& page, const OutlineSamples& samples, int count, int thickness, TColor colour)
{
    const QRgb value = opaque(colour);
    auto set = [&](int x, int y) {
        if (page.valid(x, y))
            reinterpret_cast<QRgb*>(page.scanLine(y))[x] = value;
    };
    count = std::min(count, OutlinePointLimit);
    for (int i = 1; i <= count; ++i) {
        const int x = samples.Column[i];
        const int y = samples.Row[i];
        if (x == 0 || y == 0)
            continue;
        set(x, y);
        for (int d = 1; d < thickness && d <= 2; ++d) {
            set(x + d, y + d);
            set(x - d, y + d);
        }
    }
}

} // namespace canvas
