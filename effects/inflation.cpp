#include "effects/inflation.h"

#include "effects/effect_state.h"
#include "effects/zone_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace {

using Entry = InflationProfileEntry;

// Places of a column in its row, as fractions of the row's width; the
// infinite ones stand for the row's two ends.
constexpr double MinusInfinity = -std::numeric_limits<double>::infinity();
constexpr double Twelfth = 1.0 / 12;
constexpr double Sixth = 1.0 / 6;
constexpr double Quarter = 1.0 / 4;
constexpr double Half = 1.0 / 2;
constexpr double SevenTwelfths = 7.0 / 12;
constexpr double TwoThirds = 2.0 / 3;
constexpr double FiveSixths = 5.0 / 6;
constexpr double PlusInfinity = std::numeric_limits<double>::infinity();

constexpr double OneOver45 = 1.0 / 45.0;
// The 32-bit 0.1 of the single pass's vertical profile.
const double Float01 = static_cast<double>(0.1f);

// Horizontal shift per column, in multiples of the depth.
constexpr Entry LeftPlain[] = {{MinusInfinity, Sixth, 0.1},  {Sixth, Quarter, 0.01},
                               {Quarter, Half, 0.05},        {Half, TwoThirds, -0.05},
                               {TwoThirds, PlusInfinity, -0.01}, {FiveSixths, PlusInfinity, -0.1}};
constexpr Entry RightPlain[] = {{MinusInfinity, Sixth, -0.1},
                                {Half, SevenTwelfths, 0.05},
                                {SevenTwelfths, FiveSixths, 0.01},
                                {FiveSixths, PlusInfinity, 0.1}};
constexpr Entry LeftAttenuated[] = {{MinusInfinity, Twelfth, 0.01}, {Twelfth, Sixth, -0.01},
                                    {Sixth, Half, 0.05},            {Half, SevenTwelfths, -0.05},
                                    {SevenTwelfths, FiveSixths, -0.01}, {FiveSixths, PlusInfinity, -0.01}};
constexpr Entry RightAttenuated[] = {{MinusInfinity, Twelfth, -0.01}, {Twelfth, Sixth, -0.01},
                                     {Sixth, Half, -0.05},            {Half, SevenTwelfths, 0.05},
                                     {SevenTwelfths, FiveSixths, 0.01}, {FiveSixths, PlusInfinity, 0.1}};

// Vertical shift per column.
const Entry GroupVertical[] = {{MinusInfinity, Sixth, 0.2 + OneOver45, true},
                               {Sixth, Quarter, 0.18 + OneOver45},
                               {Half, TwoThirds, -0.12 + OneOver45},
                               {TwoThirds, FiveSixths, -0.2 + OneOver45},
                               {FiveSixths, PlusInfinity, -0.24 + OneOver45}};
const Entry SingleHorizontalVertical[] = {{MinusInfinity, Sixth, -Float01 + OneOver45, true},
                                          {Sixth, Quarter, 0.18 + OneOver45},
                                          {Half, TwoThirds, -0.12 + OneOver45},
                                          {TwoThirds, FiveSixths, -Float01 + OneOver45},
                                          {FiveSixths, PlusInfinity, -0.24 + 0.1}};
const Entry SingleObliqueVertical[] = {{MinusInfinity, Sixth, Float01 + OneOver45, true},
                                       {Sixth, Quarter, 0.18 + OneOver45},
                                       {Half, TwoThirds, -0.12 + OneOver45},
                                       {TwoThirds, FiveSixths, -Float01 + OneOver45},
                                       {FiveSixths, PlusInfinity, -0.24 + 0.1}};

} // namespace

std::span<const InflationProfileEntry> inflationHorizontalProfile(const InflationSettings& s)
{
    if (s.attenuate)
        return s.leftSide ? std::span<const Entry>(LeftAttenuated) : std::span<const Entry>(RightAttenuated);
    return s.leftSide ? std::span<const Entry>(LeftPlain) : std::span<const Entry>(RightPlain);
}

std::span<const InflationProfileEntry> inflationVerticalProfile(const InflationSettings& s)
{
    if (s.variant == InflationVariant::Group)
        return GroupVertical;
    return s.oblique ? std::span<const Entry>(SingleObliqueVertical) : std::span<const Entry>(SingleHorizontalVertical);
}

