#pragma once
// Steps a progress bar through a long command that runs on the window
// thread, one unit per row or column of work.
//
// Setting the bar at every step would repaint it each time it grows a
// pixel (and a page has thousands of rows), so painting the bar would cost
// more than the work it reports. The bar is set and painted at most every
// PaintInterval, and always when the steps reach its maximum or end; its
// final value is the one the steps reached.

#include <QElapsedTimer>

class QProgressBar;

class ProgressSteps {
public:
    static constexpr int PaintInterval = 30; // milliseconds

    // Starts from the bar's current value.
    explicit ProgressSteps(QProgressBar* bar);
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // One step; the value stays at the bar's maximum once there.
    void step();
    void operator()() { step(); }
    // Sets the bar to the value reached now.
    void show();

private:
    QProgressBar* bar_;
    int value_;
    int maximum_;
    QElapsedTimer sinceShown_;
};
