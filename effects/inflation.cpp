#include "effects/inflation.h"

#include "effects/exact_shift.h"
#include "effects/effect_state.h"
#include "effects/zone_trace.h"
#include "platform/vector_clones.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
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

// A row's shifts follow from its bounds alone, column after column, each
// a long chain of dependent float roundings and a division. Rows that share
// their bounds (a zone with straight sides, the whole page) share one table
// of shifts, worked out once. Tables do not share their shifts: a batch of
// tables runs side by side, one table a lane, so that one chain does not
// wait on itself at every column. The lanes do exactly the scalar
// operations (a vector of doubles rounded to floats after every addition),
// so the shifts are the same, bit for bit. The pixels are then written row
// after row in the pass's order, so that where rows overlap the same row
// wins as before.
using Lanes = double __attribute__((vector_size(32)));
using LaneFloats = float __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));
using LaneUints = std::uint32_t __attribute__((vector_size(16)));
constexpr int LaneCount = 4;
constexpr int BatchVectors = 4;
constexpr int BatchTables = LaneCount * BatchVectors;

// The profiles apply at most this many of their entries on one column.
constexpr int MaxActive = 2;
// The row shift of a column whose places must be worked out one by one
// (near or beyond the page's sides, or a vertical shift too small to add
// to a row exactly): far enough below any row that no row plus it lies on
// the page.
constexpr std::int32_t EdgeShift = std::numeric_limits<std::int32_t>::min() / 2;
// The largest shift a table keeps as a number of rows.
constexpr double LargestShift = 1 << 20;
// Runs of columns at least this long are copied place after place.
constexpr int WideRun = 16;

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

// The stretches of the rows with given bounds.
struct ShiftPlan {
    int left = 0;
    int right = 0;
    int width = 0;
    int verticalActive = 0;
    int horizontalActive = 0;
    int stretchCount = 0;
    Stretch stretches[34];
};

void planShifts(ShiftPlan& plan, std::span<const Entry> vertical, std::span<const Entry> horizontal, double depth)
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
    plan.verticalActive = plan.horizontalActive = 0;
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
}

// The lanes' running state and the increments of the stretch each lane is in.
struct LaneState {
    Lanes dx[BatchVectors] = {};
    Lanes dy[BatchVectors] = {};
    Lanes left[BatchVectors] = {};
    Lanes right[BatchVectors] = {};
    Lanes vertical[MaxActive][BatchVectors] = {};
    Lanes ramp[MaxActive][BatchVectors] = {};
    Lanes horizontal[MaxActive][BatchVectors] = {};
};

// What each column of a stretch of ChunkColumns columns reached in each
// lane, one vector of lanes after the other: the shifts, the whole rows of
// the vertical shift (or EdgeShift), and the middle place's distance in
// pixels from the first pixel of the row it is added to.
constexpr int ChunkColumns = 128;
struct ChunkShifts {
    LaneFloats dx[ChunkColumns * BatchVectors];
    LaneFloats dy[ChunkColumns * BatchVectors];
    LaneInts rows[ChunkColumns * BatchVectors];
    LaneInts offset[ChunkColumns * BatchVectors];
    static std::size_t at(int column, int vector) { return std::size_t(column) * BatchVectors + std::size_t(vector); }
};

struct PageSize {
    double width; // 0: no column is usable
    double damping;
    std::uint32_t stride; // pixels from a row to the next
};

