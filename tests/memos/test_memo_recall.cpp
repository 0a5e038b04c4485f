// Recalling memos and stepping through them: the recall, the main,
// preview, scenario and trash steppers, the large preview, the memo pane,
// the last-memo swap and the recall of the memorised image.
#include "memo_fixture.h"

#include "effects/effect_state.h"
#include "platform/delay.h"
#include "support/painted_regions.h"

#include <QLabel>
#include <QTabWidget>

using qztest::MemoTest;
using qztest::ScriptedBoxes;

TEST_F(MemoTest, TheRecallPutsTheSelectedMemoOnThePageAndInEveryWorkCopy)
{
    // After makeMemos, memo k carries the mark RGB(k, 0, 0), as the drag test's checks show, so a
    // page mark of RGB(2, 0, 0) proves that memo 2 was recalled and not the blue page.
    makeMemos(3);
    markPage(clBlue);
    form->CheckListBox6->setCurrentRow(2);
    form->SpeedButton290->Click();
    EXPECT_EQ(pageMark(), RGB(2, 0, 0));
    EXPECT_EQ(Memos.SelectedMemoIndex, 2);
    // Each work copy must hold the recalled memo and not the blue page that was there before, so
    // any later restore from one of them starts from the memo.
    for (TImage* copy : {form->UndoImage, form->CleanCopyImage, form->ZoneBackupImage, form->InflationWorkImage,
                         form->LastMemoImage, form->MemorisedPageImage, form->BaseImage})
        EXPECT_EQ(pixelOf(copy, 5, 5), RGB(2, 0, 0));
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_TRUE(Effects.InflationMaskReminder);
    EXPECT_EQ(form->Label230->text(), QStringLiteral("ORIGINE"));
    EXPECT_TRUE(Projects.ProjectModified);
    // Undo, redo, undo: the page stays and the redo copy holds it too.
    EXPECT_EQ(pixelOf(form->RedoImage, 5, 5), RGB(2, 0, 0));

    // No selection: the page stays and the next store writes into slot 0.
    form->CheckListBox6->setCurrentRow(-1);
    // The page is marked green before the click, so a green page afterwards shows that the click
    // loaded nothing.
    markPage(clGreen);
    form->SpeedButton290->Click();
    EXPECT_EQ(pageMark(), clGreen);
    EXPECT_EQ(Memos.SelectedMemoIndex, -1);
    // With SelectedMemoIndex at -1, the store falls back to slot 0, which the next check reads.
    form->StorePageInSelectedMemo();
    EXPECT_EQ(slotMark(0), clGreen);
}

TEST_F(MemoTest, SteppingPastTheLastItemShowsTheFirstItem)
{
    makeMemos(2);
    // Slot 0 gets its own colour so that landing on item 0 can be told apart from the page as it
    // was.
    setSlot(0, clGreen);
    form->sUpDown1->setPosition(2);
    // Two memos make three items. Stepping on from 2 reaches 3, which wraps to 0, just as
    // wrapPosition(3, 3) does in the rules test.
    form->sUpDown1->Step(btNext);
    EXPECT_EQ(form->sUpDown1->Position(), 0);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(pageMark(), clGreen);
    EXPECT_EQ(Memos.SelectedMemoIndex, 0);
    EXPECT_EQ(form->Label116->text(), QStringLiteral("0"));
    EXPECT_EQ(form->UpDown4->Position(), 0);
    // Forward again: memo 1.
    form->sUpDown1->Step(btNext);
    EXPECT_EQ(pageMark(), RGB(1, 0, 0));
    EXPECT_EQ(form->Label164->text(), QStringLiteral("1"));
    EXPECT_EQ(form->sUpDown8->Position(), 1);
}

TEST_F(MemoTest, SteppingAwayFromAChangedPageAnsweredNoDiscardsTheChange)
{
    ScriptedBoxes boxes;
    makeMemos(3);
    form->sUpDown1->setPosition(1);
    // These steps fake an unsaved edit on memo 1: a blue page, one history entry and the modified
    // flag.
    Memos.SelectedMemoIndex = 1;
    markPage(clBlue);
    form->PushPageHistory();
    form->MemoModified = 1;
    boxes.answer(IDNO);
    // The step asks one question. No leaves slot 1 with its own mark, loads memo 2, empties the
    // page history and clears the flag.
    form->sUpDown1->Step(btNext);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(slotMark(1), RGB(1, 0, 0));
    EXPECT_EQ(pageMark(), RGB(2, 0, 0));
    EXPECT_EQ(form->PageHistoryCount, 0);
    EXPECT_EQ(form->sUpDown4->Position(), 1);
    EXPECT_EQ(form->Label187->text(), QStringLiteral("0"));
    EXPECT_EQ(form->MemoModified, 0);
    // Yes keeps it in the memo it was made on.
    markPage(clBlue);
    form->MemoModified = 1;
    boxes.answer(IDYES);
    // Stepping back from 2 to 1 with Yes stores the blue page into slot 2, the memo shown when the
    // edit was made, and only then loads memo 1.
    form->sUpDown1->Step(btPrev);
    EXPECT_EQ(slotMark(2), clBlue);
    EXPECT_EQ(pageMark(), RGB(1, 0, 0));
}

