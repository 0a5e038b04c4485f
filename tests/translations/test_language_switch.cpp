// The interface-language commands and the five language tables: sampled
// texts of each language, Italian laid over French, the menu bar of each
// language, the settings record, the outline check box rule, the list
// refills and the project-browser tab counters.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "canvas/canvas_state.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <cstring>

using namespace langtest;
using qztest::MainWindowTest;
using translations::CaptionOf;
using translations::HintOf;

namespace {

struct Sample {
    int language;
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
    {English, "SpeedButton48", false, "Chiudere"},
    {English, "SpeedButton48", true, "Chiudere questa finestra"},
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
    {Spanish, "Sauver1", false, "Enregistrer [Ctrl + S]"},
    {Spanish, "Francais1", false, "francés "},
    {Spanish, "Label81", false, "(Hombre)"},
};

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

using LanguageSwitch = MainWindowTest;

TEST_F(LanguageSwitch, EachLanguageShowsItsTexts)
{
    TForm1* form = build();
    for (int language : {French, Italian, English, German, Spanish}) {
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

TEST_F(LanguageSwitch, EveryTableKeyNamesAControlOfTheWindow)
{
    TForm1* form = build();
    for (auto table : {translations::FrenchTexts(), translations::ItalianTexts(),
                       translations::EnglishTexts(), translations::GermanTexts(),
                       translations::SpanishTexts()}) {
        EXPECT_FALSE(table.empty());
        for (const translations::TextEntry& e : table)
            EXPECT_NE(form->ControlNamed(QString::fromLatin1(e.control)), nullptr) << e.control;
    }
}

TEST_F(LanguageSwitch, ItalianIsLaidOverFrench)
{
    TForm1* form = build();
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

TEST_F(LanguageSwitch, MenuBarLabelPositionAndSettingsFollowTheLanguage)
{
    TForm1* form = build();
    const struct {
        int language;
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
        EXPECT_EQ(form->StatusPanel(2)->text(),
                  c.language == Italian ? QStringLiteral("Couturaline 2024 v2.2")
                                        : QStringLiteral("Couturaline 2024 v3"));
    }
    // Back from English, German gives MainMenu1 its German captions.
    runLanguage(form, English);
    runLanguage(form, German);
    EXPECT_EQ(form->Rappel1->text(), QStringLiteral("Erinnerung"));
    EXPECT_TRUE(form->Allemand1->isChecked());
    for (QAction* other : {form->Francais1, form->Anglais1, form->Italien1, form->Espagnol1})
        EXPECT_FALSE(other->isChecked());
}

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

TEST_F(LanguageSwitch, TabCountersTakeTheWordsOfTheLanguage)
{
    TForm1* form = build();
    const struct {
        int language;
        int32_t noModel, child, woman, man;
        const char* texts[4];   // TabSheet21, 20, 19, 18
    } cases[] = {
        {French, 0, 0, 0, 0, {"0 (Sans)", "0 Enfant(s)", "0 Femme(s)", "0 Homme(s)"}},
        {German, 0, 0, 0, 0, {"0(Nein)", "0Child (n)", "0Frau (en)", "0menschliche (s)"}},
        {German, 12, 3, 5, 8, {"12(Nein)", "3Child (n)", "5Frau (en)", "8menschliche (s)"}},
        {Italian, 123, 7, 1, 2, {"123 (Senza)", "7(Bambini)", "1 (Donna)", "2 (Uomo)"}},
        {English, 4, 0, 9, 10, {"4 (Without)", "0 (Children)", "9 (Wom)", "10 (Man)"}},
        {Spanish, 0, 0, 0, 0, {"0(No)", "0Niño (s)", "0Mujer (s)", "0humana (s)"}},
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
    Shell.NoModelProjectCount = 0;
}

TEST_F(LanguageSwitch, OutlineCheckBoxCaptionAndControlsFollowItsState)
{
    TForm1* form = build();
    const struct {
        int language;
        const char* any;
        const char* selected;
    } cases[] = {
        {French, "Quelconque", "Sélection"}, {Italian, "Qualsiasi", "Selezione"},
        {English, "Any", "Selection"},        {German, "Any", "Auswahl"},
        {Spanish, "Cualquiera ", "la Selección "},
    };
    for (const auto& c : cases) {
        for (bool checked : {true, false}) {
            {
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

TEST_F(LanguageSwitch, ListsAreRefilledOnceWithTheFirstItemSelected)
{
    TForm1* form = build();
    const struct {
        int language;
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
        {German, "Buttons", "Taschen", {"Man", "Frau", "Child"}, "Alle Projekte", "Ohne Modell"},
        {Spanish, "el Botón ", "Taschen ", {"Hombre", "Mujer", "Niño"}, "Todos los proyectos",
         "Sin maniquí"},
    };
    for (const auto& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            form->ListBox5->setCurrentRow(5);
            form->ComboBox3->setCurrentIndex(1);
            form->ComboBox1->setCurrentIndex(3);
            runLanguage(form, c.language);
            const QStringList accessories = items(form->ListBox5);
            ASSERT_EQ(accessories.size(), 12);
            EXPECT_EQ(accessories.first(), QString::fromUtf8(c.firstAccessory));
            EXPECT_EQ(accessories.last(), QString::fromUtf8(c.lastAccessory));
            EXPECT_EQ(form->ListBox5->currentRow(), 0);
            EXPECT_EQ(items(form->ComboBox3),
                      QStringList({QString::fromUtf8(c.kinds[0]), QString::fromUtf8(c.kinds[1]),
                                   QString::fromUtf8(c.kinds[2])}));
            EXPECT_EQ(form->ComboBox3->currentIndex(), -1);
            EXPECT_TRUE(form->ComboBox3->currentText().isEmpty());
            const QStringList filters = items(form->ComboBox1);
            ASSERT_EQ(filters.size(), 5);
            EXPECT_EQ(filters.first(), QString::fromUtf8(c.firstFilter));
            EXPECT_EQ(filters.last(), QString::fromUtf8(c.lastFilter));
            EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
        }
    }
}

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

    // Extracted mannequin: French gives its extraction text, Italian keeps it.
    form->MannequinExtracted = 1;
    form->Italien1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Extraction du Mannequin du Projet en cours"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral(" Nuovo modello personale "));
    form->MannequinExtracted = 0;
    form->Italien1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QStringLiteral("Richiamo del Modello associato al Progetto in corso "));
    form->Francais1Click();
    EXPECT_EQ(form->SpeedButton20->toolTip(), QString::fromUtf8("Rappel du Mannequin associé au Projet en cours"));
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Nouveau mannequin"));
    Canvas.MannequinNumber = 0;
}

TEST_F(LanguageSwitch, ExtractedMannequinHintIsInTheLanguageShown)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 3;
    form->MannequinExtracted = 1;
    const struct {
        int language;
        const char* hint;
    } cases[] = {
        {English, "Extraction of the Model to the Project in progress"},
        {German, " Herausziehen des Modells zum Projekt im Gange "},
        {Spanish, " Extracto del Modelo al Proyecto en marcha "},
        // Italian keeps the hint of the French command it runs first.
        {Italian, "Extraction du Mannequin du Projet en cours"},
        {French, "Extraction du Mannequin du Projet en cours"},
    };
    for (const auto& c : cases) {
        runLanguage(form, c.language);
        EXPECT_EQ(form->SpeedButton20->toolTip(), QString::fromUtf8(c.hint)) << c.language;
    }
    Canvas.MannequinNumber = 0;
}
