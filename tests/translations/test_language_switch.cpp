// The interface-language commands and the five language tables: sampled
// texts of each language, Italian laid over French, the menu bar of each
// language, the settings record, the outline check box rule, the list
// refills and the project-browser tab counters; switching in any order shows
// the window of a start in the last language, and a detour through another
// language the window of one switch; every button has a tool tip in every
// language.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "banks/bank_state.h"
#include "canvas/canvas_state.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace langtest;
using qztest::MainWindowTest;
using translations::CaptionOf;
using translations::HintOf;

namespace {

// One expected text of one control in one language. `hint` chooses between the control's tool tip
// (`HintOf`) and its caption (`CaptionOf`). `control` is an object name, looked up with
// `ControlNamed` after a Latin-1 read. `text` is UTF-8 and is compared after `fromUtf8`, so
// accented letters must match exactly.
struct Sample {
    Language language;
    const char* control;
    bool hint;
    const char* text;
};

// Texts as each language shows them, blanks and line breaks included.
const Sample samples[] = {
    {French, "TabSheet3", false, "     Historique Mémo     "},
    {French, "Label100", true, "Nom du mannequin utilisé\ndans ce projet"},
    {French, "AproposdeQz81", false, "A propos de Couturaline 2024 v3"},
    {French, "Downloadtheexamples1", false, "Download the examples"},
    {French, "Langue1", false, "Pays"},
    {French, "Image1200", true, "Cliquer pour sélectionner cette couleur"},
    {French, "Label272", false, "Paramètres du GIF"},
    {Italian, "Rappel1", false, " Richiamo "},
    {Italian, "Langue1", false, "Paese "},
    {Italian, "sSpeedButton98", false, "Apri"},
    {Italian, "sSpeedButton98", true, "Apri file esterno"},
    {Italian, "Image1120", true, " Cliccare per selezionare questo colore "},
    {Italian, "sRadioButton17", false, "Evoluzione (da -60° a +60°)"},
    {English, "TovalidateadrawingStudentofAtelinova1", false,
     "to Validate a drawing (Student of Atelinova)"},
    {English, "sLabel5", false, " Copy of the files opened before modification (N-1)"},
    {English, "SpeedButton48", false, "Close"},
    {English, "SpeedButton48", true, "Close this window"},
    {English, "Label272", false, "GIF Settings"},
    {German, "Rappel1", false, "Erinnerung"},
    {German, "Langue1", false, "Land"},
    {German, "SpeedButton26", true, "Bleistift von 1 mm"},
    {German, "SpeedButton3", true, "Bleistift von 1 mm"},
    {German, "SpeedButton111", true, "COUTURALINE Ausgang"},
    {German, "Label103", false, "Handlung"},
    {German, "Image1200", true, "Klicken Sie auf diese Farbe wählen"},
    {Spanish, "Rappel1", false, "Recordatorio"},
    {Spanish, "Langue1", false, "País"},
    {Spanish, "Sauver1", false, "Guardar [Ctrl + S]"},
    {Spanish, "Francais1", false, "francés "},
    {Spanish, "Label81", false, "(Hombre)"},
};

// Returns the list's item texts in row order. An empty list gives an empty `QStringList`. The
// tests compare these whole, and `shownTexts` joins them with `|` into one value.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Returns the combo box's item texts in index order. This leaves out the edit text, which
// `shownTexts` reads on its own through `currentText`.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

using LanguageSwitch = MainWindowTest;

// One window runs the five languages in turn. After each run, only the samples of the language
// just run are checked, so the order of `samples` does not matter. A sample's control must still
// exist after every switch; `ASSERT_NE` stops the test before a missing control is read.
TEST_F(LanguageSwitch, EachLanguageShowsItsTexts)
{
    TForm1* form = build();
    for (Language language : {French, Italian, English, German, Spanish}) {
        runLanguage(form, language);
        for (const Sample& s : samples) {
            if (s.language != language)
                continue;
            QObject* control = form->ControlNamed(QString::fromLatin1(s.control));
            ASSERT_NE(control, nullptr) << s.control;
            const QString shown = s.hint ? HintOf(control) : CaptionOf(control);
            EXPECT_EQ(shown, QString::fromUtf8(s.text)) << "language " << language << ' ' << s.control;
        }
    }
}

// `Message` entries are skipped because they are looked up by key, not by control. Every other
// entry's key must name a control. The emptiness check is there because an empty table would pass
// the inner loop with nothing checked.
TEST_F(LanguageSwitch, EveryTableKeyNamesAControlOfTheWindow)
{
    TForm1* form = build();
    for (auto table : {translations::FrenchTexts(), translations::ItalianTexts(),
                       translations::EnglishTexts(), translations::GermanTexts(),
                       translations::SpanishTexts()}) {
        EXPECT_FALSE(table.empty());
        for (const translations::TextEntry& e : table)
            if (e.property != translations::TextProperty::Message) {
                EXPECT_NE(form->ControlNamed(QString::fromLatin1(e.key)), nullptr) << e.key;
            }
    }
}

TEST_F(LanguageSwitch, ItalianIsLaidOverFrench)
{
    TForm1* form = build();
    // English first, so the Italian switch must also leave the English bar: the checks below
    // expect `MainMenu1`, only `Italien1` checked, and Italian's own status text and `Label69`
    // position.
    form->Anglais1Click();
    form->Italien1Click();
    // Set by French only in the tables: the French caption is laid first,
    // then the Italian one of the captions the tables leave.
    EXPECT_EQ(CaptionOf(form->ControlNamed("sRadioButton23")), QString::fromUtf8("Evoluzione (da -60° a +60°)"));
    EXPECT_EQ(CaptionOf(form->ControlNamed("Rceptiondupressepapier1")), QString::fromUtf8("Ricezione degli appunti"));
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_EQ(Shell.LanguageId, Italian);
    EXPECT_FALSE(form->Francais1->isChecked());
    EXPECT_FALSE(form->Anglais1->isChecked());
    EXPECT_TRUE(form->Italien1->isChecked());
    EXPECT_EQ(form->StatusPanel(2)->text(), QStringLiteral("Couturaline 2024 v2.2"));
    EXPECT_EQ(form->Label69->x(), 80);
}

// Each case gives the bar, the `Label69` and `Label102` positions, the saved setting and the shell
// id that a language must leave. English runs twice, with Spanish between, so returning to a
// language must restore its positions and not keep the last ones. For example, French puts both
// labels at 74, and Italian puts them at 80 and 82.
TEST_F(LanguageSwitch, MenuBarLabelPositionAndSettingsFollowTheLanguage)
{
    TForm1* form = build();
    const struct {
        Language language;
        bool english;
        int label69;
        int label102;
    } cases[] = {
        {English, true, 52, 90}, {Spanish, false, 74, 90}, {English, true, 52, 90},
        {German, false, 74, 90}, {French, false, 74, 74},  {Italian, false, 80, 82},
    };
    for (const auto& c : cases) {
        runLanguage(form, c.language);
        EXPECT_EQ(form->Menu(), c.english ? form->MainMenu2 : form->MainMenu1) << c.language;
        EXPECT_EQ(savedLanguage(home_), c.language);
        EXPECT_EQ(Shell.LanguageId, c.language);
        EXPECT_EQ(form->Label69->x(), c.label69) << c.language;
        EXPECT_EQ(form->Label102->x(), c.label102) << c.language;
        // Only Italian shows its own status text in panel 2; the other four languages share one.
        EXPECT_EQ(form->StatusPanel(2)->text(),
                  c.language == Italian ? QStringLiteral("Couturaline 2024 v2.2")
                                        : QStringLiteral("Couturaline 2024 v3"));
    }
    // Back from English, German gives MainMenu1 its German captions.
    runLanguage(form, English);
    // A switch from English to German must bring back the German captions of `MainMenu1`. It must
    // also leave exactly one of the five language items checked.
    runLanguage(form, German);
    EXPECT_EQ(form->Rappel1->text(), QStringLiteral("Erinnerung"));
    EXPECT_TRUE(form->Allemand1->isChecked());
    for (QAction* other : {form->Francais1, form->Anglais1, form->Italien1, form->Espagnol1})
        EXPECT_FALSE(other->isChecked());
}

// `MenuItem316`, `MenuItem314` and `MenuItem315` are triggered alongside `Espagnol1` and
// `Francais1`. The id checked after each trigger ties that item to its language. The last trigger
// must also write French to the settings in `home_`.
TEST_F(LanguageSwitch, MenuItemsOfBothBarsRunTheirLanguage)
{
    TForm1* form = build();
    form->MenuItem316->trigger();
    EXPECT_EQ(Shell.LanguageId, German);
    form->MenuItem314->trigger();
    EXPECT_EQ(Shell.LanguageId, English);
    EXPECT_EQ(form->Menu(), form->MainMenu2);
    form->Espagnol1->trigger();
    EXPECT_EQ(Shell.LanguageId, Spanish);
    form->MenuItem315->trigger();
    EXPECT_EQ(Shell.LanguageId, Italian);
    form->Francais1->trigger();
    EXPECT_EQ(Shell.LanguageId, French);
    EXPECT_EQ(savedLanguage(home_), French);
}

// Each case sets the four counts in `Shell` before switching, then reads the four tab captions.
// The mapping is: `CategoryCounts[0]` is the man count, `[1]` woman and `[2]` child, and
// `NoModelProjectCount` goes to `TabSheet21`. German runs twice with different counts, so a switch
// must read the counts anew. For example, 12, 3, 5 and 8 give "12 (Ohne)", "3 Kind(er)", "5
// Frau(en)" and "8 Mann/Männer".
TEST_F(LanguageSwitch, TabCountersTakeTheWordsOfTheLanguage)
{
    TForm1* form = build();
    const struct {
        Language language;
        int32_t noModel, child, woman, man;
        const char* texts[4];   // TabSheet21, 20, 19, 18
    } cases[] = {
        {French, 0, 0, 0, 0, {"0 (Sans)", "0 Enfant(s)", "0 Femme(s)", "0 Homme(s)"}},
        // Each count is set apart from its word, in the word's language.
        {German, 0, 0, 0, 0, {"0 (Ohne)", "0 Kind(er)", "0 Frau(en)", "0 Mann/Männer"}},
        {German, 12, 3, 5, 8, {"12 (Ohne)", "3 Kind(er)", "5 Frau(en)", "8 Mann/Männer"}},
        {Italian, 123, 7, 1, 2, {"123 (Senza)", "7 (Bambini)", "1 (Donna)", "2 (Uomo)"}},
        {English, 4, 0, 9, 10, {"4 (Without)", "0 (Children)", "9 (Wom)", "10 (Man)"}},
        {Spanish, 0, 0, 0, 0, {"0 (Sin)", "0 Niño(s)", "0 Mujer(es)", "0 Hombre(s)"}},
    };
    for (const auto& c : cases) {
        Shell.NoModelProjectCount = c.noModel;
        Shell.CategoryCounts[2] = c.child;
        Shell.CategoryCounts[1] = c.woman;
        Shell.CategoryCounts[0] = c.man;
        runLanguage(form, c.language);
        QWidget* tabs[4] = {form->TabSheet21, form->TabSheet20, form->TabSheet19, form->TabSheet18};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CaptionOf(tabs[i]), QString::fromUtf8(c.texts[i])) << c.language << ' ' << i;
    }
    // `Shell` is read outside the form, so the no-model count is put back to zero for whatever
    // runs next.
    Shell.NoModelProjectCount = 0;
}

