// The five interface-language commands of the main window: each sets
// LanguageId, applies its language table, shows its menu bar, writes the
// settings record and refreshes the texts that depend on the current project.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/tspeedbutton.h"
#include "projects/project_texts.h"
#include "shell/Qz6.h"
#include "shell/state_records.h"
#include "translations/interface_texts.h"
#include "translations/language_tables.h"
#include "translations/panel_texts.h"
#include "translations/qt_translations.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

struct StateTexts {
    const char* recallHint;    // SpeedButton20 while the mannequin is to recall
    const char* extractedHint; // SpeedButton20 while the mannequin is extracted
    const char* newGarment;    // Label25 with RadioButton3 checked
    const char* newMannequin;  // Label25 with RadioButton4 checked
};

// The extracted-mannequin hints are those the project opener shows; Italian
// keeps the one its French step has just set.
constexpr StateTexts stateTexts[5] = {
    {"Rappel du Mannequin associé au Projet en cours", "Extraction du Mannequin du Projet en cours",
     "Nouveau vêtement", "Nouveau mannequin"},
    {"Recall of the Model associated to the Project in progress",
     "Extraction of the Model to the Project in progress", " New garment ", "New personal model "},
    {"Richiamo del Modello associato al Progetto in corso ", "Extraction du Mannequin du Projet en cours",
     " Nuovo vestito ", " Nuovo modello personale "},
    {"Modell Rückruf mit dem aktuellen Projekt zugeordnet", " Herausziehen des Modells zum Projekt im Gange ",
     "neues Gewand", "neues Modell"},
    {"Retiro modelo asociado al proyecto actual", " Extracto del Modelo al Proyecto en marcha ",
     "Nuevo vestido ", "nuevo modelo"},
};

void check(QAction* item, bool on)
{
    if (item) {
        item->setCheckable(true);
        item->setChecked(on);
    }
}

} // namespace

void TForm1::RunLanguageHandler(int languageId)
{
    switch (languageId) {
    case 0: Francais1Click(); break;
    case 1: Anglais1Click(); break;
    case 2: Italien1Click(); break;
    case 3: Allemand1Click(); break;
    case 4: Espagnol1Click(); break;
    default:
        // The design texts and the French menu bar stay; the dialogs speak
        // French with them.
        translations::ApplyLibraryTranslations(0);
        break;
    }
}

// Product and file lines of the status bar, the mannequin-recall hint, the
// new-project label, the captions and hints the tables leave in the design
// language, the memo state label and the texts of our own panels, in the
// language just applied; the standard dialogs follow it too.
void TForm1::applyLanguageStateTexts(int languageId)
{
    translations::ApplyLibraryTranslations(languageId);
    const QHash<QString, QObject*> byName = namesForLanguage();
    translations::ApplyInterfaceTexts(languageId, translations::NameLookup(byName));
    translations::ApplyExamplesPanelTexts(sPanel88, languageId);
    // The target pane's orientations, the chosen one kept.
    if (ComboBox9 && ComboBox9->count() == 3) {
        const QSignalBlocker quiet(ComboBox9);
        const auto& orientations = translations::TargetOrientations(languageId);
        for (int i = 0; i < 3; ++i)
            ComboBox9->setItemText(i, QString::fromUtf8(orientations.items[i]));
        ComboBox9Change();
    }
    if (sLabel9)
        sLabel9->setText(translations::MemoStateLabelIn(sLabel9->text(), languageId));
    // A project without a mannequin says so in the new language.
    if (Label100)
        for (const char* word : project_texts::NoMannequinWords)
            if (Label100->text() == QLatin1String(word)) {
                Label100->setText(QString::fromLatin1(project_texts::NoMannequinWords[languageId]));
                break;
            }
    StatusPanel(4)->setText(translations::FileLineIn(StatusPanel(4)->text(), languageId));
    StatusPanel(2)->setText(QString::fromLatin1(languageId == 2 ? "Couturaline 2024 v2.2"
                                                                : "Couturaline 2024 v3"));
    const StateTexts& texts = stateTexts[languageId];
    if (Canvas.MannequinNumber > 0 && SpeedButton20) {
        if (MannequinExtracted == 1)
            SpeedButton20->setToolTip(QString::fromUtf8(texts.extractedHint));
        else if (MannequinExtracted == 0)
            SpeedButton20->setToolTip(QString::fromUtf8(texts.recallHint));
    }
    if (Label25 && RadioButton3 && RadioButton3->isChecked())
        Label25->setText(QString::fromUtf8(texts.newGarment));
    else if (Label25 && RadioButton4 && RadioButton4->isChecked())
        Label25->setText(QString::fromUtf8(texts.newMannequin));
}

class TForm1::LanguagePass {
public:
    explicit LanguagePass(TForm1& form)
        : form_(form), outermost_(!form.languagePassNames_)
    {
        if (outermost_)
            form_.languagePassNames_.emplace(form_.ControlsByName());
    }
    ~LanguagePass()
    {
        if (outermost_)
            form_.languagePassNames_.reset();
    }
    LanguagePass(const LanguagePass&) = delete;
    LanguagePass& operator=(const LanguagePass&) = delete;

private:
    TForm1& form_;
    const bool outermost_;
};

QHash<QString, QObject*> TForm1::namesForLanguage()
{
    return languagePassNames_ ? *languagePassNames_ : ControlsByName();
}

void TForm1::Francais1Click()
{
    const LanguagePass pass(*this);
    Shell.LanguageId = 0;
    check(Francais1, true);
    for (QAction* other : {Anglais1, Italien1, Allemand1, Espagnol1})
        check(other, false);
    TranslateToFrench();
    SetMenu(MainMenu1);
    WriteSettings();
    applyLanguageStateTexts(0);
}

void TForm1::Italien1Click()
{
    const LanguagePass pass(*this);
    Francais1Click();
    Shell.LanguageId = 2;
    TranslateToItalian();
    WriteSettings();
    check(Francais1, false);
    check(Anglais1, false);
    check(Italien1, true);
    applyLanguageStateTexts(2);
}

void TForm1::Anglais1Click()
{
    const LanguagePass pass(*this);
    if (Label69)
        Label69->move(52, Label69->y());
    Shell.LanguageId = 1;
    TranslateToEnglish();
    WriteSettings();
    check(Francais1, false);
    SetMenu(MainMenu2);
    applyLanguageStateTexts(1);
}

void TForm1::Allemand1Click()
{
    const LanguagePass pass(*this);
    Shell.LanguageId = 3;
    TranslateToGerman();
    SetMenu(MainMenu1);
    WriteSettings();
    check(Allemand1, true);
    for (QAction* other : {Francais1, Anglais1, Italien1, Espagnol1})
        check(other, false);
    applyLanguageStateTexts(3);
}

void TForm1::Espagnol1Click()
{
    const LanguagePass pass(*this);
    Shell.LanguageId = 4;
    TranslateToSpanish();
    SetMenu(MainMenu1);
    WriteSettings();
    check(Espagnol1, true);
    for (QAction* other : {Francais1, Anglais1, Italien1, Allemand1})
        check(other, false);
    applyLanguageStateTexts(4);
}
