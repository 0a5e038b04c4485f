// The texts in the interface language (Shell.LanguageId): the look-ups of
// the tables that take a language (text_lookup.cpp, failure_texts.cpp),
// asked in the language the user chose.
#include "translations/failure_texts.h"
#include "translations/language_tables.h"

#include "shell/shell_state.h"

namespace translations {

QString Message(std::string_view key)
{
    return Message(key, Shell.LanguageId);
}

QString Failure(const platform::FileFailure& failure)
{
    return FailureIn(failure, Shell.LanguageId);
}

QString FailureReason(const platform::FileFailure& failure)
{
    return FailureReasonIn(failure, Shell.LanguageId);
}

} // namespace translations
