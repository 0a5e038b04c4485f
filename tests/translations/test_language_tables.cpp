// The five language tables as data and as the window shows them: each
// holds every key its language shows (the same keys in all five, but those
// of the menu bar a language does not show), every control that shows a
// text has its key in each table, no text is empty or another language's
// where the language's own word differs, every key names what it sets, the
// effects' keys are in every table, and a new project keeps the interface
// language.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "translations/language_tables.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace langtest;
using qztest::MainWindowTest;
using translations::CaptionOf;
using translations::HintOf;
using translations::TextEntry;
using translations::TextProperty;

namespace {

struct Table {
    Language language;
    char letter;
    std::span<const TextEntry> (*texts)();
};

const Table tables[] = {
    {French, 'f', translations::FrenchTexts},   {English, 'e', translations::EnglishTexts},
    {Italian, 'i', translations::ItalianTexts}, {German, 'g', translations::GermanTexts},
    {Spanish, 's', translations::SpanishTexts},
};

using Key = std::pair<std::string, TextProperty>;

std::map<Key, QString> textsOf(const Table& table)
{
    std::map<Key, QString> out;
    for (const TextEntry& e : table.texts())
        out[{e.key, e.property}] = QString::fromUtf8(e.text);
    return out;
}

// Texts that read the same in several languages (by their letters), each
// the right word in all of them.
struct SameText {
    const char* text;
    const char* languages;
};

const SameText sameTexts[] = {
    // Names, sizes and shortcuts.
    {"Gif", "feigs"}, {"Couturaline 2024 v3", "fegs"}, {"Ctrl +C", "feis"}, {"Ctrl+V", "feis"},
    {"RELIEF 1", "feg"}, {"Diaporama (TRIMMAKER)", "fi"}, {"Illustrator (A3) -> Couturaline (A4)", "figs"},
    {"Illustrator (A4) -> Couturaline (A4)", "figs"}, {"Photoshop (A3) -> Couturaline (A4)", "figs"},
    {"Photoshop (A4) -> Couturaline (A4)", "figs"},
    // The volume pane's buttons the instructions call "New" in every
    // language, and its "BASE" (the original picture).
    {"New", "feigs"}, {"BASE", "feis"},
    // Words of several languages.
    {"Zone", "feg"}, {"Zona", "is"}, {"Transparent", "feg"}, {"Original", "eg"}, {"ORIGINAL", "egs"}, {"ORIGINE", "fi"},
    {"Base", "fs"}, {"Double", "fe"}, {"Face", "fe"}, {"Violet", "fe"}, {"Collection ->", "fe"},
    {"Format (470/650)", "fe"}, {"Formato (470/650)", "is"},
    {"Ellipse", "eg"}, {"Elipse", "fs"}, {"Horizontal", "egs"}, {"Text", "eg"}, {"Filter:", "eg"},
    {"Filtro:", "is"}, {"Contorno", "is"}, {"Tipo", "is"}, {"Forma", "is"}, {"Vista", "is"}, {"Vista:", "is"},
    {"Copia", "is"}, {"Italia", "is"}, {"Rosa", "gis"}, {"Memo", "gis"}, {"Memos", "egs"}, {"File", "ei"},
    {"Scenario", "ei"}, {"Colliers", "fg"},
    // Words of the projects, memos, banks and choosers.
    {"Information", "feg"}, {"Error", "es"}, {"Collection-> %1", "fe"}, {"Name:", "eg"}, {"Modification", "fe"},
    {"Mannequins", "fe"}, {"Mannequins (*.bmp)|*.bmp", "fe"}, {"Accessoires", "fg"}, {"Configuration", "fe"},
    {"Collection :", "fe"}, {"Collections", "fe"}, {"Actions", "fe"}, {"Type", "fe"},
    {"INTRODUCTION :", "fe"}, {"Habillages", "fi"},
    // The lessons' missing mask and score, written alike in every language.
    {"file not found!", "feigs"}, {"%1 % de réussi)", "feigs"},
    // The items of the volume pane's saved traces.
    {"Memo %1", "eigs"},
};

bool sameIsRight(const QString& text, char a, char b)
{
    for (const SameText& s : sameTexts)
        if (text == QString::fromUtf8(s.text) && std::strchr(s.languages, a) && std::strchr(s.languages, b))
            return true;
    // The airbrush stamps' names.
    static const QRegularExpression stamp(QStringLiteral("^Aero\\d+$"));
    return stamp.match(text).hasMatch();
}

// The texts of a key one by one: a list's items, or the text whole.
QStringList partsOf(TextProperty property, const QString& text)
{
    QStringList parts = property == TextProperty::Items ? text.split(QLatin1Char('\n')) : QStringList{text};
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

// The names of the items of the window's two menu bars (the French-captioned
// one of four languages, the English one) and of the hidden one.
struct MenuBars {
    std::set<QString> french, english, hidden;
};

void collectNames(const QList<QAction*>& actions, std::set<QString>& out)
{
    std::set<const QObject*> all;
    langtest::collectActions(actions, all);
    for (const QObject* a : all)
        out.insert(a->objectName());
}

MenuBars menuBars(TForm1* form)
{
    MenuBars bars;
    collectNames(form->MainMenu1->actions(), bars.french);
    collectNames(form->MainMenu2->actions(), bars.english);
    collectNames(form->MainMenu4->actions(), bars.hidden);
    return bars;
}

// Is the control named `name` shown in `language`?
bool shownIn(const MenuBars& bars, const QString& name, Language language)
{
    if (bars.hidden.count(name))
        return false;
    return language == English ? !bars.french.count(name) : !bars.english.count(name);
}

} // namespace

using LanguageKeys = MainWindowTest;

// Every key of any table is in each table whose language shows it, once;
// no table holds a key of the menu bar its language does not show.
TEST_F(LanguageKeys, EveryTableHoldsTheKeysItsLanguageShows)
{
    TForm1* form = build();
    const MenuBars bars = menuBars(form);
    std::set<Key> all;
    for (const Table& table : tables) {
        std::set<Key> keys;
        for (const TextEntry& e : table.texts()) {
            EXPECT_TRUE(keys.insert({e.key, e.property}).second) << table.letter << " sets " << e.key << " twice";
            all.insert({e.key, e.property});
        }
    }
    EXPECT_GT(all.size(), 1100u);
    for (const Table& table : tables) {
        const std::map<Key, QString> texts = textsOf(table);
        for (const Key& key : all) {
            const bool shown = shownIn(bars, QString::fromStdString(key.first), table.language);
            EXPECT_EQ(texts.count(key) == 1, shown)
                << table.letter << (shown ? " lacks " : " sets, though its language does not show it, ")
                << key.first << ' ' << int(key.second);
        }
    }
}

// Walks every control and menu item of the window: each that shows a
// caption or a tool tip in a language has its key in that language's table.
// Texts that commands write from the state of the work are not the tables'.
TEST_F(LanguageKeys, EveryTextTheWindowShowsHasItsKeyInEachTable)
{
    TForm1* form = build();
    const MenuBars bars = menuBars(form);
    const std::set<QString> writtenByCommands = {
        "TabSheet18", "TabSheet19", "TabSheet20", "TabSheet21",   // the project counts and their words
        "sLabel9",                                                // the memo lock state
        "Label100",                                               // the mannequin's name
        "sLabel100", "sLabel105",                                 // the rulers' read-outs
        "Label46", "Label49",                                     // the names of the files in use
        "Label31",                                                // the filter the projects were listed with
        "GroupBox1",                                              // the page size in pixels
        "CheckBox8",   // its state's words, the messages CheckBox8.any and CheckBox8.selected
        // The fabric and accessory banks name what each of their last used
        // slots holds.
        "SpeedButton52", "SpeedButton53", "SpeedButton54", "SpeedButton55", "SpeedButton5601", "SpeedButton57",
        "sSpeedButton58", "sSpeedButton59", "sSpeedButton60", "sSpeedButton61", "SpeedButton60", "SpeedButton73",
        "SpeedButton61", "SpeedButton62", "SpeedButton63",
    };
    int looked = 0;
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        // Objects the program makes itself are no form's; menus lend their
        // names to their items.
        if (name.isEmpty() || !TForm1::formOfName(name.toStdString()) || qobject_cast<QMenu*>(o) ||
            writtenByCommands.count(name))
            continue;
        // The command item of a menu item with a submenu repeats its caption.
        if (name.endsWith(QLatin1String("Command")) && TForm1::formOfName(name.chopped(7).toStdString()))
            continue;
        const auto expectKeys = [&](TextProperty property, const QString& text) {
            if (!hasWords(text))
                return;
            ++looked;
            for (const Table& table : tables)
                if (shownIn(bars, name, table.language)) {
                    EXPECT_NE(translations::FindText(table.language, name.toStdString(), property), nullptr)
                        << table.letter << " has no " << (property == TextProperty::Hint ? "hint" : "caption")
                        << " for " << name.toStdString() << ", which shows \"" << text.toStdString() << '"';
                }
        };
        expectKeys(TextProperty::Caption, CaptionOf(o));
        // A menu item's tool tip is its caption unless it is given one.
        if (!qobject_cast<QAction*>(o))
            expectKeys(TextProperty::Hint, HintOf(o));
    }
    EXPECT_GT(looked, 1000);
}

