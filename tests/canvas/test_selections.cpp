// Selections and zones on the drawing: the marquee's copy dragged and put
// down, the floating and dragged pictures, the rectangular zone turned and
// resized, the mirrors, the free-hand zone commands and the full-page
// preview.
#include "drawing_fixture.h"

#include "effects/effect_state.h"
#include "platform/beep.h"
#include "platform/clipboard.h"
#include "platform/pointer.h"
#include "platform/tspeedbutton.h"
#include "shell/designed_layout.h"
#include "support/scripted_boxes.h"
#include "translations/language_tables.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

using qztest::DrawingTest;
using translations::Language;

namespace {

void paintSquare(TImage* image, const TRect& r, TColor colour)
{
    TCanvas& c = image->Canvas();
    // The style is set to solid so the fill covers the rectangle whatever style an earlier tool
    // left on the brush.
    c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(colour);
    c.FillRect(r);
}

} // namespace

TEST_F(DrawingTest, MovedMarqueeAreaFollowsItsGrabOffsetIsPutDownAndUndone)
{
    blankPage();
    // The area's bottom row stays white: the copy's transparent colour.
    paintSquare(image, Rect(10, 10, 40, 29), clRed);
    // The move command arms a backup of the page, which the first press of the marquee takes.
    form->Dplacerlasontenudelazonerectangulaire1Click();
    EXPECT_EQ(Canvas.ToolCode, tool::Marquee);
    EXPECT_FALSE(Canvas.ZoneDuplicate);
    EXPECT_TRUE(Canvas.ZoneBackupPending);

    stroke({QPoint(10, 10), QPoint(40, 30)});
    EXPECT_FALSE(Canvas.ZoneBackupPending);
    // The marquee from (10, 10) to (40, 30) gives a 30 x 20 copy.
    EXPECT_EQ(Canvas.LastZoneRect, Rect(10, 10, 40, 30));
    ASSERT_EQ(form->SelectionImage->Picture().Width(), 30);
    ASSERT_EQ(form->SelectionImage->Picture().Height(), 20);
    EXPECT_EQ(pixelOf(form->SelectionImage, 5, 5), clRed);
    // A move leaves the area white where it was.
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 20, 20), clWhite);

    // The copy follows with its grab offset: the press point less the
    // release point.
    move(110, 110);
    // With the grab offset of (10, 10) less (40, 30), that is (-30, -20), the copy's top-left at
    // pointer (110, 110) is (80, 90). It spans columns 80 to 109 and rows 90 to 109, and its last
    // row is transparent.
    EXPECT_EQ(pixel(80, 90), clRed);
    // (109, 108) is the copy's last column on its last red row. Column 110 lies just past the
    // copy.
    EXPECT_EQ(pixel(109, 108), clRed);
    EXPECT_EQ(pixel(110, 108), clWhite);
    EXPECT_EQ(pixel(20, 20), clWhite);

    // A click puts it down (an empty marquee follows).
    stroke({QPoint(110, 110)});
    EXPECT_EQ(pixel(80, 90), clRed);
    EXPECT_EQ(pixel(20, 20), clWhite);
    EXPECT_TRUE(form->SelectionImage->Picture().Empty());

    // The undo brings back the page of the marquee's first press.
    form->Effacerladerniermodification1Click();
    EXPECT_EQ(pixel(20, 20), clRed);
    EXPECT_EQ(pixel(80, 90), clWhite);
    // The undo also leaves no tool chosen.
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

TEST_F(DrawingTest, DuplicatedAreaStaysOnThePageAndMarqueeFillsAndKeeps)
{
    blankPage();
    paintSquare(image, Rect(10, 10, 40, 30), clBlue);
    // The duplicate command keeps the area on the page instead of whitening it.
    form->Dupliquerlecontenudelazonerectangulaire1Click();
    EXPECT_TRUE(Canvas.ZoneDuplicate);
    // Drawn from the bottom right: the rectangle is normalised.
    stroke({QPoint(40, 30), QPoint(10, 10)});
    EXPECT_EQ(Canvas.LastZoneRect, Rect(10, 10, 40, 30));
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 20, 20), clBlue);
    // The duplicate's copy is transparent, as the move's copy is.
    EXPECT_TRUE(form->SelectionImage->Picture().Transparent);
}