// `CheckBox8` is set without its own handler running, so the language switch alone must produce
// both the caption and the enabled state. When checked, the box shows the language's "any" word
// and `Shape4` and `SpeedButton32` are disabled. When unchecked, it shows the "selected" word and
// both controls are enabled. Each language is tried in both states.
TEST_F(LanguageSwitch, OutlineCheckBoxCaptionAndControlsFollowItsState)
{
    TForm1* form = build();
    const struct {
        Language language;
        const char* any;
        const char* selected;
    } cases[] = {
        {French, "Quelconque", "Sélection"}, {Italian, "Qualsiasi", "Selezione"},
        {English, "Any", "Selection"},        {German, "Beliebig", "Auswahl"},
        {Spanish, "Cualquiera ", "la Selección "},
    };
    for (const auto& c : cases) {
        for (bool checked : {true, false}) {
            {
                // The blocker lives only inside the braces, so signals flow again before
                // `runLanguage`.
                const QSignalBlocker quiet(form->CheckBox8);
                form->CheckBox8->setChecked(checked);
            }
            runLanguage(form, c.language);
            EXPECT_EQ(form->CheckBox8->text(), QString::fromUtf8(checked ? c.any : c.selected));
            EXPECT_EQ(form->Shape4->isEnabled(), !checked);
            EXPECT_EQ(form->SpeedButton32->isEnabled(), !checked);
        }
    }
}

