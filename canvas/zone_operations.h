#pragma once
// What the zone commands do to pictures, without a window: the magenta
// outline of a free-hand zone found row by row, the zone whitened or
// copied out, quarter turns, horizontal mirrors and the zone sizes of the
// zone panel.

#include "effects/effect_state.h"
#include "platform/canvas.h"

#include <QImage>
#include <QSize>

namespace canvas {

// The outline colour the free-hand zone commands look for (exactly magenta).
inline constexpr QRgb LassoOutlineRgb = 0xFF00FF;

// What the outline scan of a free-hand zone found: the smallest and largest
// column of all outline hits, and the rows it covers.
struct LassoBounds {
    int minX = 0;
    int maxX = 0;
    int minRow = 0;
    int maxRow = 0;
    // A zone was found: at least two columns apart.
    bool found() const { return maxX > minX && maxRow > minRow; }
    int width() const { return maxX - minX; }
    int height() const { return maxRow - minRow; }
};

// Scans the rows of the trace (TraceMinRow up to TraceMaxRow - 1, within the
// tables) of `page` for the magenta outline, as the trace release does,
// rewriting the left and right outline tables of the rows it hits; columns
// up to the larger of 840 and the page's width. `minXStart` is where the
// smallest column starts (1200 for the copies, 800 for the mirror).
LassoBounds scanLassoOutline(const QImage& page, EffectState& trace, int minXStart);

// The rows of the zone a row walk visits: TraceMaxRow down to
// TraceMinRow + 1, within the tables; `visit(y, fromX, toX)` gets each row
// with its columns fromX up to toX - 1 (left X up to right X - 1).
template <typename Visit>
void forEachLassoRow(const EffectState& trace, Visit&& visit)
{
    const int top = std::max(trace.TraceMinRow + 1, 0);
    const int bottom = std::min(trace.TraceMaxRow, TraceTableSize - 1);
    for (int y = bottom; y >= top; --y)
        visit(y, int(trace.OutlineLeftX[y]), int(trace.OutlineRightX[y]));
}

// Paints the zone's rows white on `page` (pixels outside it are dropped).
void whitenLassoZone(QImage& page, const EffectState& trace);

// The zone of `page` within `bounds`: the walked pixels at (x - minX,
// y - minRow) over a white picture of the bounds' size. With `whiten` the
// copied pixels are painted white on `page` (a cut). A null picture when
// the scan found no zone.
QImage copyLassoZone(QImage& page, const EffectState& trace, const LassoBounds& bounds, bool whiten);

// The free-hand zone mirrored: a picture of (maxX - minX + 5) x (rows)
// where the pixel (x, y) of `source`, for x from left X + 5 up to right
// X - 6 of each walked row, goes to (maxX - x, y - minRow).
QImage mirroredLassoZone(const QImage& source, const EffectState& trace, const LassoBounds& bounds);

// A quarter turn of `source` (W x H gives H x W): to the left, the pixel
// (x, y) goes to (y, W - 1 - x); to the right, to (H - 1 - y, x).
QImage rotateQuarter(const QImage& source, bool left);

// The columns of `area` of `page` in reverse order (the column L goes to
// R - 1), as a picture of the area's size. Pixels outside the page are
// white.
QImage mirroredArea(const QImage& page, const TRect& area);

// Size of the zone after `step` tenths were added (negative: removed) to
// its size as selected; `unit` is a tenth of that size (truncated).
QSize scaledZoneSize(QSize selected, QSize unit, int step);

// The centre offset of a rotated zone: (H - W) div 2, truncated toward zero.
inline int rotationShift(int width, int height) { return (height - width) / 2; }

} // namespace canvas
