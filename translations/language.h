#pragma once
// The interface languages of both programs. The settings record, the
// chooser exchange record and the environment handed to Flipreel keep a
// language as a number (French 0 ... Spanish 4): those numbers are read and
// written here, at the edge, and nowhere else.

#include <cstdint>

namespace translations {

enum class Language : std::int32_t { French = 0, English, Italian, German, Spanish };

inline constexpr int LanguageCount = 5;

// Every language, in the tables' order.
inline constexpr Language Languages[LanguageCount] = {Language::French, Language::English, Language::Italian,
                                                      Language::German, Language::Spanish};

// The position of `language` in the tables (0 French ... 4 Spanish).
constexpr int LanguageIndex(Language language)
{
    const auto index = static_cast<std::int32_t>(language);
    return index >= 0 && index < LanguageCount ? int(index) : 0;
}

// The language a record stores as `stored`; French for a number the
// program does not know.
constexpr Language LanguageFromStored(std::int32_t stored)
{
    return stored >= 0 && stored < LanguageCount ? Languages[stored] : Language::French;
}

// The number a record stores for `language`.
constexpr std::int32_t StoredLanguage(Language language)
{
    return std::int32_t(LanguageIndex(language));
}

} // namespace translations