// Before each switch, the selections are moved away from the start: row 5, index 1 and index 3.
// Expecting row 0 and index 0 afterwards therefore proves the switch reset them. Each language
// runs twice. A second switch to the language already shown must still give exactly 12 accessories
// and 5 filters, which would grow if items were added without clearing. `ComboBox3` alone keeps
// its index 1, now in the new words.
TEST_F(LanguageSwitch, ListsAreRefilledOnceWithTheFirstItemSelected)
{
    TForm1* form = build();
    const struct {
        Language language;
        const char* firstAccessory;
        const char* lastAccessory;
        const char* kinds[3];
        const char* firstFilter;
        const char* lastFilter;
    } cases[] = {
        {French, "Boutons", "Sacs", {"Homme", "Femme", "Enfant"}, "Tous les Projets", "Sans mannequin"},
        {Italian, " Bottoni ", " Borse ", {" Uomo ", " Donna ", " Bambino "}, " Tutti i Progetti ",
         " Senza modello "},
        {English, "Put", "Bags", {"Man", "Woman", "Child"}, "All Projects", " Without model "},
        {German, "Knöpfe", "Taschen", {"Mann", "Frau", "Kind"}, "Alle Projekte", "Ohne Modell"},
        {Spanish, "el Botón ", "los Bolsos ", {"Hombre", "Mujer", "Niño"}, "Todos los proyectos",
         "Sin maniquí"},
    };
    for (const auto& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            form->ListBox5->setCurrentRow(5);
            form->ComboBox3->setCurrentIndex(1);
            form->ComboBox1->setCurrentIndex(3);
            runLanguage(form, c.language);
            const QStringList accessories = items(form->ListBox5);
            // `first()` and `last()` need a non-empty list, so a wrong size stops the test here.
            ASSERT_EQ(accessories.size(), 12);
            EXPECT_EQ(accessories.first(), QString::fromUtf8(c.firstAccessory));
            EXPECT_EQ(accessories.last(), QString::fromUtf8(c.lastAccessory));
            EXPECT_EQ(form->ListBox5->currentRow(), 0);
            EXPECT_EQ(items(form->ComboBox3),
                      QStringList({QString::fromUtf8(c.kinds[0]), QString::fromUtf8(c.kinds[1]),
                                   QString::fromUtf8(c.kinds[2])}));
            // The mannequin kind chosen stays chosen, in the new language.
            EXPECT_EQ(form->ComboBox3->currentIndex(), 1);
            EXPECT_EQ(form->ComboBox3->currentText(), QString::fromUtf8(c.kinds[1]));
            const QStringList filters = items(form->ComboBox1);
            ASSERT_EQ(filters.size(), 5);
            EXPECT_EQ(filters.first(), QString::fromUtf8(c.firstFilter));
            EXPECT_EQ(filters.last(), QString::fromUtf8(c.lastFilter));
            EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
        }
    }
}

