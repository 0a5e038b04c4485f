#pragma once
// The tools that take colours from the page: the colour pick (with the
// colour eraser as its sub-mode), the pipette and the multi-zone pick.

#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

// The colour pick shows the colour under the pointer and, at the press,
// takes the colour picture's pixel; as the colour eraser it does all its
// work at the press.
class ColourPickTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressOnPage(int X, int Y) override;
    bool pointerMoved(int X, int Y) override;
};

// The pipette takes the drawing's colour and gives back the tool it was
// chosen over, which then takes the rest of the press.
class PipetteTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
};

// The multi-zone pick keeps the press point for the colour modification.
class MultiZonePickTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
};

} // namespace canvas_tools
