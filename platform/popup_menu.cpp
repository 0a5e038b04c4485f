#include "platform/popup_menu.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class PopupMenuOwner : public QObject {
public:
    // A list's mouse events reach its viewport.
    static QWidget* mouseTarget(QWidget* owner)
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(owner);
        return area ? area->viewport() : owner;
    }

    PopupMenuOwner(QWidget* owner, std::function<QMenu*()> menu)
        : QObject(owner), owner_(mouseTarget(owner)), menu_(std::move(menu))
    {
        // Qt's own context-menu event would come at the press on this
        // system; the menu comes after the release instead.
        owner_->setContextMenuPolicy(Qt::PreventContextMenu);
        owner_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == owner_ && event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && owner_->rect().contains(mouse->position().toPoint())) {
                const QPoint at = mouse->globalPosition().toPoint();
                // After the owner has handled the release itself.
                QTimer::singleShot(0, this, [this, at] {
                    if (QMenu* menu = menu_())
                        menu->popup(at);
                });
            }
        }
        return false;
    }

private:
    QWidget* owner_;
    std::function<QMenu*()> menu_;
};

} // namespace

void attachPopupMenu(QWidget* owner, std::function<QMenu*()> menu)
{
    if (owner && menu)
        new PopupMenuOwner(owner, std::move(menu));
}

} // namespace platform
