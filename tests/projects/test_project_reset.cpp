// The project state reset: the values it leaves, and the question about the
// memos of the project left.

#include "projects/project_fixture.h"

#include "memos/project_record.h"
#include "platform/tspeedbutton.h"

#include <QLabel>
#include <QTabWidget>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;

using ProjectReset = ProjectTest;

// Every field is first set away from its reset value, so each expectation below can only pass if
// ResetProjectSession itself writes that field back.
TEST_F(ProjectReset, TheResetLeavesNoProjectAndNothingPending)
{
    Projects.ProjectFile = QStringLiteral("abcdefgh_205.jpg");
    Projects.SavePageTarget = QStringLiteral("abcdefgh_205.jpg");
    Canvas.ZoomFactor = 3;
    Canvas.PenWidth = 7;
    Canvas.ToolCode = tool::Pencil;
    Canvas.ToolSubMode = sub_mode::ColourEraser;
    Canvas.ZoneUndoArmed = false;
    Canvas.MarqueeShown = true;
    Canvas.MarqueeRect = Rect(1, 2, 3, 4);
    Canvas.FloatingPending = true;
    Canvas.FormFrameShown = true;
    Memos.PasteTransparent = true;
    Memos.PasteReduced = true;
    Canvas.MannequinNumber = 205;
    Canvas.ProjectMannequinNumber = 205;
    form->ShownMannequinNumber = 205;
    form->MannequinRecalled = 1;
    form->MannequinExtracted = 1;
    form->MannequinEditMode = 1;
    form->MannequinRecallLocked = 1;
    Shell.DressingNoticeShown = true;
    Shell.DressingPrepared = true;
    form->AccessoryCategory = 4;
    Shell.ChooserExchange.ChooserCode = 12;
    Projects.ProjectModified = true;
    Canvas.DrawingEdited = true;
    form->MemoModified = 1;
    Canvas.GatherMode = 2;
    ProjectInfos.SavedTraces[0][0][0] = 99;
    ProjectInfos.ZoneGroupCount = 3;
    // RecordBytes gives the record as bytes; marking its last byte checks that the reset clears
    // the record right to its end, not only its leading fields.
    RecordBytes(ProjectInfos).back() = 0x5A;
    // The two buttons start in the opposite state to the one the reset leaves, so the enabled
    // checks below show that the reset sets them.
    form->SpeedButton18->setEnabled(false);
    form->SpeedButton114->setEnabled(true);

    // ScriptedBoxes records each message box shown while it lives; with no answer scripted and no
    // memo added, a count of zero at the end shows the memo question was never asked.
    ScriptedBoxes noQuestion;   // no memo was stored
    form->ResetProjectSession();

    EXPECT_TRUE(Projects.ProjectFile.isEmpty());
    EXPECT_TRUE(Projects.SavePageTarget.isEmpty());
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(Canvas.PenWidth, 1);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(Canvas.ToolSubMode, sub_mode::FormRubberBand);
    EXPECT_FALSE(Canvas.ZoneUndoArmed);
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_TRUE(Canvas.MarqueeRect == TRect{});
    EXPECT_FALSE(Canvas.FloatingPending);
    EXPECT_FALSE(Canvas.FormFrameShown);
    EXPECT_FALSE(Memos.PasteTransparent);
    EXPECT_FALSE(Memos.PasteReduced);
    EXPECT_EQ(Canvas.MannequinNumber, 0);
    EXPECT_EQ(Canvas.ProjectMannequinNumber, 0);
    EXPECT_EQ(form->ShownMannequinNumber, 0);
    EXPECT_EQ(form->MannequinRecalled, 0);
    EXPECT_EQ(form->MannequinExtracted, 0);
    EXPECT_EQ(form->MannequinEditMode, 0);
    EXPECT_EQ(form->MannequinRecallLocked, 0);
    EXPECT_FALSE(Shell.DressingNoticeShown);
    EXPECT_FALSE(Shell.DressingPrepared);
    EXPECT_EQ(form->AccessoryCategory, 0);
    EXPECT_EQ(Shell.ChooserExchange.ChooserCode, 0);
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_FALSE(Canvas.DrawingEdited);
    EXPECT_EQ(form->MemoModified, 0);
    EXPECT_EQ(Canvas.GatherMode, 0);
    // AutoScrollEnabled is not set beforehand, so this checks only the value the reset leaves.
    EXPECT_FALSE(Canvas.AutoScrollEnabled);
    EXPECT_TRUE(form->SpeedButton18->isEnabled());
    EXPECT_FALSE(form->SpeedButton114->isEnabled());
    // The interface language is not changed in this test, so the labels read in French; the next
    // test checks the German words.
    EXPECT_EQ(form->Label100->text(), QStringLiteral("Aucun"));
    EXPECT_EQ(form->Label10->text(), QStringLiteral("Face"));
    // The record of the project left is gone.
    EXPECT_EQ(ProjectInfos.SavedTraces[0][0][0], 0);
    EXPECT_EQ(ProjectInfos.ZoneGroupCount, 0);
    EXPECT_EQ(RecordBytes(ProjectInfos).back(), 0) << "to the record's last byte";
    EXPECT_EQ(noQuestion.count(), 0u);
}

TEST_F(ProjectReset, TheMemosOfTheProjectLeftAreKeptOnlyOnYes)
{
    // Two memos added make three list entries, because one entry is already there before any memo,
    // as the single entry left after No shows.
    addMemo(clBlue, QStringLiteral("Memo bleu"));
    addMemo(clLime, QStringLiteral("Memo vert"));
    ASSERT_EQ(form->CheckListBox6->count(), 3);
    {
        ScriptedBoxes boxes;
        // IDYES answers the only box the reset shows, so both memos and their list entries stay.
        boxes.answer(IDYES);
        form->ResetProjectSession();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Voulez vous conserver l'historique des images "
                                                       "mémorisées\ndu projet en cours de fermeture ?"));
        EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    }
    EXPECT_EQ(form->CheckListBox6->count(), 3);
    // MemoCounter counts the memos added, 2 here, not the list entries, 3.
    EXPECT_EQ(Memos.MemoCounter, 2);

    // German is switched on before the second reset, so the box title and the labels the reset
    // rewrites show they follow the language in force at reset time.
    setInterfaceLanguage(translations::Language::German);
    {
        ScriptedBoxes boxes;
        // No drops the memos: the list falls back to its single first entry, the counter and the
        // current slot go to 0, and the first state entry reads "A".
        boxes.answer(IDNO);
        form->ResetProjectSession();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral(" Nachricht von Couturaline "));
    }
    // No mannequin, said in the interface language.
    EXPECT_EQ(form->Label100->text(), QStringLiteral("Keine"));
    ASSERT_EQ(form->CheckListBox6->count(), 1);
    EXPECT_EQ(form->CheckListBox6->item(0)->text(), QStringLiteral("Premier / First"));
    EXPECT_EQ(Memos.MemoCounter, 0);
    EXPECT_EQ(Memos.CurrentMemoSlot, 0);
    EXPECT_STREQ(form->MemoStateTable[0], "A");
    // The view label in German too.
    EXPECT_EQ(form->Label10->text(), QStringLiteral("Gesicht"));

    // No memo stored: no question.
    ScriptedBoxes none;
    // After No there is no memo left, so this third reset has nothing to ask about and shows no
    // box.
    form->ResetProjectSession();
    EXPECT_EQ(none.count(), 0u);
}
