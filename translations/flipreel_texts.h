#pragma once
// Flipreel's interface languages: every text of its window in French,
// English, Italian, German and Spanish, one table per language
// (flipreel_texts.cpp), each
// text named by a key: a control or menu item by its object name with the
// property it sets (caption or hint), or a message ("flipreel.<what>": a
// box's text, a text code sets). Every table holds the same keys. Flipreel
// links them without the main window.

#include "translations/text_entry.h"

#include <QString>

#include <span>
#include <string_view>

namespace translations {

// Flipreel's languages, numbered as the main program numbers its interface
// languages. The language menu offers the first three; German and Spanish
// come from the main program, which hands its language over at start.
enum FlipreelLanguage {
    FlipreelFrench = 0,
    FlipreelEnglish = 1,
    FlipreelItalian = 2,
    FlipreelGerman = 3,
    FlipreelSpanish = 4,
};
inline constexpr int FlipreelLanguageCount = 5;

// The environment variable through which the main program hands Flipreel
// the designer's language, as a language code ("fr", "en", "it", "de", "es").
inline constexpr char FlipreelLanguageVariable[] = "QZ_LANGUAGE";

// The code of `language`; the French one for a number Flipreel does not know.
const char* FlipreelLanguageCode(int language);

// The language of `code`, or -1 when it names none of Flipreel's languages
// (empty, unknown, any other spelling).
int FlipreelLanguageOfCode(std::string_view code);

// The table of `language` (French for a language Flipreel does not know).
std::span<const TextEntry> FlipreelTexts(int language);

// The text of `key` with `property` in the table of `language`; nullptr
// when the table has none.
const char* FindFlipreelText(int language, std::string_view key, TextProperty property = TextProperty::Message);

// The message `key` in `language`; the key itself when no table has it, so
// that a missing text shows.
QString FlipreelMessage(std::string_view key, int language);

} // namespace translations
