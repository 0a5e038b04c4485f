#pragma once
// The shape tools: the line sets its pen at the press; the other shapes
// (rectangles, rounded rectangles, circle, ellipse) are the common tool,
// whose drag draws the rubber band and whose release the finished shape.

#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

class LineTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    void anchored() override;
};

} // namespace canvas_tools
