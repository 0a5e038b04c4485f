#include "platform/progress_steps.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(ProgressSteps, TheBarEndsOnTheStepsTakenAndStopsAtItsMaximum)
{
    struct Case {
        int start, maximum, steps, end;
    };
    // From the bar's own value; steps past the maximum leave it there, as
    // a bar refuses a value beyond its range.
    const Case cases[] = {{0, 3508, 3503, 3503}, {0, 3508, 3508, 3508}, {0, 100, 250, 100}, {40, 100, 30, 70},
                          {0, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.steps << " of " << c.maximum);
        QProgressBar bar;
        bar.setRange(0, c.maximum);
        bar.setValue(c.start);
        {
            ProgressSteps progress(&bar);
            for (int k = 0; k < c.steps; ++k)
                progress.step();
        }
        EXPECT_EQ(bar.value(), c.end);
    }
}

TEST(ProgressSteps, AShownBarIsPaintedAFewTimesNotOncePerStep)
{
    QProgressBar bar;
    bar.resize(400, 20);
    bar.setRange(0, 3508);
    bar.setValue(0);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    PaintCount count;
    bar.installEventFilter(&count);
    QElapsedTimer clock;
    clock.start();
    {
        ProgressSteps progress(&bar);
        for (int k = 0; k < 3508; ++k)
            progress.step();
    }
    // Setting the value at every step paints the bar every time it grows
    // a pixel: hundreds of paints here.
    const qint64 budget = 2 + clock.elapsed() / ProgressSteps::PaintInterval;
    EXPECT_LE(count.paints, budget);
    EXPECT_GE(count.paints, 1);
    EXPECT_EQ(bar.value(), 3508);
}
