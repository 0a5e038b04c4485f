// The zone trace, the marquee, the rectangular zone and the text zone as
// tools; the zones themselves are the selection steps of the main window
// (canvas/selections.cpp, canvas/text_zone.cpp, effects/zone_trace_capture.cpp).
#include "canvas/tools/zone_tools.h"

#include "canvas/canvas_state.h"
#include "shell/TForm1.h"

namespace canvas_tools {

bool ZoneTraceTool::pressBeforePen(int X, int Y)
{
    form.ZoneTracePress(X, Y);
    return true;
}

bool ZoneTraceTool::pointerMoved(int X, int Y)
{
    if (!Canvas.Press.StrokeInProgress())
        return false;
    form.ZoneTraceMove(X, Y);
    return true;
}

bool ZoneTraceTool::releaseBeforeRulers(int X, int Y)
{
    form.ZoneTraceRelease(X, Y);
    return true;
}

bool MarqueeTool::pressTaken(int, int)
{
    if (Canvas.ZoneBackupPending)
        form.MarqueeBackupPress();
    return false;
}

bool MarqueeTool::dragsPlacement() const { return Canvas.ToolSubMode == sub_mode::None; }

bool MarqueeTool::finish(int X, int Y)
{
    form.FinishMarqueeArea(X, Y);
    return true;
}

bool RectZoneTool::pressTaken(int, int)
{
    form.RectZonePress();
    return false;
}

bool RectZoneTool::finish(int X, int Y)
{
    CanvasTool::finish(X, Y);
    form.FinishMarqueeArea(X, Y);
    return true;
}

bool TextZoneTool::keepsOwnUndoCopy() const { return true; }

bool TextZoneTool::finish(int X, int Y)
{
    CanvasTool::finish(X, Y);
    form.OpenTextEditor(X, Y);
    return true;
}

} // namespace canvas_tools