// The tool tip of `SpeedButton20` and the text of `Label25` depend on `Canvas.MannequinNumber`,
// `MannequinExtracted` and which of `RadioButton3` or `RadioButton4` is checked. German is applied
// twice: the second time, with the state changed, the texts must follow, so a switch to the
// language already shown re-reads the state.
TEST_F(LanguageSwitch, ProjectStateTextsFollowTheLanguage)
{
    TForm1* form = build();
    // No mannequin on the drawing: the hint stays the table's own.
    Canvas.MannequinNumber = 0;
    form->Allemand1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Kein Modell in dieser Zeichnung verwendet wird"));

    Canvas.MannequinNumber = 3;
    form->MannequinExtracted = 0;
    form->RadioButton3->setChecked(true);
    form->Allemand1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QString::fromUtf8("Modell Rückruf mit dem aktuellen Projekt zugeordnet"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("neues Gewand"));
    form->Anglais1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(),
              QStringLiteral("Recall of the Model associated to the Project in progress"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral(" New garment "));

    form->RadioButton4->setChecked(true);
    form->Espagnol1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Retiro modelo asociado al proyecto actual"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("nuevo modelo"));

    // Extracted mannequin: each language says so in its own words.
    form->MannequinExtracted = 1;
    // With `MannequinExtracted` at 1, Italian shows the extraction hint. Setting it back to 0 and
    // switching to Italian again must bring back the recall hint, so the state is re-read on each
    // switch.
    form->Italien1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Estrazione del Modello dal Progetto in corso"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral(" Nuovo modello personale "));
    form->MannequinExtracted = 0;
    form->Italien1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Richiamo del Modello associato al Progetto in corso "));
    form->Francais1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QString::fromUtf8("Rappel du Mannequin associé au Projet en cours"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Nouveau mannequin"));
    // `Canvas` is read outside the form, so the mannequin number is reset for later tests.
    Canvas.MannequinNumber = 0;
}

// A mannequin is present and extracted for the whole loop. Each switch, from whichever language
// came before, must give that language's extraction hint.
TEST_F(LanguageSwitch, ExtractedMannequinHintIsInTheLanguageShown)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 3;
    form->MannequinExtracted = 1;
    const struct {
        Language language;
        const char* hint;
    } cases[] = {
        {English, "Extraction of the Model to the Project in progress"},
        {German, " Herausziehen des Modells zum Projekt im Gange "},
        {Spanish, " Extracto del Modelo al Proyecto en marcha "},
        {Italian, "Estrazione del Modello dal Progetto in corso"},
        {French, "Extraction du Mannequin du Projet en cours"},
    };
    for (const auto& c : cases) {
        runLanguage(form, c.language);
        EXPECT_EQ(form->SpeedButton20->toolTip(), QString::fromUtf8(c.hint)) << c.language;
    }
    Canvas.MannequinNumber = 0;
}

