#pragma once
// The sixteen gradient ramps and what paints them: the small chart of the
// "Nuancier" window, the whole-page fill and the zone fill. All three walk
// one table of phases; each phase is a run of steps t with a colour that
// follows from t. Pictures are 32-bit RGB; colours are compared without
// their alpha byte.

#include "platform/tcolor.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>

namespace canvas {

inline constexpr int GradientRampCount = 16;
// The grey bands: their own rules in the chart and on the page; the zone
// fill paints them as ramp 0.
inline constexpr int GreyBandRamp = 7;

// One component of a phase's colour: base + t (or t div 2, or nothing),
// taken modulo 256.
struct RampComponent {
    int base = 0;
    int tDivisor = 0;   // 0: constant; 1: + t; 2: + t div 2
    constexpr int at(int t) const
    {
        const int v = base + (tDivisor == 0 ? 0 : (tDivisor == 1 ? t : t / 2));
        return v & 0xFF;
    }
};

// A phase: steps t from `first` to `last` (either way) with colour
// (r(t), g(t), b(t)).
struct RampPhase {
    int first = 0;
    int last = 0;
    RampComponent r, g, b;
    constexpr TColor colourAt(int t) const { return RGB(r.at(t), g.at(t), b.at(t)); }
    // The phase's base colour: its colour at t = 0, the ramp's full colour.
    constexpr TColor baseColour() const { return colourAt(0); }
    constexpr int stepDirection() const { return last >= first ? 1 : -1; }
    constexpr int stepCount() const { return (last - first) * stepDirection() + 1; }
    constexpr int stepAt(int i) const { return first + i * stepDirection(); }
};

struct GradientRamp {
    int phaseCount = 0;      // 0 for the grey bands
    RampPhase phases[2];
};

// The ramp of `index`, or nullptr outside 0 to 15.
const GradientRamp* gradientRamp(int index);

// The chart of ramp `index` drawn into `chart` (40 x 80 in the window):
// each step colours columns 0 to 29 of its row; ramps 1 and 6 clear the
// picture to white first; the grey bands paint 64 pairs of rows from row 2
// over the whole width. An index outside 0 to 15 draws nothing.
void drawGradientChart(QImage& chart, int index);

// The whole-page fill. The rows of each step follow from the drawing's
// height (the ramps are anchored to the bottom of the page, ramp 15 to its
// top); every column of the picture is painted. Unless `covering`, only
// pixels that are white when their step comes are painted. `stepDone`
// runs after each step with whether the progress advances.
struct PageGradient {
    int ramp = 0;
    int drawingHeight = 0;
    bool covering = true;
};
void gradientFillPage(QImage& page, const PageGradient& fill, const std::function<void(bool advance)>& stepDone = {});

// The zone fill from the press point (x, y): the zone's colour is the
// pixel's; each step paints the zone's pixels of a row pair anchored to
// fixed rows of the page, scanning from the press column right up to
// column 619 and left down to column 1, each way as far as the second row
// holds the zone's colour; a pass ends when its test row at the press
// column leaves the zone. The page's background (the area of the colour of
// (10, 10) connected to it) is never taken for the zone.
struct ZoneGradient {
    int ramp = 0;
    int x = 0;
    int y = 0;
};
struct ZoneGradientResult {
    // The press row the passes used: a press above row 216 starts ramps 1
    // to 6 and 13 from row 220.
    int pressY = 0;
    // The base colour of the ramp's last phase (the colour given to the
    // picked zones afterwards).
    TColor lastBaseColour = 0;
};
inline constexpr int ZoneGradientLastColumn = 619;
inline constexpr int ZoneGradientProgressSteps = 526;
ZoneGradientResult gradientFillZone(QImage& page, const ZoneGradient& fill, const std::function<void()>& stepDone = {});

// The base colour of the last phase of ramp `index` (ramp 7: ramp 0's);
// black outside 0 to 15.
TColor gradientLastBaseColour(int index);

} // namespace canvas
