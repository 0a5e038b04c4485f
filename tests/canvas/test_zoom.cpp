// Zoom levels, the zoom bar and buttons, automatic scrolling.
#include "canvas/freehand.h"
#include "drawing_fixture.h"

#include "platform/bitmap.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "support/scripted_boxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

using qztest::DrawingTest;

TEST(ZoomLimit, OnlyLevelsWhoseFourLayersFitInTheBudget)
{
    struct Case {
        int w, h, level;
    };
    const Case cases[] = {
        {827, 1170, 4},   // A4 at 100 dpi
        {2480, 3508, 2},  // A4 at 300 dpi
        {3496, 4946, 1},  // A3 at 300 dpi
        {1, 1, 4},
        {0, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas::MaxZoomLevelFor(c.w, c.h), c.level) << c.w << " x " << c.h;
    // The edge of the budget: four layers of 16 x 16 pixels at level 2.
    EXPECT_EQ(canvas::MaxZoomLevelFor(16, 16, 4 * 4 * 16 * 16 * 4), 2);
    EXPECT_EQ(canvas::MaxZoomLevelFor(16, 16, 4 * 4 * 16 * 16 * 4 - 1), 1);
}

TEST_F(DrawingTest, ZoomInButtonStepsToFourAndRaisesThePenWidth)
{
    ASSERT_EQ(Canvas.ZoomFactor, 1);
    const int pen = Canvas.PenWidth;
    for (int expected : {2, 3, 4, 4}) {
        form->sSpeedButton126_zoomplus->Click();
        EXPECT_EQ(Canvas.ZoomFactor, expected);
        EXPECT_EQ(form->sTrackBar9->Position(), expected);
        EXPECT_EQ(form->Label242->text(), QString::number(expected));
        EXPECT_EQ(form->Image1->Picture().Width(), Canvas.DrawingWidth * expected);
        EXPECT_EQ(form->Image1->width(), Canvas.DrawingWidth * expected);
        EXPECT_EQ(form->Image_mannnequin->Picture().Height(), Canvas.DrawingHeight * expected);
        EXPECT_EQ(form->UndoImage->Picture().Width(), Canvas.DrawingWidth * expected);
        EXPECT_EQ(form->RedoImage->Picture().Height(), Canvas.DrawingHeight * expected);
    }
    EXPECT_EQ(Canvas.PenWidth, pen + 3);
    EXPECT_FALSE(Canvas.AutoScrollEnabled);
    // Back down: one level per click, then ResetZoom to 1:1.
    form->sSpeedButton129zoommoins->Click();
    EXPECT_EQ(Canvas.ZoomFactor, 3);
    form->ResetZoom();
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(form->Image1->Picture().Width(), Canvas.DrawingWidth);
    EXPECT_EQ(form->FullSizeImage->Picture().image(), form->Image1->Picture().image());
}

// Back at 1:1 the drawing is its 1:1 copy: it shares the copy's pixels
// rather than copying them, and a stroke then leaves the copy as it was.
TEST_F(DrawingTest, ZoomingBackToOneToOneSharesThePageWithItsOneToOneCopy)
{
    chooseColour(clRed);
    form->Diamtre2mm1Click();
    stroke({QPoint(100, 300), QPoint(300, 300)});
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    form->sSpeedButton129zoommoins->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 1);
    const QImage& fullSize = form->FullSizeImage->Picture().image();
    EXPECT_EQ(form->Image1->Picture().image().constBits(), fullSize.constBits());
    EXPECT_EQ(pixel(200, 300), clRed);
    EXPECT_FALSE(form->Image1->Picture().Transparent);

    const QImage before = fullSize.copy();
    form->Image1->Canvas().Pixels(10, 10) = clLime;
    EXPECT_EQ(form->FullSizeImage->Picture().image(), before);
    EXPECT_EQ(pixel(10, 10), clLime);
}

