#pragma once
// The tools that mark a zone of the page: the zone trace (a zone to inflate,
// the free-hand lasso), the rectangular marquee, the rectangular zone and the
// text zone.

#include "canvas/tools/canvas_tool.h"

namespace canvas_tools {

// The zone trace handles its press, its moves while it is drawn and its
// release itself.
class ZoneTraceTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressBeforePen(int X, int Y) override;
    bool pointerMoved(int X, int Y) override;
    bool releaseBeforeRulers(int X, int Y) override;
};

// The rectangular marquee: armed by a zone command, its first press keeps
// the page for the zone's undo; its copy follows the pointer; its release
// does what the marquee was armed for.
class MarqueeTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
    bool dragsPlacement() const override;
    bool finish(int X, int Y) override;
};

// The rectangular zone: its press keeps what its undo needs, its release
// cuts the area into the selection.
class RectZoneTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool pressTaken(int X, int Y) override;
    bool finish(int X, int Y) override;
};

// The text zone keeps its own undo copy; its release opens the text editor
// over the framed area.
class TextZoneTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool keepsOwnUndoCopy() const override;
    bool finish(int X, int Y) override;
};

} // namespace canvas_tools
