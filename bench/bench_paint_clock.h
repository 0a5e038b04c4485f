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

// The time from start() to the end of the widget's last paint since then,
// elapsed and processor: the wait before a change is on screen. Work the
// message loop does after that paint is not counted.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget* drawing) : drawing_(drawing) { drawing->installEventFilter(this); }

    void start()
    {
        paintedWall_ = paintedCpu_ = -1;
        clock_.start();
    }
    bool painted() const { return paintedWall_ >= 0; }
    double wallMs() const { return paintedWall_; }
    double cpuMs() const { return paintedCpu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != drawing_ || event->type() != QEvent::Paint)
            return false;
        // The widget paints itself here, so that the time taken is that of
        // the end of its paint.
        static_cast<QObject*>(drawing_)->event(event);
        paintedWall_ = clock_.wallMs();
        paintedCpu_ = clock_.cpuMs();
        return true;
    }

private:
    QWidget* drawing_;
    Clock clock_;
    double paintedWall_ = -1;
    double paintedCpu_ = -1;
};
