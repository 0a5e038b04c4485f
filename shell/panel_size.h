#pragma once
// The size of a panel that its commands give a fixed size.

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

// `panel` moved, at its size, so that it stands whole inside the part of
// `view` (the drawing area's viewport) that shows, as near to where it is as
// it can; where it is larger than the view, its top-left corner stays in
// view. The panel may lie on any widget that follows the drawing area. A
// panel that does not show (the window itself not shown yet, as while it is
// built) keeps its place: the view has no size of its own then.
inline void keepInView(QWidget* panel, const QWidget* view)
{
    const QWidget* const holder = panel->parentWidget();
    if (!holder || !panel->isVisible())
        return;
    const QRect shown(holder->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
    const QPoint farthest(shown.right() + 1 - panel->width(), shown.bottom() + 1 - panel->height());
    panel->move(std::max(shown.left(), std::min(panel->x(), farthest.x())),
                std::max(shown.top(), std::min(panel->y(), farthest.y())));
}
