/*
 * Ties the listed buttons into one exclusive group, owned by the first button's parent widget.
 */
#include "platform/choice_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace platform {

void makeOneChoice(std::initializer_list<QAbstractButton*> buttons)
{
    // An empty list creates no group.
    if (buttons.size() == 0)
        return;
    auto* choice = new QButtonGroup((*buttons.begin())->parentWidget());
    for (QAbstractButton* button : buttons)
        choice->addButton(button);
}

} // namespace platform
