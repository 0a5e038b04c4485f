// Memorising and storing memos through the memo pane's buttons: the
// memorise command and its ring, the store with the memo-change question,
// new image, duplicate, copy and the recall from the project's trash.
#include "memo_fixture.h"

#include "effects/effect_state.h"
#include "memos/memo_files.h"
#include "platform/paths.h"
#include "platform/picture_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using qztest::MemoTest;
using qztest::ScriptedBoxes;

namespace {

// The store's question, compared character for character with the box text, trailing space
// included. The tests that use it set no interface language, so this is the text the fixture's
// default language gives.
const QString FrenchQuestion = QString::fromUtf8("Voulez vous sauvegarder la modification\nfaite sur ce MEMO ? ");
// The refusal given when no memo can take the page. It is used both when every memo is locked and
// when only memo 20 is.
const QString FrenchLocked = QString::fromUtf8(
    "Tous les MEMO sont verrouillés (20 maxi)!\n Veuillez en déverrouiller pour poursuivre les sauvegardes ");

} // namespace

TEST_F(MemoTest, TheFirstMemorisationKeepsThePageInSlotZeroAndAppendsItAsMemoOne)
{
    ASSERT_EQ(items(), 1);
    EXPECT_EQ(caption(0), QStringLiteral("Premier / First"));
    // The page is marked before memorising, so both slot 0 and the new memo must show red. This
    // proves that the first memorisation copies the page into both.
    markPage(clRed);
    memorise();
    EXPECT_EQ(slotMark(0), clRed);
    // Two items: slot 0, which keeps the page, and memo 1, which is appended after it.
    ASSERT_EQ(items(), 2);
    EXPECT_EQ(caption(1), QStringLiteral("Memo N-1"));
    EXPECT_EQ(form->ListBox6->item(1)->text(), QStringLiteral("M1"));
    EXPECT_EQ(form->sListBox3->count(), 2);
    EXPECT_EQ(form->MemoSlotImages[1]->Picture().Width(), Canvas.DrawingWidth);
    EXPECT_EQ(form->MemoSlotImages[1]->Picture().Height(), Canvas.DrawingHeight);
    EXPECT_EQ(slotMark(1), clRed);
    // The list row, the shown list's row, the current slot and the counter all move to memo 1
    // together.
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(form->sListBox3->currentRow(), 1);
    EXPECT_EQ(Memos.CurrentMemoSlot, 1);
    EXPECT_EQ(Memos.MemoCounter, 1);
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_TRUE(Memos.MemoImageAvailable);
    // After a memorisation, the last-memo button shows and the reminder button stays hidden.
    EXPECT_FALSE(form->last_memo->isHidden());
    EXPECT_TRUE(form->rappel_avant_last_memo->isHidden());
    // The page kept for the last-memo swap.
    EXPECT_EQ(pixelOf(form->MemorisedPageImage, 5, 5), clRed);
}

