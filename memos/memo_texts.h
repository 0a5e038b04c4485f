#pragma once
// The memo commands' boxes: their texts are the language tables' messages
// "memos.*", shown in the interface language.

#include "shell/Qz6.h"
#include "translations/message_boxes.h"

#include <string_view>

namespace memo_texts {

// The interface language as an index of the five languages, or -1 for a
// language the program does not know (the memo commands show no box then,
// and a question counts as No).
inline int languageIndex()
{
    return Shell.LanguageId >= 0 && Shell.LanguageId <= 4 ? Shell.LanguageId : -1;
}

// The box of the messages `text` and `title`, unless the interface
// language is one the program does not know: then no box, and the answer
// is No to a question, OK otherwise.
inline int showBox(std::string_view text, std::string_view title, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    if (languageIndex() < 0)
        return (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    return translations::ShowMessageBox(text, title, flags);
}

} // namespace memo_texts
