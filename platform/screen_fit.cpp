#include "platform/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The object name of the scroll box that takes a window's children.
constexpr char ScrolledContentName[] = "ScreenFitContent";

// The frame a window has, or will have once shown.
QSize frameOf(const QWidget& window)
{
    if (window.isVisible() && window.frameGeometry().size() != window.size())
        return window.frameGeometry().size() - window.size();
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint) || window.windowType() == Qt::SplashScreen)
        return {0, 0};
    return WindowFrameAllowance;
}

// Moves the children of `window` into a scroll box filling it, on a
// content of the window's designed size `design`.
void scrollChildren(QWidget& window, QSize design)
{
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(ScrolledContentName));
    content->setFixedSize(design);
    for (QObject* object : window.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        const QRect at = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setGeometry(at);
        child->setVisible(!hidden);
    }
    auto* box = new QScrollArea(&window);
    box->setObjectName(QStringLiteral("ScreenFitBox"));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    box->setGeometry(window.rect());
    box->show();
}

} // namespace

QRect availableScreenArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize clientSizeWithin(QSize design, const QRect& area, QSize frame)
{
    return design.boundedTo(area.size() - frame).expandedTo(QSize(1, 1));
}

QPoint placeWholeIn(QPoint wanted, QSize outer, const QRect& area)
{
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - outer.height()));
    return {x, y};
}

void keepWindowOnScreen(QWidget& window)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    const QSize frame = frameOf(window);
    const QSize design = window.size();
    const QSize fitting = clientSizeWithin(design, area, frame);
    if (fitting != design) {
        const bool fixed = window.minimumSize() == window.maximumSize();
        // A window whose children are placed by hand shows the rest of its
        // design in a scroll box; one with a layout lays itself out smaller.
        if (!window.layout() && !qobject_cast<QMainWindow*>(&window)
            && !window.findChild<QWidget*>(QString::fromLatin1(ScrolledContentName)))
            scrollChildren(window, design);
        window.setMinimumSize(window.minimumSize().boundedTo(fitting));
        if (fixed)
            window.setFixedSize(fitting);
        else
            window.resize(fitting);
        if (QScrollArea* box = window.findChild<QScrollArea*>(QStringLiteral("ScreenFitBox"), Qt::FindDirectChildrenOnly))
            box->setGeometry(window.rect());
    }
    // The position of a window is that of its frame.
    const QPoint corner = window.pos();
    const QPoint placed = placeWholeIn(corner, window.size() + frame, area);
    if (placed != corner)
        window.move(placed);
}

void maximiseWithoutWindowManager(QWidget& window)
{
    const QRect area = availableScreenArea(window);
    if (!window.isVisible() || !window.isMaximized() || area.isEmpty())
        return;
    if (window.frameGeometry() == window.geometry() && window.geometry() != area)
        window.setGeometry(area);
}

} // namespace platform
