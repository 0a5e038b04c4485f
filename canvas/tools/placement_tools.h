#pragma once
// The tools that place a picture on the page: the floating picture (pasted,
// accessory or bank picture following the pointer), the dragged pasted
// picture and the imported picture.

#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

// A floating picture follows the pointer, and that is all a move does; the
// release puts it down.
class FloatingPictureTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool followPointer(int X, int Y) override;
    bool finish(int X, int Y) override;
};

// The pasted picture keeps its own undo copy, follows the drag and is put
// down at the release.
class PastedPictureTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool keepsOwnUndoCopy() const override;
    bool dragsPlacement() const override;
    bool finish(int X, int Y) override;
};

// The imported picture keeps its own undo copy.
class ImportedPictureTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool keepsOwnUndoCopy() const override;
};

} // namespace canvas_tools
