#pragma once
// The size of a panel that its commands give a fixed size, and its place
// inside the room that shows it.

#include "platform/scroll_bar_style.h"

#include <QList>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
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

// A panel standing in the side column beside the page: its size and, for
// a panel that opens beside another one of the column, that one's index
// among the panels before it and how far below its top it stands.
struct SideColumnPanel {
    QSize size;
    int beside = -1;
    int below = 0;
};

// The side column as its panels arrange it: its width, and each panel's
// top-left corner in it (the column's own coordinates).
struct SideColumnLayout {
    int width = 0;
    QList<QPoint> places;
};

// The panels of the side column, `height` tall, in the order they opened:
// each stands under the lowest panel of the first column, from the right,
// that has the height left for it, or else at the top of a new column on
// the left of the others; a panel beside another starts a column of its own
// just left of that panel's column, `below` pixels under its top (moved up
// as far as it must to stand whole). A column is as wide as its widest
// panel, and its panels keep to its left edge, beside the page.
inline SideColumnLayout layOutSideColumn(const QList<SideColumnPanel>& panels, int height)
{
    struct Column {
        int width = 0;
        int bottom = 0;
    };
    QList<Column> columns;   // from the right
    QList<int> columnOf;     // a column's index, for each panel laid out
    QList<int> tops;
    for (const SideColumnPanel& panel : panels) {
        const int w = panel.size.width(), h = panel.size.height();
        int at = -1, top = 0;
        if (panel.beside >= 0 && panel.beside < columnOf.size()) {
            at = columnOf[panel.beside] + 1;
            top = std::clamp(tops[panel.beside] + panel.below, 0, std::max(0, height - h));
            columns.insert(at, Column{});
            for (int& c : columnOf)
                if (c >= at)
                    ++c;
        } else {
            for (int c = 0; c < columns.size() && at < 0; ++c)
                if (columns[c].bottom + h <= height) {
                    at = c;
                    top = columns[c].bottom;
                }
            if (at < 0) {
                at = int(columns.size());
                columns.append(Column{});
            }
        }
        columns[at].width = std::max(columns[at].width, w);
        columns[at].bottom = std::max(columns[at].bottom, top + h);
        columnOf.append(at);
        tops.append(top);
    }
    SideColumnLayout layout;
    QList<int> lefts(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        layout.width += columns[c].width;
    for (int c = 0, right = layout.width; c < columns.size(); ++c) {
        right -= columns[c].width;
        lefts[c] = right;
    }
    for (int i = 0; i < panels.size(); ++i)
        layout.places.append(QPoint(lefts[columnOf[i]], tops[i]));
    return layout;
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
    auto* style = new CompactTabStyle(platform::newProgramStyle());
    style->setParent(bar);
    bar->setStyle(style);
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
}
