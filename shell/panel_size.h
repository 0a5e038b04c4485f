#pragma once
// The size of a panel that its commands give a fixed size, and its place
// inside the room that shows it.

#include <QApplication>
#include <QList>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// `given`, grown where needed so that every control `panel` shows stands
// whole on it, with the margin of its left and top edges on the far sides.
inline QSize sizeHoldingControls(const QWidget* panel, QSize given)
{
    const QRect controls = panel->childrenRect();
    if (controls.isEmpty())
        return given;
    return given.expandedTo(QSize(controls.right() + 1 + std::max(0, controls.left()),
                                  controls.bottom() + 1 + std::max(0, controls.top())));
}

// Gives the shown page control `tabs` the height at which its pages hold the
// controls of the tallest one, with their top margin below the lowest.
inline void fitToTallestPage(QTabWidget* tabs)
{
    const QWidget* shown = tabs->currentWidget();
    if (!shown || !tabs->isVisible())
        return;
    int needed = 0;
    for (int i = 0; i < tabs->count(); ++i)
        needed = std::max(needed, sizeHoldingControls(tabs->widget(i), QSize(0, 0)).height());
    tabs->resize(tabs->width(), tabs->height() + needed - shown->height());
}

// The picture `designed` of a panel `panelHeight` tall, shrunk so that the
// panel stands in `roomHeight` (the picture keeping its proportions, centred
// where it was designed, never below `leastHeight`); the panel then loses
// the height the picture lost. A room of 0 or more than the panel needs
// leaves the picture as designed.
inline QRect pictureFittingRoom(const QRect& designed, int panelHeight, int roomHeight, int leastHeight)
{
    const int excess = roomHeight > 0 ? std::max(0, panelHeight - roomHeight) : 0;
    const int height = std::max(std::min(leastHeight, designed.height()), designed.height() - excess);
    const int width = designed.width() * height / designed.height();
    return {designed.x() + (designed.width() - width) / 2, designed.y(), width, height};
}

// Moves `panel` the least needed to stand whole in `room` (in its parent's
// coordinates); a panel larger than the room keeps to the room's top-left.
inline void keepWholeIn(QWidget* panel, const QRect& room)
{
    QRect at = panel->geometry();
    at.moveRight(std::min(at.right(), room.right()));
    at.moveBottom(std::min(at.bottom(), room.bottom()));
    at.moveLeft(std::max(at.left(), room.left()));
    at.moveTop(std::max(at.top(), room.top()));
    if (at.topLeft() != panel->pos())
        panel->move(at.topLeft());
}

// Where a panel of `size` stands beside `anchor`, `below` pixels under the
// anchor's top, inside `room` (all in one parent's coordinates): on the
// anchor's right, or on its left when only that side has the width, and
// moved up as needed to stand whole in the room's height. Without the width
// on either side it stays on the right, for the room to keep it whole.
inline QPoint placeBeside(QSize size, const QRect& anchor, int below, const QRect& room)
{
    int x = anchor.right() + 1;
    if (x + size.width() - 1 > room.right() && anchor.left() - size.width() >= room.left())
        x = anchor.left() - size.width();
    const int lowest = std::max(room.top(), room.bottom() + 1 - size.height());
    return {x, std::clamp(anchor.top() + below, room.top(), lowest)};
}

// Where a floating panel of `size` opens inside `room` (the drawing area's
// view, all in one parent's coordinates): beside the visible `page`, never
// over the panels already shown (`taken`), and over the page only where
// nothing else fits, then as little as it can, at the page's edge. Among
// equal places the one nearest the page's right edge wins, then the
// highest. Without any place clear of `taken`, the room's top-right corner.
inline QPoint placeOpeningPanel(QSize size, const QRect& room, const QRect& page, const QList<QRect>& taken)
{
    const QRect visiblePage = page & room;
    const int w = size.width(), h = size.height();
    QList<int> xs{room.right() + 1 - w, room.left()};
    QList<int> ys{room.top(), room.bottom() + 1 - h};
    if (!visiblePage.isEmpty()) {
        xs << visiblePage.right() + 1 << visiblePage.left() - w;
        ys << visiblePage.bottom() + 1;
    }
    for (const QRect& t : taken) {
        xs << t.right() + 1 << t.left() - w;
        ys << t.bottom() + 1 << t.top() - h << t.top();
    }
    const int pageEdge = visiblePage.isEmpty() ? room.right() + 1 : visiblePage.right() + 1;
    bool found = false;
    QPoint best;
    long long bestCover = 0;
    int bestTop = 0, bestDistance = 0;
    for (int y : ys)
        for (int x : xs) {
            const QRect at(x, y, w, h);
            if (!room.contains(at))
                continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(at); }))
                continue;
            const QRect over = at & visiblePage;
            const long long cover = over.isEmpty() ? 0 : (long long)over.width() * over.height();
            const int distance = std::abs(x - pageEdge);
            if (!found || cover < bestCover ||
                (cover == bestCover && (distance < bestDistance || (distance == bestDistance && y < bestTop)))) {
                found = true;
                best = at.topLeft();
                bestCover = cover;
                bestTop = y;
                bestDistance = distance;
            }
        }
    if (found)
        return best;
    return {std::max(room.left(), room.right() + 1 - w), room.top()};
}

// A tab style with less room beside each caption, for a tab bar whose
// captions (a count and a word) would not all stand whole with the usual
// padding.
class CompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return TabCaptionSpace;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    static constexpr int TabCaptionSpace = 4;
};

// The captions of `tabs` are shown whole: compact tabs, never an ellipsis;
// should they still not fit, the bar scrolls.
inline void keepTabCaptionsWhole(QTabWidget* tabs)
{
    QTabBar* bar = tabs->tabBar();
    auto* style = new CompactTabStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
}
