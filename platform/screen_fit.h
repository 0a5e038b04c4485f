#pragma once
// Top-level windows stand whole on the screen they open on: a window the
// screen's free area cannot hold becomes as large as that area, and what
// it designed beyond it scrolls.

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// What a window manager's frame (borders and title bar) adds to a window's
// size, for a window not shown yet, whose frame is not known.
inline constexpr QSize WindowFrameAllowance(16, 39);

// The free area (without the panels the desktop keeps) of the screen
// `window` opens on; an empty rectangle without a screen.
QRect availableScreenArea(const QWidget& window);

// The client size a window of `design` can have inside `area` once its
// frame of `frame` is added: `design`, less what does not fit.
QSize clientSizeWithin(QSize design, const QRect& area, QSize frame);

// The top-left corner of a window of `outer` size (frame included) that
// wants `wanted` (its frame's corner): moved the least needed to stand
// whole in `area`; a window larger than the area keeps to its top-left.
QPoint placeWholeIn(QPoint wanted, QSize outer, const QRect& area);

// Keeps the top-level `window` whole on its screen. A window larger than
// the free area (frame included) is made as large as it can; a window
// whose children are placed by hand (no layout) gets its children put in a
// scroll box of the designed size, so that all of them stay reachable. The
// window is then moved the least needed to stand whole on the area.
void keepWindowOnScreen(QWidget& window);

// A shown main window that should be maximised but that no window manager
// framed or maximised (a bare X server) takes the whole free area, as a
// maximised window would.
void maximiseWithoutWindowManager(QWidget& window);

} // namespace platform
