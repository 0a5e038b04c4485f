// The colour pictures of the colours pane and the colour memo: presses on
// the pictures, the colour pick tool and the memo of 35 colours.
#include "canvas/colour_pictures.h"
#include "drawing_fixture.h"

#include "platform/delay.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/Qz6.h"
#include "support/scripted_boxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>

TEST(ColourPictures, ThePanePicturesHaveTheirSizesAndColours)
{
    const QImage hues = canvas::hueFieldPicture();
    EXPECT_EQ(hues.size(), QSize(177, 190));
    EXPECT_EQ(fromQRgb(hues.pixel(0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(fromQRgb(hues.pixel(176, 0)), RGB(255, 0, 0));
    EXPECT_EQ(fromQRgb(hues.pixel(0, 189)), RGB(128, 128, 128));
    const QImage squares = canvas::colourSquaresPicture();
    EXPECT_EQ(squares.size(), QSize(166, 157));
    QSet<QRgb> colours;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 6; ++row)
            colours << squares.pixel(12 + column * 20, 14 + row * 25);
    EXPECT_EQ(colours.size(), 48);
    EXPECT_EQ(canvas::colourMemoSquare(1), QRect(10, 10, 20, 20));
    EXPECT_EQ(canvas::colourMemoSquare(7), QRect(35, 10, 20, 20));
    EXPECT_EQ(canvas::colourMemoSquare(36), QRect(135, 135, 20, 20));
}

namespace {

class ColourMemoTest : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        platform::resetRequestedDelay();
    }
    // Puts `colour` on the drawing at (x, 5) and memorises it.
    void memorise(TColor colour, int x)
    {
        image->Canvas().Pixels(x, 5) = colour;
        Canvas.LastPointX = x;
        Canvas.LastPointY = 5;
        form->MemorizePickedColour();
    }
    TColor square(int entry) const
    {
        const QRect r = canvas::colourMemoSquare(entry);
        return pixelOf(form->Image_memo_couleurs, r.center().x(), r.center().y());
    }
};

} // namespace

TEST_F(ColourMemoTest, BlackIsNeverAddedAndDuplicatesShowTheNotice)
{
    memorise(clBlack, 3);
    EXPECT_EQ(Canvas.ColourMemoCount, 0);
    EXPECT_EQ(platform::requestedDelayMs(), 5000);
    EXPECT_FALSE(form->Label180->isVisible());
    EXPECT_TRUE(form->SpeedButton171->isEnabled());

    memorise(clRed, 4);
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(square(1), clRed);
    memorise(clRed, 6);
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(platform::requestedDelayMs(), 10000);
    // The test runs over entries 0 to 35 whatever the count says.
    Canvas.ColourMemoRed[30] = 1;
    memorise(RGB(1, 0, 0), 7);
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
}

TEST_F(ColourMemoTest, TheThirtyFifthColourIsTheLast)
{
    for (int i = 1; i <= 35; ++i)
        memorise(RGB(i, 200, 100), 10 + i);
    EXPECT_EQ(Canvas.ColourMemoCount, 35);
    EXPECT_EQ(square(35), RGB(35, 200, 100));
    EXPECT_EQ(square(7), RGB(7, 200, 100));
    EXPECT_EQ(square(36), clBlack);
    Shell.LanguageId = 2;
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    memorise(RGB(99, 99, 99), 60);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message from Couturaline "));
    EXPECT_EQ(boxes.last().text.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(Canvas.ColourMemoCount, 35);
    EXPECT_EQ(square(36), clBlack);
}

TEST_F(ColourMemoTest, APicturePressTakesItsColour)
{
    const TColor colour = pixelOf(form->Image11001, 40, 30);
    emit form->Image11001->MouseDown(Qt::RightButton, {}, 40, 30);
    EXPECT_EQ(Canvas.CurrentColour, colour);
    EXPECT_EQ(fromQColor(form->ColorDialog1->Color), colour);
    EXPECT_EQ(form->Shape6->BrushColor(), colour);
    EXPECT_EQ(form->Shape2->BrushColor(), colour);
    EXPECT_EQ(form->Shape5->BrushColor(), colour);
    EXPECT_EQ(image->Canvas().Pen.Color, colour);
    EXPECT_EQ(Canvas.LastPointX, 40);
    EXPECT_EQ(Canvas.LastPointY, 30);
    EXPECT_TRUE(form->sSpeedButton102->isEnabled());
    EXPECT_EQ(Canvas.UnderlayTarget, 0);

    // With tool 71 but no zone picked, the modification bars stay.
    Canvas.ToolCode = tool::MultiZonePick;
    const int red = form->TrackBar11->Position();
    emit form->Image11002->MouseDown(Qt::LeftButton, {}, 12, 14);
    EXPECT_EQ(form->TrackBar11->Position(), red);
    EXPECT_EQ(Canvas.CurrentColour, pixelOf(form->Image11002, 12, 14));

    // The memorising button adds the colour taken.
    form->sSpeedButton102->click();
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(square(1), pixelOf(form->Image11002, 12, 14));
}

TEST_F(ColourMemoTest, ABackgroundColourFillsTheMannequinLayer)
{
    form->sCheckBox15->setChecked(true);
    form->sRadioButton22->setChecked(true);
    const TColor colour = pixelOf(form->Image11002, 12, 14);
    emit form->Image11002->MouseDown(Qt::LeftButton, {}, 12, 14);
    EXPECT_EQ(Canvas.UnderlayTarget, 1);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 0, 0), colour);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, Canvas.DrawingWidth - 1, Canvas.DrawingHeight - 1), colour);
    EXPECT_EQ(pixelOf(form->UnderlayKeepImage, 5, 5), colour);
}

TEST_F(ColourMemoTest, TheColourPickTakesThePictureAndMemorisesTheDrawing)
{
    image->Canvas().Pixels(50, 40) = clBlue;
    Canvas.ToolCode = tool::ColourPick;
    const TColor picked = pixelOf(form->Image11001, 50, 40);
    press(50, 40);
    release(50, 40);
    EXPECT_EQ(form->Shape6->BrushColor(), picked);
    EXPECT_EQ(Canvas.CurrentColour, picked);
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(square(1), clBlue);
    move(50, 40);
    EXPECT_EQ(Canvas.CurrentColour, clBlue);
    EXPECT_EQ(form->Shape1->BrushColor(), clBlue);
    EXPECT_EQ(form->Shape11->BrushColor(), clBlue);
}
