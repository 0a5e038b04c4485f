// The five language tables as data and as the window shows them: each
// table's key set is the one the key inventory gives it, every key names a
// control or menu item of the window that carries the property, no text is
// empty or the control's name, the other languages do not copy the French
// texts, the keys a table leaves out keep the text of the language shown
// before, and a new project keeps the interface language.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "canvas/canvas_state.h"
#include "translations/interface_texts.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>

#include <cstring>
#include <map>
#include <set>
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
    char letter;   // the table's letter in the inventory
    std::span<const TextEntry> (*texts)();
};

const Table tables[] = {
    {French, 'f', translations::FrenchTexts},   {Italian, 'i', translations::ItalianTexts},
    {English, 'e', translations::EnglishTexts}, {German, 'g', translations::GermanTexts},
    {Spanish, 's', translations::SpanishTexts},
};

using Key = std::pair<QString, TextProperty>;

struct InventoryRow {
    QString control;
    TextProperty property;
    QString kind;
    QString tables;
};

std::vector<InventoryRow> loadInventory()
{
    std::vector<InventoryRow> rows;
    QFile f(qztest::sourceDir() + "/translations/key_inventory.tsv");
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    bool header = true;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (header) {
            header = false;
            continue;
        }
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() != 4)
            return {};   // a malformed row fails the callers' size checks
        const TextProperty property =
            cols[1] == "Hint" ? TextProperty::Hint : TextProperty::Caption;
        rows.push_back({QString::fromLatin1(cols[0]), property, QString::fromLatin1(cols[2]),
                        QString::fromLatin1(cols[3])});
    }
    return rows;
}

std::map<Key, QString> textsOf(const Table& table)
{
    std::map<Key, QString> out;
    for (const TextEntry& e : table.texts())
        out[{QString::fromLatin1(e.control), e.property}] = QString::fromUtf8(e.text);
    return out;
}

QString shown(QObject* control, TextProperty property)
{
    return property == TextProperty::Hint ? HintOf(control) : CaptionOf(control);
}

// Menu items and controls that are named after their one-word caption: the
// caption reads like the name without its number, and that is the right text.
const std::set<QString> namedAfterCaption = {
    "Actions1",  "Anglais1",   "Banques1",  "Blanc1",   "Bordeau1", "Chinois1",     "Collection1",
    "Configuration1", "Couleurs1", "Couleurs3", "Crayons1", "Double1", "Espagnol1", "Francais1",
    "Impression2", "Italien1",  "Memo1",     "Noir1",    "Nouveau1", "Nouveau2",     "Orientation",
    "Outils1",   "Ouvrir1",    "Ouvrir2",   "Rappel1",  "Rose1",    "Rouge1",       "Sauver2",
    "Simple1",   "Violet1",
};

// Keys whose text is the same in a language as in French, reviewed one by one.
struct SameAsFrench {
    const char* control;
    const char* languages;   // inventory letters
    const char* reason;
};

const SameAsFrench sameAsFrench[] = {
    {"A3100", "iegs", "paper size and scale, written alike in every language"},
    {"Proportion751", "iegs", "paper size and scale, written alike in every language"},
    {"Proportion1001", "iegs", "paper size and scale, written alike in every language"},
    {"Proportion1502", "iegs", "paper size and scale, written alike in every language"},
    {"C1", "i", "'Diaporama' is Italian too; the companion program's name follows"},
    {"Impression2", "e", "'Impression' is the English caption this menu item is given"},
    {"Label10", "e", "'Face', the view name, is the same word in English"},
    {"Label73", "e", "'Collection ->' is the same word in English"},
    {"RadioButton10", "e", "'Format (470/650)' is the same word and page size in English"},
    {"RadioButton200", "e", "'Double' (double target ring) is the same word in English"},
    {"Crayons1", "g", "the German menu bar keeps the word 'Crayons' for its pencil menu"},
    {"Sauver1", "s", "the Spanish menu keeps the save item's French caption and shortcut"},
};

// The items of the window's two menu bars and of the mannequin layer's menu.
std::map<QString, std::set<const QObject*>> menuItems(TForm1* form)
{
    std::map<QString, std::set<const QObject*>> menus;
    langtest::collectActions(form->MainMenu1->actions(), menus["menu1"]);
    langtest::collectActions(form->MainMenu2->actions(), menus["menu2"]);
    langtest::collectActions(form->PopupMenu7->actions(), menus["popup7"]);
    return menus;
}

