#pragma once
// The zone trace: a closed line drawn in strokes on the page, whose points
// and per-row outline (EffectState's trace and outline tables) the volume
// effect and the free-hand zone read. These functions keep the tables; the
// canvas engine's trace branches (TForm1::ZoneTracePress, ...) draw.
// Points that would fall outside a table are drawn and not stored; rows
// outside a table count as empty.

#include "effects/effect_state.h"

#include <QImage>

#include <cstdlib>

// The fixed bounds of the outline scans, as the default page (827 x 1170)
// has them: the scanned columns, the last row of the stroke-end pass, the
// start of a trace's lowest row, the rows of an inverted zone.
inline constexpr int ScanColumnCount = 840;
inline constexpr int OutlineLastRow = 1169;
inline constexpr int TraceStartMinRow = 1200;
inline constexpr int InvertedZoneLastRow = 1270;
inline constexpr int InvertedZoneFirstRow = 10;

// The larger of a fixed row bound and the page's last row, within the
// tables: the default page keeps the fixed bound, a taller page is covered.
int scanRowBound(int fixedRow, int pageHeight);
// Columns an outline scan reads: at least ScanColumnCount, the whole width
// of a wider page.
int scanColumnCount(int pageWidth);

// A press that finds no trace starts one: the tables are cleared and the
// press becomes the trace's start.
void startTrace(EffectState& state, TPoint press, int pageHeight);
// The press point after the snaps: within 30 px (view pixels, both axes,
// strictly) of the last stroke's end it continues from that end; once a
// stroke has ended, within 20 px of the trace's start it starts there
// (this snap wins).
TPoint snapTracePress(const EffectState& state, TPoint press);
// Closing: once a stroke has ended, a pointer within 20 px of the trace's
// start becomes the start. True when it snapped.
bool snapToTraceStart(const EffectState& state, TPoint& pointer);
// Records a pointer position (view pixels) as the next point: its drawing
// pixel, its row's first and latest point, the trace's rows. False when
// the point lies outside the tables (then nothing is stored).
bool recordTracePoint(EffectState& state, int x, int y, int zoom);

// Scans one row of `page` from column 0 for pixels of colour `key` (RGB):
// the first gives the left outline, the scan goes on 6 columns further,
// the next gives the right outline and ends the row. Returns the
// hits (0, 1 or 2); a row without a hit keeps its bounds, one with a single hit its
// right bound. Rows outside the page have no hits.
int scanOutlineRow(const QImage& page, int row, QRgb key, int columns, std::int32_t& leftX, std::int32_t& leftY,
                   std::int32_t& rightX, std::int32_t& rightY);
// Scans rows firstRow up to endRow - 1 (those within the tables) into the
// outline tables. True when a row has fewer than two hits.
bool scanOutlineRows(const QImage& page, QRgb key, int firstRow, int endRow, std::int32_t* leftX,
                     std::int32_t* leftY, std::int32_t* rightX, std::int32_t* rightY);
// The stroke-end scan of rows TraceMinRow up to TraceMaxRow - 1 for the
// trace colour. True when a row has fewer than two hits (an open outline).
bool scanTraceOutline(EffectState& state, const QImage& page);
// The rest of the stroke-end pass: rows the pointer skipped take the row
// above, runs of the row tables go on, the first and right outline are
// cleared below the trace and near its top, the left outline below the
// trace moves 5 px right.
void completeTraceOutline(EffectState& state, int pageHeight);
// Counts the stroke and keeps its end (the table holds 4999 ends; later
// strokes are not recorded).
void recordStrokeEnd(EffectState& state);
// Drops the points of the last recorded stroke; returns the point count at
// the end of the stroke before it (the points to draw again).
int removeLastStroke(EffectState& state);

// The rows of a selected saved trace: every point row above 10 of
// OutlineFirstY (its points' rows) widens the range, which starts inverted
// (InvertedZoneLastRow, 0) so that a trace without such a row gives an
// inverted range.
RowRange savedTraceRows(const EffectState& state);
// The segments of a selected saved trace as drawn on the page: from point
// i to i + 1 when both lie beyond 30 px of the page's top and left edges
// and their rows differ by less than 10. `line` gets each segment.
template <typename Line>
void forEachSavedTraceSegment(const EffectState& state, Line&& line)
{
    const std::int32_t* x = state.OutlineFirstX;
    const std::int32_t* y = state.OutlineFirstY;
    for (int i = 1; i + 1 < TraceTableSize; ++i)
        if (x[i] > 30 && y[i] > 30 && x[i + 1] > 30 && y[i + 1] > 30 && std::abs(y[i + 1] - y[i]) < 10)
            line(x[i], y[i], x[i + 1], y[i + 1]);
}
