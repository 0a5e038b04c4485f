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
