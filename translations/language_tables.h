#pragma once
// The interface languages' tables: every text of the main window in French,
// English, Italian, German and Spanish, one table per language
// (texts_<language>.cpp), each text named by a key:
// - a control or menu item of the window, by its object name, with the
//   property it sets (its caption or its hint);
// - a list control, by its object name: its items, one per line;
// - a message: a text that code shows in a box or sets on a control,
//   named "<area>.<what>" ("effects.trace.closed", "CheckBox8.any").
// Every table holds the same keys, but those of the menu bar that its
// language does not show (the English bar shows in English only, the
// French-captioned one in the four others).
//
// A text is looked up by its key with FindText; the language pass
// (main_window_language.cpp) walks a whole table instead.

#include "translations/language.h"
#include "translations/text_controls.h"
#include "translations/text_entry.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string_view>

class QObject;

namespace translations {

std::span<const TextEntry> FrenchTexts();
std::span<const TextEntry> EnglishTexts();
std::span<const TextEntry> ItalianTexts();
std::span<const TextEntry> GermanTexts();
std::span<const TextEntry> SpanishTexts();

// The table of `languageId`.
std::span<const TextEntry> LanguageTexts(Language languageId);

// The text of `key` with `property` in the table of `languageId`; nullptr
// when the table has none. The one look-up of the tables.
const char* FindText(Language languageId, std::string_view key, TextProperty property = TextProperty::Message);

// The message `key` in `languageId`, or in the interface language
// (Shell.LanguageId). A key the table lacks gives the French text, and a
// key no table has gives the key itself, so that a missing text shows.
QString Message(std::string_view key, Language languageId);
QString Message(std::string_view key);
// `shown`, a text some code set, in `languageId`: the message `key` of
// `languageId` when `shown` is that message in any language, `shown` as it
// is otherwise.
QString MessageRetold(const QString& shown, std::string_view key, Language languageId);
// The items of the list `list` in `languageId`.
QStringList Items(std::string_view list, Language languageId);

// Finds controls by the tables' names in a name map of the window. One key
// string serves every look-up: no name is copied into a string of its own.
class NameLookup {
public:
    explicit NameLookup(const QHash<QString, QObject*>& byName) : byName_(byName) {}
    QObject* operator()(const char* name);

private:
    const QHash<QString, QObject*>& byName_;
    QString key_;
};

} // namespace translations
