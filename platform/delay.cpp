/*
 * Blocks the window thread for a requested time and tallies every request. A global switch makes
 * waits return at once, for tests.
 */
#include "platform/delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace platform {

namespace {
bool g_instant = false;
qint64 g_requested = 0;
} // namespace

void delay(int ms)
{
    // Zero and negative waits are neither counted nor waited.
    if (ms <= 0)
        return;
    g_requested += ms;
    if (g_instant)
        return;
    // Without an application object there is no event loop to run, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void setDelayInstant(bool instant) { g_instant = instant; }
bool delayInstant() { return g_instant; }
qint64 requestedDelayMs() { return g_requested; }
void resetRequestedDelay() { g_requested = 0; }

InstantDelays::InstantDelays() : previous_(g_instant) { g_instant = true; }
InstantDelays::~InstantDelays() { g_instant = previous_; }

} // namespace platform