TEST_F(MemoTest, TheMainStepperNeedsTwoItems)
{
    markPage(clBlue);
    form->Label116->setText(QStringLiteral("-"));
    form->sUpDown1->setPosition(0);
    // With only item 0 the position moves to 1 without wrapping, but nothing is loaded and the
    // label keeps its "-".
    form->sUpDown1->Step(btNext);
    EXPECT_EQ(form->sUpDown1->Position(), 1);
    EXPECT_EQ(pageMark(), clBlue);
    EXPECT_EQ(form->Label116->text(), QStringLiteral("-"));
    EXPECT_EQ(Memos.SelectedMemoIndex, 0);
}

TEST_F(MemoTest, ThePreviewStepperShowsTheMemoInTheLargePreviewOnly)
{
    makeMemos(3);
    markPage(clBlue);
    form->UpDown4->setPosition(2);
    // Four items, so 2 to 3 needs no wrap. The step moves the selection and the main stepper
    // along, yet the page stays blue.
    form->UpDown4->Step(btNext);
    EXPECT_EQ(form->UpDown4->Position(), 3);
    EXPECT_TRUE(form->CheckBox5->isChecked());
    EXPECT_FALSE(form->PageControl5->isHidden());
    EXPECT_TRUE(form->SpeedButton96imprimer->isEnabled());
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(form->sUpDown1->Position(), 3);
    EXPECT_EQ(form->Label274->text(), QStringLiteral("3"));
    EXPECT_TRUE(Memos.MemoPreviewStepping);
    EXPECT_EQ(pageMark(), clBlue);
    // The preview shows memo 3, stretched.
    EXPECT_EQ(pixelOf(form->Image10, 2, 2), RGB(3, 0, 0));
    // Unticking closes the preview.
    form->CheckBox5->setChecked(false);
    EXPECT_TRUE(form->PageControl5->isHidden());
    EXPECT_FALSE(form->SpeedButton96imprimer->isEnabled());
}

TEST_F(MemoTest, TheScenarioStepperShowsTheMemoOfItsPosition)
{
    makeMemos(3);
    // Scenario position 60 names memo 2, so stepping onto 60 loads memo 2 through the main
    // stepper.
    Effects.CurrentScenario[60] = 2;
    form->sUpDown9->setMax(60);
    form->sUpDown9->setPosition(59);
    form->sUpDown9->Step(btNext);
    EXPECT_EQ(form->Label277->text(), QStringLiteral("60"));
    EXPECT_EQ(form->sUpDown1->Position(), 2);
    EXPECT_EQ(pageMark(), RGB(2, 0, 0));
}

