#include "effects/inflation.h"

#include "effects/effect_state.h"
#include "effects/zone_trace.h"
#include "platform/vector_clones.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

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

// The columns of a row where an entry applies: from the first column
// beyond its low place to the last before its high place (the places are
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

// Truncated toward zero, or nothing when the value is beyond any picture.
inline bool toPixel(double v, int& out)
{
    if (!(v > -1e9 && v < 1e9))
        return false;
    out = static_cast<int>(v);
    return true;
}

// Each row's shifts are a long chain of dependent float roundings and a
// division, so one row at a time waits on the chain at every column. Rows
// do not share their shifts: a batch of rows runs side by side, one row a
// lane, and the places each column reaches are kept; the pixels are then
// written row after row in the pass's order, so that where rows overlap the
// same row wins as before. The lanes do exactly the scalar operations (a
// vector of doubles rounded to floats after every addition), so the shifts
// are the same, bit for bit.
using Lanes = double __attribute__((vector_size(32)));
using LaneFloats = float __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));
constexpr int LaneCount = 4;
constexpr int BatchVectors = 4;
constexpr int BatchRows = LaneCount * BatchVectors;

// The profiles apply at most this many of their entries on one column.
constexpr int MaxActive = 2;
// The row of a place that must be written pixel by pixel (near or beyond
// the page's edges).
constexpr std::int32_t EdgePlace = std::numeric_limits<std::int32_t>::min();

// Widened element by element, the floats become one conversion; converted
// as a vector they are widened in halves.
// (Lanes go by reference: passed by value they would change the ABI with
// the build.)
[[gnu::always_inline]] inline void roundToFloat(Lanes& v)
{
    const LaneFloats f = __builtin_convertvector(v, LaneFloats);
    v = Lanes{f[0], f[1], f[2], f[3]};
}

// A stretch of a row's columns on which the same entries apply, the
// column counted from the row's left. Entries that do not apply add zero,
// which leaves a float as it is.
struct Stretch {
    int end = 0;
    double vertical[MaxActive] = {};
    double ramp[MaxActive] = {}; // one where the entry adds the ramp
    double horizontal[MaxActive] = {};
};

struct RowPlan {
    int row = 0;
    int left = 0;
    int right = 0;
    int width = 0;         // none: the row is not inflated
    int sourceColumns = 0; // columns whose pixels exist in the work picture
    int verticalActive = 0;
    int horizontalActive = 0;
    int stretchCount = 0;
    Stretch stretches[34];
};

void planRow(RowPlan& plan, std::span<const Entry> vertical, std::span<const Entry> horizontal, double depth,
             int workWidth)
{
    const int left = plan.left;
    const int right = plan.right;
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

    plan.stretchCount = 0;
    for (int s = 0; s + 1 < stopCount; ++s) {
        const int from = stops[s];
        const int to = stops[s + 1];
        Stretch& stretch = plan.stretches[plan.stretchCount++];
        stretch = Stretch{};
        stretch.end = to - left;
        int v = 0;
        for (std::size_t k = 0; k < vertical.size(); ++k)
            if (verticalRanges[k].first <= from && to <= verticalRanges[k].end && v < MaxActive) {
                stretch.vertical[v] = vertical[k].increment;
                stretch.ramp[v++] = vertical[k].ramp ? 1.0 : 0.0;
            }
        int h = 0;
        for (std::size_t k = 0; k < horizontal.size(); ++k)
            if (horizontalRanges[k].first <= from && to <= horizontalRanges[k].end && h < MaxActive)
                stretch.horizontal[h++] = horizontal[k].increment * depth;
        plan.verticalActive = std::max(plan.verticalActive, v);
        plan.horizontalActive = std::max(plan.horizontalActive, h);
    }
    plan.sourceColumns = std::max(0, std::min(right, workWidth) - left);
}

// The lanes' running state and the increments of the stretch each lane is in.
struct LaneState {
    Lanes dx[BatchVectors] = {};
    Lanes dy[BatchVectors] = {};
    Lanes left[BatchVectors] = {};
    Lanes right[BatchVectors] = {};
    Lanes row[BatchVectors] = {};
    Lanes vertical[MaxActive][BatchVectors] = {};
    Lanes ramp[MaxActive][BatchVectors] = {};
    Lanes horizontal[MaxActive][BatchVectors] = {};
};

// What each column of each lane reached: the truncated middle place when
// the three places are one truncation apart, else EdgePlace as its row,
// and the shifts, from which the places are worked out again.
struct BatchPlaces {
    std::vector<LaneInts> x, y;
    std::vector<LaneFloats> dx, dy;
    void reserve(int columns)
    {
        const std::size_t n = std::size_t(columns) * BatchVectors;
        if (x.size() < n) {
            x.resize(n);
            y.resize(n);
            dx.resize(n);
            dy.resize(n);
        }
    }
};

