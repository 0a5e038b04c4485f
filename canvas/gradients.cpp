// The gradient ramps, their chart and the two gradient fills.
#include "canvas/gradients.h"

#include "canvas/fills.h"
#include "platform/flood_fill.h"

#include <vector>

namespace canvas {

namespace {

// K keeps a component constant, T adds the step t, Half adds t div 2.
constexpr RampComponent K(int base) { return {base, 0}; }
constexpr RampComponent T(int base) { return {base, 1}; }
constexpr RampComponent Half(int base) { return {base, 2}; }

// The colours of the ramps, phase after phase.
constexpr RampPhase Descending(RampComponent r, RampComponent g, RampComponent b) { return {255, 1, r, g, b}; }
// Descending runs t from 255 down to 1 and Ascending from 0 up to 254, 255 steps each; Dark runs
// from 0 to 127.
constexpr RampPhase Ascending(RampComponent r, RampComponent g, RampComponent b) { return {0, 254, r, g, b}; }
constexpr RampPhase Dark(RampComponent r, RampComponent g, RampComponent b) { return {0, 127, r, g, b}; }

constexpr RampPhase Greys = Descending(T(0), T(0), T(0));
// At t = 10 this is (135, 0, 74); at t = 127 it is (252, 0, 191).
constexpr RampPhase PurpleDark = Dark(T(125), K(0), T(64));

// Ramp 7 has no phases because each function paints the grey bands itself. Ramp 1's second phase
// runs t from 64 to 254, giving (255, 100, 176) at t = 100.
constexpr GradientRamp Ramps[GradientRampCount] = {
    /* 0 */ {1, {Greys, {}}},
    /* 1 */ {2, {PurpleDark, {64, 254, K(255), T(0), Half(126)}}},
    /* 2 */ {2, {Dark(K(0), T(128), K(0)), Ascending(T(0), K(255), T(0))}},
    /* 3 */ {2, {Dark(T(128), T(128), K(0)), Ascending(K(255), K(255), T(0))}},
    /* 4 */ {2, {Dark(Half(64), K(0), T(128)), Ascending(Half(128), T(0), K(255))}},
    /* 5 */ {2, {Dark(T(128), K(0), T(128)), Ascending(K(255), T(0), K(255))}},
    /* 6 */ {2, {Dark(T(64), T(128), T(128)), {0, 63, T(192), K(255), K(255)}}},
    /* 7 */ {0, {}},
    /* 8 */ {1, {Greys, {}}},
    /* 9 */ {1, {Descending(K(255), T(0), T(0)), {}}},
    /* 10 */ {1, {Ascending(T(0), K(255), T(0)), {}}},
    /* 11 */ {1, {Ascending(K(255), K(255), T(0)), {}}},
    /* 12 */ {1, {Descending(T(0), T(0), K(255)), {}}},
    /* 13 */ {2, {PurpleDark, Ascending(K(255), T(0), Half(126))}},
    /* 14 */ {1, {Ascending(T(0), K(255), K(255)), {}}},
    /* 15 */ {1, {Greys, {}}},
};

// Where a step lands. In the chart: row = num * (base + sign * (t div
// tDivisor)) div den. On the page: the rows pageH * H + c + tMul * t for
// c in {c1, c2}.
struct ChartRow {
    int base = 0;
    int sign = -1;
    int tDivisor = 1;
    int num = 2;
    int den = 5;
    // With Chart256, t = 255 lands in row 2 * 1 / 5 = 0 and t = 1 in row 102, so several steps
    // share a row and the later one paints over it.
    int at(int t) const { return num * (base + sign * (t / tDivisor)) / den; }
};
// With BottomPairs and H = 600, step t = 255 paints rows 88 and 89 and t = 1 rows 596 and 597;
// ramp 15's pageH of 0 anchors the rows to the top (512 and 513 for t = 255).
struct PageRows {
    int pageH = 1;
    int c1 = -2;
    int c2 = -1;
    int tMul = -2;
};
struct RampLayout {
    ChartRow chart[2];
    PageRows page[2];
    // Phase 1 does not advance the progress of the page fill.
    bool quietFirstPhase = false;
};

constexpr ChartRow Chart256{256, -1, 1, 2, 5};
constexpr PageRows BottomPairs{1, -2, -1, -2};

// Indexed like Ramps; entry 7 is never read, since the grey bands branch off first. Ramp 1's first
// phase climbs one row per step, through rows H - t and H - t - 1.
const RampLayout Layouts[GradientRampCount] = {
    /* 0 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 1 */ {{Chart256, {161, -1, 2, 2, 5}}, {{1, 0, -1, -1}, {1, -64, -63, -1}}, true},
    /* 2 */ {{Chart256, {129, -1, 2, 2, 5}}, {{1, -1, 0, -1}, {1, -129, -128, -1}}, true},
    /* 3 */ {{Chart256, {129, -1, 2, 2, 5}}, {{1, -1, 0, -1}, {1, -129, -128, -1}}, true},
    /* 4 */ {{Chart256, {129, -1, 2, 2, 5}}, {BottomPairs, BottomPairs}, true},
    /* 5 */ {{Chart256, {129, -1, 2, 2, 5}}, {BottomPairs, BottomPairs}, true},
    /* 6 */ {{Chart256, {129, -1, 1, 2, 5}}, {BottomPairs, {1, -258, -257, -2}}, false},
    /* 7 */ {},
    /* 8 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 9 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 10 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 11 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 12 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 13 */ {{{256, -1, 1, 1, 2}, Chart256}, {BottomPairs, BottomPairs}, true},
    /* 14 */ {{Chart256, {}}, {BottomPairs, {}}, false},
    /* 15 */ {{{1, 1, 1, 2, 5}, {}}, {{0, 2, 3, 2}, {}}, false},
};


// Colours `count` pixels from `x` of row `y` when the row lies in the
// picture (columns clipped); unless `covering`, only white pixels.
void paintRow(QImage& image, int y, int x, int count, TColor colour, bool covering)
{
    if (y < 0 || y >= image.height())
        return;
    const int from = std::max(0, x);
    const int to = std::min(image.width(), x + count);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const QRgb value = toQRgb(colour);
    if (covering) {
        std::fill(line + from, line + to, value);
        return;
    }
    // Without covering, only pixels that isWhitePixel accepts change; the others keep their
    // colour.
    for (int i = from; i < to; ++i)
        if (isWhitePixel(line[i]))
            line[i] = value;
}

// ---- the zone fill's passes

enum class Start { Fixed, HalfY, Shallow };
struct ZoneRow {
    int c = 0;
    int tMul = 0;
    int at(int t) const { return c + tMul * t; }
};
// t starts by the `start` rule and moves by `dir` up to `end` inclusive; each step paints rows h
// and l, then checks `test` at the press column; `phase` picks the ramp phase that gives the
// colours.
struct ZonePass {
    Start start = Start::Fixed;
    int startValue = 0;   // Fixed: t; HalfY: value - Y div 2
    int dir = 1;          // 1 up, -1 down
    int end = 0;
    ZoneRow h, l, test;
    int phase = 0;
};

// Ramps 0, 7 to 12 and 14.
const ZonePass PlainPasses[] = {
    {Start::HalfY, 255, 1, 254, {528, -2}, {527, -2}, {524, -2}, 0},
    {Start::HalfY, 255, -1, 1, {524, -2}, {525, -2}, {530, -2}, 0},
};
// For a press at y = 300 the first pass starts at t = 105 with rows 212 and 213 and test 214,
// moving down; the second starts at t = 107 with rows 212 and 211 and test 208, moving up.
const ZonePass TopPasses[] = {
    {Start::HalfY, 255, 1, 254, {2, 2}, {3, 2}, {4, 2}, 0},
    {Start::HalfY, 257, -1, 1, {-2, 2}, {-3, 2}, {-6, 2}, 0},
};
// Phase 1 of ramps 1, 2, 3, 6 and 13; of ramps 4 and 5.
const ZonePass DarkPairs[] = {
    {Start::Shallow, 0, 1, 127, {528, -2}, {527, -2}, {524, -2}, 0},
    {Start::Shallow, 0, -1, 1, {524, -2}, {525, -2}, {530, -2}, 0},
};
// One row a step instead of two. A Shallow start of 145 exceeds the upward end 127, so that pass
// then paints nothing and only the downward pass runs.
const ZonePass DarkSingles[] = {
    {Start::Shallow, 0, 1, 127, {527, -1}, {526, -1}, {525, -1}, 0},
    {Start::Shallow, 0, -1, 1, {525, -1}, {526, -1}, {528, -1}, 0},
};
// Phase 2: ramp 1; ramps 3, 4, 5 and 13; ramp 2; ramp 6.
const ZonePass Light1[] = {
    {Start::Fixed, 64, 1, 254, {400, -2}, {399, -2}, {396, -2}, 1},
    {Start::Fixed, 255, -1, 65, {396, -2}, {397, -2}, {402, -2}, 1},
};
const ZonePass LightSingles[] = {
    {Start::Fixed, 0, 1, 254, {399, -1}, {398, -1}, {397, -1}, 1},
    {Start::Fixed, 255, -1, 1, {397, -1}, {398, -1}, {399, -1}, 1},
};
const ZonePass Light2[] = {
    {Start::Fixed, 0, 1, 254, {399, -1}, {400, -1}, {399, -1}, 1},
    {Start::Fixed, 255, -1, 1, {399, -1}, {400, -1}, {401, -1}, 1},
};
const ZonePass Light6[] = {
    {Start::Fixed, 0, 1, 61, {272, -2}, {271, -2}, {268, -2}, 1},
    {Start::Fixed, 62, -1, 1, {268, -2}, {269, -2}, {274, -2}, 1},
};

struct PassList {
    const ZonePass* first = nullptr;
    const ZonePass* second = nullptr;   // the phase-2 pair, if any
};

// Any other ramp, including 0, 7 to 12 and 14, gets the plain pair.
PassList zonePasses(int ramp)
{
    switch (ramp) {
    case 1: return {DarkPairs, Light1};
    case 2: return {DarkPairs, Light2};
    case 3:
    case 13: return {DarkPairs, LightSingles};
    case 4:
    case 5: return {DarkSingles, LightSingles};
    case 6: return {DarkPairs, Light6};
    case 15: return {TopPasses, nullptr};
    default: return {PlainPasses, nullptr};
    }
}

// The zone under the press: pixels of colour c that are not the page's
// background.
class Zone {
public:
    // Alpha is dropped so has() compares RGB only. If floodArea fails, the mask is emptied and no
    // pixel counts as background.
    Zone(QImage& page, QRgb colour) : page_(page), colour_(colour & 0xFFFFFFu)
    {
        if (!qzraster::floodArea(page, BackgroundProbe, BackgroundProbe, background_))
            background_.clear();
    }
    // A pixel qualifies when it is inside the picture, not marked in the row-major,
    // one-byte-per-pixel background mask, and of the zone colour. A pixel painted another colour
    // leaves the zone, which is what ends passes.
    bool has(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= page_.width() || y >= page_.height())
            return false;
        if (!background_.empty() && background_[size_t(y) * size_t(page_.width()) + size_t(x)])
            return false;
        return (reinterpret_cast<const QRgb*>(page_.constScanLine(y))[x] & 0xFFFFFFu) == colour_;
    }
    // No bounds check: callers paint only where has() has just answered true.
    void paint(int x, int y, QRgb value) { reinterpret_cast<QRgb*>(page_.scanLine(y))[x] = value; }

private:
    QImage& page_;
    QRgb colour_;
    platform::WorkBytes background_;
};

// One step: the row pair (h, l) from the press column outwards.
void zoneStep(Zone& zone, int x0, int h, int l, QRgb value)
{
    // Paints row h at x when it is in the zone; only row l decides whether the scan goes on, so
    // zone pixels of row h past that column stay unpainted.
    auto visit = [&](int x) {
        if (zone.has(x, h))
            zone.paint(x, h, value);
        if (!zone.has(x, l))
            return false;
        zone.paint(x, l, value);
        return true;
    };
    // Right from the press column through column 619, then left from the next column down to 1, so
    // column 0 is never painted.
    for (int x = x0; x <= ZoneGradientLastColumn; ++x)
        if (!visit(x))
            break;
    for (int x = x0 - 1; x >= 1; --x)
        if (!visit(x))
            break;
}

} // namespace