// No text is empty; no text is another language's text of the same key
// unless both languages write it so (names, shortcuts, words of both).
TEST(LanguageTables, NoTextIsEmptyOrAnotherLanguagesWhereItsOwnDiffers)
{
    std::map<Key, std::map<char, QString>> byKey;
    for (const Table& table : tables)
        for (const TextEntry& e : table.texts()) {
            EXPECT_FALSE(QString::fromUtf8(e.text).trimmed().isEmpty()) << table.letter << ' ' << e.key;
            byKey[{e.key, e.property}][table.letter] = QString::fromUtf8(e.text);
        }
    for (const auto& [key, texts] : byKey)
        for (auto a = texts.begin(); a != texts.end(); ++a)
            for (auto b = std::next(a); b != texts.end(); ++b) {
                const QStringList first = partsOf(key.second, a->second);
                const QStringList second = partsOf(key.second, b->second);
                EXPECT_EQ(first.size(), second.size()) << key.first;
                for (qsizetype i = 0; i < std::min(first.size(), second.size()); ++i) {
                    EXPECT_FALSE(first[i].isEmpty()) << a->first << ' ' << key.first << " item " << i;
                    if (first[i] == second[i] && hasWords(first[i]) && !sameIsRight(first[i], a->first, b->first))
                        ADD_FAILURE() << key.first << ": " << a->first << " and " << b->first << " both read \""
                                      << first[i].toStdString() << '"';
                }
            }
}

