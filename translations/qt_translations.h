#pragma once
// The window library's own texts in the interface language: the standard
// buttons of message boxes ("Oui", "Non", "Annuler" in French) and the
// file, colour and font dialogs.

namespace translations {

// Installs the window library's catalogue of the interface language
// (0 French, 1 English, 2 Italian, 3 German, 4 Spanish) in place of the one
// installed before. English, the library's own language, needs none; any
// other number leaves the library's texts in English. Returns false when the
// catalogue of a language that has one could not be loaded (the texts then
// stay English). The catalogue of the language already installed stays as
// it is.
bool ApplyLibraryTranslations(int languageId);

} // namespace translations