const GradientRamp* gradientRamp(int index)
{
    if (index < 0 || index >= GradientRampCount)
        return nullptr;
    return &Ramps[index];
}

TColor gradientLastBaseColour(int index)
{
    // Ramp 7 has no phases, so ramp 0 answers for it. The colour is the last phase's at t = 0:
    // ramp 1 gives (255, 0, 126) and ramp 9 gives (255, 0, 0).
    const GradientRamp* ramp = gradientRamp(index == GreyBandRamp ? 0 : index);
    if (!ramp)
        return clBlack;
    return ramp->phases[ramp->phaseCount - 1].baseColour();
}

void drawGradientChart(QImage& chart, int index)
{
    const GradientRamp* ramp = gradientRamp(index);
    if (!ramp || chart.isNull())
        return;
    constexpr int StepColumns = 30;
    // For k from 1 to 64, rows 2k and 2k + 1 take greys 255 - k and 256 - k, so rows 2 and 3 get
    // 254 and 255.
    if (index == GreyBandRamp) {
        for (int k = 1; k <= 64; ++k) {
            const int v = 255 - k;
            paintRow(chart, 2 * k, 0, 209, RGB(v, v, v), true);
            paintRow(chart, 2 * k + 1, 0, 209, RGB(v + 1, v + 1, v + 1), true);
        }
        return;
    }
    // Only ramps 1 and 6 clear the chart first; other ramps paint over what it holds.
    if (index == 1 || index == 6)
        for (int y = 0; y < 256; ++y)
            paintRow(chart, y, 0, 210, clWhite, true);
    const RampLayout& layout = Layouts[index];
    for (int p = 0; p < ramp->phaseCount; ++p) {
        const RampPhase& phase = ramp->phases[p];
        for (int i = 0; i < phase.stepCount(); ++i) {
            const int t = phase.stepAt(i);
            paintRow(chart, layout.chart[p].at(t), 0, StepColumns, phase.colourAt(t), true);
        }
    }
}

