#pragma once
// The texts of the volume, group and target panes, in the interface
// language, from the language tables ("effects.*" messages). The commands
// name each text by its French and English texts, which find its key.

#include "platform/message_box.h"
#include "shell/Qz6.h"
#include "translations/language_tables.h"

#include <QPalette>
#include <QString>
#include <QWidget>

namespace volume_text {

inline bool french()
{
    return Shell.LanguageId == 0;
}

// The text of the interface language of the message whose French and
// English texts (UTF-8) are given; a text the tables lack shows as given,
// in French for the French interface and in English for the others.
inline QString pick(const char* frenchText, const char* englishText)
{
    if (const char* key = translations::MessageKeyOf(frenchText, englishText))
        return translations::Message(key);
    return QString::fromUtf8(french() ? frenchText : englishText);
}

// A message box with the texts and titles of the interface language.
inline int box(const char* frenchText, const char* englishText, const char* frenchTitle, const char* englishTitle,
               unsigned flags)
{
    return platform::messageBox(pick(frenchText, englishText), pick(frenchTitle, englishTitle), flags);
}

// A Yes/No question; true on Yes.
inline bool ask(const char* frenchText, const char* englishText, const char* frenchTitle, const char* englishTitle)
{
    return box(frenchText, englishText, frenchTitle, englishTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Whether to add a background picture to the GIF, asked when "Avec image de
// fond" is checked (the text reads as if none were chosen yet).
inline bool askForGifBackground()
{
    return ask("Voulez-vous ajouter une image de fond à ce Gif ?\ncar si la case à cocher le précise, aucune "
               "image\nni couleur de fond n'a été sélectionnée.",
               "Do you want to add a background image to this Gif?\nbecause if the checkbox specifies, no "
               "image\nneither background color has been selected.",
               "Message de COUTURALINE", "Message of COUTURALINE");
}

inline void inform(const char* frenchText, const char* englishText, const char* frenchTitle,
                   const char* englishTitle)
{
    box(frenchText, englishText, frenchTitle, englishTitle, MB_OK | MB_ICONINFORMATION);
}

// The text of a label or text box in `colour`.
inline void setTextColour(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, toQColor(colour));
    palette.setColor(QPalette::WindowText, toQColor(colour));
    widget->setPalette(palette);
}

// The titles of the volume commands' boxes.
inline constexpr const char* CoutFr = "Message de COUTURALINE";
inline constexpr const char* CoutOf = "Message of COUTURALINE";
inline constexpr const char* CoutFrom = "Message from COUTURALINE";
inline constexpr const char* CoutureFr = "Message de Couturaline";
inline constexpr const char* CoutureOf = "Message of Couturaline";
inline constexpr const char* CoutureFrom = "Message from Couturaline";
inline constexpr const char* CoutureFrSpaced = " Message de Couturaline ";
inline constexpr const char* CoutureFromSpaced = " Message from Couturaline ";

} // namespace volume_text
