#pragma once
// Texts of the main window that follow a state, in an interface language,
// taken from the language tables.

#include "translations/language_tables.h"

#include <QString>

namespace translations {

// The memo state label (`sLabel9`) in `languageId`: the lock state it
// shows, in whichever language, or its start text before a memo is picked.
QString MemoStateLabelIn(const QString& shown, Language languageId);

// The target pane's orientation list (`ComboBox9`) and the short form of
// each orientation that its value label (`Label218`) shows, by interface
// language; the French texts are the design's.
struct TargetOrientationTexts {
    const char* items[3];
    const char* values[3];
};
const TargetOrientationTexts& TargetOrientations(Language languageId);

// The status bar's file line before a file is named ("Fichier-> ..."), by
// interface language.
QString FileLinePlaceholder(Language languageId);
// The status bar's file line `shown`, of whichever language, in
// `languageId`: its file name stays; a line that is no file line comes back
// as it is.
QString FileLineIn(const QString& shown, Language languageId);
// The caption before the time in the status bar ("Heure : ").
QString HourCaption(Language languageId);

} // namespace translations
