// The common steps of a tool, which every tool without a step of its own
// gets, and the tool that stands for no tool.
#include "canvas/tools/canvas_tool.h"

#include "canvas/canvas_state.h"
#include "shell/TForm1.h"

namespace canvas_tools {

// Each common press step answers false, so the engine goes on with its own steps for any tool that
// does not override them.
bool CanvasTool::pressBeforePen(int, int) { return false; }

bool CanvasTool::pressOnPage(int, int) { return false; }

// A tool counts as an edit unless it overrides this; of the tools here, only NoTool answers false.
bool CanvasTool::editsDrawing() const { return true; }

void CanvasTool::checkPress(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

bool CanvasTool::pressTaken(int, int) { return false; }

bool CanvasTool::keepsOwnUndoCopy() const { return false; }

bool CanvasTool::paintAtPress(int, int) { return false; }

void CanvasTool::anchored() {}

bool CanvasTool::pointerMoved(int, int) { return false; }

bool CanvasTool::followPointer(int, int) { return false; }

bool CanvasTool::dragsPlacement() const { return false; }

// The point is noted before the preview, so the stroke's last point follows the drag while
// PreviewShape draws the rubber band.
void CanvasTool::drag(int X, int Y)
{
    notePoint(X, Y);
    form.PreviewShape(X, Y);
}

bool CanvasTool::releaseBeforeRulers(int, int) { return false; }

// Previews the shape once more at the release point and answers true, so the engine may keep the
// page as the stroke copy.
bool CanvasTool::finish(int X, int Y)
{
    form.PreviewShape(X, Y);
    return true;
}

void CanvasTool::notePoint(int X, int Y)
{
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
}

// The first argument is the clean copy, the second the page it takes.
void CanvasTool::keepCleanCopy() { copyPicture(form.CleanCopyImage, form.Image1); }

bool NoTool::editsDrawing() const { return false; }

// Keeps the last point up to date but draws no rubber band.
void NoTool::drag(int X, int Y) { notePoint(X, Y); }

// Draws nothing, yet answers true as the common finish does.
bool NoTool::finish(int, int) { return true; }

} // namespace canvas_tools