// Seen by a designer: memorising after each stroke gave memos of memo 1's
// picture (blank at first), so a scenario of them showed no stroke. Each
// memorisation holds the page as drawn, and the page then shows that memo:
// the change is not asked about again, nor stored into the memo shown before.
TEST_F(MemoTest, EveryMemorisationHoldsThePageAsDrawnAndShowsIt)
{
    // ScriptedBoxes records every message box, so the count of zero at the end proves that nothing
    // was asked.
    ScriptedBoxes boxes;
    memorise();
    markPage(clRed);
    // The flag stands for an unsaved change to memo 1, the memo shown. Memorising must neither ask
    // about it nor write it into memo 1.
    form->MemoModified = 1;
    memorise();
    EXPECT_EQ(slotMark(2), clRed);
    EXPECT_EQ(Memos.SelectedMemoIndex, 2);
    // The new memo is now the page, so the change flag is cleared.
    EXPECT_EQ(form->MemoModified, 0);
    markPage(clBlue);
    form->MemoModified = 1;
    memorise();
    EXPECT_EQ(slotMark(3), clBlue);
    EXPECT_EQ(slotMark(2), clRed);
    // Memo 1 keeps its blank picture: the red change went only into memo 2.
    EXPECT_EQ(slotMark(1), clWhite);
    EXPECT_EQ(caption(3), QStringLiteral("Memo N-3"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MemoTest, TheStoreWritesThePageIntoTheMemoShown)
{
    ScriptedBoxes boxes;
    memorise();
    // The circle is stored into memo 1.
    markPage(clRed);
    // Showing memo 1 with the change flag set is what makes the store ask before writing.
    Memos.SelectedMemoIndex = 1;
    form->MemoModified = 1;
    boxes.answer(IDYES);
    form->SpeedButton107->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, FrenchQuestion);
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Message de Couturaline "));
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    EXPECT_EQ(slotMark(1), clRed);
    EXPECT_EQ(form->MemoModified, 0);
    EXPECT_EQ(form->Label230->text(), QString::fromUtf8("Modifié!"));
    EXPECT_FALSE(Effects.ShowingOriginal);
    // The inflation work image also takes the stored page, so later effects start from it.
    EXPECT_EQ(pixelOf(form->InflationWorkImage, 5, 5), clRed);
    EXPECT_TRUE(form->sMemo2->toPlainText().startsWith(QStringLiteral("Sauvegarde de l'image en cours, et")));
}

TEST_F(MemoTest, TheStoreAnsweredNoKeepsTheMemoAndWithoutAChangeDoesNothing)
{
    ScriptedBoxes boxes;
    memorise();
    markPage(clRed);
    Memos.SelectedMemoIndex = 1;
    form->MemoModified = 1;
    // After the language is switched, both the question and the help text come in English.
    setInterfaceLanguage(translations::Language::English);
    boxes.answer(IDNO);
    form->SpeedButton107->Click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Do you want to save the change \n done on this MEMO ?"));
    // Answered no, memo 1 stays white, yet the change flag is still cleared.
    EXPECT_EQ(slotMark(1), clWhite);
    EXPECT_EQ(form->MemoModified, 0);
    EXPECT_EQ(form->sMemo2->toPlainText(),
              QStringLiteral("Saving the current image, and as a drawing bottom for subsequent expansions (loss of "
                             "the original image)."));
    // Nothing to store: no box, no help text.
    form->sMemo2->clear();
    // The flag is now 0, so this button neither asks nor writes help: the box count stays at one.
    form->SpeedButton79->Click();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(form->sMemo2->toPlainText().isEmpty());
}

TEST_F(MemoTest, DuplicatingMemoThreeOfFiveAppendsItsCopyThroughMemoOne)
{
    // makeMemos marks memo k with RGB(k, 0, 0), as the checks below rely on. Five memos plus slot
    // 0 make six items.
    makeMemos(5);
    form->CheckListBox6->setCurrentRow(3);
    // Duplicating memo 3 appends its copy as item 6. Memo 1 also takes memo 3's picture and
    // becomes the selection, while memo 5 keeps its own.
    form->SpeedButton98->Click();
    ASSERT_EQ(items(), 7);
    EXPECT_EQ(slotMark(6), RGB(3, 0, 0));
    EXPECT_EQ(slotMark(1), RGB(3, 0, 0));
    EXPECT_EQ(slotMark(3), RGB(3, 0, 0));
    EXPECT_EQ(slotMark(5), RGB(5, 0, 0));
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(Memos.InflationMaskDuplicated);
}

TEST_F(MemoTest, TwentyMemosRewriteTheLastOneUnlessItIsLocked)
{
    // Twenty memorisations give 21 items: slot 0 and memos 1 to 20.
    memorise(20);
    ASSERT_EQ(items(), 21);
    // Distinct marks on memos 1 and 20 show which memo a later memorisation rewrites.
    setSlot(1, clGreen);
    setSlot(20, clBlue);

    // Every memo locked: the refusal, automatic memorisation off.
    for (int k = 0; k <= 20; ++k)
        lock(k);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // Ticking the automatic memorisation and hiding the pane lets the refusal's undoing of
        // both be seen.
        form->CheckBox7->setChecked(true);
        form->PageControl4->hide();
        memorise();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, FrenchLocked);
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
        EXPECT_FALSE(form->CheckBox7->isChecked());
        EXPECT_FALSE(form->PageControl4->isHidden());
        EXPECT_EQ(items(), 21);
        EXPECT_EQ(slotMark(20), clBlue);
    }

    // Only memo 20 locked: rewriting it would lose it, so the same refusal.
    for (int k = 0; k < 20; ++k)
        lock(k, false);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // The counter is kept so as to prove that the refused memorisation did not advance it.
        const int counter = Memos.MemoCounter;
        memorise();
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_EQ(slotMark(20), clBlue);
        EXPECT_TRUE(locked(20));
        EXPECT_EQ(Memos.MemoCounter, counter);
    }

    // Memo 20 free: it takes the page and stays free.
    lock(20, false);
    markPage(clGreen);
    memorise();
    // The count stays at 21: memo 20 is rewritten in place, not appended.
    EXPECT_EQ(items(), 21);
    EXPECT_EQ(slotMark(20), clGreen);
    EXPECT_FALSE(locked(20));
    EXPECT_EQ(selected(), 20);
}

