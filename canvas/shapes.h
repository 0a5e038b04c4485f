#pragma once
// The rubber bands of the shape tools, the marquees and the text zone, as
// functions of a canvas: what one preview draws and which part of the
// picture it may have changed.

#include "canvas/tool_codes.h"
#include "platform/canvas.h"

#include <QImage>
#include <QRect>
#include <cstdint>

namespace canvas {

// The shape pane's settings that a rubber band reads.
struct ShapeSettings {
    TColor colour = clBlack;       // the drawing colour
    int penStyleIndex = -1;        // the line-style box's item (-1: none)
    int penWidth = 1;              // the shape pen box, truncated
    int lineWidth = 1;             // the line tool's width
    TBrushStyle roundBrushStyle = bsSolid;
    int roundPenWidth = 1;
};

// The rectangle from the anchor to (x, y), left above right and top above
// bottom.
TRect normalisedRect(TPoint anchor, int x, int y);

// The pen style of the line-style box's item: solid, dashed, dotted,
// dash-dot for items 0 to 3; another item leaves the pen as it is.
void applyLineStyle(TPen& pen, int itemIndex);

// The frame of a marquee: nothing while its bottom lies within 5 rows of
// the picture's bottom (`pictureHeight`), else a one-pixel frame in the
// brush. Returns whether it was drawn.
bool frameMarquee(TCanvas& canvas, const TRect& r, int pictureHeight);

// Draws the rubber band of `toolCode` from `anchor` to (x, y) on `canvas`
// with the colours, pen and brush the shape pane gives; the brush style set
// for the rounded rectangles, the circle and the ellipse stays on the
// canvas. A tool without a rubber band draws nothing. Returns the part of
// the picture (of height `pictureHeight`) that the drawing may have
// changed, empty when nothing was drawn.
QRect drawRubberBand(TCanvas& canvas, tool::Code toolCode, TPoint anchor, int x, int y, const ShapeSettings& s,
                     int pictureHeight);

// Copies the pixels of `area` from `source` into `target`, row by row; the
// two pictures have one size.
void copyArea(QImage& target, const QImage& source, const QRect& area);

} // namespace canvas
