#pragma once
// The main window's language tables: the texts of every control in the five
// interface languages (texts_<language>.cpp, one file per language, keyed as
// translations/key_inventory.tsv lists) and the entries the five tables share
// in form (lists, the outline check box, the project-browser tab counters,
// label positions).

#include <QHash>
#include <QString>

#include <cstdint>
#include <span>

class QObject;

namespace translations {

enum class TextProperty : uint8_t { Caption, Hint };

struct TextEntry {
    const char* control;   // object name of the control or menu item
    TextProperty property;
    const char* text;      // UTF-8, applied as it stands
};

std::span<const TextEntry> FrenchTexts();
std::span<const TextEntry> ItalianTexts();
std::span<const TextEntry> EnglishTexts();
std::span<const TextEntry> GermanTexts();
std::span<const TextEntry> SpanishTexts();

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

// Caption and hint of a control as the tables see them: the text of a label,
// button, menu item or tab sheet, the title of a group box; the tool tip.
QString CaptionOf(const QObject* control);
QString HintOf(const QObject* control);
void SetCaption(QObject* control, const QString& text);
void SetHint(QObject* control, const QString& text);

// The word after each project-browser tab counter, by interface language
// (0 French .. 4 Spanish); tab 0 is the no-model tab, then child, woman, man.
QString CounterWord(int languageId, int tab);

} // namespace translations
