#pragma once
// The seam in front of the outside mannequin chooser figurepick: the chooser runs in
// the data root and leaves its answer in donnees.inf (fields 0 and 1) and
// the chosen picture as Man.bmp there. No chooser is installed on this
// machine: without one, the call chooses nothing. Tests put their own in.

#include <functional>

namespace outside {

using MannequinChooserHook = std::function<void()>;

// Runs the chooser.
void Donemannequin();
// Puts `chooser` in place; returns the one it replaces (empty: none).
MannequinChooserHook setMannequinChooser(MannequinChooserHook chooser);

} // namespace outside
