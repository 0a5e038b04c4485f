#pragma once
// The centimetre rulers and grid, window-free: the spacing and origin of the
// scales, the scales themselves on the two strip pictures, the lines of the
// centimetre grid and the read-out of a ruler bar's position.

#include "platform/canvas.h"

#include <QString>

#include <functional>
#include <vector>

namespace aids {

// Pixels of the 1:1 drawing that the rulers and the grid count as 10 cm.
inline constexpr int PixelsPer10Cm = 78;
inline constexpr TColor RulerMaroon = RGB(128, 0, 0);

// Spacing of the scale's steps for a grid step of g cm (1, 5 or 10) at
// ruler zoom rz: (78 * g div 10) * rz, 7, 39 or 78 at rz 1.
constexpr int stepSpacing(int gridStep, int rulerZoom) { return (PixelsPer10Cm * gridStep / 10) * rulerZoom; }
// The scale's origin on the horizontal strip for an origin width w0.
constexpr int scaleOrigin(int originWidth, int rulerZoom) { return (originWidth / 2 / 10) * rulerZoom - 19; }
// The first column of the centimetre grid.
constexpr int gridOrigin(int zoomedWidth, int rulerZoom) { return (zoomedWidth / 2 / 10) * rulerZoom; }

// Draws both scales: the horizontal strip's from its origin rightwards and
// leftwards (labels "-n" leftwards), the vertical strip's from y = -25
// (row 0 of the drawing) downwards, each over a white ground.
void drawRulerScales(TCanvas& horizontal, TCanvas& vertical, int gridStep, int rulerZoom, int originWidth,
                     int zoomedWidth, int zoomedHeight);

// The distinct lines of the centimetre grid of a zoomedWidth x zoomedHeight
// layer: full-height columns and full-width rows, and the number of
// progress steps the drawing takes (one per column visited).
struct CmGridLines {
    std::vector<int> columns;
    std::vector<int> rows;
    int progressSteps = 0;
};
CmGridLines cmGridLines(int gridStep, int rulerZoom, int zoomedWidth, int zoomedHeight);
// The grid's size labels: beside the first cell at the top, below it at the left.
QString cmGridTopLabel(int gridStep);
QString cmGridLeftLabel(int gridStep);
// The ruler strips, while shown, lie over the drawing's top rows and left
// columns by this much.
inline constexpr int RulerStripThickness = 25;
// Where the size labels go for a step spacing, their text `lineHeight` high:
// at the first cell, (spacing + 10, spacing div 2) at the top and
// (spacing div 2, spacing + 10) at the left, moved out from under the ruler
// strips, the left one below the top one when they would meet.
struct CmGridLabelPlaces {
    int topX, topY, leftX, leftY;
    bool operator==(const CmGridLabelPlaces&) const = default;
};
CmGridLabelPlaces cmGridLabelPlaces(int spacing, int lineHeight);
// Draws the grid's lines in `lineColour` (pen width 1) and its labels.
// `progress` is called once per column visited.
void drawCmGrid(TCanvas& layer, int gridStep, int rulerZoom, int zoomedWidth, int zoomedHeight, TColor lineColour,
                const std::function<void()>& progress = {});

// Centimetres of `pixels` of the view at ruler zoom z.
double centimetres(int pixels, int rulerZoom);
// The distance from the bar placed last (its end entry `previousEntry`, in
// drawing pixels) to `position` cm; 0 while that bar lies within the first
// centimetre.
double distanceFromPrevious(double position, int previousEntry, int rulerZoom);
// A read-out value, rounded to two decimals.
QString readoutText(double value);

} // namespace aids