TEST_F(DrawingTest, ZoomBarReleaseSetsTwiceItsPositionPlusOne)
{
    form->sTrackBar9->setPosition(3);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    form->sTrackBar9MouseUp();
    EXPECT_EQ(Canvas.ZoomFactor, 3);
    EXPECT_EQ(form->sTrackBar1->Position(), 3);
    EXPECT_EQ(Canvas.PenWidth, 7);
    // Back to 1 by the ruler-scale command: the bars keep their level.
    form->SpeedButton84Click();
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(Canvas.PenWidth, 1);
    EXPECT_EQ(Canvas.ToolCode, tool::ViewHand);
    EXPECT_EQ(form->sTrackBar9->Position(), 3);
    EXPECT_TRUE(form->SpeedButton18->isEnabled());
    EXPECT_FALSE(form->SpeedButton114->isEnabled());
}

TEST_F(DrawingTest, StrokeAtZoomTwoLandsAtItsOneToOnePlace)
{
    chooseColour(clRed);
    form->Diamtre2mm1Click();
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    EXPECT_EQ(Canvas.PenWidth, 3);
    form->Diamtre2mm1Click();  // pen width 2 on the zoomed page
    stroke({QPoint(200, 400), QPoint(400, 400), QPoint(600, 400)});
    // The release keeps the zoomed picture as the 1:1 copy until the next zoom change.
    EXPECT_EQ(form->FullSizeImage->Picture().Width(), Canvas.DrawingWidth * 2);
    form->ResetZoom();
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 200), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 120, 200), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 200, 195), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 400, 200), clWhite);
    EXPECT_EQ(pixel(200, 200), clRed);
    // ResetZoom at 1 changes nothing.
    const qint64 key = form->FullSizeImage->Picture().image().cacheKey();
    form->ResetZoom();
    EXPECT_EQ(form->FullSizeImage->Picture().image().cacheKey(), key);
}

TEST_F(DrawingTest, LoupeNormaleTurnsTheAutomaticMemoOffWithAMessage)
{
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->CheckBox7->setChecked(true);
    setInterfaceLanguage(translations::Language::English);
    form->sTrackBar9->setPosition(2);
    form->Loupe_Normale();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message of Couturaline "));
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Fashion incompatible zoom with the function\n Historic automatic! \n Historic automatic "
                             "disactivated.\n"));
    EXPECT_FALSE(form->CheckBox7->isChecked());
    EXPECT_EQ(Canvas.ZoomFactor, 2);
}

TEST_F(DrawingTest, LargePagesOfferOnlyTheZoomLevelsThatFit)
{
    Canvas.DrawingWidth = 3496;
    Canvas.DrawingHeight = 4946;
    form->sSpeedButton126_zoomplus->Click();
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(form->sTrackBar9->Position(), 1);
    EXPECT_EQ(form->sTrackBar9->Max(), 1);
}

TEST_F(DrawingTest, AutomaticScrollingOnlyNearTheEdgesOfTheView)
{
    QCoreApplication::processEvents();  // the window's layout settles
    QScrollBar* vertical = form->ScrollBox5->verticalScrollBar();
    const int viewHeight = form->ScrollBox5->viewport()->height();
    vertical->setValue(100);
    Canvas.AutoScrollEnabled = false;
    form->SpeedButton6900Click();
    ASSERT_TRUE(Canvas.AutoScrollEnabled);
    EXPECT_TRUE(form->SpeedButton6900->toolTip().endsWith(QStringLiteral("(Activé)")));

    // Image1's content coordinates: the view starts at the scroll position.
    const int top = vertical->value();
    move(100, top + viewHeight / 2);
    EXPECT_EQ(vertical->value(), top);
    move(100, top + viewHeight - 40);
    EXPECT_EQ(vertical->value(), top);
    move(100, top + viewHeight - 39);
    EXPECT_EQ(vertical->value(), top + 10);
    move(100, vertical->value() + 10);
    EXPECT_EQ(vertical->value(), top);

    // Switching it on is refused while zoomed; switching it off is not.
    form->SpeedButton6900Click();
    EXPECT_FALSE(Canvas.AutoScrollEnabled);
    Canvas.ZoomFactor = 2;
    form->SpeedButton6900Click();
    EXPECT_FALSE(Canvas.AutoScrollEnabled);
    Canvas.ZoomFactor = 1;
}

