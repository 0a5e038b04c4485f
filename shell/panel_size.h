#pragma once
// The size of a panel that its commands give a fixed size, and its place
// inside the room that shows it.

#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>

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
