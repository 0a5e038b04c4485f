#pragma once
// The zone inflation: the pixels of a traced zone re-plotted at shifted
// places, row by row, so that the zone looks swollen and turned. No window
// is needed: the pass reads a work picture and the zone's outline by row
// and writes into an output picture.

#include <QImage>

#include <cstdint>
#include <functional>
#include <span>

// The group pass (one per trace of a zone group) and the single pass of
// "Effet 3D" differ in their vertical profile (and, around the pass, in
// their outline colour and row range).
enum class InflationVariant { Group, Single };

struct InflationSettings {
    InflationVariant variant = InflationVariant::Single;
    int depth = 9;            // D: the horizontal shifts are multiples of it
    bool leftSide = false;    // "Gauche" (the middle of a row moves left), else "Droite"
    bool attenuate = false;   // "At": the attenuated horizontal profile
    bool oblique = false;     // "Oblique" projection, else "Horizontale" (no vertical shift)
    int damping = 9;          // P: the oblique vertical shift loses dy / P x 0.1 a column
};

// An entry of a profile: on the columns strictly between the places
// left + low x width and left + high x width of a row (compared in double;
// an infinite place is the row's end), each column adds `increment` to the
// shift, then, for a ramp, 0.03 for every column from the row's left. The
// shifts are 32-bit floats, rounded after every addition. The horizontal
// increments are multiples of the depth.
struct InflationProfileEntry {
    double low;
    double high;
    double increment;
    bool ramp = false;
};
std::span<const InflationProfileEntry> inflationHorizontalProfile(const InflationSettings& settings);
std::span<const InflationProfileEntry> inflationVerticalProfile(const InflationSettings& settings);

// Inflates rows lastRow down to firstRow + 1 (the first row of the range is
// left). Row r runs from column leftX[r] while the column is below
// rightX[r]; each pixel of `work` at (column, row) is written three times,
// on a short diagonal, into `out` at its shifted place (places outside
// `out` are dropped). Rows outside the tables (TraceTableSize) and rows
// whose bounds lie outside the scanned columns count as empty. `rowDone` is
// called once for each row of the range, before the row's pixels are
// written (the shifts of a few rows ahead are worked out before, from the
// tables). `work` may be `out` itself: each pixel is read when it is
// written. Returns the columns processed.
std::int64_t inflateZone(const QImage& work, QImage& out, const std::int32_t* leftX, const std::int32_t* rightX,
                         int firstRow, int lastRow, const InflationSettings& settings,
                         const std::function<void()>& rowDone = {});

// The band of the ruler bars as a pass that processed a column leaves it:
// a row above 20 resets it to rows 10 and 1200; with both ruler panes shown
// it becomes rows 350 and 460.
void normaliseInflationBand(std::int32_t& top, std::int32_t& bottom, bool bothRulerPanes);