// A zoom step lays the page out anew: the drawing is the 1:1 page enlarged
// pixel for pixel, the undo copy the same picture, the mannequin layer
// white, the redo copy keeps its top-left.
TEST_F(DrawingTest, ZoomStepEnlargesThePageOntoTheDrawingAndItsUndoCopy)
{
    chooseColour(clRed);
    form->Diamtre2mm1Click();
    stroke({QPoint(100, 300), QPoint(300, 300)});
    form->RedoImage->Canvas().Pixels(1, 1) = clBlue;
    form->Image_mannnequin->Canvas().Pixels(5, 5) = clBlue;
    const TBitmap page = form->Image1->Picture();
    for (int level : {2, 3}) {
        form->sSpeedButton126_zoomplus->Click();
        ASSERT_EQ(Canvas.ZoomFactor, level);
        const TBitmap& zoomed = form->Image1->Picture();
        for (const QPoint& p : {QPoint(200, 300), QPoint(200, 299), QPoint(200, 302), QPoint(50, 300)})
            for (int d = 0; d < level; ++d)
                EXPECT_EQ(zoomed.image().pixel(p.x() * level + d, p.y() * level + d), page.image().pixel(p))
                    << p.x() << "," << p.y() << " at " << level;
        EXPECT_EQ(form->UndoImage->Picture().image(), zoomed.image());
        EXPECT_EQ(pixelOf(form->Image_mannnequin, 5, 5), clWhite);
        EXPECT_EQ(pixelOf(form->RedoImage, 1, 1), clBlue);
        EXPECT_EQ(pixelOf(form->RedoImage, zoomed.Width() - 1, zoomed.Height() - 1), clWhite);
    }
    // Drawing on the zoomed page leaves the undo copy as the step made it.
    const QImage undo = form->UndoImage->Picture().image().copy();
    form->Image1->Canvas().Pixels(10, 10) = clLime;
    EXPECT_EQ(form->UndoImage->Picture().image(), undo);
}

// A press on a blank zoomed page copies white onto the white 1:1 copy,
// which changes nothing: the copy goes on sharing white pixels rather than
// taking a page buffer. A page drawn on reaches the copy as before.
TEST_F(DrawingTest, APressOnABlankZoomedPageLeavesTheWhiteOneToOneCopyWhite)
{
    blankPage();
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    ASSERT_TRUE(platform::sharesWhitePixels(form->FullSizeImage->Picture().image()));
    chooseColour(clRed);
    form->Diamtre2mm1Click();
    press(200, 400);
    EXPECT_TRUE(platform::sharesWhitePixels(form->FullSizeImage->Picture().image()));
    move(400, 400);
    release(400, 400);
    EXPECT_EQ(pixel(300, 400), clRed);

    form->FullSizeImage->Picture() = TBitmap(form->FullSizeImage->Picture().Width(),
                                             form->FullSizeImage->Picture().Height());
    press(200, 700);
    EXPECT_FALSE(platform::sharesWhitePixels(form->FullSizeImage->Picture().image()));
    EXPECT_EQ(pixelOf(form->FullSizeImage, 300, 400), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 300, 410), clWhite);
    release(200, 700);
}

namespace {

// The window as the program starts it, zoomed to a level by the zoom-in
// button with the pencil in red chosen again after the zoom: a zoom change
// leaves no tool chosen, so a pencil chosen before it draws nothing.
class ZoomedStrokeTest : public DrawingTest {
protected:
    void startZoomedWithThePencil(int level)
    {
        SetUp();
        chooseColour(clRed);
        form->Diamtre2mm1Click();
        for (int i = 1; i < level; ++i)
            form->sSpeedButton126_zoomplus->Click();
        ASSERT_EQ(Canvas.ZoomFactor, level);
        EXPECT_EQ(Canvas.ToolCode, tool::None);
        form->Diamtre2mm1Click();
        ASSERT_EQ(Canvas.ToolCode, tool::Pencil);
    }
    // A stroke along the 1:1 row y from column 100 to 300, drawn zoomed.
    void strokeAtOneToOneRow(int y, int level)
    {
        stroke({QPoint(100 * level, y * level), QPoint(200 * level, y * level), QPoint(300 * level, y * level)});
    }
};

} // namespace

