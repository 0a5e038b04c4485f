#pragma once
// Context menus: a pop-up menu shown where the right button was released
// over its owner, once the owner has had the press and the release (the
// drawing's handlers see every button, as they always have).

#include <functional>

class QMenu;
class QWidget;

namespace platform {

// Shows the menu at the pointer when the right button is released over
// `owner`. Several owners may share one menu. The menu is asked of `menu`
// at each release, so it may be made when it is first shown (a null menu
// shows nothing).
void attachPopupMenu(QWidget* owner, std::function<QMenu*()> menu);

} // namespace platform
