#pragma once
// The boxes and texts of the volume, group, target, relief, revolution and
// scenario commands: each text and each title is a message of the language
// tables ("effects.*"), shown in the interface language.

#include "platform/message_box.h"
#include "platform/tcolor.h"
#include "translations/language_tables.h"
#include "translations/message_boxes.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace volume_text {

// A message box with the message `textKey` as its text and `titleKey` as its
// title.
inline int box(const char* textKey, const char* titleKey, unsigned flags)
{
    return translations::ShowMessageBox(textKey, titleKey, flags);
}

// A Yes/No question; true on Yes.
inline bool ask(const char* textKey, const char* titleKey)
{
    return box(textKey, titleKey, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

inline void inform(const char* textKey, const char* titleKey)
{
    box(textKey, titleKey, MB_OK | MB_ICONINFORMATION);
}

// Whether to add a background picture to the GIF, asked when "Avec image de
// fond" is checked (the text reads as if none were chosen yet).
inline bool askForGifBackground()
{
    return ask("effects.background.ask", "effects.title.upper_of");
}

// The text of a label or text box in `colour`.
inline void setTextColour(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, toQColor(colour));
    palette.setColor(QPalette::WindowText, toQColor(colour));
    widget->setPalette(palette);
}

} // namespace volume_text
