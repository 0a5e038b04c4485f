// The memo comparison page: the views, the index stepper, the replacement
// of a memo by the page with its own undo and redo, and the framed copy.
#include "memo_fixture.h"

#include "platform/clipboard.h"

#include <QLabel>
#include <QTabWidget>

using qztest::MemoTest;

TEST_F(MemoTest, TheComparisonPageToggles)
{
    form->PageControl5->hide();
    form->SpeedButton95->Click();
    EXPECT_FALSE(form->PageControl5->isHidden());
    EXPECT_EQ(form->PageControl5->geometry(), QRect(300, 100, 1008, 720));
    form->SpeedButton95->Click();
    EXPECT_TRUE(form->PageControl5->isHidden());
}

TEST_F(MemoTest, TheIndexStepperWrapsToTheDrawingAsFirstStored)
{
    makeMemos(3);
    ASSERT_EQ(form->ListBox6->count(), 4);
    form->UpDown6->setPosition(3);
    form->UpDown6->Step(btNext);
    EXPECT_EQ(form->UpDown6->Position(), 0);
    EXPECT_EQ(form->ListBox6->currentItem()->text(), QStringLiteral("P/F"));
    EXPECT_EQ(form->sLabel7->text(), QStringLiteral("0"));
    form->UpDown6->Step(btNext);
    EXPECT_EQ(form->sLabel7->text(), QStringLiteral("1"));
    EXPECT_EQ(pixelOf(form->Image101, 2, 2), RGB(1, 0, 0));
}

TEST_F(MemoTest, ReplacingMemoFourKeepsItsEarlierPictureForTheUndoEvenAfterAStroke)
{
    makeMemos(5);
    form->ListBox6->setCurrentRow(4);
    markPage(clBlue);
    form->sSpeedButton16001->Click();
    EXPECT_EQ(slotMark(4), clBlue);
    EXPECT_TRUE(form->SpeedButton9600->isEnabled());
    EXPECT_FALSE(form->SpeedButton9700->isEnabled());
    form->SpeedButton9600->Click();
    EXPECT_EQ(slotMark(4), RGB(4, 0, 0));
    EXPECT_EQ(pageMark(), clBlue);
    form->SpeedButton9700->Click();
    EXPECT_EQ(slotMark(4), clBlue);

    // A stroke between the replacement and its undo changes nothing of it.
    form->Diamtre1mm1Click();
    chooseColour(clRed);
    stroke({QPoint(100, 100), QPoint(200, 100)});
    form->SpeedButton9600->Click();
    EXPECT_EQ(slotMark(4), RGB(4, 0, 0));
}

TEST_F(MemoTest, TheFramedCopyTakesTwiceTheRectangleFromTheSelectedMemo)
{
    makeMemos(2);
    TBitmap memo(Canvas.DrawingWidth, Canvas.DrawingHeight);
    memo.Canvas().Brush.SetColor(clRed);
    memo.Canvas().FillRect(TRect{40, 20, 200, 100});
    form->MemoSlot(2)->setPicture(memo);
    form->CheckListBox6->setCurrentRow(2);
    form->SpeedButton95->Click();
    form->SpeedButton202->Click();
    EXPECT_EQ(Canvas.ToolCode, tool::MemoViewBand);
    // From (100, 50) back to (20, 10).
    form->Image10MouseDown(Qt::LeftButton, {}, 100, 50);
    form->Image10MouseMove({}, 20, 10);
    form->Image10MouseUp(Qt::LeftButton, {}, 20, 10);
    EXPECT_TRUE(form->SpeedButton201->isEnabled());
    EXPECT_EQ(Canvas.MemoViewSelectionRect, (TRect{20, 10, 100, 50}));
    form->SpeedButton201->Click();
    const QImage copied = platform::clipboardBitmap();
    EXPECT_EQ(copied.size(), QSize(160, 80));
    EXPECT_EQ(QColor(copied.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(copied.pixel(159, 79)), QColor(Qt::red));
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_TRUE(form->PageControl5->isHidden());
    EXPECT_FALSE(form->CheckBox5->isChecked());
    platform::clearClipboard();
}

TEST_F(MemoTest, TheRightViewOnThePageShowsTheChosenMemoAboveTheFloatingPanels)
{
    makeMemos(3);
    form->PageControl5->hide();
    form->SpeedButton95->Click();
    ASSERT_FALSE(form->PageControl5->isHidden());
    // The page lies over every floating panel of the window.
    const QObjectList& siblings = form->PageControl5->parentWidget()->children();
    EXPECT_EQ(siblings.last(), form->PageControl5);

    auto* shown = form->sPanel52->findChild<TImage*>(QStringLiteral("Image101"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 413, 601));
    EXPECT_EQ(form->Image110101->geometry(), QRect(0, 0, 413, 605));
    form->ListBox6->setCurrentRow(2);
    form->ListBox6Click();
    EXPECT_EQ(pixelOf(shown, 2, 2), RGB(2, 0, 0));
    form->ListBox6->setCurrentRow(3);
    form->ListBox6Click();
    EXPECT_EQ(pixelOf(shown, 2, 2), RGB(3, 0, 0));
}

namespace {

QStringList indexItems(const QListWidget* list)
{
    QStringList items;
    for (int k = 0; k < list->count(); ++k)
        items << list->item(k)->text();
    return items;
}

} // namespace

// The index list names the drawing as first stored and each memo of the
// project, no more: after a memo is removed and after one is added. The
// right view holds what its index names after a removal (the recall that
// ends a removal hides the page; it shows that view when opened again); a
// memo chosen there that is gone gives way to the last one.
TEST_F(MemoTest, TheIndexListHoldsExactlyTheMemosAfterARemovalAndAnAddition)
{
    makeMemos(3);
    EXPECT_EQ(indexItems(form->ListBox6), (QStringList{"P/F", "M1", "M2", "M3"}));
    form->PageControl5->hide();
    form->SpeedButton95->Click();
    form->ListBox6->setCurrentRow(2);
    form->ListBox6Click();
    TImage* shown = form->sPanel52->findChild<TImage*>(QStringLiteral("Image101"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pixelOf(shown, 2, 2), RGB(2, 0, 0));

    qztest::ScriptedBoxes boxes;
    boxes.answer(IDYES);
    boxes.answer(IDYES);
    const auto removeMemo = [&](int k) {
        form->CheckListBox6->setCurrentRow(k);
        form->SpeedButton216_sup->Click();
    };
    removeMemo(1);
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(indexItems(form->ListBox6), (QStringList{"P/F", "M1", "M2"}));
    EXPECT_EQ(form->ListBox6->currentRow(), 2);
    EXPECT_EQ(pixelOf(shown, 2, 2), RGB(3, 0, 0)); // the third memo is the second now

    removeMemo(2);
    ASSERT_EQ(items(), 2);
    EXPECT_EQ(indexItems(form->ListBox6), (QStringList{"P/F", "M1"}));
    EXPECT_EQ(form->ListBox6->currentRow(), 1);
    EXPECT_EQ(form->sLabel7->text(), QStringLiteral("1"));
    EXPECT_EQ(pixelOf(shown, 2, 2), RGB(2, 0, 0));
    // Stepping on from the last memo comes back to the drawing.
    form->UpDown6->setPosition(1);
    form->UpDown6->Step(btNext);
    EXPECT_EQ(form->ListBox6->currentItem()->text(), QStringLiteral("P/F"));

    memorise();
    EXPECT_EQ(indexItems(form->ListBox6), (QStringList{"P/F", "M1", "M2"}));
}