// Columns from..to of every lane, with the increments now in the state.
template <int Vertical, int Horizontal, bool Oblique>
[[gnu::always_inline]] inline void stepColumns(int from, int to, bool ramps, LaneState& s, const PageSize& page,
                                               int chunkFrom, ChunkShifts& shifts)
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
            // The column of the middle place, and the whole rows of the
            // vertical shift (its floor: a row plus it is the integer part
            // of the row's shifted place).
            const Lanes px = xd - dx;
            const Lanes size = dy < 0.0 ? -dy : dy;
            const auto usable = (px >= 1.0) & (px + 1.0 < page.width) & ((dy == 0.0) | (size >= ExactShift))
                                & (size < LargestShift);
            const Lanes shift = usable ? dy : Lanes{};
            LaneInts whole = __builtin_convertvector(shift, LaneInts);
            whole -= __builtin_convertvector(__builtin_convertvector(whole, Lanes) > shift, LaneInts) ? 1 : 0;
            const LaneInts column = __builtin_convertvector(usable ? px : Lanes{}, LaneInts);
            const std::size_t at = ChunkShifts::at(t - chunkFrom, j);
            shifts.rows[at] = __builtin_convertvector(usable, LaneInts) ? whole : LaneInts{} + EdgeShift;
            shifts.offset[at] = LaneInts(LaneUints(whole) * page.stride + LaneUints(column));
            shifts.dx[at] = __builtin_convertvector(dx, LaneFloats);
            shifts.dy[at] = __builtin_convertvector(dy, LaneFloats);
        }
    }
    for (int j = 0; j < BatchVectors; ++j) {
        s.dx[j] = dxs[j];
        s.dy[j] = dys[j];
    }
}

