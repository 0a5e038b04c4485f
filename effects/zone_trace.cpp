/*
 * Maintains EffectState's trace and outline tables for a zone drawn in strokes. startTrace clears
 * the tables. Each pointer position then goes through recordTracePoint into the point tables and
 * the per-row outline tables. At a stroke's end the page is scanned row by row for the trace
 * colour, and completeTraceOutline then fills skipped rows and clears rows outside the trace.
 * recordStrokeEnd and removeLastStroke keep the point count at each stroke end, so whole strokes
 * can be dropped. savedTraceRows reads a row range back from OutlineFirstY.
 */
#include "effects/zone_trace.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// Strict on both axes: with centre (100, 100) and distance 30, x values 71 to 129 are inside,
// while 70 and 130 are outside.
bool within(const TPoint& centre, const TPoint& p, int distance)
{
    return centre.X - distance < p.X && p.X < centre.X + distance && centre.Y - distance < p.Y &&
           p.Y < centre.Y + distance;
}

bool isTableRow(int row)
{
    return row >= 0 && row < TraceTableSize;
}

} // namespace

int scanRowBound(int fixedRow, int pageHeight)
{
    // With fixedRow 1169, a 1170-row page keeps 1169. A 2000-row page gives 1999, which is then
    // clamped to the last table row.
    return std::clamp(std::max(fixedRow, pageHeight - 1), 0, TraceTableSize - 1);
}

int scanColumnCount(int pageWidth)
{
    return std::max(ScanColumnCount, pageWidth);
}

void startTrace(EffectState& state, TPoint press, int pageHeight)
{
    state.ZoneScanDone = false;
    // TraceMinRow starts high and TraceMaxRow starts at 0, so the first recorded point sets both
    // through the min and max below.
    state.TraceMinRow = scanRowBound(TraceStartMinRow, pageHeight);
    state.TraceMaxRow = 0;
    state.TraceStartPoint = press;
    state.TraceLastPoint = TPoint{0, 0};
    for (std::int32_t* table : {state.TracePointX, state.TracePointY, state.OutlineFirstX, state.OutlineFirstY,
                                state.OutlineLeftX, state.OutlineLeftY, state.OutlineRightX, state.OutlineRightY,
                                state.TraceSegmentEnds, state.RowLeft})
        std::fill(table, table + TraceTableSize, 0);
    state.TraceSegmentCount = 0;
}

TPoint snapTracePress(const EffectState& state, TPoint press)
{
    TPoint point = press;
    if (within(state.TraceLastPoint, press, 30))
        point = state.TraceLastPoint;
    if (state.TraceCloseArmed && within(state.TraceStartPoint, press, 20))
        point = state.TraceStartPoint;
    return point;
}

bool snapToTraceStart(const EffectState& state, TPoint& pointer)
{
    if (!state.TraceCloseArmed || !within(state.TraceStartPoint, pointer, 20))
        return false;
    pointer = state.TraceStartPoint;
    return true;
}

bool recordTracePoint(EffectState& state, int x, int y, int zoom)
{
    zoom = std::max(zoom, 1);
    // Points are stored from index 1 upward, and the count is raised only once the point is known
    // to fit.
    const int n = state.TracePointCount + 1;
    // View pixels are divided by the zoom to give drawing pixels: x 300 at zoom 3 is column 100.
    const int column = x / zoom;
    const int row = y / zoom;
    if (n >= TraceTableSize || !isTableRow(row) || column < 0)
        return false;
    state.TracePointCount = n;
    state.TracePointX[n] = column;
    state.TracePointY[n] = row;
    // A zero entry means the row has no point yet, so the row's first point is kept while each
    // later point moves only the right bound.
    if (state.OutlineFirstX[row] == 0)
        state.OutlineFirstX[row] = column;
    if (state.OutlineFirstY[row] == 0)
        state.OutlineFirstY[row] = row;
    state.OutlineLeftX[row] = state.OutlineFirstX[row];
    state.OutlineLeftY[row] = state.OutlineFirstY[row];
    state.OutlineRightX[row] = column;
    state.OutlineRightY[row] = row;
    state.TraceMaxRow = std::max(state.TraceMaxRow, row);
    state.TraceMinRow = std::min(state.TraceMinRow, row);
    state.ZoneRows = RowRange{state.TraceMinRow, state.TraceMaxRow};
    return true;
}

int scanOutlineRow(const QImage& page, int row, QRgb key, int columns, std::int32_t& leftX, std::int32_t& leftY,
                   std::int32_t& rightX, std::int32_t& rightY)
{
    if (row < 0 || row >= page.height() || page.depth() != 32)
        return 0;
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(row));
    const int end = std::min(columns, page.width());
    // Only the RGB bits are compared, so alpha in either the page or the key has no effect.
    key &= 0xFFFFFFu;
    int hits = 0;
    for (int x = 0; x < end; ++x) {
        if ((line[x] & 0xFFFFFFu) != key)
            continue;
        if (hits == 0) {
            leftX = x;
            leftY = row;
            hits = 1;
            // The next compare is at x + 6, so a matching pixel within the following 5 columns is
            // not taken as the right edge.
            x += 5;
        } else {
            rightX = x;
            rightY = row;
            return 2;
        }
    }
    return hits;
}

