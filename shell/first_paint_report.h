#pragma once
// Start-up timing from outside the process. When the environment variable
// QZ_REPORT_FIRST_PAINT is set, the program writes "first window" on its
// standard output when its first window (the splash) has been painted, then
// "first paint" as soon as the watched widget of the main window has been
// painted once, and ends there, before anyone could have changed anything
// (nothing is saved, nothing is asked). The start-up benchmark starts the
// program this way.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class FirstPaintReport : public QObject {
public:
    static bool requested() { return qEnvironmentVariableIsSet("QZ_REPORT_FIRST_PAINT"); }

    // Watches `widget`, whose first paint ends the program, when the report
    // is requested.
    static void watch(QWidget* widget)
    {
        if (requested())
            widget->installEventFilter(new FirstPaintReport(widget));
    }

    // Called once the program's first window (the splash) has been painted
    // and is on screen: writes "first window", and the program goes on.
    static void firstWindowPainted()
    {
        if (requested()) {
            std::fputs("first window\n", stdout);
            std::fflush(stdout);
        }
    }

protected:
    explicit FirstPaintReport(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || seen_)
            return false;
        seen_ = true;
        // Once the whole window, of which this paint is a part, is on screen.
        QTimer::singleShot(0, [] {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        });
        return false;
    }

private:
    bool seen_ = false;
};
