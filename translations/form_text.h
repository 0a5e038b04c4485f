#pragma once
// The texts of the designer forms (shell/generated/forms, windows/*.ui), as
// the forms' code takes them. The forms are written in the design language and the
// language tables put each interface language in place; no catalogue holds
// the forms' texts, so each stands as written, without a catalogue search.

#include <QString>

namespace translations {

inline QString formText(const char* text, const char* /*disambiguation*/)
{
    return QString::fromUtf8(text);
}

} // namespace translations