// A stroke drawn at each zoom level on the blank page the program starts
// with shows on the zoomed page and stays in the page: a zoom step out and
// in again keeps it, and back at 1:1, by the zoom-out button or by the
// ruler-scale command, it is at its 1:1 place.
TEST_F(ZoomedStrokeTest, StrokeOnTheStartingBlankPageAtEachZoomLevelReachesThePage)
{
    for (int level : {2, 4}) {
        for (bool byButton : {true, false}) {
            SCOPED_TRACE(testing::Message() << "zoom " << level << (byButton ? " out by button" : " out by scale"));
            startZoomedWithThePencil(level);
            // The 1:1 copy is the starting white page.
            const QImage& oneToOne = form->FullSizeImage->Picture().image();
            ASSERT_EQ(oneToOne.size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
            for (const QPoint& at : {QPoint(200, 200), QPoint(150, 200), QPoint(400, 200)})
                EXPECT_EQ(oneToOne.pixel(at), qRgb(255, 255, 255));
            strokeAtOneToOneRow(200, level);
            EXPECT_EQ(pixel(200 * level, 200 * level), clRed);
            EXPECT_EQ(pixel(200 * level, 190 * level), clWhite);

            form->sSpeedButton129zoommoins->Click();
            ASSERT_EQ(Canvas.ZoomFactor, level - 1);
            EXPECT_EQ(pixel(200 * (level - 1), 200 * (level - 1)), clRed);
            form->sSpeedButton126_zoomplus->Click();
            ASSERT_EQ(Canvas.ZoomFactor, level);
            EXPECT_EQ(pixel(200 * level, 200 * level), clRed);

            if (byButton) {
                while (Canvas.ZoomFactor > 1)
                    form->sSpeedButton129zoommoins->Click();
            } else {
                form->SpeedButton84Click();
            }
            ASSERT_EQ(Canvas.ZoomFactor, 1);
            ASSERT_EQ(form->Image1->Picture().Width(), Canvas.DrawingWidth);
            EXPECT_EQ(pixel(200, 200), clRed);
            EXPECT_EQ(pixel(150, 200), clRed);
            EXPECT_EQ(pixel(200, 190), clWhite);
            EXPECT_EQ(pixel(400, 200), clWhite);
        }
    }
}

// An undo after a stroke drawn zoomed takes that stroke away, on the zoomed
// page, after a zoom step out and in, and at 1:1; the stroke before it stays.
TEST_F(ZoomedStrokeTest, UndoOfAStrokeDrawnZoomedOnTheStartingPage)
{
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        startZoomedWithThePencil(level);
        strokeAtOneToOneRow(200, level);
        strokeAtOneToOneRow(250, level);
        ASSERT_EQ(pixel(200 * level, 250 * level), clRed);
        form->Effacerladerniermodification1Click();
        EXPECT_EQ(pixel(200 * level, 250 * level), clWhite);
        EXPECT_EQ(pixel(200 * level, 200 * level), clRed);
        form->sSpeedButton129zoommoins->Click();
        form->sSpeedButton126_zoomplus->Click();
        ASSERT_EQ(Canvas.ZoomFactor, level);
        EXPECT_EQ(pixel(200 * level, 250 * level), clWhite);
        EXPECT_EQ(pixel(200 * level, 200 * level), clRed);
        form->SpeedButton84Click();
        ASSERT_EQ(Canvas.ZoomFactor, 1);
        EXPECT_EQ(pixel(200, 250), clWhite);
        EXPECT_EQ(pixel(200, 200), clRed);
    }
}

// The zoom bar can be dragged from its highest level back to the lowest.
TEST_F(DrawingTest, ZoomBarAtTheHighestLevelGoesBackToOneByTheBar)
{
    TTrackBar* bar = form->sTrackBar9;
    for (int k = 0; k < 3; ++k)
        form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.tickPosition = bar->tickPosition();
    option.tickInterval = bar->tickInterval();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    // The handle is on the bar, where a pointer can take it.
    ASSERT_TRUE(bar->rect().contains(handle.center())) << handle.x() << " in " << bar->width();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, QPoint(1, handle.center().y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(1, handle.center().y()));
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(form->Image1->Picture().Width(), Canvas.DrawingWidth);
}
