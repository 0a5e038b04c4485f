#pragma once
// The project commands' boxes: their texts are the language tables'
// messages "projects.*", shown in the interface language.

#include "platform/message_box.h"
#include "projects/project_names.h"
#include "translations/failure_texts.h"
#include "translations/message_boxes.h"

#include <string_view>

namespace project_texts {

// Shows the box of the messages `text` and `title`, information icon and
// OK unless told otherwise; the button pressed.
inline int showBox(std::string_view text, std::string_view title, unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return translations::ShowMessageBox(text, title, flags);
}

// Shows the box of the messages `text`, whose %1 takes `argument`, and
// `title`.
inline int showBoxWith(std::string_view text, std::string_view title, const QString& argument,
                       unsigned flags = MB_OK | MB_ICONINFORMATION)
{
    return platform::messageBox(translations::Message(text).arg(argument), translations::Message(title), flags);
}

// The warning of a project file that could not be read or written: what
// failed (the message `lead`), then what went wrong with which file.
inline void tellFileFailure(std::string_view lead, const platform::FileFailure& error)
{
    platform::messageBox(translations::Message(lead) + translations::Failure(error),
                         translations::Message("projects.title"),
                         MB_OK | MB_ICONWARNING);
}

// The message of the first name rule that `fault` breaks.
inline const char* NameRuleText(projects::BaseNameFault fault)
{
    switch (fault) {
    case projects::BaseNameFault::Underscore: return "projects.name.underscore";
    case projects::BaseNameFault::Hyphen: return "projects.name.hyphen";
    case projects::BaseNameFault::FullStop: return "projects.name.full_stop";
    default: return "projects.name.length";
    }
}

// The title of the box of NameRuleText.
inline const char* NameRuleTitle(projects::BaseNameFault fault)
{
    return fault == projects::BaseNameFault::Underscore || fault == projects::BaseNameFault::Hyphen
            || fault == projects::BaseNameFault::FullStop
        ? "projects.title.upper"
        : "projects.title.spaced";
}

} // namespace project_texts
