#pragma once
// What each widget was asked to paint while a PaintedRegions lives, and
// what a window shows on the screen.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <map>

namespace qztest {

// Collects the regions of the paint events every widget receives while it
// is installed.
struct PaintedRegions : QObject {
    std::map<const QObject*, QRegion> painted;
    PaintedRegions() { qApp->installEventFilter(this); }
    ~PaintedRegions() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted[watched] |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    // The pixels `widget` was asked to paint.
    qint64 area(const QObject* widget) const
    {
        const auto it = painted.find(widget);
        qint64 pixels = 0;
        if (it != painted.end())
            for (const QRect& r : it->second)
                pixels += qint64(r.width()) * r.height();
        return pixels;
    }
};

// `window` as it is on the screen once the paints waiting are done, in
// opaque RGB.
inline QImage shownOnScreen(const QWidget* window)
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace qztest
