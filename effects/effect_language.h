#pragma once
// The texts the effects' commands set on the main window, in the interface
// language. A language switch sets the tables' captions and hints; the
// texts the commands showed since (instructions, state labels, list items)
// follow it here.

#include "translations/language.h"

#include <QString>

class TForm1;

// The item of the saved-trace list (ComboBox10) that names saved trace
// `number` (from 1), in the interface language.
QString SavedTraceItem(int number);

// The view list's items (sComboBox3): the placeholder, then the presets from
// 60° left to 60° right.
inline constexpr const char* ViewListKeys[] = {
    "effects.selection",    "effects.view.preset0", "effects.view.preset1", "effects.view.preset2",
    "effects.view.preset3", "effects.view.preset4", "effects.view.preset5", "effects.view.preset6",
    "effects.view.preset7", "effects.view.preset8",
};

// `shown` in `languageId` when it is an effects' message ("effects.*") of
// any language; otherwise `shown` as it is.
QString EffectsTextIn(const QString& shown, translations::Language languageId);

// The effects' texts on the window's built forms in `languageId`, the
// language just applied.
void ApplyEffectsLanguage(TForm1& form, translations::Language languageId);
