#pragma once
// The free-hand tools: the pencil (the erasers are the pencil in white) and
// the airbrushes.

#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

// The pencil: its stroke starts at the press point and follows the drag.
class PencilTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool paintAtPress(int X, int Y) override;
    void drag(int X, int Y) override;
    bool finish(int X, int Y) override;
};

// The airbrushes (both brush types): a stamp at the press point and at each
// point of the drag.
class AirbrushTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    void anchored() override;
    void drag(int X, int Y) override;
};

} // namespace canvas_tools
