#pragma once
// The window library's own texts in the interface language: the standard
// buttons of message boxes ("Oui", "Non", "Annuler" in French) and the
// file, colour and font dialogs.

#include "translations/language.h"

namespace translations {

// Installs the window library's catalogue of the interface language in
// place of the one installed before. English, the library's own language,
// needs none. Returns false when the
// catalogue of a language that has one could not be loaded (the texts then
// stay English). The catalogue of the language already installed stays as
// it is.
bool ApplyLibraryTranslations(Language languageId);

} // namespace translations
