#pragma once
// Context menus: a pop-up menu shown where the right button was released
// over its owner, once the owner has had the press and the release (the
// drawing's handlers see every button, as they always have).

class QMenu;
class QWidget;

namespace platform {

// Shows `menu` at the pointer when the right button is released over
// `owner`. Several owners may share one menu.
void attachPopupMenu(QWidget* owner, QMenu* menu);

} // namespace platform
