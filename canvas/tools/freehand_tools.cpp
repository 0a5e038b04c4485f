// The pencil and the airbrushes as tools; their strokes are drawn by the
// free-hand steps of the main window (canvas/freehand.cpp).
#include "canvas/tools/freehand_tools.h"

#include "canvas/canvas_state.h"
#include "platform/tspeedbutton.h"
#include "shell/TForm1.h"

namespace canvas_tools {

bool PencilTool::paintAtPress(int X, int Y)
{
    form.PencilPress(X, Y);
    return true;
}

void PencilTool::drag(int X, int Y) { form.PencilMove(X, Y); }

bool PencilTool::finish(int, int)
{
    // A pencil stroke on a mannequin makes the mannequin recall available.
    if (Canvas.MannequinNumber > 0)
        form.SpeedButton20->setEnabled(true);
    return false;
}

void AirbrushTool::anchored() { form.AirbrushStamp(); }

void AirbrushTool::drag(int X, int Y)
{
    notePoint(X, Y);
    form.AirbrushStamp();
    keepCleanCopy();
}

} // namespace canvas_tools
