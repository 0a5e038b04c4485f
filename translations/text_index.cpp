/*
 * Splits one language table into four hash maps, one per TextProperty, so each find is a single
 * hash look-up; the keys are views into the table's own strings, so the table must outlive the
 * index.
 */
#include "translations/text_entry.h"

namespace translations {

TextIndex::TextIndex(std::span<const TextEntry> table)
{
    for (auto& map : byProperty_)
        map.reserve(table.size());
    // emplace leaves a key already present untouched, so when one key appears twice with the same
    // property, the first entry wins.
    for (const TextEntry& e : table)
        byProperty_[std::size_t(e.property)].emplace(e.key, e.text);
}

const char* TextIndex::find(std::string_view key, TextProperty property) const
{
    const auto& map = byProperty_[std::size_t(property)];
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

} // namespace translations
