#pragma once
// The information boxes of the canvas tools, one text and title for each
// interface language.

namespace canvas {

struct LanguageBox {
    const char* text;    // UTF-8
    const char* title;
};

// Shows the box of the interface language (French, English, Italian,
// German, Spanish) with an OK button and the information icon, or the
// buttons and icon of `flags`; returns the answer.
int showLanguageBox(const LanguageBox (&boxes)[5], unsigned flags = 0);
// The French box for language 0, the English one for every other language.
int showFrenchOrEnglishBox(const LanguageBox& french, const LanguageBox& english);

} // namespace canvas
