#pragma once
// Moving the mouse pointer to a point of the screen, through one seam that
// tests replace to see where the program sends it.

#include <QPoint>
#include <functional>

namespace platform {

// Moves the mouse pointer to the screen point (x, y).
void setCursorPos(int x, int y);

// Replaces what setCursorPos does; returns the previous mover. An empty
// mover moves the real pointer again.
using PointerMover = std::function<void(QPoint)>;
PointerMover setPointerMover(PointerMover mover);

} // namespace platform
