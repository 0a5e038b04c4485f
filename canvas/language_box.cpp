/*
 * Picks the box for Shell.LanguageId from a table of five, or one of two for French or English,
 * and shows its UTF-8 text and title through platform::messageBox, returning the answer.
 */
#include "canvas/language_box.h"

#include "platform/message_box.h"
#include "shell/Qz6.h"

#include <QString>

#include <algorithm>

namespace canvas {

int showLanguageBox(const LanguageBox (&boxes)[5], unsigned flags)
{
    // Ids below 0 pick the first box and ids above 4 the last.
    const LanguageBox& box = boxes[std::clamp(Shell.LanguageId, 0, 4)];
    return platform::messageBox(QString::fromUtf8(box.text), QString::fromUtf8(box.title),
                                flags != 0 ? flags : MB_OK | MB_ICONINFORMATION);
}

int showFrenchOrEnglishBox(const LanguageBox& french, const LanguageBox& english)
{
    const LanguageBox& box = Shell.LanguageId == 0 ? french : english;
    return platform::messageBox(QString::fromUtf8(box.text), QString::fromUtf8(box.title),
                                MB_OK | MB_ICONINFORMATION);
}

} // namespace canvas
