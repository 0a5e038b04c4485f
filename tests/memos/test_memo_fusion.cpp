// The memo history window: the fusion view of the locked memos, the merge,
// "Tout importer", the exchange of the page with a memo, the memo pane
// switch of the drawing-tools pane and the pane's move and resize.
#include "memo_fixture.h"

#include "platform/cursors.h"

#include <QProgressBar>
#include <QTabWidget>

using qztest::MemoTest;
using qztest::ScriptedBoxes;

namespace {

// A white picture of the page's size with a filled square.
TBitmap squareOn(int width, int height, const TRect& square, TColor colour)
{
    TBitmap picture(width, height);
    picture.Canvas().Brush.SetColor(colour);
    picture.Canvas().FillRect(square);
    return picture;
}

} // namespace

TEST_F(MemoTest, TheFusionViewShowsTheLayersOfTheLockedMemosOnly)
{
    makeMemos(6);
    lock(0);
    lock(2);
    lock(5);
    form->CheckBox7->setEnabled(true);
    form->CheckBox7->setChecked(true);
    EXPECT_TRUE(form->CheckBox5->isChecked());
    EXPECT_TRUE(form->SpeedButton167_fusionner->isEnabled());
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(!form->FusionOverlay(i)->isHidden(), i == 2 || i == 5) << i;
    EXPECT_EQ(pixelOf(form->FusionOverlay(5), 2, 2), RGB(5, 0, 0));
    EXPECT_EQ(form->FusionOverlay(2)->geometry(), QRect(0, 0, 410, 595));
    // Off again: the layers go and the merge is disabled.
    form->CheckBox7->setChecked(false);
    EXPECT_TRUE(form->FusionOverlay(2)->isHidden());
    EXPECT_FALSE(form->SpeedButton167_fusionner->isEnabled());
}

TEST_F(MemoTest, TheMergeLetsALaterMemoCoverAnEarlierOneWhereverItIsNotWhite)
{
    makeMemos(7);
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    form->MemoSlot(3)->setPicture(squareOn(w, h, TRect{10, 10, 60, 60}, clRed));
    form->MemoSlot(7)->setPicture(squareOn(w, h, TRect{40, 40, 90, 90}, clBlue));
    lock(3);
    lock(7);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->MemoModified = 1;
    boxes.answer(IDNO);   // the memo-change question of the new image
    form->SpeedButton167_fusionner->Click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Voulez vous vraiement fusionner")));
    ASSERT_EQ(items(), 9);
    EXPECT_EQ(selected(), 8);
    for (TImage* picture : std::initializer_list<TImage*>{form->Image1, form->MemoSlotImages[8]}) {
        EXPECT_EQ(pixelOf(picture, 20, 20), clRed);
        EXPECT_EQ(pixelOf(picture, 50, 50), clBlue);
        EXPECT_EQ(pixelOf(picture, 80, 80), clBlue);
        EXPECT_EQ(pixelOf(picture, 100, 100), clWhite);
    }
    for (int k = 1; k <= 8; ++k)
        EXPECT_FALSE(locked(k)) << k;
    EXPECT_EQ(form->MemoModified, 0);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_GE(platform::requestedDelayMs(), 2000);
}

TEST_F(MemoTest, TheMergeStopsAtTwentyMemosAndOnNo)
{
    ScriptedBoxes boxes;
    memorise(20);
    setInterfaceLanguage(translations::Language::English);
    boxes.answer(IDOK);
    form->SpeedButton167_fusionner->Click();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message from Couturaline "));
    EXPECT_EQ(items(), 21);
}

TEST_F(MemoTest, ToutImporterDrawsTheTickedMemosOnAWhitePageAndTheUndoTakesItBack)
{
    makeMemos(12);
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    form->MemoSlot(0)->setPicture(squareOn(w, h, TRect{30, 30, 40, 40}, clGreen));
    markPage(clBlue);
    form->CheckListBox6->item(0)->setCheckState(Qt::Checked);
    form->CheckListBox6->item(12)->setCheckState(Qt::Checked);
    ASSERT_TRUE(form->SpeedButton90->isEnabled());
    form->SpeedButton90->Click();
    EXPECT_EQ(pixel(35, 35), clGreen);
    EXPECT_EQ(pageMark(), RGB(12, 0, 0));
    EXPECT_EQ(pixel(100, 100), clWhite);
    EXPECT_TRUE(form->PageControl4->isHidden());
    EXPECT_FALSE(form->MemoSlotImages[12]->Picture().Transparent);
    Canvas.ToolCode = tool::None;
    form->SpeedButton18Click();
    EXPECT_EQ(pageMark(), clBlue);
    EXPECT_EQ(pixel(35, 35), clWhite);
}