TEST_F(DrawingTest, FloatingPictureIsDrawnUnderThePointerAndPutDownByAClick)
{
    blankPage();
    // The clean copy is the page the floating picture is drawn over at each move, so it must hold
    // the page before the picture appears.
    form->CleanCopyImage->Picture() = image->Picture();
    TBitmap picture(40, 30);
    picture.Canvas().Brush.SetColor(clGreen);
    picture.Canvas().FillRect(Rect(0, 0, 40, 30));
    form->SelectionImage->Picture() = picture;
    Canvas.ToolCode = tool::PlaceFloatingPicture;

    move(100, 100);
    // (X - w / 2, Y - h / 3)
    EXPECT_EQ(pixel(80, 90), clGreen);
    EXPECT_EQ(pixel(79, 90), clWhite);
    EXPECT_EQ(pixel(119, 119), clGreen);
    EXPECT_EQ(pixel(120, 120), clWhite);

    stroke({QPoint(200, 200)});
    EXPECT_EQ(pixel(180, 190), clGreen);
    // The press at (200, 200) lays the picture at (180, 190), ends the placement, and records the
    // pointer's x.
    EXPECT_EQ(Canvas.ToolCode, tool::PlacementDone);
    EXPECT_EQ(Canvas.PointerX, 200);
}

TEST_F(DrawingTest, DraggedPastePicksUpWithinItsSizeThenFollowsLeftOfAndAbove900)
{
    blankPage();
    TBitmap picture(20, 20);
    picture.Canvas().Brush.SetColor(clRed);
    picture.Canvas().FillRect(Rect(0, 0, 20, 20));
    form->SelectionImage->Picture() = picture;
    form->UndoImage->Picture() = image->Picture();
    Canvas.ToolCode = tool::PlacePastedPicture;
    // The 50 x 50 bounds are the area in which a move picks the picture up; they are wider than
    // the 20 x 20 picture.
    Canvas.FloatingBounds = TSize{50, 50};
    Canvas.PastedDibInfo.Width = 20;
    Canvas.PastedDibInfo.Height = 20;

    // Moves without a button, anywhere over the drawing.
    auto hover = [this](int x, int y) { form->Image1MouseMove(image, Qt::NoButton, {}, x, y); };
    hover(60, 30);
    // x = 60 lies outside the 50 x 50 bounds, so nothing is picked up.
    EXPECT_FALSE(Canvas.FloatingMoved);
    hover(30, 30);
    EXPECT_TRUE(Canvas.FloatingMoved);
    // Once picked up, the bounds grow to 900 so the picture follows the pointer over the page.
    EXPECT_EQ(Canvas.FloatingBounds.cx, 900);
    // The picture is drawn at the pointer less half its size: (30, 30) less (10, 10) puts its
    // corner at (20, 20).
    EXPECT_EQ(pixel(20, 20), clRed);
    hover(400, 300);
    EXPECT_EQ(pixel(390, 290), clRed);
    // The earlier position is whitened again from the undo page.
    EXPECT_EQ(pixel(20, 20), clWhite);

    stroke({QPoint(500, 400)});
    EXPECT_EQ(pixel(490, 390), clRed);
    // Putting the picture down also writes it to the 1:1 copy.
    EXPECT_EQ(pixelOf(form->FullSizeImage, 490, 390), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::PlacementDone);
    EXPECT_TRUE(Canvas.SelectionPlacePending);
    EXPECT_FALSE(Canvas.FloatingMoved);
}

// The rectangular zone of the zone panel, 100 x 60 at (200, 300).
class ZoneTest : public DrawingTest {
protected:
    void selectZone()
    {
        // The blue inside spans (210, 310) to (289, 349) and the red dot sits at zone point (1,
        // 1), so the turns can be traced by position.
        blankPage();
        // A blue inside on a white edge, and a red dot near the top-left.
        paintSquare(image, Rect(210, 310, 290, 350), clBlue);
        image->Canvas().Pixels(201, 301) = clRed;
        form->SpeedButton9711Click();
        EXPECT_EQ(Canvas.ToolCode, tool::RectZone);
        stroke({QPoint(200, 300), QPoint(300, 360)});
        ASSERT_EQ(form->SelectionImage->Picture().Width(), 100);
        ASSERT_EQ(form->SelectionImage->Picture().Height(), 60);
        // The scale units are a tenth of the zone: 100 / 10 = 10 and 60 / 10 = 6.
        EXPECT_EQ(Canvas.ZoneScaleUnit.cx, 10);
        EXPECT_EQ(Canvas.ZoneScaleUnit.cy, 6);
        EXPECT_EQ(form->ZoneWorkBitmap->Width(), 100);
    }
    // Where the replaced pointer mover was told to send the pointer.
    QPoint pointerAt;
};

