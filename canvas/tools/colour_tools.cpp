// The colour pick, the pipette and the multi-zone pick as tools.
#include "canvas/tools/colour_tools.h"

#include "canvas/canvas_state.h"
#include "canvas/tools/tool_registry.h"
#include "shell/TForm1.h"

namespace canvas_tools {

bool ColourPickTool::pressOnPage(int X, int Y)
{
    // As the colour eraser, the press does all its work here and answers true, so the engine skips
    // every later press step.
    if (Canvas.ToolSubMode == sub_mode::ColourEraser) {
        form.ColourEraserPress(X, Y);
        return true;
    }
    // The plain pick answers false, so the engine's press steps still follow.
    form.ColourPickPress(X, Y);
    return false;
}

bool ColourPickTool::pointerMoved(int X, int Y)
{
    // The eraser has no move step, and the move is never taken.
    if (Canvas.ToolSubMode != sub_mode::ColourEraser)
        form.ColourPickMove(X, Y);
    return false;
}

bool PipetteTool::pressTaken(int X, int Y)
{
    form.PipettePress(X, Y);
    // PipettePress can change the tool code; current() then names the tool given back. If it is
    // still the pipette, the answer is false, which stops it from asking itself again.
    CanvasTool& given = form.Tools().current();
    return &given != this && given.pressTaken(X, Y);
}

bool MultiZonePickTool::pressTaken(int X, int Y)
{
    form.MultiZonePickPress(X, Y);
    return false;
}

} // namespace canvas_tools