// Does `control` have the kind the inventory gives it?
bool hasKind(const std::map<QString, std::set<const QObject*>>& menus, const QObject* control,
             const QString& kind)
{
    if (const auto menu = menus.find(kind); menu != menus.end())
        return menu->second.count(control) == 1;
    static const std::map<QString, const char*> classOfKind = {
        {"speedbutton", "TSpeedButton"}, {"label", "QLabel"},       {"tabsheet", "QWidget"},
        {"checkbox", "QCheckBox"},       {"radiobutton", "QRadioButton"},
        {"groupbox", "QGroupBox"},       {"image", "TImage"},       {"updown", "TUpDown"},
        {"listbox", "QListWidget"},      {"combobox", "QComboBox"}, {"other", "QWidget"},
    };
    const auto it = classOfKind.find(kind);
    return it != classOfKind.end() && control->inherits(it->second);
}

} // namespace

TEST(LanguageTables, EachKeySetIsTheInventorySet)
{
    const std::vector<InventoryRow> inventory = loadInventory();
    ASSERT_EQ(inventory.size(), 793u) << "translations/key_inventory.tsv not read";
    std::set<Key> allKeys;
    for (const InventoryRow& row : inventory)
        EXPECT_TRUE(allKeys.insert({row.control, row.property}).second) << row.control.toStdString();

    const std::map<char, size_t> sizes = {{'f', 783}, {'i', 780}, {'e', 639}, {'g', 732}, {'s', 649}};
    for (const Table& table : tables) {
        std::set<Key> expected;
        for (const InventoryRow& row : inventory)
            if (row.tables.contains(QLatin1Char(table.letter)))
                expected.insert({row.control, row.property});
        EXPECT_EQ(expected.size(), sizes.at(table.letter)) << table.letter;

        std::set<Key> keys;
        for (const TextEntry& e : table.texts())
            EXPECT_TRUE(keys.insert({QString::fromLatin1(e.control), e.property}).second)
                << table.letter << " sets " << e.control << " twice";
        for (const Key& k : expected)
            EXPECT_TRUE(keys.count(k)) << table.letter << " lacks " << k.first.toStdString();
        for (const Key& k : keys)
            EXPECT_TRUE(expected.count(k)) << table.letter << " sets " << k.first.toStdString()
                                           << " outside its inventory";
    }
}

TEST(LanguageTables, NoTextIsEmptyOrMadeFromItsControlName)
{
    static const QRegularExpression trailingNumber(QStringLiteral("\\d+$"));
    for (const Table& table : tables) {
        for (const TextEntry& e : table.texts()) {
            const QString text = QString::fromUtf8(e.text).trimmed();
            const QString name = QString::fromLatin1(e.control);
            EXPECT_FALSE(text.isEmpty()) << table.letter << ' ' << e.control;
            EXPECT_NE(text, QStringLiteral("Menu Item")) << table.letter << ' ' << e.control;
            if (!namedAfterCaption.count(name)) {
                EXPECT_NE(text, QString(name).remove(trailingNumber))
                    << table.letter << ' ' << e.control << " shows its own name";
            }
        }
    }
}

TEST(LanguageTables, OnlyReviewedTextsMatchTheFrench)
{
    const std::map<Key, QString> french = textsOf(tables[0]);
    std::set<std::pair<QString, char>> used;
    for (const Table& table : tables) {
        if (table.language == French)
            continue;
        for (const auto& [key, text] : textsOf(table)) {
            const auto f = french.find(key);
            if (f == french.end() || f->second != text)
                continue;
            bool reviewed = false;
            for (const SameAsFrench& s : sameAsFrench)
                if (key.first == QLatin1String(s.control) && std::strchr(s.languages, table.letter))
                    reviewed = true;
            EXPECT_TRUE(reviewed) << table.letter << ' ' << key.first.toStdString()
                                  << " holds the French text " << text.toStdString();
            used.insert({key.first, table.letter});
        }
    }
    // The list holds no entry that no longer applies.
    for (const SameAsFrench& s : sameAsFrench)
        for (const char* l = s.languages; *l; ++l)
            EXPECT_TRUE(used.count({QLatin1String(s.control), *l})) << s.control << ' ' << *l;
}