TEST_F(ZoneTest, QuarterTurnsFollowTheExampleAndTheUndoBringsThePageBack)
{
    struct Case {
        bool left;
        int frameLeft;
        int frameRight;
    };
    // For each case: whether the turn is to the left, and the expected left and right of the
    // placed frame.
    for (const Case& c : {Case{true, 430, 490}, Case{false, 312, 372}}) {
        selectZone();
        // The mover is swapped for one that records the point instead of moving the real pointer;
        // the previous mover is put back afterwards.
        const auto previous = platform::setPointerMover([this](QPoint p) { pointerAt = p; });
        if (c.left)
            form->Rotationparlagauchede901Click();
        else
            form->Rotationparladroitede901Click();
        platform::setPointerMover(previous);
        // The turned 60 x 100 picture is centred on the zone's centre (250, 330): 250 - 30 = 220
        // and 330 - 50 = 280.
        EXPECT_EQ(Canvas.ShapeAnchor, (TPoint{220, 280}));
        EXPECT_EQ(Canvas.PlacedItemRect.Left, c.frameLeft);
        EXPECT_EQ(Canvas.PlacedItemRect.Right, c.frameRight);
        EXPECT_EQ(Canvas.PlacedItemRect.Top, 280);
        // 280 + 100, the turned picture's height.
        EXPECT_EQ(Canvas.PlacedItemRect.Bottom, 380);
        EXPECT_EQ(Canvas.ToolSubMode, sub_mode::PlaceRotated);
        EXPECT_TRUE(Canvas.RotationPending);
        EXPECT_TRUE(Canvas.ZoneUndoArmed);
        // The turned picture stands on the zone's centre; its red dot
        // went bottom-left (left turn) or top-right (right turn).
        EXPECT_EQ(pixel(210, 330), clWhite);
        EXPECT_EQ(pixel(250, 365), clBlue);
        // Zone point (1, 1) in 100 x 60: a left turn takes it to (1, 98), page (221, 378); a right
        // turn takes it to (58, 1), page (278, 281).
        EXPECT_EQ(pixel(c.left ? 221 : 278, c.left ? 378 : 281), clRed);
        EXPECT_EQ(form->SelectionImage->Picture().Width(), 60);
        if (c.left) {
            // The designed (480, 310), carried to wherever the layout puts
            // the drawing: the pointer lands on the turned zone.
            EXPECT_EQ(pointerAt, form->mapToGlobal(QPoint(480, 310) + designedLayoutShift(form, image)));
            // The test checks that the pointer landed inside the turned picture's 60 x 100 area on
            // the drawing.
            EXPECT_TRUE(QRect(220, 280, 60, 100).contains(image->mapFromGlobal(pointerAt)))
                << image->mapFromGlobal(pointerAt).x() << ", " << image->mapFromGlobal(pointerAt).y();
        }

        // The undo restores the page from before the turn and disarms the zone's undo for the next
        // case.
        form->Effacerladerniermodification1Click();
        EXPECT_EQ(pixel(210, 330), clBlue);
        EXPECT_EQ(pixel(250, 365), clWhite);
        EXPECT_FALSE(Canvas.ZoneUndoArmed);
    }
}

TEST_F(ZoneTest, RotatedPictureIsPutDownWhereThePressIs)
{
    selectZone();
    const auto previous = platform::setPointerMover([](QPoint) {});
    form->Rotationparlagauchede901Click();
    platform::setPointerMover(previous);
    // Inside the frame (Left - 92 ... Right - 92): the picture follows.
    form->Image1MouseMove(image, Qt::NoButton, {}, 380, 300);
    EXPECT_TRUE(Canvas.GatherFrameDragging);
    // Drawn at the pointer less the centre (30, 50): the blue inside
    // starts 10 pixels further.
    EXPECT_EQ(pixel(380 - 30 + 10, 300 - 50 + 10), clBlue);
    // The press puts the picture down at (500, 500), leaves the rotation sub-mode, and shows the
    // frame's cross.
    stroke({QPoint(500, 500)});
    EXPECT_EQ(Canvas.ToolSubMode, sub_mode::None);
    EXPECT_TRUE(Canvas.FrameCrossShown);
    EXPECT_EQ(pixel(500 - 30 + 10, 500 - 50 + 10), clBlue);
}

