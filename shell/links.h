#pragma once
// Web pages and mail messages opened in the user's own programs.

#include <QString>

namespace links {

// Opens a web page or a mailto: address in the user's browser or mail
// client. When none takes it, says so in the interface language, naming the
// page's address or the mail's recipient, and returns false.
bool openOrSay(const QString& address);

} // namespace links
