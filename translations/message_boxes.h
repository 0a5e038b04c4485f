#pragma once
// Message boxes whose text and title are messages of the language tables,
// shown in the interface language.

#include "platform/message_box.h"
#include "translations/language_tables.h"

#include <string_view>

namespace translations {

// Shows the box of the messages `text` and `title` with the buttons and
// icon of `flags`; the button pressed.
inline int ShowMessageBox(std::string_view text, std::string_view title, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return platform::messageBox(Message(text), Message(title), flags);
}

} // namespace translations
