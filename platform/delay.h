#pragma once
// Pauses of the window thread ("wait two seconds, then go on").

#include <QtGlobal>

namespace platform {

// Waits `ms` milliseconds. Meanwhile the windows keep painting and timers
// run, but mouse and key input is held back until the wait is over, so that
// no command can start in the middle of the one that waits.
void delay(int ms);

// Makes every delay return at once (tests). The requested times are still
// counted.
void setDelayInstant(bool instant);
bool delayInstant();

// Milliseconds asked of delay() since the last reset, whether waited or not.
qint64 requestedDelayMs();
void resetRequestedDelay();

// Makes delays instant for its lifetime and puts the previous mode back.
class InstantDelays {
public:
    InstantDelays();
    ~InstantDelays();
    InstantDelays(const InstantDelays&) = delete;
    InstantDelays& operator=(const InstantDelays&) = delete;

private:
    bool previous_;
};

} // namespace platform
