// The canvas tools speak the interface language: their boxes, the outline
// check box's words and the automatic scrolling's hints, in each of the
// five languages, each in its own words.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "platform/tspeedbutton.h"
#include "support/scripted_boxes.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QSet>

#include <map>
#include <string>

using namespace langtest;
using qztest::MainWindowTest;
using translations::Message;

using CanvasTexts = MainWindowTest;
using translations::Language;

TEST_F(CanvasTexts, BoxesAndHintsSpeakTheInterfaceLanguage)
{
    TForm1* form = build();
    // The words each language must show, from the tables; a few literally.
    const char* const rotationTexts[] = {
        "Aucune zone pour modification n'a été sélectionnée ?\nVeuillez sélectionner une Zone pour Modif... ",
        "Was no zone for modification selected ? Please select a Zone for Modif...",
        " Nessuna zona per modifica non è stata selezionata? \n  Volete selezionare una Zona per Modif...",
        "Es wurde keine Zone zum Ändern ausgewählt.\nBitte wählen Sie eine Zone zum Ändern aus... ",
        "ninguna zona Era para modificación seleccionada ? Por favor seleccione una Zona para Modif...",
    };
    // What each box, caption and hint shows, by language.
    std::map<std::string, QSet<QString>> shown;
    for (const Language language : {French, English, Italian, German, Spanish}) {
        runLanguage(form, language);
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK).answer(IDOK).answer(IDOK).answer(IDNO);
        // A quarter turn and a scaling without a zone, a full colour memo,
        // the question before erasing the window.
        Canvas.ToolCode = tool::None;
        form->RotateZone(true);
        form->ScaleZone(+1);
        form->ShowColourMemoFull();
        form->EffacementdetoutelImage1Click();
        ASSERT_EQ(boxes.count(), 4u) << language;
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(rotationTexts[translations::LanguageIndex(language)]));
        const char* const keys[] = {"canvas.rotation_no_zone", "canvas.zone_panel_no_zone", "canvas.colour_memo_full",
                                    "canvas.erase_window_question"};
        for (int k = 0; k < 4; ++k) {
            const std::string key = keys[k];
            EXPECT_EQ(boxes.boxes()[k].text, Message(key, language)) << key << ' ' << language;
            EXPECT_EQ(boxes.boxes()[k].title, Message(key + ".title", language)) << key << ' ' << language;
            shown[key].insert(boxes.boxes()[k].text);
        }
        // The outline check box and the scrolling switches say their state.
        for (bool any : {true, false}) {
            form->CheckBox8->setChecked(any);
            form->CheckBox8Click();
            EXPECT_EQ(form->CheckBox8->text(), Message(any ? "CheckBox8.any" : "CheckBox8.selected", language));
            shown[any ? "any" : "selected"].insert(form->CheckBox8->text());
        }
        for (int click = 0; click < 2; ++click) {
            form->SpeedButton6900Click();
            const QString hint =
                Message(Canvas.AutoScrollEnabled ? "canvas.auto_scroll_on" : "canvas.auto_scroll_off", language);
            for (TSpeedButton* b : {form->SpeedButton6900.get(), form->SpeedButton210.get(), form->SpeedButton141.get()})
                EXPECT_EQ(b->toolTip(), hint) << language;
            shown[Canvas.AutoScrollEnabled ? "on" : "off"].insert(hint);
        }
    }
    // Four boxes, two captions and two hints, each in five languages' own
    // words.
    ASSERT_EQ(shown.size(), 8u);
    for (const auto& [what, texts] : shown)
        EXPECT_EQ(texts.size(), 5) << what;
}