TEST_F(MemoTest, APencilStrokeWithSupperposerTickedAppendsAMemo)
{
    form->Diamtre1mm1Click();
    // With this box ticked, the stroke's end memorises the page.
    form->CheckBox7->setChecked(true);
    chooseColour(clRed);
    stroke({QPoint(100, 100), QPoint(200, 100)});
    EXPECT_EQ(items(), 2);
    // The memo holds the stroke, and the page shows that memo.
    EXPECT_EQ(pixelOf(form->MemoSlotImages[1], 150, 100), clRed);
    // Without the tick a stroke appends nothing. Unticking shows the
    // selected memo again: the page is that memo, nothing to ask.
    ScriptedBoxes boxes;
    // Unticking shows the selected memo, which already equals the page, so no question is
    // expected.
    form->CheckBox7->setChecked(false);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(pixel(150, 100), clRed);
    stroke({QPoint(100, 150), QPoint(200, 150)});
    EXPECT_EQ(items(), 2);
}

TEST_F(MemoTest, NewImageMemorisesThenBlanksThePageAndStopsAtTwentyMemos)
{
    ScriptedBoxes boxes;
    markPage(clRed);
    // One history step is pushed, so that resetting the history by the new image can be checked.
    form->PushPageHistory();
    // The new image memorises the red page as memo 1, then blanks the page. It also resets the
    // history count to 0, the up-down to 1 and the undo copy to white.
    form->SpeedButton164->Click();
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(pageMark(), clWhite);
    EXPECT_EQ(Memos.SelectedMemoIndex, 1);
    EXPECT_EQ(form->PageHistoryCount, 0);
    EXPECT_EQ(form->sUpDown4->Position(), 1);
    EXPECT_EQ(pixelOf(form->UndoImage, 5, 5), clWhite);

    memorise(19);
    ASSERT_EQ(items(), 21);
    boxes.answer(IDOK);
    markPage(clRed);
    // At 21 items the new image refuses with a box, memorises nothing and leaves the red page as
    // it was. Its title lacks the leading space that the store's title has.
    form->SpeedButton7->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline "));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Le maximum de 20 images est atteint.")));
    EXPECT_EQ(items(), 21);
    EXPECT_EQ(pageMark(), clRed);
}

TEST_F(MemoTest, TheCopyAppendsTheChangedPageAndShowsTheMemoShownBefore)
{
    ScriptedBoxes boxes;
    makeMemos(3);
    form->CheckListBox6->setCurrentRow(2);
    // This button puts memo 2 on the page, as the following assertion checks.
    form->SpeedButton290->Click();
    ASSERT_EQ(pageMark(), RGB(2, 0, 0));
    markPage(clBlue);
    form->MemoModified = 1;
    // The copy appends the changed page as memo 4 without asking. It then shows memo 2 again,
    // unchanged, with the label reading ORIGINE.
    form->sSpeedButton132->Click();
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(items(), 5);
    EXPECT_EQ(slotMark(4), clBlue);
    EXPECT_EQ(slotMark(2), RGB(2, 0, 0));
    EXPECT_EQ(pageMark(), RGB(2, 0, 0));
    EXPECT_EQ(Memos.SelectedMemoIndex, 2);
    EXPECT_EQ(form->Label230->text(), QStringLiteral("ORIGINE"));
    EXPECT_EQ(form->sMemo2->toPlainText(),
              QStringLiteral("Sauvegarde de l'image en cours en tant que nouvelle image, ajout de l'image dans la liste"));
}