namespace {

// Starts the program in `language` at its next start.
void saveLanguage(const qztest::TempHome& home, Language language)
{
    // The record is value-initialized, so every field but `LanguageId` is zero. It is written as
    // its raw bytes, so the file's layout is the struct's in-memory layout. `ASSERT_TRUE` inside a
    // void helper only returns from the helper; the calling test keeps running.
    SettingsRecord record{};
    record.LanguageId = translations::StoredLanguage(language);
    ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                  QByteArray(reinterpret_cast<const char*>(&record), sizeof record)));
}

// What the window shows of its texts, by object name: each caption and
// tool tip, each list's items, each combo box's field.
std::map<QString, QString> shownTexts(TForm1* form)
{
    // A `std::map` keeps the keys sorted, so comparisons and failure reports come out in a fixed
    // order. Unnamed objects cannot be keyed and are skipped. Menus are skipped as objects; their
    // items are compared on their own.
    std::map<QString, QString> out;
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || qobject_cast<QMenu*>(o))
            continue;
        out[name + QStringLiteral(" caption")] = CaptionOf(o);
        // A `QAction` with no tool tip set reports its text as its tool tip, so a hint entry would
        // only repeat its caption.
        if (!qobject_cast<QAction*>(o))
            out[name + QStringLiteral(" hint")] = HintOf(o);
        if (const auto* list = qobject_cast<QListWidget*>(o))
            out[name + QStringLiteral(" items")] = items(list).join(QLatin1Char('|'));
        if (const auto* box = qobject_cast<QComboBox*>(o)) {
            out[name + QStringLiteral(" items")] = items(box).join(QLatin1Char('|'));
            // What the box shows in its field: the edit text or the item
            // shown, and the word it shows while empty.
            out[name + QStringLiteral(" edit text")] = box->currentText();
            out[name + QStringLiteral(" placeholder")] = box->placeholderText();
        }
    }
    return out;
}