// Runs the lanes over the tables' columns, and hands each chunk of columns
// to `chunkDone(from, to, shifts)`.
template <int Vertical, int Horizontal, bool Oblique, typename ChunkDone>
[[gnu::always_inline]] inline void runBatch(const ShiftPlan* plans, const PageSize& page, ChunkShifts& shifts,
                                            ChunkDone&& chunkDone)
{
    LaneState s;
    int longest = 0;
    int current[BatchTables] = {};
    for (int i = 0; i < BatchTables; ++i) {
        s.left[i / LaneCount][i % LaneCount] = plans[i].left;
        s.right[i / LaneCount][i % LaneCount] = plans[i].right;
        longest = std::max(longest, plans[i].width);
    }
    int chunkFrom = 0;
    for (int t = 0; t < longest;) {
        // The stretch each lane is in, up to the first lane's next stop
        // or the chunk's end.
        int end = std::min(longest, chunkFrom + ChunkColumns);
        bool ramps = false;
        for (int i = 0; i < BatchTables; ++i) {
            const ShiftPlan& plan = plans[i];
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
        stepColumns<Vertical, Horizontal, Oblique>(t, end, ramps, s, page, chunkFrom, shifts);
        t = end;
        if (t == chunkFrom + ChunkColumns || t == longest) {
            chunkDone(chunkFrom, t, shifts);
            chunkFrom = t;
        }
    }
}

template <int Vertical, int Horizontal, typename ChunkDone>
[[gnu::always_inline]] inline void runBatch(bool oblique, const ShiftPlan* plans, const PageSize& page,
                                            ChunkShifts& shifts, ChunkDone&& chunkDone)
{
    if (oblique)
        runBatch<Vertical, Horizontal, true>(plans, page, shifts, chunkDone);
    else
        runBatch<Vertical, Horizontal, false>(plans, page, shifts, chunkDone);
}

// A table: for each column the vertical shift's whole rows (EdgeShift:
// the column's places are worked out one by one) and the distance of its
// middle place from the first pixel of the row the shift is added to; and
// its columns in pieces, each written one way.
struct ShiftPiece {
    enum Kind {
        Columns, // column by column
        Copy,    // a run of columns whose middle places follow one another on one row
        Edges,   // columns of EdgeShift
    };
    Kind kind = Columns;
    int from = 0;
    int to = 0;
    // The least and most whole rows of the columns (one value for a run).
    std::int32_t least = 0;
    std::int32_t most = 0;
};
struct ShiftTable {
    std::vector<std::int32_t> rows, offset;
    std::vector<float> dx, dy; // the shifts, for the columns of EdgeShift
    std::vector<ShiftPiece> pieces;
};

// Cuts a table's columns into pieces: runs of at least WideRun columns
// are copied (unless `copies` is false), EdgeShift columns stand apart,
// the others are written column by column.
void cutIntoPieces(ShiftTable& table, int width, bool copies)
{
    table.pieces.clear();
    const auto add = [&](ShiftPiece::Kind kind, int from, int to) {
        for (int t = from; t < to; ++t) {
            const std::int32_t rows = table.rows[std::size_t(t)];
            ShiftPiece* last = table.pieces.empty() ? nullptr : &table.pieces.back();
            if (!last || last->kind != kind || kind == ShiftPiece::Copy) {
                table.pieces.push_back({kind, t, t + 1, rows, rows});
                if (kind == ShiftPiece::Copy) {
                    table.pieces.back().to = to;
                    return;
                }
                continue;
            }
            last->to = t + 1;
            last->least = std::min(last->least, rows);
            last->most = std::max(last->most, rows);
        }
    };
    for (int from = 0; from < width;) {
        const std::int32_t rows = table.rows[std::size_t(from)];
        int to = from + 1;
        while (to < width && table.rows[std::size_t(to)] == rows
               && (rows == EdgeShift || table.offset[std::size_t(to)] == table.offset[std::size_t(to - 1)] + 1))
            ++to;
        if (rows == EdgeShift)
            add(ShiftPiece::Edges, from, to);
        else
            add(copies && to - from >= WideRun ? ShiftPiece::Copy : ShiftPiece::Columns, from, to);
        from = to;
    }
}

// The rows of the pass that share bounds, and the table they share.
struct RowRun {
    int first = 0; // the run's first row in the pass (the lowest on the page)
    int count = 0;
    int table = -1; // none: the rows are not inflated
};

// Runs of at least this many rows that share their bounds write only the
// pixels that stay: of the places the pass writes over and over, each
// place of the page is written once, with the pixel the pass writes there
// last.
constexpr int LastWriteRows = 24;

// Columns t.. of a row of the pass whose pixels stay at the page columns
// x.. of the row `rows` below it, on the rows of the pass up to `lastRow`.
struct StayingRun {
    std::int32_t rows;
    std::int32_t x;
    std::int32_t t;
    std::int32_t length;
    std::int32_t lastRow;
};

// Whether the vertical shift of each of the first `columns` columns adds
// to a row exactly.
bool shiftsAddExactly(const ShiftTable& table, int columns)
{
    for (int t = 0; t < columns; ++t) {
        const double dy = table.dy[std::size_t(t)];
        if (dy != 0.0 && std::abs(dy) < ExactShift)
            return false;
    }
    return true;
}

// The places of a run of rows that share a table, by the pixels that stay
// there: for each page column, the place written last on each of its rows
// (of two rows of the pass the upper one, of two columns of a row the one
// on the right, of a column's three places the lowest). The place a column
// of the page takes from the lowest rows of the pass (the one most rows
// below them) stays on every row of the run; the others stay only on the
// first rows of the run, above the places of the rows further below. Rows
// above the page truncate toward zero: a place less than a row above the
// page lands on its first row, which is worked out on its own.
//
// Every place of the page is then written once, whatever the order: the
// rows of the pass go in blocks, each place down a block's rows, but the
// runs of side by side columns of one row shift whose pixels lie side by
// side too, which are copied row after row.
class StayingPlaces {
public:
    // Each vertical shift must add to a row exactly (shiftsAddExactly).
    void plan(const ShiftPlan& plan, const ShiftTable& table, int lowest, int highest, int sourceColumns,
              int outWidth, int outHeight, qsizetype outStride);
    // Writes the run's rows, `work` read from the table's left column.
    void write(const QRgb* work, qsizetype workStride, QRgb* out) const;

private:
    // One of the three places of a table's column: its page column, the
    // rows from the row of the pass to the place's row (the place's row
    // when the row plus the shift is not above the page), and the column
    // with the place's step along the diagonal and whether the vertical
    // shift is whole.
    struct Place {
        std::int32_t x;
        std::int32_t rows;
        std::uint32_t order; // t x 8 + (d + 1) x 2 + (shift not whole)
        int t() const { return int(order >> 3); }
    };
    // A page column written down the rows.
    struct Pixel {
        std::int32_t rows;
        std::int32_t t;
        qsizetype offset; // from the first pixel of the pass's row
    };
    struct FirstRowPixel {
        std::int32_t x;
        std::int32_t t;
        std::int32_t row;
    };
    void addColumns(const Place* places, int count);

    int lowest_ = 0;
    int highest_ = 0;
    int outHeight_ = 0;
    qsizetype outStride_ = 0;
    std::vector<Place> places_;
    // The places of every row, by row shift and page column: runs copied
    // as they stand, and columns each written down the rows.
    std::vector<StayingRun> copies_;
    std::vector<Pixel> pixels_;
    std::vector<StayingRun> firstRows_; // the rows of the pass they stay on most first
    std::vector<FirstRowPixel> firstRow_;
};

// The rows of the pass written together.
constexpr int BlockRows = 64;

void StayingPlaces::plan(const ShiftPlan& plan, const ShiftTable& table, int lowest, int highest, int sourceColumns,
                         int outWidth, int outHeight, qsizetype outStride)
{
    lowest_ = lowest;
    highest_ = highest;
    outHeight_ = outHeight;
    outStride_ = outStride;
    places_.clear();
    copies_.clear();
    pixels_.clear();
    firstRows_.clear();
    firstRow_.clear();
    if (highest < lowest)
        return;
    // Places whose shift takes every row of the run off the page are left.
    const double fewestRows = -double(highest) - 3;
    const double mostRows = double(outHeight) - lowest + 3;
    places_.reserve(std::size_t(sourceColumns) * 3);
    for (int t = 0; t < sourceColumns; ++t) {
        const double dy = table.dy[std::size_t(t)];
        if (!(dy > fewestRows && dy < mostRows))
            continue;
        const double px = double(plan.left + t) - double(table.dx[std::size_t(t)]);
        const double whole = std::floor(dy);
        for (int d = -1; d <= 1; ++d) {
            int x = 0;
            if (toPixel(px + d, x) && x >= 0 && x < outWidth)
                places_.push_back({x, std::int32_t(whole) + d,
                                   (std::uint32_t(t) << 3) | std::uint32_t((d + 1) << 1) | (whole != dy ? 1u : 0u)});
        }
    }
    // By page column; of one column the places written last first.
    std::sort(places_.begin(), places_.end(), [](const Place& p, const Place& q) {
        if (p.x != q.x)
            return p.x < q.x;
        if (p.rows != q.rows)
            return p.rows > q.rows;
        return p.order > q.order;
    });
    // Each page column's first place, which stays on every row, is kept
    // in place of the column's places.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < places_.size();) {
        const Place first = places_[i];
        std::size_t end = i;
        while (end < places_.size() && places_[end].x == first.x)
            ++end;
        const Place* top = nullptr;
        std::int64_t topRow = 0;
        for (std::size_t k = i; k < end; ++k) {
            const Place& p = places_[k];
            // Below the place of one more row shift, a place stays on the
            // first rows of the run, those the other does not reach.
            if (k > i && p.rows != places_[k - 1].rows) {
                const std::int64_t last =
                    std::min<std::int64_t>(highest, std::int64_t(lowest) + places_[k - 1].rows - p.rows - 1);
                firstRows_.push_back({p.rows, first.x, p.t(), 1, std::int32_t(last)});
            }
            for (int pageRow = (p.order & 1) ? -1 : 0; pageRow <= 0; ++pageRow) {
                const std::int64_t row = pageRow - std::int64_t(p.rows);
                if (row >= lowest && row <= highest && (!top || row < topRow || (row == topRow && p.order > top->order))) {
                    top = &p;
                    topRow = row;
                }
            }
        }
        if (top)
            firstRow_.push_back({first.x, top->t(), std::int32_t(topRow)});
        places_[kept++] = first;
        i = end;
    }
    places_.resize(kept);

    const auto byRowsThenColumn = [](const auto& a, const auto& b) {
        return a.rows != b.rows ? a.rows < b.rows : a.x < b.x;
    };
    std::sort(places_.begin(), places_.end(), byRowsThenColumn);
    for (std::size_t i = 0; i < places_.size();) {
        std::size_t end = i + 1;
        while (end < places_.size() && places_[end].rows == places_[i].rows && places_[end].x == places_[end - 1].x + 1)
            ++end;
        addColumns(places_.data() + i, int(end - i));
        i = end;
    }

    // Side by side places of one row shift join into runs.
    std::sort(firstRows_.begin(), firstRows_.end(), [&](const StayingRun& a, const StayingRun& b) {
        return a.lastRow != b.lastRow ? a.lastRow > b.lastRow : byRowsThenColumn(a, b);
    });
    std::size_t joined = 0;
    for (std::size_t k = 0; k < firstRows_.size(); ++k) {
        if (joined > 0) {
            StayingRun& last = firstRows_[joined - 1];
            if (last.lastRow == firstRows_[k].lastRow && last.rows == firstRows_[k].rows
                && last.x + last.length == firstRows_[k].x && last.t + last.length == firstRows_[k].t) {
                ++last.length;
                continue;
            }
        }
        firstRows_[joined++] = firstRows_[k];
    }
    firstRows_.resize(joined);
}

