/*
 * Shows keyed message boxes: the short form looks up the message `key` and hands it to the form
 * taking a ready text.
 */
#include "translations/keyed_box.h"

#include "translations/language_tables.h"

#include <string>

namespace translations {

int ShowKeyedBox(std::string_view key, unsigned flags)
{
    return ShowKeyedBox(key, Message(key), flags);
}

int ShowKeyedBox(std::string_view key, const QString& text, unsigned flags)
{
    // The title is its own message: key "x" gives title "x.title".
    const std::string title = std::string(key) + ".title";
    return platform::messageBox(text, Message(title), flags);
}

} // namespace translations
