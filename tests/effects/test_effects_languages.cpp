// The effects' boxes and the texts their commands set speak the interface
// language, whatever the order in which the languages were chosen.
#include "effects/effect_state.h"
#include "effects/scenarios.h"
#include "translations/language_tables.h"
#include "volume_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using qztest::ScriptedBoxes;
using translations::Language;

namespace {

// The empty fixture takes open, ScriptedBoxes and storedScenarioText from VolumeTest.
class EffectsLanguages : public qztest::VolumeTest {};

} // namespace

TEST_F(EffectsLanguages, BoxesAndTextsFollowEachLanguageSwitch)
{
    TForm1* form = open();
    struct Case {
        Language language;
        const char* reliefTitle;   // the relief's refusal of the two default bars
        const char* modified;      // the volume pane's state label
        const char* storedScenario; // the second stored scenario, of 3 images
    };
    // Italian comes both first and last, so that a language is checked again after four others.
    // The English stored text has no "(2)", and the German state label has no "!".
    const Case cases[] = {
        {Language::Italian, " Messaggio di Couturaline ", "Variato!", "Scenario (2) composto da 3 immagini"},
        {Language::Spanish, " Mensaje de Couturaline ", "¡Editado!", "Escenario (2) compuesto por 3 imágenes"},
        {Language::French, " Message de Couturaline ", "Modifié!", "Scénario (2) composé de 3 images"},
        {Language::German, " Mitteilung von Couturaline ", "Geändert", "Szenario (2) aus 3 Bildern"},
        {Language::English, " Message of Couturaline ", "Modified!", "Scenario composed of 3 images"},
        {Language::Italian, " Messaggio di Couturaline ", "Variato!", "Scenario (2) composto da 3 immagini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        form->RunLanguageHandler(c.language);
        const auto message = [&](const char* key) { return translations::Message(key, c.language); };
        // In French only the French text may show.
        const auto ownText = [&](const char* key) {
            const QString text = message(key);
            if (c.language != Language::French) {
                EXPECT_NE(text, translations::Message(key, Language::French)) << key;
            }
            return text;
        };

        // A new box list for each case, so last() and count() concern only this language.
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton127Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.reliefTitle));
        EXPECT_EQ(boxes.last().text, ownText("effects.relief.select_bars"));

        // The IDNO goes to sSpeedButton129_effacer's box, which must carry the empty-scenario text
        // and title.
        boxes.answer(IDNO);
        form->sSpeedButton129_effacerClick();
        EXPECT_EQ(boxes.last().text, ownText("effects.scenario.empty"));
        EXPECT_EQ(boxes.last().title, ownText("effects.title.upper_of"));

        // With ShowingOriginal false the state label shows the modified text.
        Effects.ShowingOriginal = false;
        form->ShowEffectStateLabel();
        EXPECT_EQ(form->Label230->text(), QString::fromUtf8(c.modified));
        form->FillViewPresets();
        EXPECT_EQ(form->sComboBox3->itemText(0), ownText("effects.selection"));
        EXPECT_EQ(form->sComboBox3->itemText(1), ownText("effects.view.preset0"));
        // preset4, at index 5, is checked without the differs-from-French rule.
        EXPECT_EQ(form->sComboBox3->itemText(5), message("effects.view.preset4"));
        boxes.answer(IDYES);
        form->sSpeedButton119Click();
        EXPECT_EQ(boxes.last().text, ownText("effects.group.new"));
        EXPECT_EQ(form->sMemo2->toPlainText(), ownText("effects.group.created"));
        // The stored text for scenario 2 of 3 images must match the literal for each language.
        EXPECT_EQ(storedScenarioText(c.language, 2, 3), QString::fromUtf8(c.storedScenario));
    }
}

// The texts the commands showed follow a later language switch: the
// instruction, the state label, the lists' items.
TEST_F(EffectsLanguages, ShownTextsFollowALaterSwitch)
{
    TForm1* form = open();   // in French, with the first instruction
    Effects.ShowingOriginal = true;
    form->ShowEffectStateLabel();
    form->FillSavedTraceList(2);
    // Scenario 0 is given the images 1, 2 and 3, so the GIF command stores one item of 3 images.
    for (int p = 0; p < 3; ++p)
        Effects.ScenarioTable[0][p] = p + 1;
    form->SpeedButton208_gifClick();
    ASSERT_EQ(form->ListBox10->count(), 1);
    // The loop ends on French, so switching back from German is also checked.
    for (const Language language : {Language::Spanish, Language::Italian, Language::English, Language::German, Language::French}) {
        SCOPED_TRACE(language);
        form->RunLanguageHandler(language);
        EXPECT_EQ(form->sMemo2->toPlainText(), translations::Message("effects.volume.start", language));
        EXPECT_EQ(form->Label230->text(), translations::Message("effects.volume.original", language));
        // Item 1 is the trace entry numbered 2, as filled by FillSavedTraceList(2) above.
        EXPECT_EQ(form->ComboBox10->itemText(1), translations::Message("effects.trace.item", language).arg(2));
        EXPECT_EQ(form->ComboBox10->placeholderText(), translations::Message("effects.selection", language));
        EXPECT_EQ(form->sComboBox3->itemText(9), translations::Message("effects.view.preset8", language));
        // The stored item is retranslated as the first scenario, of 3 images.
        EXPECT_EQ(form->ListBox10->item(0)->text(), storedScenarioText(language, 1, 3));
    }
}
