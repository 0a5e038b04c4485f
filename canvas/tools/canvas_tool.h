#pragma once
// A tool of the drawing as an object: what a press, a move and a release on
// the page do for it. The engine (canvas/engine.cpp) does the steps every
// tool shares, in their order, and asks the current tool at each point where
// tools differ; a tool leaves every step it does not override to the
// engine's common behaviour. The engine asks the tool registry for the
// current tool at each of these points, so a step that chooses another tool
// (the pipette giving its tool back, a release that ends the tool) hands the
// steps after it to the tool chosen.
//
// The tools belong to the window layer: they act on the drawing through the
// main window they are made for.

#include <Qt>

class TForm1;

namespace canvas_tools {

class CanvasTool {
public:
    explicit CanvasTool(TForm1& form) : form(form) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    // ---- press (in the order the engine asks)
    // Before the pen is on the page and a shown marquee ends: true when the
    // tool took the whole press.
    virtual bool pressBeforePen(int X, int Y);
    // The pen is on the page, before the engine keeps its copies of it: true
    // when the tool took the whole press.
    virtual bool pressOnPage(int X, int Y);
    // Whether using the tool edits the drawing: its press marks the drawing
    // edited and the project modified, its release takes the automatic memo.
    virtual bool editsDrawing() const;
    // The copies are kept: a check of the press point.
    virtual void checkPress(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The press is taken and has modified the project: true when the tool is
    // done with it.
    virtual bool pressTaken(int X, int Y);
    // Whether the tool keeps its own undo copy and 1:1 copy, which the engine
    // then leaves alone.
    virtual bool keepsOwnUndoCopy() const;
    // Paints at the press point, before the rubber band is anchored: true
    // when the tool took the rest of the press.
    virtual bool paintAtPress(int X, int Y);
    // The rubber band's anchor and the last point are at the press point.
    virtual void anchored();

    // ---- move
    // Any move of the pointer, before the drawing scrolls: true when the
    // tool took the whole move.
    virtual bool pointerMoved(int X, int Y);
    // After the ruler bars followed the pointer: true when the tool took the
    // whole move.
    virtual bool followPointer(int X, int Y);
    // Whether the dragged placement (the marquee's copy, a pasted picture)
    // follows the pointer.
    virtual bool dragsPlacement() const;
    // A move with the left button held: notes the point and draws the
    // rubber band from the anchor.
    virtual void drag(int X, int Y);

    // ---- release
    // Before the ruler bar is fixed and the press ends: true when the tool
    // took the whole release.
    virtual bool releaseBeforeRulers(int X, int Y);
    // The left button's release, after the page history: draws the finished
    // shape. Returns whether the page is kept as the stroke copy when asked
    // (false: the tool's work is done, at most the automatic memo follows).
    virtual bool finish(int X, int Y);

protected:
    // The last point of the stroke.
    void notePoint(int X, int Y);
    // The page as it is now becomes the clean copy the rubber bands restore.
    void keepCleanCopy();

    TForm1& form;
};

// No tool: nothing is drawn, and nothing counts as an edit.
class NoTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    bool editsDrawing() const override;
    void drag(int X, int Y) override;
    bool finish(int X, int Y) override;
};

} // namespace canvas_tools
