#pragma once
// The marks drawn on the main window and the pointer moves of the zone and
// paste commands are placed for a window whose drawing's top-left corner
// lies at DesignedDrawingOrigin; our layout puts the drawing elsewhere
// (menu bar, top bar, scrolling). The shift carries such a designed window
// point onto the drawing's real place.

#include <QPoint>
#include <QWidget>

constexpr QPoint DesignedDrawingOrigin(210, 8);

// How far the drawing `drawing` lies from its designed place in `window`.
inline QPoint designedLayoutShift(const QWidget* window, const QWidget* drawing)
{
    return drawing->mapTo(window, QPoint(0, 0)) - DesignedDrawingOrigin;
}