// Side by side page columns of one row shift: their stretches of columns
// that follow one another are copied where wide, the rest written column
// by column. (A column taken down the rows alone costs less than the same
// columns gathered row after row: its places keep to the lines and the
// memory pages the columns of its row shift share.)
void StayingPlaces::addColumns(const Place* places, int count)
{
    const auto addAlone = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            pixels_.push_back({places[k].rows, places[k].t(), qsizetype(places[k].rows) * outStride_ + places[k].x});
    };
    int alone = 0;
    for (int from = 0; from < count;) {
        int to = from + 1;
        while (to < count && places[to].t() == places[to - 1].t() + 1)
            ++to;
        if (to - from >= WideRun) {
            addAlone(alone, from);
            copies_.push_back({places[from].rows, places[from].x, places[from].t(), to - from, highest_});
            alone = to;
        }
        from = to;
    }
    addAlone(alone, count);
}

[[gnu::always_inline]] inline void copyRun(QRgb* into, const QRgb* from, int length)
{
    if (length >= WideRun)
        std::memcpy(into, from, std::size_t(length) * sizeof(QRgb));
    else
        for (int n = 0; n < length; ++n)
            into[n] = from[n];
}

QZ_PIXEL_LOOP void StayingPlaces::write(const QRgb* work, qsizetype workStride, QRgb* out) const
{
    // The rows of the pass in blocks, each place written down a block's
    // rows in turn: side by side places lie few rows apart, so that the
    // rows of the page a block writes into stay close at hand. The places
    // that land on the page, from its second row on, for a row of the
    // block are those of a range of row shifts, which moves up the sorted
    // places as the blocks go up the page.
    std::size_t pixelFirst = 0, pixelEnd = 0;
    for (std::int64_t blockTop = highest_; blockTop >= lowest_; blockTop -= BlockRows) {
        const std::int64_t blockLow = std::max<std::int64_t>(lowest_, blockTop - BlockRows + 1);
        const std::int64_t fewest = 1 - blockTop;
        const std::int64_t most = outHeight_ - blockLow;
        while (pixelFirst < pixels_.size() && pixels_[pixelFirst].rows < fewest)
            ++pixelFirst;
        while (pixelEnd < pixels_.size() && pixels_[pixelEnd].rows < most)
            ++pixelEnd;
        // The block's rows whose places with the given row shift land on the page.
        const auto rowsOnPage = [&](std::int32_t rows, std::int64_t& from, std::int64_t& to) {
            from = std::max<std::int64_t>(blockLow, 1 - std::int64_t(rows));
            to = std::min<std::int64_t>(blockTop, outHeight_ - 1 - std::int64_t(rows));
        };
        for (std::size_t k = pixelFirst; k < pixelEnd; ++k) {
            const Pixel& pixel = pixels_[k];
            std::int64_t from = 0, to = 0;
            rowsOnPage(pixel.rows, from, to);
            const QRgb* source = work + from * workStride + pixel.t;
            QRgb* into = out + from * outStride_ + pixel.offset;
#pragma GCC unroll 8
            for (std::int64_t row = from; row <= to; ++row, source += workStride, into += outStride_)
                *into = *source;
        }
        for (std::int64_t row = blockTop; row >= blockLow; --row) {
            const QRgb* source = work + row * workStride;
            for (const StayingRun& run : copies_) {
                const std::int64_t pageRow = row + run.rows;
                if (pageRow >= 1 && pageRow < outHeight_)
                    copyRun(out + pageRow * outStride_ + run.x, source + run.t, run.length);
            }
        }
    }
    // The runs that stay on the first rows, those of the rows up to row.
    std::size_t active = 0;
    const std::int64_t top = firstRows_.empty() ? lowest_ - 1 : firstRows_.front().lastRow;
    for (std::int64_t row = top; row >= lowest_; --row) {
        while (active < firstRows_.size() && firstRows_[active].lastRow >= row)
            ++active;
        const QRgb* source = work + row * workStride;
        for (std::size_t k = 0; k < active; ++k) {
            const StayingRun& run = firstRows_[k];
            const std::int64_t pageRow = row + run.rows;
            if (pageRow >= 1 && pageRow < outHeight_)
                copyRun(out + pageRow * outStride_ + run.x, source + run.t, run.length);
        }
    }
    for (const FirstRowPixel& pixel : firstRow_)
        out[pixel.x] = work[qsizetype(pixel.row) * workStride + pixel.t];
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
    const qsizetype stride = outStride / qsizetype(sizeof(QRgb));
    // The offsets of places from their rows are 32-bit; on a larger
    // picture every place is worked out alone.
    const bool offsetsFit = std::int64_t(stride) * (std::max<std::int64_t>(outHeight, TraceTableSize) + 2)
                            < std::numeric_limits<std::int32_t>::max() / 2;
    const PageSize page{offsetsFit ? double(outWidth) : 0.0, settings.damping == 0 ? 1.0 : settings.damping,
                        std::uint32_t(offsetsFit ? stride : 0)};

    auto plot = [&](double x, double y, QRgb colour) {
        int px = 0;
        int py = 0;
        if (!toPixel(x, px) || !toPixel(y, py) || px < 0 || py < 0 || px >= outWidth || py >= outHeight)
            return;
        reinterpret_cast<QRgb*>(outBits + py * outStride)[px] = colour;
    };
    auto boundsOf = [&](int row, int& left, int& right) {
        if (row < 0 || row >= TraceTableSize)
            return false;
        left = leftX[row];
        right = rightX[row];
        return right > left && left >= 0 && right <= columnLimit;
    };

    std::vector<ShiftPlan> plans(BatchTables);
    std::vector<ShiftTable> tables(BatchTables);
    // Work read from the page written: each pixel is read when its column
    // comes, after the columns before it were written.
    const bool inPlace = work.constBits() == out.constBits();
    std::vector<RowRun> runs;
    // The lists of a run are kept from one pass to the next on the thread:
    // a whole page needs a few hundred kilobytes of them, which, taken and
    // handed back afresh, cost as much as a third of the pass. They are in
    // use only from a run's plan to its write, with no call out between.
    static thread_local StayingPlaces staying;
    const auto shifts = std::make_unique<ChunkShifts>();
    std::int64_t columns = 0;
    std::int64_t next = lastRow; // the next row of the pass not in a batch yet
    while (next > firstRow) {
        // A batch: the runs of rows that share their bounds, up to a table
        // for each lane.
        runs.clear();
        int tableCount = 0;
        while (next > firstRow && tableCount < BatchTables) {
            const int row = int(next);
            RowRun run;
            run.first = row;
            int left = 0, right = 0;
            const bool inflated = boundsOf(row, left, right);
            int otherLeft = 0, otherRight = 0;
            while (next > firstRow && boundsOf(int(next), otherLeft, otherRight) == inflated
                   && (!inflated || (otherLeft == left && otherRight == right))) {
                ++run.count;
                --next;
            }
            if (inflated) {
                ShiftPlan& plan = plans[std::size_t(tableCount)];
                plan.left = left;
                plan.right = right;
                plan.width = right - left;
                planShifts(plan, vertical, horizontal, depth);
                run.table = tableCount++;
            }
            runs.push_back(run);
        }
        int longest = 0;
        int verticalActive = 1;
        int horizontalActive = 1;
        for (int i = 0; i < BatchTables; ++i) {
            ShiftPlan& plan = plans[std::size_t(i)];
            if (i >= tableCount) {
                // Only the stretches a table plans are read.
                plan.width = plan.left = plan.right = 0;
                plan.verticalActive = plan.horizontalActive = plan.stretchCount = 0;
            }
            longest = std::max(longest, plan.width);
            verticalActive = std::max(verticalActive, plan.verticalActive);
            horizontalActive = std::max(horizontalActive, plan.horizontalActive);
        }
        for (int i = 0; i < tableCount; ++i) {
            ShiftTable& table = tables[std::size_t(i)];
            const std::size_t width = std::size_t(plans[std::size_t(i)].width);
            table.rows.resize(width);
            table.offset.resize(width);
            table.dx.resize(width);
            table.dy.resize(width);
        }
        // Each table's columns one after the other, for the rows to read in
        // their order.
        const auto intoTables = [&](int from, int to, const ChunkShifts& chunk) {
            for (int i = 0; i < tableCount; ++i) {
                ShiftTable& table = tables[std::size_t(i)];
                const int j = i / LaneCount;
                const int lane = i % LaneCount;
                for (int t = from; t < std::min(to, plans[std::size_t(i)].width); ++t) {
                    const std::size_t at = ChunkShifts::at(t - from, j);
                    table.rows[std::size_t(t)] = chunk.rows[at][lane];
                    table.offset[std::size_t(t)] = chunk.offset[at][lane];
                    table.dx[std::size_t(t)] = chunk.dx[at][lane];
                    table.dy[std::size_t(t)] = chunk.dy[at][lane];
                }
            }
        };
        if (longest > 0) {
            if (verticalActive == 1 && horizontalActive == 1)
                runBatch<1, 1>(settings.oblique, plans.data(), page, *shifts, intoTables);
            else if (verticalActive == 1)
                runBatch<1, 2>(settings.oblique, plans.data(), page, *shifts, intoTables);
            else if (horizontalActive == 1)
                runBatch<2, 1>(settings.oblique, plans.data(), page, *shifts, intoTables);
            else
                runBatch<2, 2>(settings.oblique, plans.data(), page, *shifts, intoTables);
        }
        for (int i = 0; i < tableCount; ++i)
            cutIntoPieces(tables[std::size_t(i)], plans[std::size_t(i)].width, !inPlace);

        for (const RowRun& run : runs) {
            if (run.table >= 0 && !inPlace && run.count >= LastWriteRows) {
                const ShiftPlan& plan = plans[std::size_t(run.table)];
                const ShiftTable& table = tables[std::size_t(run.table)];
                const int sourceColumns = std::max(0, std::min(plan.right, work.width()) - plan.left);
                if (shiftsAddExactly(table, sourceColumns)) {
                    for (int row = 0; row < run.count; ++row) {
                        if (rowDone)
                            rowDone();
                        columns += plan.width;
                    }
                    const int lowest = run.first - run.count + 1;
                    const int highest = std::min(run.first, work.height() - 1);
                    staying.plan(plan, table, lowest, highest, sourceColumns, outWidth, outHeight, stride);
                    staying.write(reinterpret_cast<const QRgb*>(work.constBits()) + plan.left,
                                  work.bytesPerLine() / qsizetype(sizeof(QRgb)), reinterpret_cast<QRgb*>(outBits));
                    continue;
                }
            }
            for (int row = run.first; row > run.first - run.count; --row) {
                if (rowDone)
                    rowDone();
                if (run.table < 0)
                    continue;
                const ShiftPlan& plan = plans[std::size_t(run.table)];
                const ShiftTable& table = tables[std::size_t(run.table)];
                columns += plan.width;
                const int sourceColumns =
                    row < work.height() ? std::max(0, std::min(plan.right, work.width()) - plan.left) : 0;
                if (sourceColumns == 0)
                    continue;
                const QRgb* source = reinterpret_cast<const QRgb*>(work.constScanLine(row)) + plan.left;
                QRgb* base = reinterpret_cast<QRgb*>(outBits + qsizetype(row) * outStride);
                // Near the edges each place is truncated alone.
                const auto plotThree = [&](int t, QRgb colour) {
                    const double px = double(plan.left + t) - double(table.dx[std::size_t(t)]);
                    const double py = row + double(table.dy[std::size_t(t)]);
                    plot(px - 1, py - 1, colour);
                    plot(px, py, colour);
                    plot(px + 1, py + 1, colour);
                };
                const std::int32_t* rows = table.rows.data();
                const std::int32_t* offset = table.offset.data();
                // The three places of a column, a truncation apart, the
                // middle one well inside the page.
                const auto putThree = [&](int t, QRgb colour) {
                    QRgb* middle = base + offset[t];
                    middle[-stride - 1] = colour;
                    *middle = colour;
                    middle[stride + 1] = colour;
                };
                const auto inside = [&](std::int64_t shift) {
                    return row + shift >= 1 && row + shift <= outHeight - 2;
                };
                for (const ShiftPiece& piece : table.pieces) {
                    const int end = std::min(piece.to, sourceColumns);
                    if (piece.from >= end)
                        break;
                    if (piece.kind == ShiftPiece::Edges) {
                        for (int t = piece.from; t < end; ++t)
                            plotThree(t, source[t]);
                    } else if (!inside(piece.least) || !inside(piece.most)) {
                        for (int t = piece.from; t < end; ++t) {
                            const std::int64_t middleRow = row + std::int64_t(rows[t]);
                            if (inside(rows[t]))
                                putThree(t, source[t]);
                            else if (middleRow > -3 && middleRow < outHeight + 1)
                                plotThree(t, source[t]);
                            // Else the three places lie above or below the
                            // page, whatever their truncation.
                        }
                    } else if (piece.kind == ShiftPiece::Copy) {
                        // No two places of a run are the same: it is
                        // copied place after place.
                        QRgb* middle = base + offset[piece.from];
                        const std::size_t bytes = std::size_t(end - piece.from) * sizeof(QRgb);
                        std::memcpy(middle - stride - 1, source + piece.from, bytes);
                        std::memcpy(middle, source + piece.from, bytes);
                        std::memcpy(middle + stride + 1, source + piece.from, bytes);
                    } else {
                        for (int t = piece.from; t < end; ++t)
                            putThree(t, source[t]);
                    }
                }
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
