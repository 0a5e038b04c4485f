#pragma once
// Flipreel's interface languages: every text of its window in French,
// English, Italian, German and Spanish, one table per language
// (flipreel_texts.cpp), each
// text named by a key: a control or menu item by its object name with the
// property it sets (caption or hint), or a message ("flipreel.<what>": a
// box's text, a text code sets). Every table holds the same keys. Flipreel
// links them without the main window.

#include "translations/language.h"
#include "translations/text_entry.h"

#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace translations {

// Flipreel speaks the main program's interface languages (Language). Its
// language menu offers French, English and Italian; German and Spanish come
// from the main program, which hands its language over at start.

// The environment variable through which the main program hands Flipreel
// the designer's language, as a language code ("fr", "en", "it", "de", "es").
inline constexpr char FlipreelLanguageVariable[] = "QZ_LANGUAGE";

// The code of `language`.
const char* FlipreelLanguageCode(Language language);

// The language of `code`, or none when it names none of Flipreel's languages
// (empty, unknown, any other spelling).
std::optional<Language> FlipreelLanguageOfCode(std::string_view code);

// The table of `language`.
std::span<const TextEntry> FlipreelTexts(Language language);

// The text of `key` with `property` in the table of `language`; nullptr
// when the table has none.
const char* FindFlipreelText(Language language, std::string_view key, TextProperty property = TextProperty::Message);

// The message `key` in `language`; the key itself when no table has it, so
// that a missing text shows.
QString FlipreelMessage(std::string_view key, Language language);

} // namespace translations
