// Menu items connected by hand: those whose command the control table cannot
// bind (a handler with an argument, a handler whose name tells no event, an
// item made while the program runs). Every other item gets its connection
// from the table, and an item that runs nothing is shown greyed.
#pragma once

#include <QAction>
#include <QObject>

#include <utility>

namespace menus {

// Dynamic property set on every item connected by hand.
inline constexpr char HandWiredProperty[] = "handWiredCommand";
// Object name of the disabled group that holds the items running nothing.
inline constexpr char CommandlessGroupName[] = "CommandlessMenuItems";

// Marks the item as connected by hand and takes it, and the submenus that
// hold it, out of the greyed items.
void makeAvailable(QAction* item);

// Connects the item's click to `command` of `receiver` (a member function or
// a functor run in the receiver's context).
template <typename Receiver, typename Command>
QMetaObject::Connection connectCommand(QAction* item, Receiver* receiver, Command&& command)
{
    makeAvailable(item);
    return QObject::connect(item, &QAction::triggered, receiver, std::forward<Command>(command));
}

} // namespace menus
