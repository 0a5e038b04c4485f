// The "Actions" menu: undo of the last modification, its restitution and
// erasing the whole drawing.
#include "drawing_fixture.h"

#include "platform/tspeedbutton.h"
#include "support/scripted_boxes.h"

#include <QAction>

using qztest::DrawingTest;
using translations::Language;

// A black pencil stroke is undone and then brought back; each command runs only once, and undo
// does nothing when the project is not marked modified.
TEST_F(DrawingTest, MenuUndoAndRestitutionRestoreThePageOnce)
{
    chooseColour(clBlack);
    form->Diamtre2mm1Click();
    // Far from the top-left corner, so that the whole 1:1 copy is checked.
    stroke({QPoint(600, 900), QPoint(700, 900)});
    ASSERT_EQ(pixel(650, 900), clBlack);

    // The undo whitens both the page and its 1:1 copy, but the redo copy keeps the stroke. That
    // redo copy is what the restitution draws back, and RestoreAvailable is what allows it.
    form->Effacerladerniermodification1->trigger();
    EXPECT_EQ(pixel(650, 900), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 650, 900), clWhite);
    EXPECT_EQ(pixelOf(form->RedoImage, 650, 900), clBlack);
    EXPECT_TRUE(Canvas.RestoreAvailable);

    // The restitution clears RestoreAvailable, so only one restitution follows each undo.
    form->RestitutiondelEffacement1->trigger();
    EXPECT_EQ(pixel(650, 900), clBlack);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 650, 900), clBlack);
    EXPECT_FALSE(Canvas.RestoreAvailable);
    // A second restitution does nothing.
    form->Image1->Canvas().Pixels(10, 10) = clRed;
    // The handler is called directly rather than through the menu action. With RestoreAvailable
    // false it leaves the page alone, so the red pixel painted just before survives.
    form->RestitutiondelEffacement1Click();
    EXPECT_EQ(pixel(10, 10), clRed);

    // Nothing to undo on an unmodified project.
    Projects.ProjectModified = false;
    form->Effacerladerniermodification1Click();
    EXPECT_EQ(pixel(650, 900), clBlack);
}

// The undo of a placed rectangular zone takes two calls. The first whitens an area next to the
// zone and sets ZoneUndoStep; the second restores UndoImage and clears the tool.
TEST_F(DrawingTest, MenuUndoOfTheRectangularZoneAlternatesItsTwoSteps)
{
    Projects.ProjectModified = true;
    Canvas.ToolCode = tool::RectZone;
    Canvas.PlacedItemRect = {200, 150, 100, 50};  // right, bottom, left, top
    form->UndoImage->Picture() = form->Image1->Picture();
    form->UndoImage->Canvas().Pixels(5, 5) = clBlue;
    TCanvas& c = form->Image1->Canvas();
    c.Brush.SetColor(clRed);
    c.FillRect(Rect(0, 0, 300, 300));

    form->Effacerladerniermodification1Click();
    EXPECT_TRUE(Canvas.ZoneUndoStep);
    // From these checks, the whitened columns run from left - 92 to right - 93. For left 100 and
    // right 200 that is columns 8 to 107, so column 108 stays red. Rows run from top to bottom -
    // 1, here 50 to 149.
    EXPECT_EQ(pixel(100 - 92, 50), clWhite);
    EXPECT_EQ(pixel(200 - 93, 149), clWhite);
    EXPECT_EQ(pixel(200 - 92, 149), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 100 - 92, 50), clWhite);

    form->Effacerladerniermodification1Click();
    EXPECT_FALSE(Canvas.ZoneUndoStep);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    // The blue pixel exists only in UndoImage, so finding it on the page shows the second step
    // copied the undo picture back.
    EXPECT_EQ(pixel(5, 5), clBlue);
}

TEST_F(DrawingTest, EraseAllAsksAndErasesInEachLanguageVariant)
{
    struct Case {
        Language language;
        QString title;
        bool buttonsDisabled;
        // The English erase sets the fill's hatch style back to its start;
        // the others keep the style set before the erase.
        int32_t hatchStyleAfter;
    };
    const Case cases[] = {
        {Language::French, QStringLiteral("Message de Couturaline"), true, 3},
        {Language::English, QStringLiteral("Message of Couturaline"), false, 0},
        {Language::German, QStringLiteral(" Mitteilung von Couturaline "), true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        setInterfaceLanguage(c.language);
        form->SpeedButton64->setEnabled(true);
        Canvas.FillHatchStyle = 3;
        form->Image1->Canvas().Pixels(50, 50) = clRed;
        {
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDNO);
            form->SpeedButton64->Click();
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().title, c.title);
            EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
            EXPECT_EQ(pixel(50, 50), clRed);
        }
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->EffacementdetoutelImage1->trigger();
        EXPECT_EQ(pixel(50, 50), clWhite);
        EXPECT_EQ(pixelOf(form->FullSizeImage, 50, 50), clWhite);
        EXPECT_EQ(pixelOf(form->UndoImage, 50, 50), clWhite);
        EXPECT_TRUE(Projects.ProjectModified);
        // After an erase, SpeedButton64 is disabled in French and German but stays enabled in
        // English.
        EXPECT_EQ(form->SpeedButton64->isEnabled(), !c.buttonsDisabled);
        EXPECT_EQ(Canvas.FillHatchStyle, c.hatchStyleAfter);
    }
    // After the "Copie" command nothing is asked.
    qztest::ScriptedBoxes none;
    form->SaveMemoWithoutAsking = 1;
    form->Image1->Canvas().Pixels(50, 50) = clRed;
    form->EffacementdetoutelImage1Click();
    EXPECT_EQ(none.count(), 0u);
    EXPECT_EQ(pixel(50, 50), clWhite);
}

TEST_F(DrawingTest, CommitPendingPlacementDrawsThePlacedSelectionOnTheOneToOneCopy)
{
    TBitmap selection(4, 4);
    selection.Canvas().Brush.SetColor(clBlue);
    selection.Canvas().FillRect(Rect(0, 0, 4, 4));
    form->SelectionImage->Picture() = selection;
    Canvas.LastPointX = 30;
    Canvas.LastPointY = 40;
    Canvas.SelectionPlacePending = true;
    // The 4 x 4 blue selection is drawn at (LastPointX, LastPointY) onto the 1:1 copy, so (31, 41)
    // falls inside it. The pending flag is cleared.
    form->CommitPendingPlacement();
    EXPECT_FALSE(Canvas.SelectionPlacePending);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 31, 41), clBlue);

    form->SpeedButton114->setEnabled(false);
    // Committing the overlays enables SpeedButton114 and SpeedButton49 again.
    form->CommitPendingOverlays();
    EXPECT_TRUE(form->SpeedButton114->isEnabled());
    EXPECT_TRUE(form->SpeedButton49->isEnabled());
}