// The texts of `shown` that differ from `expected`, by what they are, but
// those of the menu bar that `language` does not show (its items keep what
// they may); each named in a failure of the test.
int differencesOutsideTheHiddenBar(TForm1* form, Language language, const std::map<QString, QString>& shown,
                                   const std::map<QString, QString>& expected, const std::string& what)
{
    // English shows `MainMenu2`, so `MainMenu1` is the hidden bar; every other language hides
    // `MainMenu2`. Only the captions of that bar's items are left out of the comparison.
    std::set<const QObject*> hiddenBar;
    langtest::collectActions((language == English ? form->MainMenu1 : form->MainMenu2)->actions(), hiddenBar);
    std::set<QString> hiddenItems;
    for (const QObject* item : hiddenBar)
        hiddenItems.insert(item->objectName() + QStringLiteral(" caption"));
    int differences = 0;
    // The loop walks `expected`, so a key found only in `shown` is not counted. A key missing from
    // `shown` is reported as "(none)". The returned count is compared with 0 so that the total
    // also appears in the failure.
    for (const auto& [key, text] : expected) {
        const auto found = shown.find(key);
        if (hiddenItems.count(key) || (found != shown.end() && found->second == text))
            continue;
        ++differences;
        ADD_FAILURE() << key.toStdString() << ' ' << what << ": \""
                      << (found == shown.end() ? std::string("(none)") : found->second.toStdString())
                      << "\", expected: \"" << text.toStdString() << '"';
    }
    return differences;
}

} // namespace

// A language switch in any order, from any language, shows the window of a
// start in the last language: no text of a language shown before stays,
// whatever code wrote it.
TEST_F(LanguageSwitch, SwitchingInAnyOrderShowsTheWindowOfAStartInTheLastLanguage)
{
    // Each sequence starts from a French start and ends in the language whose fresh-start texts it
    // is compared with. For example, `{German, English, Italian, French}` must end showing exactly
    // what a start in French shows.
    const std::vector<std::vector<Language>> sequences = {
        {Italian, Spanish}, {German, Spanish}, {Italian, German}, {English, German}, {Spanish, English},
        {English, French},  {Spanish, Italian}, {German, English, Italian, French},
    };
    std::map<Language, std::map<QString, QString>> started;
    // Each language is saved as the start language and then read off a new window, before any
    // sequence runs.
    for (Language language : {French, English, Italian, German, Spanish}) {
        saveLanguage(home_, language);
        started[language] = shownTexts(build());
    }
    for (const std::vector<Language>& sequence : sequences) {
        saveLanguage(home_, French);
        TForm1* form = build();
        for (Language language : sequence)
            runLanguage(form, language);
        // `sequence.back()` picks both the reference texts and the hidden bar.
        EXPECT_EQ(differencesOutsideTheHiddenBar(form, sequence.back(), shownTexts(form), started[sequence.back()],
                                                 "after " + ::testing::PrintToString(sequence) + ", at a start"),
                  0);
    }
}

// A detour through another language leaves nothing of it: the window shows
// exactly what one switch to the last language shows, control by control.
TEST_F(LanguageSwitch, ADetourThroughAnotherLanguageLeavesNothingOfIt)
{
    // Both paths start from a French start. `k == 0` runs the detour and `k == 1` the direct path.
    // For example, `{German, Spanish}` must leave no German text that `{Spanish}` alone would not
    // show.
    const struct {
        std::vector<Language> detour;
        std::vector<Language> direct;
    } cases[] = {
        {{French, Italian, Spanish}, {French, Spanish}},
        {{German, Spanish}, {Spanish}},
        {{Italian, German}, {German}},
        {{English, German}, {German}},
    };
    for (const auto& c : cases) {
        std::map<QString, QString> shown[2];
        // The last window built, the direct one, is kept only to find which bar its language
        // hides.
        TForm1* form = nullptr;
        for (int k = 0; k < 2; ++k) {
            saveLanguage(home_, French);
            form = build();
            for (Language language : k == 0 ? c.detour : c.direct)
                runLanguage(form, language);
            shown[k] = shownTexts(form);
        }
        EXPECT_EQ(differencesOutsideTheHiddenBar(form, c.direct.back(), shown[0], shown[1],
                                                 "after " + ::testing::PrintToString(c.detour) + ", after " +
                                                     ::testing::PrintToString(c.direct)),
                  0);
    }
}