// Every caption and hint key names an object of the window that carries
// it, every list key a list.
TEST_F(LanguageKeys, EveryKeyNamesWhatItSets)
{
    TForm1* form = build();
    const QString probe = QStringLiteral("probe \u00e9\n2");
    std::set<Key> checked;
    for (const Table& table : tables)
        for (const TextEntry& e : table.texts()) {
            if (e.property == TextProperty::Message || !checked.insert({e.key, e.property}).second)
                continue;
            QObject* control = form->ControlNamed(QString::fromLatin1(e.key));
            ASSERT_NE(control, nullptr) << e.key;
            if (e.property == TextProperty::Items) {
                EXPECT_TRUE(qobject_cast<QListWidget*>(control) || qobject_cast<QComboBox*>(control)) << e.key;
                continue;
            }
            const bool hint = e.property == TextProperty::Hint;
            const QString before = hint ? HintOf(control) : CaptionOf(control);
            hint ? translations::SetHint(control, probe) : translations::SetCaption(control, probe);
            EXPECT_EQ(hint ? HintOf(control) : CaptionOf(control), probe) << e.key;
            hint ? translations::SetHint(control, before) : translations::SetCaption(control, before);
        }
}

// Every message key that the effects' commands and panes name is a message
// of every table, so that each of their texts shows in every language.
TEST(LanguageTables, TheEffectsKeysAreMessagesOfEveryTable)
{
    const QString folder = qztest::sourceDir() + QStringLiteral("/effects");
    static const QRegularExpression key(QStringLiteral("\"(effects\\.[a-z0-9_.]+)\""));
    std::set<QString> keys;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
        for (const QRegularExpressionMatch& m :
             key.globalMatch(QString::fromUtf8(qztest::readFile(folder + QLatin1Char('/') + file))))
            keys.insert(m.captured(1));
    EXPECT_GT(keys.size(), 80u) << "effects/ not read";
    for (const QString& k : keys)
        for (const Table& table : tables)
            EXPECT_NE(translations::FindText(table.language, k.toStdString()), nullptr) << table.letter << ' '
                                                                                         << k.toStdString();
}

