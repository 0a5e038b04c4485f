#include "effects/inflation.h"

#include "effects/effect_state.h"
#include "effects/zone_trace.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace {

// Places of a column in its row, as fractions of the row's width: the
// profiles' entries apply on open intervals between two of them.
enum Bound { MinusInfinity, Twelfth, Sixth, Quarter, Half, SevenTwelfths, TwoThirds, FiveSixths, PlusInfinity };
constexpr double Fractions[] = {0.0, 1.0 / 12, 1.0 / 6, 1.0 / 4, 1.0 / 2, 7.0 / 12, 2.0 / 3, 5.0 / 6, 0.0};

struct ProfileEntry {
    Bound low;
    Bound high;
    double increment;
    // The entry then also adds 0.03 for every column from the row's left.
    bool ramp = false;
};

constexpr double OneOver45 = 1.0 / 45.0;
// The 32-bit 0.1 of the single pass's vertical profile.
const double Float01 = static_cast<double>(0.1f);

// Horizontal shift per column, in multiples of the depth.
constexpr ProfileEntry LeftPlain[] = {{MinusInfinity, Sixth, 0.1},  {Sixth, Quarter, 0.01},
                                      {Quarter, Half, 0.05},        {Half, TwoThirds, -0.05},
                                      {TwoThirds, PlusInfinity, -0.01}, {FiveSixths, PlusInfinity, -0.1}};
constexpr ProfileEntry RightPlain[] = {{MinusInfinity, Sixth, -0.1},
                                       {Half, SevenTwelfths, 0.05},
                                       {SevenTwelfths, FiveSixths, 0.01},
                                       {FiveSixths, PlusInfinity, 0.1}};
constexpr ProfileEntry LeftAttenuated[] = {{MinusInfinity, Twelfth, 0.01}, {Twelfth, Sixth, -0.01},
                                           {Sixth, Half, 0.05},            {Half, SevenTwelfths, -0.05},
                                           {SevenTwelfths, FiveSixths, -0.01}, {FiveSixths, PlusInfinity, -0.01}};
constexpr ProfileEntry RightAttenuated[] = {{MinusInfinity, Twelfth, -0.01}, {Twelfth, Sixth, -0.01},
                                            {Sixth, Half, -0.05},            {Half, SevenTwelfths, 0.05},
                                            {SevenTwelfths, FiveSixths, 0.01}, {FiveSixths, PlusInfinity, 0.1}};

// Vertical shift per column.
const ProfileEntry GroupVertical[] = {{MinusInfinity, Sixth, 0.2 + OneOver45, true},
                                      {Sixth, Quarter, 0.18 + OneOver45},
                                      {Half, TwoThirds, -0.12 + OneOver45},
                                      {TwoThirds, FiveSixths, -0.2 + OneOver45},
                                      {FiveSixths, PlusInfinity, -0.24 + OneOver45}};
const ProfileEntry SingleHorizontalVertical[] = {{MinusInfinity, Sixth, -Float01 + OneOver45, true},
                                                 {Sixth, Quarter, 0.18 + OneOver45},
                                                 {Half, TwoThirds, -0.12 + OneOver45},
                                                 {TwoThirds, FiveSixths, -Float01 + OneOver45},
                                                 {FiveSixths, PlusInfinity, -0.24 + 0.1}};
const ProfileEntry SingleObliqueVertical[] = {{MinusInfinity, Sixth, Float01 + OneOver45, true},
                                              {Sixth, Quarter, 0.18 + OneOver45},
                                              {Half, TwoThirds, -0.12 + OneOver45},
                                              {TwoThirds, FiveSixths, -Float01 + OneOver45},
                                              {FiveSixths, PlusInfinity, -0.24 + 0.1}};

std::span<const ProfileEntry> horizontalProfile(const InflationSettings& s)
{
    if (s.attenuate)
        return s.leftSide ? std::span<const ProfileEntry>(LeftAttenuated) : std::span<const ProfileEntry>(RightAttenuated);
    return s.leftSide ? std::span<const ProfileEntry>(LeftPlain) : std::span<const ProfileEntry>(RightPlain);
}

std::span<const ProfileEntry> verticalProfile(const InflationSettings& s)
{
    if (s.variant == InflationVariant::Group)
        return GroupVertical;
    return s.oblique ? std::span<const ProfileEntry>(SingleObliqueVertical)
                     : std::span<const ProfileEntry>(SingleHorizontalVertical);
}

// The accumulators are 32-bit floats, rounded after every update.
inline void accumulate(float& total, double increment)
{
    total = static_cast<float>(static_cast<double>(total) + increment);
}

inline bool inside(const std::array<double, 9>& bounds, const ProfileEntry& e, double x)
{
    return bounds[e.low] < x && x < bounds[e.high];
}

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
    const std::span<const ProfileEntry> horizontal = horizontalProfile(settings);
    const std::span<const ProfileEntry> vertical = verticalProfile(settings);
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
        const double width = double(right) - double(left);
        std::array<double, 9> bounds{};
        bounds[MinusInfinity] = -std::numeric_limits<double>::infinity();
        bounds[PlusInfinity] = std::numeric_limits<double>::infinity();
        for (int b = Twelfth; b <= FiveSixths; ++b)
            bounds[b] = left + Fractions[b] * width;
        const QRgb* source = row < work.height() ? reinterpret_cast<const QRgb*>(work.constScanLine(row)) : nullptr;

        float dx = 0.0f;
        float dy = 0.0f;
        for (int x = left; x < right; ++x) {
            const double xd = x;
            for (const ProfileEntry& e : vertical)
                if (inside(bounds, e, xd)) {
                    accumulate(dy, e.increment);
                    if (e.ramp)
                        accumulate(dy, 0.03 * (x - left));
                }
            for (const ProfileEntry& e : horizontal)
                if (inside(bounds, e, xd))
                    accumulate(dx, e.increment * depth);
            if (xd - dx - 1 > right)
                dx = 0.0f;
            if (settings.oblique)
                dy = static_cast<float>(double(dy) - double(dy) / damping * 0.1);
            else
                dy = 0.0f;
            ++columns;
            if (!source || x >= work.width())
                continue;
            const QRgb colour = source[x];
            const double px = xd - dx;
            const double py = row + double(dy);
            plot(px - 1, py - 1, colour);
            plot(px, py, colour);
            plot(px + 1, py + 1, colour);
        }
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
