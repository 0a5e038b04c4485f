// The placements of a picture as tools; the placing itself is the selection
// steps of the main window (canvas/selections.cpp).
#include "canvas/tools/placement_tools.h"

#include "shell/TForm1.h"

namespace canvas_tools {

bool FloatingPictureTool::followPointer(int X, int Y)
{
    form.FloatingPictureMove(X, Y);
    return true;
}

bool FloatingPictureTool::finish(int X, int Y)
{
    CanvasTool::finish(X, Y);
    form.FinishFloatingPlacement(X, Y);
    return true;
}

bool PastedPictureTool::keepsOwnUndoCopy() const { return true; }

bool PastedPictureTool::dragsPlacement() const { return true; }

bool PastedPictureTool::finish(int X, int Y)
{
    CanvasTool::finish(X, Y);
    form.FinishDraggedPlacement(X, Y);
    return true;
}

bool ImportedPictureTool::keepsOwnUndoCopy() const { return true; }

} // namespace canvas_tools