TEST_F(ZoneTest, TenReductionsBeepAtTheTenthAndAnEnlargementGives10x10Again)
{
    blankPage();
    paintSquare(image, Rect(100, 100, 200, 200), clGreen);
    // Opens the zone panel, whose visibility is checked next.
    form->SpeedButton88Click();
    EXPECT_TRUE(form->sPanel53->isVisible());
    form->SpeedButton9711Click();
    stroke({QPoint(100, 100), QPoint(200, 200)});
    image->Canvas().Brush.SetStyle(bsSolid);
    // The page brush is set white and solid, so the part the shrinking picture leaves reads white:
    // after nine steps the 10 x 10 picture covers (100..109), and (115, 115) is white.
    image->Canvas().Brush.SetColor(clWhite);
    int beeps = 0;
    // Each beep is counted instead of sounded; the previous sounder is put back after the
    // enlargement.
    const auto previous = platform::setBeepSounder([&beeps] { ++beeps; });
    for (int step = 1; step <= 9; ++step) {
        form->SpeedButton9911Click();
        // Each reduction takes 10 pixels off the 100 pixel width.
        EXPECT_EQ(form->SelectionImage->Picture().Width(), 100 - 10 * step) << step;
        EXPECT_EQ(beeps, 0);
    }
    EXPECT_EQ(pixel(105, 105), clGreen);
    EXPECT_EQ(pixel(115, 115), clWhite);
    form->SpeedButton9911Click();
    EXPECT_EQ(beeps, 1);
    // After the tenth press the label reads -10. The single enlargement then brings it to -9, with
    // a 10 x 10 picture.
    EXPECT_EQ(form->Label107->text(), QStringLiteral("-10"));
    form->SpeedButton97111Click();
    platform::setBeepSounder(previous);
    EXPECT_EQ(form->SelectionImage->Picture().Width(), 10);
    EXPECT_EQ(form->SelectionImage->Picture().Height(), 10);
    EXPECT_EQ(form->Label107->text(), QStringLiteral("-9"));

    // "Annuler" puts the page of the panel's opening back.
    form->sSpeedButton28000Click();
    EXPECT_FALSE(form->sPanel53->isVisible());
    EXPECT_EQ(pixel(150, 150), clGreen);
}

TEST_F(DrawingTest, ZoneCommandsWithoutAZoneSayItInTheirLanguages)
{
    // Indexed through LanguageIndex, so the titles' order must follow it.
    const char* const panelTitles[] = {" Message de Canvasmaker v8 ", " Message of Canvasmaker v8 ",
                                       " Messaggio di Canvasmaker v8 ", " Mitteilung von Canvasmaker v8 ",
                                       " Mensaje de Canvasmaker v8 "};
    // Every language says it and stops, the rotation with no undo kept.
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        // With no tool there is no zone, so both commands must only show their box.
        Canvas.ToolCode = tool::None;
        qztest::ScriptedBoxes boxes;
        // One OK for the rotation's box and one for the reduction's box.
        boxes.answer(IDOK).answer(IDOK);
        form->Rotationparladroitede901Click();
        EXPECT_EQ(boxes.count(), 1u) << language;
        EXPECT_EQ(boxes.last().text, translations::Message("canvas.rotation_no_zone", language));
        EXPECT_FALSE(Canvas.ZoneUndoArmed) << language;
        form->SpeedButton9911Click();
        ASSERT_EQ(boxes.count(), 2u) << language;
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(panelTitles[translations::LanguageIndex(language)]));
    }
}

TEST_F(DrawingTest, MirrorsSwapColumnsOfTheMarqueeAreaAndOfTheWholePage)
{
    blankPage();
    image->Canvas().Pixels(10, 12) = clRed;
    image->Canvas().Pixels(19, 12) = clBlue;
    Canvas.ToolCode = tool::Marquee;
    // The marquee's rectangle is set by hand, so the mirror acts on columns 10 to 19 and swaps 10
    // with 19.
    Canvas.LastZoneRect = Rect(10, 10, 20, 15);
    form->SpeedButton85Click();
    EXPECT_EQ(pixel(19, 12), clRed);
    EXPECT_EQ(pixel(10, 12), clBlue);
    // The mirror ends the marquee tool.
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(form->ProgressBar1->isVisible());

    // No tool: the whole page, whose size is kept.
    const QSize size(Canvas.DrawingWidth, Canvas.DrawingHeight);
    // The first mirror left no tool, so this one flips the whole page: the red now at column 19
    // moves to width - 1 - 19.
    form->SpeedButton85Click();
    EXPECT_EQ(pixel(size.width() - 1 - 19, 12), clRed);
    EXPECT_EQ(QSize(image->Picture().Width(), image->Picture().Height()), size);
}

// The free-hand zone's commands on the outlined zone of the fixture.
class LassoTest : public DrawingTest {};