TEST_F(MemoTest, InsertingAReceivedPictureShiftsTheFirstTenMemos)
{
    makeMemos(3);
    // A 40 by 40 green picture in the shell's floating image is what the insert takes.
    Shell.FloatingImage->setPicture(TBitmap(40, 40));
    Shell.FloatingImage->Canvas().Brush.SetColor(clGreen);
    Shell.FloatingImage->Canvas().FillRect(TRect{0, 0, 40, 40});
    // The insert puts the picture in memo 1 and shifts memos 1 to 3 down to 2 to 4. The last-memo
    // and thumbnail images also take the picture.
    form->InsertPictureAsMemo1();
    EXPECT_EQ(slotMark(1), clGreen);
    EXPECT_EQ(slotMark(2), RGB(1, 0, 0));
    EXPECT_EQ(slotMark(3), RGB(2, 0, 0));
    EXPECT_EQ(slotMark(4), RGB(3, 0, 0));
    EXPECT_EQ(caption(4), QStringLiteral("Memo N-4"));
    EXPECT_EQ(pixelOf(form->LastMemoImage, 5, 5), clGreen);
    EXPECT_EQ(pixelOf(form->MemoThumbImage, 5, 5), clGreen);

    // Beyond the tenth slot no memo changes.
    Memos.CurrentMemoSlot = 12;
    setSlot(1, clRed);
    form->InsertPictureAsMemo1();
    EXPECT_EQ(slotMark(1), clRed);
    EXPECT_EQ(Memos.CurrentMemoSlot, 13);
}

TEST_F(MemoTest, TheTrashRecallMakesTheRemovedMemoANewMemoAndEmptiesTheTrash)
{
    makeMemos(2);
    Memos.MemoProjectName = QStringLiteral("robe2024.jpg");
    QDir().mkpath(form->ProjectParentFolder() + QStringLiteral("/robe2024"));
    // The trash folder is named after the project without its extension: robe2024.jpg gives
    // /robe2024/OLD.
    const QString old = form->EnterTrashFolder();
    ASSERT_FALSE(old.isEmpty());
    EXPECT_TRUE(old.endsWith(QStringLiteral("/robe2024/OLD")));
    QImage removed(Canvas.DrawingWidth, Canvas.DrawingHeight, QImage::Format_RGB32);
    removed.fill(QColor(0, 0, 255));
    // A blue page saved under the memo file name is the removed memo that the recall brings back.
    ASSERT_TRUE(platform::saveJpeg(removed, old + QStringLiteral("/sauvegarde_MEMO_1.JPG"), 100, nullptr));

    // Opening this tab fills the trash list and writes its count, "(1)", into the tab's text.
    form->PageControl4->setCurrentWidget(form->TabSheet5);
    ASSERT_EQ(form->sListBox4->count(), 1);
    EXPECT_EQ(form->PageControl4->tabText(form->PageControl4->indexOf(form->TabSheet5)), QStringLiteral("(1)"));
    form->sListBox4->setCurrentRow(0);
    form->sListBox4Click();
    EXPECT_TRUE(form->sSpeedButton78->isEnabled());
    form->sSpeedButton78->Click();
    // Two memos plus slot 0 make three items; the recalled memo adds a fourth, memo 3.
    ASSERT_EQ(items(), 4);
    EXPECT_EQ(caption(3), QStringLiteral("Memo N-3"));
    const QColor recalled = QColor::fromRgb(form->MemoSlotImages[3]->Picture().image().pixel(50, 50));
    // JPEG is lossy, so the blue is checked within a tolerance rather than exactly.
    EXPECT_LT(recalled.red(), 8);
    EXPECT_GT(recalled.blue(), 247);
    // The recall deletes the file, empties the list and disables both trash buttons.
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/sauvegarde_MEMO_1.JPG")));
    EXPECT_EQ(form->sListBox4->count(), 0);
    EXPECT_FALSE(form->sSpeedButton78->isEnabled());
    EXPECT_FALSE(form->SpeedButton106->isEnabled());
}

TEST_F(MemoTest, TheTrashRecallRefusesWithTwentyMemos)
{
    ScriptedBoxes boxes;
    memorise(20);
    setInterfaceLanguage(translations::Language::German);
    boxes.answer(IDOK);
    // With 20 memos the recall refuses. The German title shows that the box follows the interface
    // language.
    form->sSpeedButton78->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Mitteilung von Couturaline "));
    EXPECT_EQ(items(), 21);
}
