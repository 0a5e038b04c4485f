#pragma once
// The relief effect: every row of a garment between its left and right
// outline drawn again with a displacement that grows from the outline
// towards the middle of the row and shrinks back (a tent profile). No window
// is needed: the outline scan reads the page and fills the row bounds, the
// rendering reads the page and the bounds and writes an output picture.
//
// Colours in the table are window colours (TColor, red in the low byte);
// pictures are 32-bit RGB. Reads outside the page count as white; writes
// outside the output are dropped; rows outside a bound table have no bounds
// (the scan records none there, the rendering leaves them).

#include "platform/tcolor.h"

#include <QImage>

#include <cstdint>
#include <functional>

// Outline colours compared by the scan: entries 0 to 10 receive
// colours, 11 to 20 stay 0 (black).
inline constexpr int ReliefColourTableSize = 21;
// The scan ends as soon as more bounds than this have been recorded in all.
inline constexpr std::int32_t ReliefSampleLimit = 49998;
// Pixels of the colour-zone extraction's fill are never outline pixels.
inline constexpr TColor ZoneMarkColour = 0xF1F1F1;

// The table entry that receives the colour of the pixel found while the
// sample counter is `sampleCount`, or -1 when no colour is stored then.
int reliefColourEntry(std::int32_t sampleCount);

// A table of row bounds, indexed by page row.
struct RowBounds {
    std::int32_t* values = nullptr;
    int size = 0;
    bool has(int row) const { return row >= 0 && row < size; }
};
struct ConstRowBounds {
    const std::int32_t* values = nullptr;
    int size = 0;
    ConstRowBounds() = default;
    ConstRowBounds(const std::int32_t* v, int n) : values(v), size(n) {}
    ConstRowBounds(const RowBounds& b) : values(b.values), size(b.size) {}
    bool has(int row) const { return row >= 0 && row < size; }
};

struct ReliefScan {
    int top = 0;           // band rows
    int bottom = 0;
    int leftScanWidth = 0; // the left scan looks at columns 5 to this - 1
    int drawingWidth = 0;  // the right scan starts at this - 5
};

// The outline scan: the left scan (rows top - 5 to bottom + 4, columns 5
// up), which also stores colours into `colours` while `sampleCount` is 0
// to 20, then the right scan (rows top to bottom - 1, columns drawingWidth - 5
// down to 6). A pixel that is neither white nor ZoneMarkColour and matches
// a table entry records the row's bound and adds 1 to `sampleCount`.
// `rowDone` is called once for every scanned row. Returns false when the
// scan ended at the sample limit (the rows after it keep their bounds).
bool scanReliefOutline(const QImage& page, const ReliefScan& scan, TColor (&colours)[ReliefColourTableSize],
                       std::int32_t& sampleCount, RowBounds rowLeft, RowBounds rowRight,
                       const std::function<void()>& rowDone = {});

// Which command renders: the full pass, or a render again from the release
// of "Haut et Bas" (which the two radios share) or of "Vers la Gauche".
enum class ReliefPass { Full, UpAndDown, Leftward };

struct ReliefRender {
    ReliefPass pass = ReliefPass::Full;
    // The band: with ruler bars the doubled band.
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int upDown = 0;          // P2, "Haut et Bas" (-6 to 10)
    int leftward = 0;        // P3, "Vers la Gauche" (0 to 9)
    bool rulerBars = false;  // ruler bars placed: the band rendering
    bool erase = false;      // "Effacer": the band's own rows go white first
    // The page's brush holds ZoneMarkColour: without ruler bars the rows
    // are copied unchanged.
    bool zoneMarkBrush = false;
};

// Renders the relief of `page` into `out` (made the page's size: white
// without ruler bars, a copy of the page with them). `rowDone` is called
// once for each rendered row.
void renderRelief(const QImage& page, QImage& out, ConstRowBounds rowLeft, ConstRowBounds rowRight,
                  const ReliefRender& render, const std::function<void()>& rowDone = {});

// The rendering's accumulator stepped `count` times from `value`: each value
// is the one before plus `step`, added in double precision and kept in
// single. Writes the values to `out` and returns the last (`value` when
// `count` is 0).
float stepReliefAccumulator(float value, double step, int count, float* out);

// The band of the ruler-bar rendering: each side doubled.
void doubleReliefBand(std::int32_t& top, std::int32_t& bottom, std::int32_t& left, std::int32_t& right);