struct PageSize {
    double width;
    double height;
    double damping;
};

// Columns from..to of every lane, with the increments now in the state.
template <int Vertical, int Horizontal, bool Oblique>
[[gnu::always_inline]] inline void stepColumns(int from, int to, bool ramps, LaneState& s, const PageSize& page,
                                               BatchPlaces& places)
{
    // The shifts stay in registers over the stretch.
    Lanes dxs[BatchVectors];
    Lanes dys[BatchVectors];
    for (int j = 0; j < BatchVectors; ++j) {
        dxs[j] = s.dx[j];
        dys[j] = s.dy[j];
    }
    for (int t = from; t < to; ++t) {
        const double ramp = 0.03 * t;
#pragma GCC unroll 4
        for (int j = 0; j < BatchVectors; ++j) {
            Lanes dy = dys[j];
            Lanes dx = dxs[j];
            for (int k = 0; k < Vertical; ++k) {
                dy += s.vertical[k][j];
                roundToFloat(dy);
                if (ramps) {
                    dy += s.ramp[k][j] * ramp;
                    roundToFloat(dy);
                }
            }
            for (int k = 0; k < Horizontal; ++k) {
                dx += s.horizontal[k][j];
                roundToFloat(dx);
            }
            const Lanes xd = s.left[j] + double(t);
            dx = xd - dx - 1.0 > s.right[j] ? Lanes{} : dx;
            if constexpr (Oblique) {
                dy -= dy / page.damping * 0.1;
                roundToFloat(dy);
            } else {
                dy = Lanes{};
            }
            dxs[j] = dx;
            dys[j] = dy;
            const Lanes px = xd - dx;
            const Lanes py = s.row[j] + dy;
            const auto inside = (px >= 1.0) & (py >= 1.0) & (px + 1.0 < page.width) & (py + 1.0 < page.height);
            const LaneInts ix = __builtin_convertvector(inside ? px : Lanes{}, LaneInts);
            const LaneInts iy = __builtin_convertvector(inside ? py : Lanes{}, LaneInts);
            const std::size_t at = std::size_t(t) * BatchVectors + std::size_t(j);
            places.x[at] = ix;
            places.y[at] = __builtin_convertvector(inside, LaneInts) ? iy : LaneInts{} + EdgePlace;
            places.dx[at] = __builtin_convertvector(dx, LaneFloats);
            places.dy[at] = __builtin_convertvector(dy, LaneFloats);
        }
    }
    for (int j = 0; j < BatchVectors; ++j) {
        s.dx[j] = dxs[j];
        s.dy[j] = dys[j];
    }
}

template <int Vertical, int Horizontal, bool Oblique>
[[gnu::always_inline]] inline void runBatch(const RowPlan* plans, const PageSize& page, BatchPlaces& places)
{
    LaneState s;
    int longest = 0;
    int current[BatchRows] = {};
    for (int i = 0; i < BatchRows; ++i) {
        s.left[i / LaneCount][i % LaneCount] = plans[i].left;
        s.right[i / LaneCount][i % LaneCount] = plans[i].right;
        s.row[i / LaneCount][i % LaneCount] = plans[i].row;
        longest = std::max(longest, plans[i].width);
    }
    for (int t = 0; t < longest;) {
        // The stretch each lane is in, up to the first lane's next stop.
        int end = longest;
        bool ramps = false;
        for (int i = 0; i < BatchRows; ++i) {
            const RowPlan& plan = plans[i];
            const int j = i / LaneCount;
            const int lane = i % LaneCount;
            while (current[i] < plan.stretchCount && plan.stretches[current[i]].end <= t)
                ++current[i];
            if (current[i] < plan.stretchCount) {
                const Stretch& stretch = plan.stretches[current[i]];
                end = std::min(end, stretch.end);
                for (int k = 0; k < MaxActive; ++k) {
                    s.vertical[k][j][lane] = stretch.vertical[k];
                    s.ramp[k][j][lane] = stretch.ramp[k];
                    s.horizontal[k][j][lane] = stretch.horizontal[k];
                    ramps = ramps || stretch.ramp[k] != 0.0;
                }
            } else {
                for (int k = 0; k < MaxActive; ++k) {
                    s.vertical[k][j][lane] = 0.0;
                    s.ramp[k][j][lane] = 0.0;
                    s.horizontal[k][j][lane] = 0.0;
                }
            }
        }
        stepColumns<Vertical, Horizontal, Oblique>(t, end, ramps, s, page, places);
        t = end;
    }
}

template <int Vertical, int Horizontal>
[[gnu::always_inline]] inline void runBatch(bool oblique, const RowPlan* plans, const PageSize& page,
                                            BatchPlaces& places)
{
    if (oblique)
        runBatch<Vertical, Horizontal, true>(plans, page, places);
    else
        runBatch<Vertical, Horizontal, false>(plans, page, places);
}

} // namespace

