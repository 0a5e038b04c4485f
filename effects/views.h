#pragma once
// The oblique views of a page, the darkening of the basic drawing pane and
// the merge of a drawing onto a background picture. No window is needed:
// each works on 32-bit RGB pictures, row by row.
//
// A view reads the source at (x, y) for every column of the page's width
// and the rows H - 5 down to 1 (W x H the page's size); reads outside a
// smaller source count as white, places outside the view are dropped.

#include "effects/view_extent.h"

#include <QImage>

#include <functional>

// The angle of the views, 45 taken in radians as the views always did.
inline constexpr double ViewSine = 0.8509035245;
inline constexpr double ViewCosine = 0.5253219888;

// A view build starts its columns here: MinX above the first column any
// view writes (150), MaxX at 0.
inline constexpr int32_t ViewColumnsStartMinX = 550;
inline void startViewColumns(ViewExtent& extent)
{
    extent.MinX = ViewColumnsStartMinX;
    extent.MaxX = 0;
}

enum class ObliqueView {
    Left,  // 45 degrees: each row rises towards the right
    Right, // -45 degrees: each row falls towards the right, the view moves up by W / 3 - 150
};

// The 45 or -45 degree view of `source` for a page of `pageSize`: a white
// picture of (W - 10) x (H - 10) in which source column x lands at
// x - c(x) + 150. `extent` widens its MinX and MaxX over the columns written; `rowDone` is called
// once per source row.
QImage buildObliqueView(const QImage& source, QSize pageSize, ObliqueView view, ViewExtent& extent,
                        const std::function<void()>& rowDone = {});

// The combination of three views for a page of `pageSize`: the 45 degree
// view at (0, 0), the -45 degree view at (W / 2, 0), both drawn
// transparently onto white, and on top every non-white pixel of the source
// in columns 5 to drawingSize.width() - 1 and rows 5 to
// drawingSize.height() - 6. `rowDone` is called once per source row and
// once per column of the front view.
QImage buildCombinedViews(const QImage& source, QSize pageSize, QSize drawingSize,
                          const std::function<void()>& rowDone = {});

// The darkening of the basic drawing pane: `clean` drawn onto white at
// (0, 0) in a picture of `size`, every colour byte lowered by `darkness`
// (0 to 100, kept at 0), then the colour area found at each of the four
// points (10, 10), (dw - 10, 10), (10, dh - 10) and (dw - 10, dh - 10) of
// the drawing (dw x dh) filled white, so the darkened background turns
// white again.
QImage darkenPage(const QImage& clean, QSize size, int darkness, QSize drawingSize);

// `drawing` laid on a copy of `background`: every pixel of the drawing that
// is not pure white replaces the background's. The result has the
// background's size; `rowDone` is called once per row of the drawing.
QImage mergeOntoBackground(const QImage& drawing, const QImage& background,
                           const std::function<void()>& rowDone = {});