using LanguageKeys = MainWindowTest;

TEST_F(LanguageKeys, EveryKeyNamesAControlOfItsKindWithItsProperty)
{
    TForm1* form = build();
    const std::vector<InventoryRow> inventory = loadInventory();
    ASSERT_EQ(inventory.size(), 793u);
    const auto menus = menuItems(form);
    const QString probe = QStringLiteral("probe \u00e9\n2");
    for (const InventoryRow& row : inventory) {
        QObject* control = form->ControlNamed(row.control);
        ASSERT_NE(control, nullptr) << row.control.toStdString();
        EXPECT_TRUE(hasKind(menus, control, row.kind))
            << row.control.toStdString() << " is not a " << row.kind.toStdString();
        const QString before = shown(control, row.property);
        if (row.property == TextProperty::Hint)
            translations::SetHint(control, probe);
        else
            translations::SetCaption(control, probe);
        EXPECT_EQ(shown(control, row.property), probe) << row.control.toStdString();
        if (row.property == TextProperty::Hint)
            translations::SetHint(control, before);
        else
            translations::SetCaption(control, before);
    }
}

// Runs `sequence` from the start-up state and checks, after each command,
// every key of the inventory against a model of the layering: a table writes
// its keys, a key it leaves out keeps the text it showed before.
TEST_F(LanguageKeys, KeysATableLeavesOutKeepThePreviousText)
{
    const std::vector<InventoryRow> inventory = loadInventory();
    ASSERT_EQ(inventory.size(), 793u);
    std::map<int, std::map<Key, QString>> texts;
    for (const Table& table : tables)
        texts[table.language] = textsOf(table);

    const std::vector<std::vector<int>> sequences = {
        {Italian, German},  {Italian, Spanish}, {English, German}, {English, Spanish},
        {English, Italian}, {Spanish, English, French}, {German, Italian, French},
    };
    for (const std::vector<int>& sequence : sequences) {
        TForm1* form = build();
        Canvas.MannequinNumber = 0;   // no project texts in the way of the tables
        std::map<Key, QString> expected;
        for (const InventoryRow& row : inventory)
            expected[{row.control, row.property}] = shown(form->ControlNamed(row.control), row.property);
        for (int language : sequence) {
            runLanguage(form, language);
            // The Italian command applies the French table first.
            const std::vector<int> applied =
                language == Italian ? std::vector<int>{French, Italian} : std::vector<int>{language};
            // Each table, then the captions it leaves in the design language.
            for (int l : applied) {
                for (const auto& [key, text] : texts[l])
                    expected[key] = text;
                for (const translations::InterfaceText& entry : translations::InterfaceTexts()) {
                    const Key key{QString::fromLatin1(entry.control), TextProperty::Caption};
                    if (entry.texts[l] && expected.count(key))
                        expected[key] = QString::fromUtf8(entry.texts[l]);
                }
            }
            for (const InventoryRow& row : inventory) {
                const bool stateText = (row.control == "Label25" && (form->RadioButton3->isChecked() ||
                                                                     form->RadioButton4->isChecked()));
                if (stateText)
                    continue;
                const Key key{row.control, row.property};
                EXPECT_EQ(shown(form->ControlNamed(row.control), row.property), expected[key])
                    << "after language " << language << ": " << row.control.toStdString();
            }
            EXPECT_EQ(form->Menu(), language == English ? form->MainMenu2 : form->MainMenu1);
        }
    }
}

TEST_F(LanguageKeys, NewProjectKeepsTheInterfaceLanguage)
{
    TForm1* form = build();
    const Key recall{QStringLiteral("Rappel1"), TextProperty::Caption};
    const Key newProject{QStringLiteral("TabSheet2"), TextProperty::Caption};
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
        const std::map<Key, QString> own = textsOf(table);
        EXPECT_EQ(CaptionOf(form->ControlNamed(newProject.first)), own.at(newProject)) << table.letter;
        if (own.count(recall)) {
            EXPECT_EQ(form->Rappel1->text(), own.at(recall)) << table.letter;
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
