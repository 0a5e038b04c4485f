#pragma once
// The memo pane's placement, shared by the commands that open it.

class TForm1;

namespace memo_pane {

// Shows the memo page of the pane (without laying it out or listing the
// trash), leaves no tool chosen and places the pane at its place on the
// right; true when it was open and wide (337 pixels) before.
bool placeMemoPane(TForm1& form);

} // namespace memo_pane
