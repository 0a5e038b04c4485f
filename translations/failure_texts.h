#pragma once
// The failures of the write and read paths in the interface language. The
// platform tells a failure in English ("Cannot write "memo1.jpg": No space
// left on device"); a box of the program shows it in the user's language:
// its frame and its reason, when the tables know them.

#include "translations/language.h"

#include <QString>

namespace translations {

// `message`, a failure of the platform's file paths (a framed "Cannot
// write/read/open "<file>": <reason>", or a reason alone), in `languageId`.
// A reason the tables do not know stays in the words it came in.
QString FailureIn(const QString& message, Language languageId);
// The same in the interface language.
QString Failure(const QString& message);

} // namespace translations
