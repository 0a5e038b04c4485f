#pragma once
// The circle and ellipse target of the volume effect and the disc
// inflation it prepares: one disc, or two side by side, whose rings are
// pulled one pixel inward with a growing sideways and downward drift.

#include <QImage>

#include <functional>

// The target's centre on the page lies this far below the position the
// target pane gives; the work picture holds the mask moved up as much.
inline constexpr int TargetPageOffset = 120;

struct TargetGeometry {
    bool twoDiscs = true;      // "Double": a second disc `separation` to the right
    int separation = 100;
    int centreX = 390;
    int centreY = 270;         // the pane's value (the page row is centreY + TargetPageOffset)
    int outerRadius = 55;      // "Contour"
    int innerRadius = 1;       // "Profondeur"
    bool ellipse = false;      // "Elipse": horizontal offsets stretched
    int ratio = 1;             // "Ratio x/y": stretch 1 + 1 / (11 - ratio)
};

struct DiscInflation {
    TargetGeometry geometry;
    int obliqueRings = 1;      // "Oblique": outer rings that also drift down
    int frontal = 4;           // "Frontale": drift per ring, frontal / 10
    int orientation = 1;       // 0: 0.5 px left a ring, 1: right, 2: left
};

// Draws both circles (outer and inner radius) of each disc as 4-pixel
// horizontal dashes, one for each whole degree, in `colour`.
void drawEllipseTarget(QImage& page, const TargetGeometry& target, QRgb colour);

// Moves every ring from the outer radius down to the inner radius + 1 of
// `mask` (the mask moved up by TargetPageOffset) one pixel inward onto
// `page`, with the accumulated drift; the pixel at angle 0 of each ring
// stays. `ringDone` runs after each ring.
void inflateDisc(QImage& page, const QImage& mask, const DiscInflation& disc,
                 const std::function<void()>& ringDone = {});
