#include "effects/relief.h"

#include "platform/bitmap.h"

#include <cstdlib>

namespace {

// A pixel's colour without its alpha byte.
inline QRgb rgbOf(QRgb pixel) { return pixel | 0xFF000000u; }

inline bool skippedByScan(QRgb pixel)
{
    return pixel == WhitePixel || pixel == toQRgb(ZoneMarkColour);
}

// Row `y` of `page`, or null when the row lies outside it.
inline const QRgb* pageRow(const QImage& page, int y)
{
    if (y < 0 || y >= page.height())
        return nullptr;
    return reinterpret_cast<const QRgb*>(page.constScanLine(y));
}

// The outline colours as pixels.
struct ColourMatcher {
    QRgb pixels[ReliefColourTableSize];
    explicit ColourMatcher(const TColor (&colours)[ReliefColourTableSize])
    {
        for (int k = 0; k < ReliefColourTableSize; ++k)
            pixels[k] = toQRgb(colours[k]);
    }
    bool matches(QRgb pixel) const
    {
        for (QRgb entry : pixels)
            if (entry == pixel)
                return true;
        return false;
    }
};

// One written place: column x - dx + dxOffset, row y + dySign x dy + dyOffset.
struct Place {
    int dxOffset;
    int dySign;
    int dyOffset;
};
struct PlaceList {
    Place places[3];
    int count;
};

// The places a source pixel is written to, by rendering, half and pass.
PlaceList placesFor(const ReliefRender& render, bool upper)
{
    const bool raised = render.upDown > 0;
    if (render.rulerBars)
        return upper ? PlaceList{{{-1, -1, 1}, {0, -1, 0}}, 2} : PlaceList{{{-1, -1, 1}, {0, 1, 0}}, 2};
    if (render.pass == ReliefPass::Leftward)
        return upper ? PlaceList{{{-1, -1, 1}, {0, -1, 0}}, 2} : PlaceList{{{-1, -1, -1}, {-1, -1, 1}, {0, 1, 0}}, 3};
    if (upper && render.pass == ReliefPass::UpAndDown)
        return raised ? PlaceList{{{0, -1, 1}, {0, -1, 0}}, 2} : PlaceList{{{0, 1, -1}, {-1, 1, 0}}, 2};
    if (upper)
        return raised ? PlaceList{{{-1, -1, 1}, {0, -1, 0}}, 2} : PlaceList{{{-1, 1, -1}, {0, 1, 0}}, 2};
    return raised ? PlaceList{{{-1, -1, -1}, {-1, -1, 1}, {0, 1, 0}}, 3}
                  : PlaceList{{{-1, 1, -1}, {-1, 1, 1}, {0, 1, 0}}, 3};
}

} // namespace

int reliefColourEntry(std::int32_t sampleCount)
{
    if (sampleCount < 0 || sampleCount > 20)
        return -1;
    if (sampleCount <= 10)
        return sampleCount;
    if (sampleCount == 11)
        return 0;
    return sampleCount - 10;
}

bool scanReliefOutline(const QImage& page, const ReliefScan& scan, TColor (&colours)[ReliefColourTableSize],
                       std::int32_t& sampleCount, RowBounds rowLeft, RowBounds rowRight,
                       const std::function<void()>& rowDone)
{
    ColourMatcher matcher(colours);

    const int leftEnd = std::min(scan.leftScanWidth, page.width()); // columns below it
    for (int y = scan.top - 5; y <= scan.bottom + 4; ++y) {
        const QRgb* row = rowLeft.has(y) ? pageRow(page, y) : nullptr;
        for (int x = 5; row && x < leftEnd; ++x) {
            const QRgb pixel = rgbOf(row[x]);
            if (skippedByScan(pixel))
                continue;
            const int entry = reliefColourEntry(sampleCount);
            if (entry >= 0) {
                colours[entry] = fromQRgb(pixel);
                matcher.pixels[entry] = pixel;
            }
            if (sampleCount > ReliefSampleLimit)
                return false;
            if (matcher.matches(pixel)) {
                ++sampleCount;
                rowLeft.values[y] = x;
                break;
            }
        }
        if (rowDone)
            rowDone();
    }

    for (int y = scan.top; y <= scan.bottom - 1; ++y) {
        const QRgb* row = rowRight.has(y) ? pageRow(page, y) : nullptr;
        const int start = std::min(scan.drawingWidth - 5, page.width() - 1);
        for (int x = start; row && x >= 6; --x) {
            const QRgb pixel = rgbOf(row[x]);
            if (skippedByScan(pixel))
                continue;
            if (sampleCount > ReliefSampleLimit)
                return false;
            if (matcher.matches(pixel)) {
                ++sampleCount;
                rowRight.values[y] = x;
                break;
            }
        }
        if (rowDone)
            rowDone();
    }
    return true;
}

