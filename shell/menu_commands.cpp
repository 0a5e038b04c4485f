#include "shell/menu_commands.h"

#include <QActionGroup>
#include <QMenu>

namespace menus {

namespace {

void leaveCommandlessGroup(QAction* item)
{
    QActionGroup* group = item->actionGroup();
    if (!group || group->objectName() != QLatin1String(CommandlessGroupName))
        return;
    group->removeAction(item);
    // The group was all that greyed the item; QAction ignores a repeated
    // setEnabled(true), so the state is set afresh.
    item->setEnabled(false);
    item->setEnabled(true);
    for (QObject* holder : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            leaveCommandlessGroup(menu->menuAction());
}

} // namespace

void makeAvailable(QAction* item)
{
    item->setProperty(HandWiredProperty, true);
    leaveCommandlessGroup(item);
}

} // namespace menus
