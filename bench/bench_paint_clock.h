#pragma once
// Clocks of the window benchmarks: elapsed and processor time of a piece of
// work, and the time to the end of a widget's paint.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <ctime>

// Processor time of this thread, in ms.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Elapsed and processor time of one piece of work.
struct Clock {
    QElapsedTimer wall;
    double cpu0 = 0;
    void start()
    {
        cpu0 = threadCpuMs();
        wall.start();
    }
    double wallMs() const { return double(wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return threadCpuMs() - cpu0; }
};

// The time from start() to the moment the widget's last paint since then
// reached the screen, elapsed and processor: the wait before a change is
// seen. A paint the window asked for is on the screen once the window has
// painted every other part it was asked to paint with it (the scroll bars of
// a zoom step, a button the change turned on) and handed the whole to the
// screen; a paint asked for at once is timed at its own end. Work the
// message loop does after that is not counted.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget* drawing) : drawing_(drawing), window_(drawing->window())
    {
        drawing->installEventFilter(this);
        if (window_ != drawing)
            window_->installEventFilter(this);
    }

    void start()
    {
        paintedWall_ = paintedCpu_ = -1;
        paintedInWindowUpdate_ = false;
        clock_.start();
    }
    bool painted() const { return paintedWall_ >= 0; }
    double wallMs() const { return paintedWall_; }
    double cpuMs() const { return paintedCpu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && window_ != drawing_ && event->type() == QEvent::UpdateRequest) {
            // The window paints what it was asked to and hands it to the
            // screen here.
            ++windowUpdates_;
            static_cast<QObject*>(window_)->event(event);
            --windowUpdates_;
            if (paintedInWindowUpdate_) {
                paintedInWindowUpdate_ = false;
                stop();
            }
            return true;
        }
        if (watched != drawing_ || event->type() != QEvent::Paint)
            return false;
        // The widget paints itself here, so that the time taken is that of
        // the end of its paint.
        static_cast<QObject*>(drawing_)->event(event);
        if (windowUpdates_ > 0)
            paintedInWindowUpdate_ = true;
        else
            stop();
        return true;
    }

private:
    void stop()
    {
        paintedWall_ = clock_.wallMs();
        paintedCpu_ = clock_.cpuMs();
    }

    QWidget* drawing_;
    QWidget* window_;
    Clock clock_;
    int windowUpdates_ = 0;
    bool paintedInWindowUpdate_ = false;
    double paintedWall_ = -1;
    double paintedCpu_ = -1;
};
