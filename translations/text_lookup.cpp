// The look-up of the language tables by key: each table is indexed the
// first time one of its texts is asked for.
#include "translations/language_tables.h"

#include <QtGlobal>

#include <array>
#include <memory>

namespace translations {

namespace {

const TextIndex& tableIndexOf(int language)
{
    static std::array<std::unique_ptr<const TextIndex>, LanguageCount> indexes;
    std::unique_ptr<const TextIndex>& index = indexes[std::size_t(language)];
    if (!index)
        index = std::make_unique<const TextIndex>(LanguageTexts(language));
    return *index;
}

} // namespace

std::span<const TextEntry> LanguageTexts(int languageId)
{
    switch (LanguageIndex(languageId)) {
    case 1: return EnglishTexts();
    case 2: return ItalianTexts();
    case 3: return GermanTexts();
    case 4: return SpanishTexts();
    default: return FrenchTexts();
    }
}

const char* FindText(int languageId, std::string_view key, TextProperty property)
{
    return tableIndexOf(LanguageIndex(languageId)).find(key, property);
}

QString Message(std::string_view key, int languageId)
{
    if (const char* text = FindText(languageId, key))
        return QString::fromUtf8(text);
    if (const char* french = FindText(0, key))
        return QString::fromUtf8(french);
    qWarning("No text for the message %.*s", int(key.size()), key.data());
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

QStringList Items(std::string_view list, int languageId)
{
    const char* items = FindText(languageId, list, TextProperty::Items);
    return items ? QString::fromUtf8(items).split(QLatin1Char('\n')) : QStringList();
}

} // namespace translations