void gradientFillPage(QImage& page, const PageGradient& fill, const std::function<void(bool)>& stepDone)
{
    const GradientRamp* ramp = gradientRamp(fill.ramp);
    if (!ramp || page.isNull())
        return;
    const int width = page.width();
    const int H = fill.drawingHeight;
    auto done = [&](bool advance) {
        if (stepDone)
            stepDone(advance);
    };
    // 62 steps of seven rows starting at row 7, each reporting advance. Step k = 1 (n = 249)
    // paints rows 7 to 13 with greys 249, 255, 254, 253, 252, 251 and 250.
    if (fill.ramp == GreyBandRamp) {
        // Seven rows a step: the band's darkest grey, then three lighter
        // greys below it, mirrored in the three rows after them.
        static constexpr int Offsets[7] = {0, 6, 5, 4, 3, 2, 1};
        for (int k = 1; k <= 62; ++k) {
            const int n = 250 - k;
            for (int i = 0; i < 7; ++i) {
                const int g = n + Offsets[i];
                paintRow(page, 7 * k + i, 0, width, RGB(g, g, g), fill.covering);
            }
            done(true);
        }
        return;
    }
    const RampLayout& layout = Layouts[fill.ramp];
    for (int p = 0; p < ramp->phaseCount; ++p) {
        const RampPhase& phase = ramp->phases[p];
        const PageRows& rows = layout.page[p];
        // With quietFirstPhase, phase 0's steps report advance as false; all other steps report
        // true.
        const bool advance = !(p == 0 && layout.quietFirstPhase);
        for (int i = 0; i < phase.stepCount(); ++i) {
            const int t = phase.stepAt(i);
            const TColor colour = phase.colourAt(t);
            const int origin = rows.pageH * H + rows.tMul * t;
            paintRow(page, origin + rows.c1, 0, width, colour, fill.covering);
            paintRow(page, origin + rows.c2, 0, width, colour, fill.covering);
            done(advance);
        }
    }
}

