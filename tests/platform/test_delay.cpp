/*
 * Checks platform::delay: under an InstantDelays guard it returns at once but adds each positive
 * request to a running total, a guard restores the mode it found, and outside a guard it really
 * waits while queued timers still fire.
 */
#include "platform/delay.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Delay, InstantInTestsButCounted)
{
    platform::InstantDelays instant;
    EXPECT_TRUE(platform::delayInstant());
    platform::resetRequestedDelay();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 14; ++i)
        platform::delay(1000);
    // Fourteen seconds asked for; far less than one spent.
    EXPECT_LT(clock.elapsed(), 1000);
    // Fourteen calls of 1000 ms add up to 14000; zero and negative requests add nothing.
    EXPECT_EQ(platform::requestedDelayMs(), 14000);
    platform::delay(0);
    platform::delay(-5);
    EXPECT_EQ(platform::requestedDelayMs(), 14000);
}

TEST(Delay, GuardPutsThePreviousModeBack)
{
    const bool previous = platform::delayInstant();
    platform::setDelayInstant(false);
    {
        platform::InstantDelays instant;
        EXPECT_TRUE(platform::delayInstant());
        {
            // The nested guard puts back true, the mode it found, not false.
            platform::InstantDelays nested;
        }
        EXPECT_TRUE(platform::delayInstant());
    }
    EXPECT_FALSE(platform::delayInstant());
    platform::setDelayInstant(previous);
}

TEST(Delay, ARealWaitKeepsTimersRunning)
{
    const bool previous = platform::delayInstant();
    platform::setDelayInstant(false);
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    platform::delay(60);
    // 60 ms asked and at least 55 ms measured, and the 5 ms timer fired during the wait, so delay
    // keeps processing events.
    EXPECT_GE(clock.elapsed(), 55);
    EXPECT_TRUE(fired);
    platform::setDelayInstant(previous);
}
