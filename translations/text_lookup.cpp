// The look-up of the language tables by key: each table is indexed the
// first time one of its texts is asked for.
#include "translations/language_tables.h"

#include <QtGlobal>

#include <array>
#include <memory>

namespace translations {

namespace {

// Each language's index is built once and kept until exit; the first look-up in a language pays
// for indexing its whole table.
const TextIndex& tableIndexOf(Language language)
{
    static std::array<std::unique_ptr<const TextIndex>, LanguageCount> indexes;
    std::unique_ptr<const TextIndex>& index = indexes[std::size_t(LanguageIndex(language))];
    if (!index)
        index = std::make_unique<const TextIndex>(LanguageTexts(language));
    return *index;
}

} // namespace

// French, and any value outside the four named cases, gives the French table.
std::span<const TextEntry> LanguageTexts(Language languageId)
{
    switch (languageId) {
    case Language::English: return EnglishTexts();
    case Language::Italian: return ItalianTexts();
    case Language::German: return GermanTexts();
    case Language::Spanish: return SpanishTexts();
    case Language::French: break;
    }
    return FrenchTexts();
}

const char* FindText(Language languageId, std::string_view key, TextProperty property)
{
    return tableIndexOf(languageId).find(key, property);
}

// The message falls back in two steps: German lacking "effects.trace.closed" gives the French
// text; if French lacks it too, a warning is logged and the key itself is returned.
QString Message(std::string_view key, Language languageId)
{
    if (const char* text = FindText(languageId, key))
        return QString::fromUtf8(text);
    if (const char* french = FindText(Language::French, key))
        return QString::fromUtf8(french);
    qWarning("No text for the message %.*s", int(key.size()), key.data());
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// The languages are tried in the order of Languages, and the first match gives the message in
// `languageId`. Because Message falls back to French, a language without the key matches the
// French text too. Every table gets indexed on the way.
QString MessageRetold(const QString& shown, std::string_view key, Language languageId)
{
    for (const Language from : Languages)
        if (shown == Message(key, from))
            return Message(key, languageId);
    return shown;
}

// The text is split at each newline: "a\nb" gives {a, b}, and a trailing newline adds an empty
// last item. An absent list gives an empty list.
QStringList Items(std::string_view list, Language languageId)
{
    const char* items = FindText(languageId, list, TextProperty::Items);
    return items ? QString::fromUtf8(items).split(QLatin1Char('\n')) : QStringList();
}

} // namespace translations
