#pragma once
// A message box whose texts are messages of the language tables: the box
// `key` shows the message `key` under the title `<key>.title`, both in the
// interface language.

#include "platform/message_box.h"

#include <QString>

#include <string_view>

namespace translations {

// Shows the box `key` with `flags` (buttons and icon); returns the answer.
int ShowKeyedBox(std::string_view key, unsigned flags = MB_OK | MB_ICONINFORMATION);
// The same with the text made by the caller (the message `key` with its
// place holders filled), under the title `<key>.title`.
int ShowKeyedBox(std::string_view key, const QString& text, unsigned flags = MB_OK | MB_ICONINFORMATION);

} // namespace translations