namespace {

// The accumulators are 32-bit floats, rounded after every update.
inline void accumulate(float& total, double increment)
{
    total = static_cast<float>(static_cast<double>(total) + increment);
}

// The columns of a row where an entry applies: from the first column
// beyond its low bound to the last before its high bound (the bounds are
// compared in double precision, strictly).
struct ColumnRange {
    int first;
    int end;
};

ColumnRange columnsOf(const Entry& e, int left, int right)
{
    const double width = double(right) - double(left);
    const int first = std::isinf(e.low) ? left : static_cast<int>(std::floor(left + e.low * width)) + 1;
    const int end = std::isinf(e.high) ? right : static_cast<int>(std::ceil(left + e.high * width));
    return ColumnRange{std::max(first, left), std::min(end, right)};
}

// The entries of a profile that apply on one stretch of columns, in the
// profile's order.
struct ActiveEntries {
    const Entry* entries[8];
    int count = 0;
};

// Truncated toward zero, or nothing when the value is beyond any picture.
inline bool toPixel(double v, int& out)
{
    if (!(v > -1e9 && v < 1e9))
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

std::int64_t inflateZone(const QImage& work, QImage& out, const std::int32_t* leftX, const std::int32_t* rightX,
                         int firstRow, int lastRow, const InflationSettings& settings,
                         const std::function<void()>& rowDone)
{
    const std::span<const Entry> horizontal = inflationHorizontalProfile(settings);
    const std::span<const Entry> vertical = inflationVerticalProfile(settings);
    const double depth = settings.depth;
    const double damping = settings.damping == 0 ? 1.0 : settings.damping;
    const int columnLimit = scanColumnCount(work.width());
    const int outWidth = out.width();
    const int outHeight = out.height();
    const bool canWrite = out.depth() == 32 && work.depth() == 32;
    uchar* outBits = canWrite ? out.bits() : nullptr;
    const qsizetype outStride = out.bytesPerLine();

    auto plot = [&](double x, double y, QRgb colour) {
        int px = 0;
        int py = 0;
        if (!toPixel(x, px) || !toPixel(y, py) || px < 0 || py < 0 || px >= outWidth || py >= outHeight)
            return;
        reinterpret_cast<QRgb*>(outBits + py * outStride)[px] = colour;
    };

    std::int64_t columns = 0;
    for (int row = lastRow; row > firstRow; --row) {
        if (rowDone)
            rowDone();
        if (row < 0 || row >= TraceTableSize || !canWrite)
            continue;
        const int left = leftX[row];
        const int right = rightX[row];
        if (right <= left || left < 0 || right > columnLimit)
            continue;
        const QRgb* source = row < work.height() ? reinterpret_cast<const QRgb*>(work.constScanLine(row)) : nullptr;
        const int sourceEnd = source ? std::min(right, work.width()) : left;

        // The row splits into stretches of columns on which the same
        // entries apply.
        ColumnRange verticalRanges[8];
        ColumnRange horizontalRanges[8];
        int stops[34];
        int stopCount = 0;
        stops[stopCount++] = left;
        stops[stopCount++] = right;
        for (std::size_t k = 0; k < vertical.size(); ++k) {
            verticalRanges[k] = columnsOf(vertical[k], left, right);
            stops[stopCount++] = std::clamp(verticalRanges[k].first, left, right);
            stops[stopCount++] = std::clamp(verticalRanges[k].end, left, right);
        }
        for (std::size_t k = 0; k < horizontal.size(); ++k) {
            horizontalRanges[k] = columnsOf(horizontal[k], left, right);
            stops[stopCount++] = std::clamp(horizontalRanges[k].first, left, right);
            stops[stopCount++] = std::clamp(horizontalRanges[k].end, left, right);
        }
        std::sort(stops, stops + stopCount);
        stopCount = int(std::unique(stops, stops + stopCount) - stops);

        float dx = 0.0f;
        float dy = 0.0f;
        for (int s = 0; s + 1 < stopCount; ++s) {
            const int from = stops[s];
            const int to = stops[s + 1];
            ActiveEntries v;
            ActiveEntries h;
            for (std::size_t k = 0; k < vertical.size(); ++k)
                if (verticalRanges[k].first <= from && to <= verticalRanges[k].end)
                    v.entries[v.count++] = &vertical[k];
            double horizontalIncrements[8];
            for (std::size_t k = 0; k < horizontal.size(); ++k)
                if (horizontalRanges[k].first <= from && to <= horizontalRanges[k].end)
                    horizontalIncrements[h.count++] = horizontal[k].increment * depth;
            for (int x = from; x < to; ++x) {
                for (int k = 0; k < v.count; ++k) {
                    accumulate(dy, v.entries[k]->increment);
                    if (v.entries[k]->ramp)
                        accumulate(dy, 0.03 * (x - left));
                }
                for (int k = 0; k < h.count; ++k)
                    accumulate(dx, horizontalIncrements[k]);
                const double xd = x;
                if (xd - dx - 1 > right)
                    dx = 0.0f;
                if (settings.oblique)
                    dy = static_cast<float>(double(dy) - double(dy) / damping * 0.1);
                else
                    dy = 0.0f;
                if (x >= sourceEnd)
                    continue;
                const QRgb colour = source[x];
                const double px = xd - dx;
                const double py = row + double(dy);
                // Well inside the picture the three places are one
                // truncation apart; near its edges each is truncated alone.
                if (px >= 1 && py >= 1 && px + 1 < outWidth && py + 1 < outHeight) {
                    const int ix = static_cast<int>(px);
                    const int iy = static_cast<int>(py);
                    QRgb* middle = reinterpret_cast<QRgb*>(outBits + iy * outStride) + ix;
                    *reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(middle - 1) - outStride) = colour;
                    *middle = colour;
                    *reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(middle + 1) + outStride) = colour;
                    continue;
                }
                plot(px - 1, py - 1, colour);
                plot(px, py, colour);
                plot(px + 1, py + 1, colour);
            }
        }
        columns += right - left;
    }
    return columns;
}

void normaliseInflationBand(std::int32_t& top, std::int32_t& bottom, bool bothRulerPanes)
{
    if (top < 20 || bottom < 20) {
        top = 10;
        bottom = 1200;
    }
    if (bothRulerPanes) {
        top = 350;
        bottom = 460;
    }
}
