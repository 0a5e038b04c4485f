#pragma once
// The focus chain of a window (the order Tab walks its widgets) follows the
// order its widgets were made. A part of a window made later than its place
// among its siblings (a form built when first used) is moved back to where
// it would stand had it been made with its container.

class QWidget;

namespace platform {

// Moves the widgets that joined the focus chain of `owner`'s window after
// `lastBefore` (the chain's last widget before they were made) to just
// after `owner` and the parts of it that follow it in the chain. Nothing
// moves when they stand there already.
void placeNewFocusChainAfter(QWidget* lastBefore, QWidget* owner);

} // namespace platform
