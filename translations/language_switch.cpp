// The five interface-language commands of the main window: each sets the
// interface language, applies its language table, shows its menu bar, writes the
// settings record and refreshes the texts that depend on the current project.
#include "shell/TForm1.h"

#include "canvas/auto_scroll_hints.h"
#include "canvas/canvas_state.h"
#include "effects/effect_language.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/interface_texts.h"
#include "translations/language_pass.h"
#include "translations/language_tables.h"
#include "translations/panel_texts.h"
#include "translations/qt_translations.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

using translations::Language;

namespace {

void check(QAction* item, bool on)
{
    if (item) {
        item->setCheckable(true);
        item->setChecked(on);
    }
}

} // namespace

void TForm1::RunLanguageHandler(Language languageId)
{
    switch (languageId) {
    case Language::French: Francais1Click(); break;
    case Language::English: Anglais1Click(); break;
    case Language::Italian: Italien1Click(); break;
    case Language::German: Allemand1Click(); break;
    case Language::Spanish: Espagnol1Click(); break;
    }
}

// Product and file lines of the status bar, the mannequin-recall hint, the
// new-project label, the memo state label, the texts the effects' commands
// showed and the texts of our own panels, in the language just applied; the
// standard dialogs follow it too.
void TForm1::applyLanguageStateTexts(Language languageId)
{
    const LanguagePass pass(*this);
    translations::ApplyLibraryTranslations(languageId);
    // The examples panel's texts are made by code on its pane once built,
    // and take the language then; a pane not built yet has none.
    if (!languageTablesLater_ && formBuilt(FormId::sPanel88))
        translations::ApplyExamplesPanelTexts(sPanel88, languageId);
    // The target pane's orientations, the chosen one kept, and the value
    // label of the chosen one (the list's change handler, in this language).
    whenLanguageFormBuilt(ComboBox9, [this, languageId] {
        if (ComboBox9->count() != 3)
            return;
        const QSignalBlocker quiet(ComboBox9);
        const auto& orientations = translations::TargetOrientations(languageId);
        for (int i = 0; i < 3; ++i)
            ComboBox9->setItemText(i, QString::fromUtf8(orientations.items[i]));
        const int item = ComboBox9->currentIndex();
        if (item >= 0 && item < 3)
            Label218->setText(QString::fromUtf8(orientations.values[item]));
    });
    // The texts the effects' commands showed.
    ApplyEffectsLanguage(*this, languageId);
    whenLanguageFormBuilt(sLabel9, [this, languageId] {
        sLabel9->setText(translations::MemoStateLabelIn(sLabel9->text(), languageId));
    });
    // A project without a mannequin says so in the new language.
    whenLanguageFormBuilt(Label100, [this, languageId] {
        Label100->setText(translations::MessageRetold(Label100->text(), "projects.no_mannequin", languageId));
    });
    // The lesson list says in the new language that no lesson is chosen.
    whenLanguageFormBuilt(ComboBox_lesson, [this, languageId] {
        const QSignalBlocker quiet(ComboBox_lesson);
        ComboBox_lesson->setPlaceholderText(
            translations::MessageRetold(ComboBox_lesson->placeholderText(), "projects.lesson_placeholder", languageId));
        if (ComboBox_lesson->isEditable() && ComboBox_lesson->currentIndex() < 0)
            ComboBox_lesson->setEditText(
                translations::MessageRetold(ComboBox_lesson->currentText(), "projects.lesson_placeholder", languageId));
    });
    StatusPanel(4)->setText(translations::FileLineIn(StatusPanel(4)->text(), languageId));
    StatusPanel(2)->setText(translations::Message("status.product", languageId));
    if (Canvas.MannequinNumber > 0 && (MannequinExtracted == 0 || MannequinExtracted == 1)) {
        const QString hint = translations::Message(
            MannequinExtracted == 1 ? "SpeedButton20.extracted" : "SpeedButton20.recall", languageId);
        whenLanguageFormBuilt(SpeedButton20, [this, hint] { SpeedButton20->setToolTip(hint); });
    }
    canvas::showAutoScrollHints(*this);
    // The new-project dialog's title follows its choice, on the same page.
    whenLanguageFormBuilt(Label25, [this, garment = translations::Message("Label25.garment", languageId),
                                    mannequin = translations::Message("Label25.mannequin", languageId)] {
        if (RadioButton3->isChecked())
            Label25->setText(garment);
        else if (RadioButton4->isChecked())
            Label25->setText(mannequin);
    });
}

void TForm1::Francais1Click()
{
    const LanguagePass pass(*this);
    setInterfaceLanguage(Language::French);
    check(Francais1, true);
    for (QAction* other : {Anglais1, Italien1, Allemand1, Espagnol1})
        check(other, false);
    TranslateTo(Language::French);
    SetMenu(MainMenu1);
    WriteSettings();
    applyLanguageStateTexts(Language::French);
}

void TForm1::Italien1Click()
{
    const LanguagePass pass(*this);
    Francais1Click();
    setInterfaceLanguage(Language::Italian);
    TranslateTo(Language::Italian);
    WriteSettings();
    check(Francais1, false);
    check(Anglais1, false);
    check(Italien1, true);
    applyLanguageStateTexts(Language::Italian);
}

void TForm1::Anglais1Click()
{
    const LanguagePass pass(*this);
    whenLanguageFormBuilt(Label69, [this] { Label69->move(52, Label69->y()); });
    setInterfaceLanguage(Language::English);
    TranslateTo(Language::English);
    WriteSettings();
    check(Francais1, false);
    SetMenu(MainMenu2);
    applyLanguageStateTexts(Language::English);
}

void TForm1::Allemand1Click()
{
    const LanguagePass pass(*this);
    setInterfaceLanguage(Language::German);
    TranslateTo(Language::German);
    SetMenu(MainMenu1);
    WriteSettings();
    check(Allemand1, true);
    for (QAction* other : {Francais1, Anglais1, Italien1, Espagnol1})
        check(other, false);
    applyLanguageStateTexts(Language::German);
}

void TForm1::Espagnol1Click()
{
    const LanguagePass pass(*this);
    setInterfaceLanguage(Language::Spanish);
    TranslateTo(Language::Spanish);
    SetMenu(MainMenu1);
    WriteSettings();
    check(Espagnol1, true);
    for (QAction* other : {Francais1, Anglais1, Italien1, Allemand1})
        check(other, false);
    applyLanguageStateTexts(Language::Spanish);
}
