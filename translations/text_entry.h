#pragma once
// A text of a language table, named by a key, and the index that finds the
// texts of one table by key. The main window's tables (language_tables.h)
// and Flipreel's (flipreel_texts.h) are made of these entries.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

namespace translations {

enum class TextProperty : uint8_t { Caption, Hint, Items, Message };

struct TextEntry {
    const char* key;
    TextProperty property;
    const char* text;   // UTF-8, applied as it stands
};

// The texts of one table by key, one map per property.
class TextIndex {
public:
    explicit TextIndex(std::span<const TextEntry> table);
    // The text of `key` with `property`; nullptr when the table has none.
    const char* find(std::string_view key, TextProperty property) const;

private:
    std::array<std::unordered_map<std::string_view, const char*>, 4> byProperty_;
};

} // namespace translations