bool scanOutlineRows(const QImage& page, QRgb key, int firstRow, int endRow, std::int32_t* leftX,
                     std::int32_t* leftY, std::int32_t* rightX, std::int32_t* rightY)
{
    const int columns = scanColumnCount(page.width());
    bool open = false;
    // endRow is exclusive, so a scan from TraceMinRow to TraceMaxRow leaves row TraceMaxRow itself
    // unscanned.
    for (int row = std::max(firstRow, 0); row < std::min(endRow, TraceTableSize); ++row)
        if (scanOutlineRow(page, row, key, columns, leftX[row], leftY[row], rightX[row], rightY[row]) < 2)
            open = true;
    return open;
}

bool scanTraceOutline(EffectState& state, const QImage& page)
{
    return scanOutlineRows(page, toQRgb(TraceOutlineColour), state.TraceMinRow, state.TraceMaxRow,
                           state.OutlineLeftX, state.OutlineLeftY, state.OutlineRightX, state.OutlineRightY);
}

void completeTraceOutline(EffectState& state, int pageHeight)
{
    const int last = scanRowBound(OutlineLastRow, pageHeight);
    // Rows the pointer skipped take the row above; a bound of the relief
    // no longer holds there.
    auto fill = [](std::int32_t* table, int row) {
        if (table[row] == 0 && table[row - 1] > 5) {
            table[row] = table[row - 1];
            return true;
        }
        return false;
    };
    // A run of equal rows goes on in the direction the rows were moving.
    auto continueRun = [](std::int32_t* table, int row) {
        if (table[row] != table[row - 1])
            return;
        if (table[row - 2] < table[row - 1])
            table[row] += 1;
        else if (table[row - 1] < table[row - 2])
            table[row] -= 1;
    };
    // The loop starts at row 2 because continueRun reads two rows back. fill copies the row above
    // only into a zero cell, and only when that row's value is above 5.
    for (int row = 2; row <= last; ++row) {
        const bool firstFilled = fill(state.OutlineFirstX, row);
        const bool leftFilled = fill(state.OutlineLeftX, row);
        // A filled first or left bound resets RowLeft for that row. RowRight is reset only for
        // rows inside its shorter table.
        if (firstFilled || leftFilled)
            state.RowLeft[row] = 0;
        if (fill(state.OutlineRightX, row) && row < RowRightSize)
            state.RowRight[row] = 0;
        for (std::int32_t* table : {state.OutlineFirstY, state.OutlineLeftY, state.OutlineRightY})
            fill(table, row);
        // With rows 100, 101, 101 the third becomes 102; with 101, 100, 100 it becomes 99. Unequal
        // neighbours are left alone.
        continueRun(state.OutlineFirstY, row);
        continueRun(state.OutlineRightY, row);
    }
    // The first and right bounds are cleared from the trace's lowest row down to the scan bound,
    // and from row TraceMinRow + 20 up to row 1.
    const int below = std::max(state.TraceMaxRow, 0);
    for (int row = below; row <= last; ++row) {
        state.OutlineFirstX[row] = 0;
        state.OutlineRightX[row] = 0;
    }
    for (int row = std::min(state.TraceMinRow + 20, last); row >= 1; --row) {
        state.OutlineFirstX[row] = 0;
        state.OutlineRightX[row] = 0;
    }
    // Below the trace, a left bound above 20 moves 5 columns right. A bound of 20 or less keeps
    // its value.
    for (int row = below; row <= last; ++row)
        if (state.OutlineLeftX[row] > 20)
            state.OutlineLeftX[row] += 5;
}

void recordStrokeEnd(EffectState& state)
{
    // Ends are stored from index 1. TraceSegmentEnds[0] stays 0 from startTrace and serves as the
    // base for the first stroke.
    if (state.TraceSegmentCount + 1 >= TraceTableSize)
        return;
    state.TraceSegmentCount += 1;
    state.TraceSegmentEnds[state.TraceSegmentCount] = state.TracePointCount;
}

int removeLastStroke(EffectState& state)
{
    const int n = std::clamp(state.TraceSegmentCount, 0, TraceTableSize - 1);
    if (n >= 1) {
        // Example: with ends 0, 40, 75 and count 2, 75 - 40 = 35 points are dropped, the count
        // becomes 1 and 40 is returned.
        state.TracePointCount -= state.TraceSegmentEnds[n] - state.TraceSegmentEnds[n - 1];
        state.TracePointCount = std::clamp(state.TracePointCount, 0, TraceTableSize - 1);
        state.TraceSegmentCount = n - 1;
    }
    return std::clamp(state.TraceSegmentEnds[state.TraceSegmentCount], 0, TraceTableSize - 1);
}

RowRange savedTraceRows(const EffectState& state)
{
    int first = InvertedZoneLastRow;
    int last = 0;
    for (int i = 0; i < TraceTableSize; ++i) {
        const int row = state.OutlineFirstY[i];
        if (row > 10) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    return RowRange{first, last};
}
