#pragma once
// The hints of the automatic scrolling's three switches, which say its
// state: set by the switch and again by each interface language.

class TForm1;

namespace canvas {

// Gives SpeedButton6900, SpeedButton210 and SpeedButton141 the hint of the
// scrolling's state (Canvas.AutoScrollEnabled) in the interface language,
// as both stand when their pane is wired: after the texts a language pass
// leaves waiting for it.
void showAutoScrollHints(TForm1& form);

} // namespace canvas