namespace {

// A tool tip that names what its button does: words, and no file name.
::testing::AssertionResult saysWhatItDoes(const QString& tip)
{
    // The pattern is a word character, a dot and an image extension, in any case, ending at a word
    // boundary. "bouton1.bmp" matches, and so would "x.JPEG" or "a.tif". The pattern is built
    // once, on the first call. A tip without words fails before the file-name check is tried.
    static const QRegularExpression fileName(QStringLiteral("\\w\\.(bmp|jpe?g|png|gif|tiff?)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (!hasWords(tip))
        return ::testing::AssertionFailure() << "no words: \"" << tip.toStdString() << '"';
    if (fileName.match(tip).hasMatch())
        return ::testing::AssertionFailure() << "a file name: \"" << tip.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

} // namespace

// Every button of the window and of its panes shows a tool tip that names
// what it does, in every language.
TEST_F(LanguageSwitch, EveryButtonShowsATooltipInEveryLanguage)
{
    // Each language gets a fresh start. Only buttons whose names `formOfName` knows and that are
    // speed buttons or push buttons are counted. Visibility is judged with `isHidden`, which reads
    // each widget's own hidden flag and does not depend on the window being on screen.
    for (Language language : {French, English, Italian, German, Spanish}) {
        saveLanguage(home_, language);
        TForm1* form = build();
        int buttons = 0;
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            const QString name = button->objectName();
            const std::optional<TForm1::FormId> of = TForm1::formOfName(name.toStdString());
            if (!of || !(qobject_cast<TSpeedButton*>(button) || qobject_cast<QPushButton*>(button)))
                continue;
            // A button its pane hides does not show.
            const QWidget* root = form->findChild<QWidget*>(QString::fromLatin1(TForm1::formName(*of)));
            bool shown = true;
            // The walk stops at the button's pane root or at the form. A closed pane therefore
            // still counts its buttons, but a widget hidden between the button and that root
            // excludes it.
            for (const QWidget* w = button; w && w != root && w != form; w = w->parentWidget())
                shown = shown && !w->isHidden();
            if (!shown)
                continue;
            ++buttons;
            EXPECT_TRUE(saysWhatItDoes(button->toolTip())) << name.toStdString() << " in language " << language;
        }
        // The lower bound fails the test if the filter above left out nearly every button.
        EXPECT_GT(buttons, 400) << language;
    }
}

// The panels of the drawing tools, opened by their commands once a fabric
// and an accessory were used: each button they show says what it does,
// the "Mémo Tissue" and last-accessory slots too (never the name of the
// file they hold), in every language.
TEST_F(LanguageSwitch, TheToolPanelsButtonsSayWhatTheyDoInEveryLanguage)
{
    for (Language language : {French, English, Italian, German, Spanish}) {
        SCOPED_TRACE(language);
        saveLanguage(home_, language);
        TForm1* form = build();
        // The window is shown so that `isVisible` below reflects what is on screen.
        form->show();
        // A fabric and an accessory used: their slots hold pictures.
        ASSERT_GT(Banks.FabricCount, 1);
        for (int fabric : {0, 1}) {
            form->UpDown1->setPosition(fabric);
            form->UpDown1Click();
            form->Image3MouseDown(Qt::LeftButton, {}, 10, 10);
        }
        // The accessory slot is given a picture file name. A hint taken from that name would then
        // be caught by the file-name check.
        Banks.LastAppliedItemFile = QStringLiteral("bouton1.bmp");
        form->ShowAccessorySlot(1);
        struct Step {
            std::function<void()> open;
            std::vector<QWidget*> panels;
        };
        // Each step runs one command and names the panels it must open. The panels are checked
        // after that command, so an earlier step's panels may have been closed again.
        const Step steps[] = {
            {[form] { form->SpeedButton83Click(); }, {form->sPanel59, form->Panel13}},   // colours and pens
            {[form] { form->plein1Click(); }, {form->sPanel15}},                          // brush styles
            {[form] { form->SpeedButton5700Click(); }, {form->sPanel12}},                 // airbrush patterns
            {[form] { form->sSpeedButton2800Click(); }, {form->sPanel26}},                // shapes and objects
            {[form] { form->sSpeedButton50Click(); }, {form->sPanel23}},                  // fabrics
            {[form] { form->SpeedButton580Click(); }, {form->sPanel10}},                  // last accessories
        };
        int buttons = 0;
        for (const Step& step : steps) {
            step.open();
            for (QWidget* panel : step.panels) {
                ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
                for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
                    // Only buttons on screen are counted and checked.
                    if (!button->isVisible())
                        continue;
                    ++buttons;
                    EXPECT_TRUE(saysWhatItDoes(button->toolTip()))
                        << panel->objectName().toStdString() << " " << button->objectName().toStdString();
                }
            }
        }
        // The lower bound guards against panels that open but show almost no buttons.
        EXPECT_GT(buttons, 80);
    }
}