QZ_PIXEL_LOOP std::int64_t inflateZone(const QImage& work, QImage& out, const std::int32_t* leftX,
                                       const std::int32_t* rightX, int firstRow, int lastRow,
                                       const InflationSettings& settings, const std::function<void()>& rowDone)
{
    const bool canWrite = out.depth() == 32 && work.depth() == 32;
    if (!canWrite) {
        for (int row = lastRow; row > firstRow; --row)
            if (rowDone)
                rowDone();
        return 0;
    }
    const std::span<const Entry> horizontal = inflationHorizontalProfile(settings);
    const std::span<const Entry> vertical = inflationVerticalProfile(settings);
    const double depth = settings.depth;
    const int columnLimit = scanColumnCount(work.width());
    const int outWidth = out.width();
    const int outHeight = out.height();
    uchar* outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const PageSize page{double(outWidth), double(outHeight), settings.damping == 0 ? 1.0 : settings.damping};

    auto plot = [&](double x, double y, QRgb colour) {
        int px = 0;
        int py = 0;
        if (!toPixel(x, px) || !toPixel(y, py) || px < 0 || py < 0 || px >= outWidth || py >= outHeight)
            return;
        reinterpret_cast<QRgb*>(outBits + py * outStride)[px] = colour;
    };

    std::vector<RowPlan> plans(BatchRows);
    BatchPlaces places;
    std::int64_t columns = 0;
    for (std::int64_t batchTop = lastRow; batchTop > firstRow; batchTop -= BatchRows) {
        const int rowsInBatch = int(std::min<std::int64_t>(BatchRows, batchTop - firstRow));
        int longest = 0;
        int verticalActive = 1;
        int horizontalActive = 1;
        for (int i = 0; i < BatchRows; ++i) {
            // Only the stretches a row plans are read.
            RowPlan& plan = plans[std::size_t(i)];
            plan.width = plan.left = plan.right = plan.sourceColumns = 0;
            plan.verticalActive = plan.horizontalActive = plan.stretchCount = 0;
            if (i >= rowsInBatch)
                continue;
            plan.row = int(batchTop - i);
            if (plan.row < 0 || plan.row >= TraceTableSize)
                continue;
            const int left = leftX[plan.row];
            const int right = rightX[plan.row];
            if (right <= left || left < 0 || right > columnLimit)
                continue;
            plan.left = left;
            plan.right = right;
            plan.width = right - left;
            planRow(plan, vertical, horizontal, depth, plan.row < work.height() ? work.width() : left);
            longest = std::max(longest, plan.width);
            verticalActive = std::max(verticalActive, plan.verticalActive);
            horizontalActive = std::max(horizontalActive, plan.horizontalActive);
        }
        places.reserve(longest);
        if (longest > 0) {
            if (verticalActive == 1 && horizontalActive == 1)
                runBatch<1, 1>(settings.oblique, plans.data(), page, places);
            else if (verticalActive == 1)
                runBatch<1, 2>(settings.oblique, plans.data(), page, places);
            else if (horizontalActive == 1)
                runBatch<2, 1>(settings.oblique, plans.data(), page, places);
            else
                runBatch<2, 2>(settings.oblique, plans.data(), page, places);
        }

        for (int i = 0; i < rowsInBatch; ++i) {
            if (rowDone)
                rowDone();
            const RowPlan& plan = plans[std::size_t(i)];
            if (plan.width == 0)
                continue;
            columns += plan.width;
            if (plan.sourceColumns == 0)
                continue;
            const int j = i / LaneCount;
            const int lane = i % LaneCount;
            const QRgb* source = reinterpret_cast<const QRgb*>(work.constScanLine(plan.row)) + plan.left;
            for (int t = 0; t < plan.sourceColumns; ++t) {
                const std::size_t at = std::size_t(t) * BatchVectors + std::size_t(j);
                const QRgb colour = source[t];
                const std::int32_t iy = places.y[at][lane];
                if (iy != EdgePlace) {
                    // Well inside the picture the three places are one
                    // truncation apart.
                    QRgb* middle = reinterpret_cast<QRgb*>(outBits + iy * outStride) + places.x[at][lane];
                    *reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(middle - 1) - outStride) = colour;
                    *middle = colour;
                    *reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(middle + 1) + outStride) = colour;
                    continue;
                }
                // Near the edges each place is truncated alone.
                const double px = double(plan.left + t) - double(places.dx[at][lane]);
                const double py = plan.row + double(places.dy[at][lane]);
                plot(px - 1, py - 1, colour);
                plot(px, py, colour);
                plot(px + 1, py + 1, colour);
            }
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