TEST_F(LassoTest, DeleteCopyAndCutActOnTheOutlinedZone)
{
    outlineLassoZone();
    // Deletes the outlined zone and returns to no tool.
    form->DeleteLassoZone();
    EXPECT_EQ(pixel(1050, 120), clWhite);
    EXPECT_EQ(pixel(1000, 120), clWhite);   // the outline is gone with the undo page
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    outlineLassoZone();
    // The copy leaves the page as it was and puts a 99 x 50 bitmap on the clipboard.
    form->CopyLassoZone();
    EXPECT_EQ(pixel(1050, 120), clBlack);
    const QImage copied = platform::clipboardBitmap();
    ASSERT_EQ(copied.size(), QSize(99, 50));
    EXPECT_EQ(copied.pixelColor(50, 20), QColor(Qt::black));

    // Cleared so that the bitmap read after the cut can only be the cut's own.
    platform::clearClipboard();
    outlineLassoZone();
    form->CutLassoZone();
    EXPECT_EQ(pixel(1050, 120), clWhite);
    EXPECT_EQ(platform::clipboardBitmap().pixelColor(50, 20), QColor(Qt::black));
}

TEST_F(LassoTest, CopyWithoutAnOutlineLeavesTheClipboard)
{
    outlineLassoZone();
    // Putting the undo page back removes the outline, so the cut finds none.
    form->Image1->Picture() = form->UndoImage->Picture();
    QImage kept(3, 3, QImage::Format_RGB32);
    kept.fill(Qt::green);
    platform::setClipboardBitmap(kept);
    form->CutLassoZone();
    // The 3 x 3 green bitmap is still on the clipboard and the page keeps its black.
    EXPECT_EQ(platform::clipboardBitmap().size(), QSize(3, 3));
    EXPECT_EQ(pixel(1050, 120), clBlack);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

TEST_F(DrawingTest, LassoToolTracesInMagentaAndSaysOnceWhenAPointLeavesTheTables)
{
    blankPage();
    Canvas.ToolCode = tool::LassoZone;
    press(100, 100);
    move(150, 100);
    move(150, 150);
    EXPECT_GT(Effects.TracePointCount, 0);
    // (125, 100) lies midway along the first traced segment, which is drawn in magenta.
    EXPECT_EQ(pixel(125, 100), TColor(0xFF00FF));
    // A pointer above the page gives a row outside the tables.
    const int kept = Effects.TracePointCount;
    // A y of -5 lies above the page, so the point is not added to the trace and a message starting
    // "Point hors" is written to the memo.
    form->Image1MouseMove(image, Qt::LeftButton, {}, 150, -5);
    EXPECT_EQ(Effects.TracePointCount, kept);
    EXPECT_TRUE(form->sMemo2->toPlainText().contains(QStringLiteral("Point hors")));
    form->sMemo2->clear();
    // A second point outside the tables writes nothing, since the message is said only once.
    form->Image1MouseMove(image, Qt::LeftButton, {}, 160, -8);
    EXPECT_TRUE(form->sMemo2->toPlainText().isEmpty());
    form->Image1MouseUp(image, Qt::LeftButton, {}, 160, -8);
    // The release closes the trace as one segment, even though it happens outside the page.
    EXPECT_EQ(Effects.TraceSegmentCount, 1);
}

TEST_F(DrawingTest, FullPagePreviewShrinksThePageAndTheTimerBringsItBackWhole)
{
    blankPage();
    // 1240 x 1754 is A4 at 150 dpi, larger than the preview's 470 x 650.
    const TBitmap big(1240, 1754);
    image->Picture() = big;
    image->resize(1240, 1754);
    image->Canvas().Pixels(1200, 1700) = clRed;
    Canvas.DrawingWidth = 1240;
    Canvas.DrawingHeight = 1754;
    Canvas.PageFormatKind = page_kind::OtherSize;
    form->Label4->setText(QStringLiteral("1240"));
    // The preview scales the page to 650 rows: 1240 * 650 / 1754 gives about 459 columns, within
    // 470.
    form->SpeedButton1550Click();
    EXPECT_LE(image->Picture().Width(), 470);
    EXPECT_NEAR(image->Picture().Height(), 650, 1);
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::Mannequin470x650);
    EXPECT_TRUE(form->Timer8->isActive());
    // 201 ticks are enough for the timer to finish and stop itself. The page then returns at full
    // size with its red pixel, and its kind and width label are restored.
    for (int tick = 0; tick <= 200; ++tick)
        form->Timer8Timer();
    EXPECT_FALSE(form->Timer8->isActive());
    EXPECT_EQ(image->Picture().Width(), 1240);
    EXPECT_EQ(pixel(1200, 1700), clRed);
    EXPECT_EQ(image->size(), QSize(1240, 1754));
    EXPECT_EQ(Canvas.PageFormatKind, page_kind::OtherSize);
    EXPECT_EQ(form->Label4->text(), QStringLiteral("1240"));
}