TEST_F(MemoTest, TheExchangeSwapsThePageWithTheSelectedMemoUnlessItIsLocked)
{
    ScriptedBoxes boxes;
    makeMemos(15);
    markPage(clBlue);
    form->CheckListBox6->setCurrentRow(15);
    form->SpeedButton89->Click();
    EXPECT_EQ(slotMark(15), clBlue);
    EXPECT_EQ(pageMark(), RGB(15, 0, 0));
    EXPECT_EQ(boxes.count(), 0u);

    lock(15);
    boxes.answer(IDOK);
    form->SpeedButton89->Click();
    EXPECT_EQ(boxes.last().text,
              QString::fromUtf8("Ce MEMO est verrouillé!\n Veuillez le déverrouiller pour effectuer cette permutation. "));
    EXPECT_EQ(pageMark(), RGB(15, 0, 0));

    setInterfaceLanguage(translations::Language::Italian);
    form->CheckListBox6->setCurrentRow(-1);
    boxes.answer(IDOK);
    form->SpeedButton89->Click();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Notizia"));
    EXPECT_EQ(pageMark(), RGB(15, 0, 0));
    EXPECT_FALSE(form->PageControl4->isHidden());
}

TEST_F(MemoTest, TheMemoPaneSwitchTicksThePreview)
{
    form->PageControl4->resize(180, 600);
    form->PageControl4->show();
    form->CheckBox5->setChecked(true);
    form->SpeedButton87->Click();
    EXPECT_TRUE(form->PageControl4->isHidden());
    EXPECT_FALSE(form->CheckBox5->isChecked());
    form->SpeedButton87->Click();
    EXPECT_FALSE(form->PageControl4->isHidden());
    EXPECT_TRUE(form->CheckBox5->isChecked());
    // At its place, left of the project browser.
    EXPECT_EQ(form->PageControl4->geometry().topLeft(), QPoint(qztest::memoHistoryLeft(form, 1320), 50));
}

TEST_F(MemoTest, TheMemoPaneMovesByItsPageAndPanelAndTheBarChangesItsHeight)
{
    form->show();
    form->PageControl4->setGeometry(600, 50, 180, 600);
    form->PageControl4->show();
    QApplication::processEvents();

    // By the page: the pane follows the pointer and the pen is lifted.
    Canvas.Press.penDown();
    qztest::dragWithLeftButton(form->TabSheet3, qztest::bareSpot(form->TabSheet3), {30, 20});
    EXPECT_EQ(form->PageControl4->pos(), QPoint(630, 70));
    EXPECT_FALSE(Canvas.Press.PenDownOnCanvas());
    EXPECT_TRUE(Shell.PanelDragMoved);
    // By the bottom panel: once, not once more for the page under it.
    qztest::dragWithLeftButton(form->sPanel55, qztest::bareSpot(form->sPanel55), {-10, 5});
    EXPECT_EQ(form->PageControl4->pos(), QPoint(620, 75));
    // A press on a control of the page moves nothing.
    qztest::dragWithLeftButton(form->sLabel10, {2, 2}, {40, 40});
    EXPECT_EQ(form->PageControl4->pos(), QPoint(620, 75));
    EXPECT_FALSE(form->PageControl4->isHidden());

    // The bar lies along the bottom of the page and follows it.
    QWidget* bar = form->sSpeedButton5300;
    EXPECT_EQ(bar->geometry(), QRect(0, form->TabSheet3->height() - 5, form->TabSheet3->width(), 5));
    EXPECT_EQ(bar->cursor().shape(), platform::cursorForId(platform::crVSplit).shape());
    Canvas.Press.penDown();
    qztest::dragWithLeftButton(bar, {20, 2}, {0, 40});
    EXPECT_EQ(form->PageControl4->geometry(), QRect(620, 75, 180, 640));
    EXPECT_EQ(bar->geometry().bottom(), form->TabSheet3->height() - 1);
    EXPECT_TRUE(Canvas.Press.PenDownOnCanvas());
    qztest::dragWithLeftButton(bar, {20, 2}, {0, -140});
    EXPECT_EQ(form->PageControl4->height(), 500);
    // No drag leaves the pane without a height.
    qztest::dragWithLeftButton(bar, {20, 2}, {0, -500});
    EXPECT_EQ(form->PageControl4->height(), 500);
}
