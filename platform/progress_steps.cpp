/*
 * Counts steps in memory and passes them to the progress bar only after the interval has passed,
 * when the maximum is reached, or on destruction.
 */
#include "platform/progress_steps.h"

#include <QProgressBar>

ProgressSteps::ProgressSteps(QProgressBar* bar)
    : bar_(bar), value_(bar->value()), maximum_(bar->maximum())
{
    sinceShown_.start();
}

ProgressSteps::~ProgressSteps()
{
    show();
}

void ProgressSteps::step()
{
    if (value_ >= maximum_)
        return;
    ++value_;
    if (value_ == maximum_ || sinceShown_.elapsed() >= PaintInterval)
        show();
}

void ProgressSteps::show()
{
    if (bar_->value() == value_)
        return;
    // The bar paints itself at once where the new value shows.
    bar_->setValue(value_);
    sinceShown_.restart();
}