TEST_F(MemoTest, TheTrashStepperCyclesThroughTheRemovedMemos)
{
    for (const char* name : {"sauvegarde_MEMO_1.JPG", "sauvegarde_MEMO_2.JPG", "sauvegarde_MEMO_3.JPG"})
        form->sListBox4->addItem(QString::fromLatin1(name));
    form->UpDown30->setPosition(0);
    std::vector<int> seen;
    // Either arrow moves one row on, as the expected rows show: 0, 1, 2, then back to 0 after the
    // last of the three rows, then 1.
    for (TUDBtnType arrow : {btNext, btPrev, btNext, btPrev}) {
        form->sUpDown30->Step(arrow);
        seen.push_back(form->sListBox4->currentRow());
        EXPECT_EQ(form->UpDown30->Position(), seen.back());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(MemoTest, TheLastMemoSwapRestoresThePageExactly)
{
    markPage(clRed);
    memorise();
    markPage(clBlue);
    // copy() takes a deep snapshot, so later painting on Image1 cannot change the image it is
    // compared with.
    const QImage changed = form->Image1->Picture().image().copy();
    // The swap shows the memorised red page, hides its own button and offers the way back.
    form->last_memo->Click();
    EXPECT_EQ(pageMark(), clRed);
    EXPECT_TRUE(form->last_memo->isHidden());
    EXPECT_FALSE(form->rappel_avant_last_memo->isHidden());
    form->rappel_avant_last_memo->Click();
    // The way back must give the blue page pixel for pixel, not only at the sampled point.
    EXPECT_EQ(form->Image1->Picture().image(), changed);
    EXPECT_FALSE(form->last_memo->isHidden());
    form->last_memo->Click();
    EXPECT_EQ(pageMark(), clRed);
}

// In a window narrower than the places given for the pane, it opens whole
// at the right edge instead of outside the window, left of the project
// browser.
TEST_F(MemoTest, TheMemoPaneOpensWholeInASmallerWindow)
{
    form->show();
    // A 1280 by 800 window is narrower than the places given for the pane, so the pane has to be
    // pulled left to fit.
    qztest::showNormalAt(form, QSize(1280, 800));
    form->PageControl4->hide();
    form->SpeedButton291->Click();
    ASSERT_TRUE(form->PageControl4->isVisible());
    const QRect room = form->PageControl4->parentWidget()->rect();
    EXPECT_TRUE(room.contains(form->PageControl4->geometry()))
        << form->PageControl4->geometry().x() << " + " << form->PageControl4->width() << " in " << room.width();
    // The expected left edge is memoHistoryLeft applied to the right-aligned position, one past
    // the room's right edge minus the pane's width.
    EXPECT_EQ(form->PageControl4->x(), qztest::memoHistoryLeft(form, room.right() + 1 - form->PageControl4->width()));
    EXPECT_EQ(form->PageControl4->y(), 50);
}

// The recall's framing steps are drawn on the window and shown, and the
// next housekeeping tick erases the last of them.
TEST_F(MemoTest, TheRecallsFramingShowsOnTheWindowUntilTheNextTick)
{
    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    Canvas.DrawingWidth = 470;
    Canvas.DrawingHeight = 650;
    markPage(clRed);
    memorise();
    // Pending paints are flushed first, so the counter below records only what the recall paints.
    QCoreApplication::processEvents();
    {
        qztest::PaintedRegions paints;
        form->RappeldelImagemmorise1->trigger();
        QCoreApplication::processEvents();
        EXPECT_GT(paints.area(form->FormCanvasLayer), 0);
    }
    // The last step's frame, its bottom edge on the window's marks.
    const memo_rules::Frame f = form->LastFramingFrame;
    // Frame's right and bottom are exclusive, so one is taken off each to build the inclusive
    // QRect.
    const QRect frame(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1));
    const QPoint bottomEdge(frame.center().x(), frame.bottom());
    ASSERT_EQ(form->FormCanvas().pixelColor(bottomEdge), QColor(Qt::black));
    {
        qztest::PaintedRegions paints;
        // The housekeeping tick must repaint the canvas layer, and that repaint clears the frame.
        form->cTimer();
        QCoreApplication::processEvents();
        EXPECT_GT(paints.area(form->FormCanvasLayer), 0);
    }
    // An alpha of 0 means the frame's edge is gone from the window layer.
    EXPECT_EQ(form->FormCanvas().pixelColor(bottomEdge).alpha(), 0);
    EXPECT_EQ(form->FormCanvas().pixelColor(QPoint(92 + 5, 5)).alpha(), 0);
}

TEST_F(MemoTest, TheMemoPaneOpensAndClosesAndTheRecallOfTheMemorisedImageFramesAMannequinPage)
{
    form->PageControl4->hide();
    form->SpeedButton291->Click();
    EXPECT_FALSE(form->PageControl4->isHidden());
    // Like the smaller-window test, the pane opens at memoHistoryLeft of the given position, 50
    // from the top, on the memo page.
    EXPECT_EQ(form->PageControl4->geometry().topLeft(), QPoint(qztest::memoHistoryLeft(form, 1320), 50));
    EXPECT_EQ(form->PageControl4->currentWidget(), form->TabSheet3);
    form->SpeedButton291->Click();
    EXPECT_TRUE(form->PageControl4->isHidden());
    form->SpeedButton291->Click();
    // With the pane open again, this button hides it as the toggle did.
    form->SpeedButton310->Click();
    EXPECT_TRUE(form->PageControl4->isHidden());

    // A mannequin page: the memorised image comes back framed in steps.
    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    Canvas.DrawingWidth = 470;
    Canvas.DrawingHeight = 650;
    markPage(clRed);
    memorise();
    markPage(clBlue);
    platform::resetRequestedDelay();
    form->RappeldelImagemmorise1->trigger();
    // The whole animation asks for 43 × 10 ms of delay. The last frame is the one
    // framingFrame(FramingFrames, 470, 650) gives in the rules test.
    EXPECT_EQ(platform::requestedDelayMs(), 43 * 10);
    EXPECT_EQ(form->LastFramingFrame, (memo_rules::Frame{91, -2, 550, 669}));
    EXPECT_EQ(pageMark(), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    // After the recall no tool is active and the drawing counts as edited.
    EXPECT_TRUE(Canvas.DrawingEdited);
}