// The German boxes name the program as the German titles do: "Mitteilung
// von ..." for a message, "Informationen von ..." or "Information" for an
// information; two questions keep their "Nachricht von Couturaline". No
// title of the boxes speaks of the program in other words.
TEST(LanguageTables, TheGermanBoxesAreTitledAlike)
{
    const std::set<std::string> keptNachricht = {"shell.no_collection_question.title", "projects.memo_question.title"};
    static const QRegularExpression otherWords(QStringLiteral("\\b(Meldung|Hinweis|Nachricht)\\b"));
    int titles = 0;
    for (const TextEntry& e : translations::LanguageTexts(German)) {
        const std::string key = e.key;
        if (e.property != TextProperty::Message || key.find("title") == std::string::npos)
            continue;
        ++titles;
        const QRegularExpressionMatch found = otherWords.match(QString::fromUtf8(e.text));
        if (found.hasMatch() && !(found.captured(1) == QStringLiteral("Nachricht") && keptNachricht.count(key)))
            ADD_FAILURE() << key << ": \"" << e.text << '"';
    }
    EXPECT_GT(titles, 80);
}

// The look-up of a message: its language's text, the French one for a key
// that language lacks, the key itself for a key no table has.
TEST(LanguageTables, AMessageIsFoundByItsKey)
{
    EXPECT_EQ(translations::Message("CheckBox8.selected", German), QStringLiteral("Auswahl"));
    EXPECT_EQ(translations::Message("no.such.key", Spanish), QStringLiteral("no.such.key"));
    // A key names a text of one property.
    EXPECT_STREQ(translations::FindText(French, "Label100", TextProperty::Hint),
                 "Nom du mannequin utilisé\ndans ce projet");
    EXPECT_EQ(translations::FindText(French, "Label100", TextProperty::Caption), nullptr);
    EXPECT_EQ(translations::Items("ComboBox3", English), QStringList({"Man", "Woman", "Child"}));
}

TEST_F(LanguageKeys, NewProjectKeepsTheInterfaceLanguage)
{
    TForm1* form = build();
    for (const Table& table : tables) {
        runLanguage(form, table.language);
        // The new-project command and the project reset; then the language
        // handler of the current language, as the new-project command and the
        // project opener re-apply the interface language.
        form->SpeedButton23Click();
        form->ResetProjectSession();
        form->RunLanguageHandler(Shell.LanguageId);
        EXPECT_EQ(Shell.LanguageId, table.language);
        EXPECT_EQ(savedLanguage(home_), table.language);
        EXPECT_EQ(form->Menu(), table.language == English ? form->MainMenu2 : form->MainMenu1);
        EXPECT_EQ(CaptionOf(form->TabSheet2),
                  QString::fromUtf8(translations::FindText(table.language, "TabSheet2", TextProperty::Caption)))
            << table.letter;
        if (table.language != English) {
            EXPECT_EQ(form->Rappel1->text(),
                      QString::fromUtf8(translations::FindText(table.language, "Rappel1", TextProperty::Caption)))
                << table.letter;
        }
    }
}

// A hint a widget already shows is not set again: the widget would be told
// of a change that changes nothing. A new hint is set; a menu item takes the
// hint as its tool tip and status tip, whichever of the two differs.
TEST(LanguageHints, AHintAlreadyShownIsNotSetAgain)
{
    QWidget widget;
    widget.setToolTip(QStringLiteral("Crayon"));
    qztest::WidgetEventCounter changes(&widget, QEvent::ToolTipChange);
    translations::SetHint(&widget, QStringLiteral("Crayon"));
    EXPECT_EQ(changes.count(), 0);
    translations::SetHint(&widget, QStringLiteral("Pencil"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(HintOf(&widget), QStringLiteral("Pencil"));

    QAction item;
    translations::SetHint(&item, QStringLiteral("Ouvrir"));
    item.setStatusTip(QStringLiteral("Open"));
    translations::SetHint(&item, QStringLiteral("Ouvrir"));
    EXPECT_EQ(item.toolTip(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(item.statusTip(), QStringLiteral("Ouvrir"));
}
