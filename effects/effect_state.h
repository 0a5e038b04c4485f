#pragma once
// Shared state of the relief effects and the animation scenarios: the trace
// of a zone to inflate and its per-row outline tables, the saved traces'
// counters, the zone groups, the target and inflation flags and the
// scenario tables, with their start values. A reset is
// `Effects = EffectState{};`. The saved traces themselves live in the
// project record (effects/volume_record.h).

#include "platform/canvas.h"
#include "platform/tcolor.h"

#include <cstdint>
#include <vector>

// Entries of the trace's point tables and of the per-row outline tables
// (index = page row).
inline constexpr int TraceTableSize = 5000;
// Entries of the right row bound that the relief's outline scan writes:
// as many as the left bound's, so that every row of a page has both.
inline constexpr int RowRightSize = TraceTableSize;
// Saved traces of a project.
inline constexpr int SavedTraceSlots = 20;
// Zone groups are numbered 1 to 20 (row 0 stays empty); each holds
// up to 20 saved-trace slot numbers.
inline constexpr int ZoneGroupLimit = 20;
inline constexpr int ZoneGroupRows = ZoneGroupLimit + 1;
inline constexpr int GroupCapacity = 20;
// An empty position of a zone group.
inline constexpr int32_t EmptyGroupTrace = 100;
// Stored scenarios and their positions.
inline constexpr int ScenarioRows = 20;
inline constexpr int ScenarioPositions = 60;
// Relief colours compared by the relief scan.
inline constexpr int ReliefColourCount = 21;
// Points collected by the relief passes and the outline clean-up: column,
// row and colour of point k at index k.
inline constexpr int ReliefSampleCapacity = 50000;
struct ReliefSampleTable {
    std::vector<int32_t> Column = std::vector<int32_t>(ReliefSampleCapacity);
    std::vector<int32_t> Row = std::vector<int32_t>(ReliefSampleCapacity);
    std::vector<int32_t> Colour = std::vector<int32_t>(ReliefSampleCapacity);
};

// The outline colour that the row scans of a trace look for, exactly.
inline constexpr TColor TraceOutlineColour = clFuchsia;
// A page background of PageBackgroundColour becomes TraceBackgroundColour
// before tracing, so that the background flood of other tools leaves it.
inline constexpr TColor PageBackgroundColour = 0xF9F9F9;
inline constexpr TColor TraceBackgroundColour = 0xFAFAFA;

// First and last row of a zone.
struct RowRange {
    int32_t First = 0;
    int32_t Last = 0;
};

struct EffectState {
    // ---- the trace being drawn (drawing pixels)
    // Points 1 to TracePointCount (entry 0 holds no point); 0 points make
    // the next press start a new trace.
    int32_t TracePointX[TraceTableSize] = {};
    int32_t TracePointY[TraceTableSize] = {};
    int32_t TracePointCount = 0;
    // Entry n (from 1) is TracePointCount at the end of stroke n.
    int32_t TraceSegmentEnds[TraceTableSize] = {};
    int32_t TraceSegmentCount = 0;
    // Press point of the first stroke and release point of the last one
    // (view pixels; after an undo of a stroke, drawing pixels of the last
    // point kept).
    TPoint TraceStartPoint;
    TPoint TraceLastPoint;
    // Set at the end of the first stroke of the program's life, never
    // cleared: from then on a press or pointer near the start snaps to it.
    bool TraceCloseArmed = false;
    // Lowest and highest row of the trace, and the rows handed to the
    // inflation passes.
    int32_t TraceMinRow = 0;
    int32_t TraceMaxRow = 0;
    RowRange ZoneRows;

    // ---- the zone's outline by row (0 = nothing on that row)
    // First point of a stroke on the row (after a saved trace is selected:
    // its points by point number), the left and the right outline.
    int32_t OutlineFirstX[TraceTableSize] = {};
    int32_t OutlineFirstY[TraceTableSize] = {};
    int32_t OutlineLeftX[TraceTableSize] = {};
    int32_t OutlineLeftY[TraceTableSize] = {};
    int32_t OutlineRightX[TraceTableSize] = {};
    int32_t OutlineRightY[TraceTableSize] = {};
    // Row bounds of the relief's outline scan, cleared by the trace.
    int32_t RowLeft[TraceTableSize] = {};
    int32_t RowRight[RowRightSize] = {};

    // ---- flags of the volume pane
    bool TraceUnsaved = false;     // a trace was started and not saved
    bool ZoneTracePending = false; // an outline was just closed or a saved trace put on the page
    bool ZoneOutlineShown = false; // a saved trace was drawn on the page
    bool ZoneScanDone = false;     // the outline tables match the page
    bool ReliefScanDone = false;   // the relief may reuse its row bounds
    bool ShowingOriginal = false;  // the page shows the drawing before the effect

    // ---- saved traces (the traces are in the project record)
    int32_t SavedTraceCount = 0;
    bool TraceAttenuate[SavedTraceSlots] = {};

    // ---- zone groups: saved-trace slots by group and position
    // (EmptyGroupTrace for an empty position once the window is built)
    int32_t GroupTraces[ZoneGroupRows][GroupCapacity] = {};
    int32_t GroupTraceCounts[ZoneGroupRows] = {};
    int32_t ZoneGroupCount = 0;

    // ---- circle and ellipse target
    bool TargetShown = false;
    // The offer to show the target was accepted once (asked no more).
    bool TargetQuestionDeclined = false;

    // ---- inflation
    bool InflationMaskReminder = false;   // "Effet 3D" reminds to duplicate the image
    bool InflationMaskDuplicated = false; // the reminder was shown or the image duplicated
    bool InflationRun = false;            // a group inflation has run
    bool RevolutionRunning = false;       // the revolution views are being built
    int32_t EchoPointCount = 0;
    TColor ReliefColours[ReliefColourCount] = {};
    TColor ReliefBackColour = clWhite;
    // Row bounds recorded by the relief's outline scans so far (never reset).
    int32_t SampleCount = 0;

    // ---- animation scenarios: memo numbers by position (1 to 60) of the
    // scenario being built, and the stored scenarios
    int32_t CurrentScenario[ScenarioPositions + 1] = {};
    int32_t ScenarioTable[ScenarioRows][ScenarioPositions] = {};
    // "M" stored the current scenario (stored no more until it changes).
    bool ScenarioSaved = false;
    // The drawing shown was merged with the scenario background.
    bool GifBackgroundMerged = false;
    // The fourteen revolution views exist.
    bool RevolutionCreated = false;
    // Each revolution step runs the group effect (else the single zone's).
    bool RevolutionOnGroup = false;
    // The views were stored as memos, from memo slot RevolutionFirstMemo on.
    bool RevolutionSaved = false;
    int32_t RevolutionFirstMemo = 0;
};

// Constant-initialized: the program's start runs no code for it, so its
// pages stay untouched until the effects use them.
extern EffectState Effects;
// The points the relief passes collect: written before they are read, and
// kept apart from the state above, whose start needs no code that way.
extern ReliefSampleTable ReliefSamples;

// A project opened or created: the revolution views are no longer stored as
// memos and the group choice goes back to the single zone; a new project
// (`newProject`) also counts the views as not built.
void forgetRevolution(EffectState& effects, bool newProject);
