#pragma once

#include <initializer_list>

class QAbstractButton;

namespace platform {

// Makes `buttons` one choice of their own: ticking one unticks only the
// others of the list, whatever other radio buttons share their parent.
void makeOneChoice(std::initializer_list<QAbstractButton*> buttons);

} // namespace platform