ZoneGradientResult gradientFillZone(QImage& page, const ZoneGradient& fill, const std::function<void()>& stepDone)
{
    ZoneGradientResult result;
    result.pressY = fill.y;
    const GradientRamp* ramp = gradientRamp(fill.ramp);
    if (!ramp || page.isNull())
        return result;
    const GradientRamp& colours = fill.ramp == GreyBandRamp ? Ramps[0] : *ramp;
    const int halfY = fill.y / 2;
    int shallowStart = 255 - halfY;
    // A press above row 216 counts as one at row 220, since 255 - 220 / 2 = 145. HalfY starts
    // still use the real press row.
    if (fill.y < 216) {
        result.pressY = 220;
        shallowStart = 145;
    }
    const QRgb pressed = page.valid(fill.x, fill.y) ? page.pixel(fill.x, fill.y) : 0;
    // A press outside the picture finds no zone.
    if (!page.valid(fill.x, fill.y)) {
        result.lastBaseColour = gradientLastBaseColour(fill.ramp);
        return result;
    }
    Zone zone(page, pressed);
    const PassList passes = zonePasses(fill.ramp);
    // The first pair runs fully before the second; a null second pair is skipped.
    for (const ZonePass* pair : {passes.first, passes.second}) {
        if (!pair)
            continue;
        for (int k = 0; k < 2; ++k) {
            const ZonePass& pass = pair[k];
            const RampPhase& phase = colours.phases[pass.phase];
            // Fixed takes startValue as it is; HalfY subtracts half the press row (255 - 150 = 105
            // for y = 300).
            int t = pass.start == Start::Fixed   ? pass.startValue
                    : pass.start == Start::HalfY ? pass.startValue - halfY
                                                 : shallowStart;
            for (; pass.dir > 0 ? t <= pass.end : t >= pass.end; t += pass.dir) {
                zoneStep(zone, fill.x, pass.h.at(t), pass.l.at(t), toQRgb(phase.colourAt(t)));
                // When the test row at the press column is off the picture or no longer of the
                // zone colour, only this pass ends, with no stepDone for this step; the next pass
                // still runs.
                if (!zone.has(fill.x, pass.test.at(t)))
                    break;
                if (stepDone)
                    stepDone();
            }
        }
    }
    result.lastBaseColour = gradientLastBaseColour(fill.ramp);
    return result;
}

} // namespace canvas
