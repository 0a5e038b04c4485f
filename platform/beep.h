#pragma once
// The system's warning sound, through one seam that tests replace to count
// the beeps.

#include <functional>

namespace platform {

// Sounds the warning beep.
void beep();

// Replaces what beep does; returns the previous sounder. An empty sounder
// sounds the real beep again.
using BeepSounder = std::function<void()>;
BeepSounder setBeepSounder(BeepSounder sounder);

} // namespace platform
