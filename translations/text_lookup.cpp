// The look-up of the language tables by key: each table is indexed the
// first time one of its texts is asked for.
#include "translations/language_tables.h"

#include "shell/Qz6.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include <unordered_map>

namespace translations {

namespace {

// The texts of one table by key, one map per property.
struct TableIndex {
    std::array<std::unordered_map<std::string_view, const char*>, 4> byProperty;

    explicit TableIndex(std::span<const TextEntry> table)
    {
        for (auto& map : byProperty)
            map.reserve(table.size());
        for (const TextEntry& e : table)
            byProperty[std::size_t(e.property)].emplace(e.key, e.text);
    }
};

const TableIndex& indexOf(int language)
{
    static std::array<std::unique_ptr<const TableIndex>, LanguageCount> indexes;
    std::unique_ptr<const TableIndex>& index = indexes[std::size_t(language)];
    if (!index)
        index = std::make_unique<const TableIndex>(LanguageTexts(language));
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
    const auto& map = indexOf(LanguageIndex(languageId)).byProperty[std::size_t(property)];
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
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

QString Message(std::string_view key)
{
    return Message(key, Shell.LanguageId);
}

QStringList Items(std::string_view list, int languageId)
{
    const char* items = FindText(languageId, list, TextProperty::Items);
    return items ? QString::fromUtf8(items).split(QLatin1Char('\n')) : QStringList();
}

const char* MessageKeyOf(std::string_view french, std::string_view english)
{
    // The French messages by text, in the table's order.
    static const std::unordered_multimap<std::string_view, const char*> byFrenchText = [] {
        std::unordered_multimap<std::string_view, const char*> map;
        for (const TextEntry& e : FrenchTexts())
            if (e.property == TextProperty::Message)
                map.emplace(e.text, e.key);
        return map;
    }();
    // Among equals, the first key by name, whatever order the map keeps.
    const auto [first, last] = byFrenchText.equal_range(french);
    const char* found = nullptr;
    const char* both = nullptr;
    for (auto it = first; it != last; ++it) {
        const char* englishText = FindText(1, it->second);
        if (englishText && english == englishText && (!both || std::string_view(it->second) < both))
            both = it->second;
        if (!found || std::string_view(it->second) < found)
            found = it->second;
    }
    return both ? both : found;
}

} // namespace translations
