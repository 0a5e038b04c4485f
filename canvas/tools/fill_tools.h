#pragma once
// The fills by zone and the canvas transfers as tools: the solid fill, the
// fabric fill, the colour-zone mark, the gradient fill, the closed-zone
// test, the fill and sweep transfers of a canvas picture.

#include "canvas/fills.h"
#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

// The solid fill is one flood at the press; it draws nothing while dragged.
class SolidFillTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressBeforePen(int X, int Y) override;
    void drag(int X, int Y) override;
    bool finish(int X, int Y) override;
};

// The fabric fill paints its fabric at the press and ends it at the
// release.
class FabricFillTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool paintAtPress(int X, int Y) override;
    bool finish(int X, int Y) override;
};

// The mark of a colour zone to extract, painted at the press.
class ColourZoneFillTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool paintAtPress(int X, int Y) override;
};

// The gradient fill, laid at the press.
class GradientFillTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool paintAtPress(int X, int Y) override;
};

// The test whether the zone under the press is closed.
class ZoneClosedTestTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    void checkPress(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
};

// The fill transfer of a canvas picture: the zone under the press takes it.
class CanvasFillTransferTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
};

// The sweep transfer of a canvas picture starts from the colour under the
// press and sweeps along the drag.
class CanvasSweepTransferTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
    void drag(int X, int Y) override;

private:
    // One square of the sweep at (X, Y) onto the page and its clean copy.
    void sweepAt(int X, int Y);

    // The background found by the last "Zone" sweep.
    canvas::SweepBackground backdrop;
};

} // namespace canvas_tools
