#include "effects/relief.h"

#include "platform/bitmap.h"

#include <cstdlib>

namespace {

constexpr QRgb WhitePixel = 0xFFFFFFFFu;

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

// The output picture as the rendering writes it: places outside are dropped.
class OutputPlotter {
public:
    explicit OutputPlotter(QImage& out)
        : bits_(out.bits()), stride_(out.bytesPerLine()), width_(out.width()), height_(out.height())
    {
    }
    void plot(double x, double y, QRgb colour) const
    {
        // Truncated toward zero (so -0.5 is column 0), as the coordinates
        // are computed.
        if (!(x > -1.0 && x < width_ && y > -1.0 && y < height_))
            return;
        reinterpret_cast<QRgb*>(bits_ + qsizetype(int(y)) * stride_)[int(x)] = colour;
    }
    void set(int x, int y, QRgb colour) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_)[x] = colour;
    }
    void clearRows(int first, int last) const
    {
        for (int y = std::max(first, 0); y <= std::min(last, height_ - 1); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_);
            std::fill(row, row + width_, WhitePixel);
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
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
        out = platform::newPicture(page.width(), page.height());
        out.fill(WhitePixel);
    }
    if (out.isNull())
        return;
    const OutputPlotter plotter(out);
    if (render.rulerBars && render.erase)
        plotter.clearRows(render.top, render.bottom - 1);

    // The vertical step: with its sign in the band rendering and in the
    // render from "Vers la Gauche", else its size.
    const bool signedStep = render.rulerBars || render.pass == ReliefPass::Leftward;
    const double a = (signedStep ? render.upDown : std::abs(render.upDown)) * 0.01;
    const double b = render.leftward * 0.02;
    const bool copyRows = !render.rulerBars && render.zoneMarkBrush;
    const int mid = render.top + (render.bottom - render.top) / 2;
    const int pageWidth = page.width();

    float dy = 0;
    float dx = 0;
    auto renderRow = [&](int y, const PlaceList& places) {
        if (rowDone)
            rowDone();
        if (!rowLeft.has(y) || !rowRight.has(y))
            return;
        const int L = rowLeft.values[y];
        const int R = rowRight.values[y];
        const int C = L + (R - L) / 2;
        const QRgb* source = pageRow(page, y);
        for (int x = L; x < R; ++x) {
            const QRgb colour = source && x >= 0 && x < pageWidth ? rgbOf(source[x]) : WhitePixel;
            if (copyRows) {
                plotter.set(x, y, colour);
                continue;
            }
            dy = x < C ? float(double(dy) + a) : float(double(dy) - a);
            dx = x < C ? float(double(dx) + b) : float(double(dx) - b);
            if (render.rulerBars && !(render.left < x && x < render.right)) {
                plotter.set(x, y, colour);
                continue;
            }
            for (int k = 0; k < places.count; ++k) {
                const Place& p = places.places[k];
                plotter.plot(double(x) - double(dx) + p.dxOffset, double(y) + p.dySign * double(dy) + p.dyOffset,
                             colour);
            }
        }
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