void doubleReliefBand(std::int32_t& top, std::int32_t& bottom, std::int32_t& left, std::int32_t& right)
{
    top *= 2;
    bottom *= 2;
    left *= 2;
    right *= 2;
}

void renderRelief(const QImage& page, QImage& out, ConstRowBounds rowLeft, ConstRowBounds rowRight,
                  const ReliefRender& render, const std::function<void()>& rowDone)
{
    if (render.rulerBars) {
        out = platform::copyPicture(page);
    } else {
        out = platform::newWhitePicture(page.width(), page.height());
    }
    if (out.isNull())
        return;
    if (render.rulerBars && render.erase)
        for (int y = std::max(render.top, 0); y <= std::min(render.bottom - 1, out.height() - 1); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            std::fill(row, row + out.width(), WhitePixel);
        }

    // The vertical step: with its sign in the band rendering and in the
    // render from "Vers la Gauche", else its size.
    const bool signedStep = render.rulerBars || render.pass == ReliefPass::Leftward;
    const double a = (signedStep ? render.upDown : std::abs(render.upDown)) * 0.01;
    const double b = render.leftward * 0.02;
    const bool copyRows = !render.rulerBars && render.zoneMarkBrush;
    const int mid = render.top + (render.bottom - render.top) / 2;
    const int pageWidth = page.width();

    // The output's bounds and rows, kept in registers through the row loop.
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const int outWidth = out.width();
    const int outHeight = out.height();
    const double widthLimit = outWidth;
    const double heightLimit = outHeight;

    float dy = 0;
    float dx = 0;
    auto renderRow = [&, bits, stride, outWidth, outHeight, widthLimit, heightLimit](int y, const PlaceList& places) {
        if (rowDone)
            rowDone();
        if (!rowLeft.has(y) || !rowRight.has(y))
            return;
        const int L = rowLeft.values[y];
        const int R = rowRight.values[y];
        const int C = L + (R - L) / 2;
        const QRgb* source = pageRow(page, y);
        float rowDy = dy;
        float rowDx = dx;
        for (int x = L; x < R; ++x) {
            const QRgb colour = source && x >= 0 && x < pageWidth ? rgbOf(source[x]) : WhitePixel;
            const bool inside = unsigned(x) < unsigned(outWidth) && unsigned(y) < unsigned(outHeight);
            if (copyRows) {
                if (inside)
                    reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride)[x] = colour;
                continue;
            }
            rowDy = x < C ? float(double(rowDy) + a) : float(double(rowDy) - a);
            rowDx = x < C ? float(double(rowDx) + b) : float(double(rowDx) - b);
            if (render.rulerBars && !(render.left < x && x < render.right)) {
                if (inside)
                    reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride)[x] = colour;
                continue;
            }
            const double px = double(x) - double(rowDx);
            const double py = double(y);
            const double shift = double(rowDy);
            for (int k = 0; k < places.count; ++k) {
                const Place& p = places.places[k];
                // Truncated toward zero (so -0.5 lands on 0).
                const double tx = px + p.dxOffset;
                const double ty = py + p.dySign * shift + p.dyOffset;
                if (tx > -1.0 && tx < widthLimit && ty > -1.0 && ty < heightLimit)
                    reinterpret_cast<QRgb*>(bits + qsizetype(int(ty)) * stride)[int(tx)] = colour;
            }
        }
        dy = rowDy;
        dx = rowDx;
    };

    const PlaceList upperPlaces = placesFor(render, true);
    for (int y = mid + 10; y >= render.top + 1; --y)
        renderRow(y, upperPlaces);
    dy = 0;
    if (!render.rulerBars)
        dx = 0;
    const PlaceList lowerPlaces = placesFor(render, false);
    for (int y = mid - 10; y <= render.bottom - 1; ++y)
        renderRow(y, lowerPlaces);
}
