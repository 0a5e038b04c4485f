// The colour pictures of the colours pane and the colour memo: presses on
// the pictures, the colour pick tool and the memo of 35 colours.
#include "canvas/colour_pictures.h"
#include "drawing_fixture.h"

#include "platform/delay.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSet>

using translations::Language;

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
    setInterfaceLanguage(Language::Italian);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    memorise(RGB(99, 99, 99), 60);
    ASSERT_EQ(boxes.count(), 1u);
    // Italian, in its own words.
    EXPECT_EQ(boxes.last().title, QStringLiteral("Messaggio di Couturaline "));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("La memoria dei colori")));
    EXPECT_EQ(boxes.last().text.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(Canvas.ColourMemoCount, 35);
    EXPECT_EQ(square(36), clBlack);
}

TEST_F(ColourMemoTest, APicturePressTakesItsColour)
{
    // Nothing is taken at the start: nothing to memorise.
    EXPECT_EQ(form->Shape6->BrushColor(), clBlack);
    EXPECT_FALSE(form->sSpeedButton102->isEnabled());
    const TColor colour = pixelOf(form->Image11001, 40, 30);
    emit form->Image11001->MouseDown(Qt::RightButton, {}, 40, 30);
    EXPECT_EQ(Canvas.CurrentColour, colour);
    EXPECT_EQ(Canvas.PenColour, colour);
    EXPECT_EQ(form->Shape6->BrushColor(), colour);
    EXPECT_EQ(form->Shape2->BrushColor(), colour);
    EXPECT_EQ(form->Shape5->BrushColor(), colour);
    EXPECT_EQ(image->Canvas().Pen.Color, colour);
    EXPECT_EQ(Canvas.LastPointX, 40);
    EXPECT_EQ(Canvas.LastPointY, 30);
    EXPECT_TRUE(form->sSpeedButton102->isEnabled());
    EXPECT_FALSE(Canvas.UnderlayTarget);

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
    EXPECT_TRUE(Canvas.UnderlayTarget);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 0, 0), colour);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, Canvas.DrawingWidth - 1, Canvas.DrawingHeight - 1), colour);
    EXPECT_EQ(pixelOf(form->UnderlayKeepImage, 5, 5), colour);
}

// The colour pick takes the drawing's colour under the pointer, also beyond
// the colour picture's size: it becomes the drawing colour and the memo's.
TEST_F(ColourMemoTest, TheColourPickTakesAndMemorisesTheDrawingsColour)
{
    image->Canvas().Pixels(50, 40) = clBlue;
    image->Canvas().Pixels(190, 40) = RGB(150, 220, 30);
    Canvas.ToolCode = tool::ColourPick;
    press(190, 40);
    release(190, 40);
    EXPECT_EQ(form->Shape6->BrushColor(), RGB(150, 220, 30));
    EXPECT_EQ(Canvas.CurrentColour, RGB(150, 220, 30));
    EXPECT_EQ(Canvas.PenColour, RGB(150, 220, 30));
    EXPECT_EQ(Canvas.ColourMemoCount, 1);
    EXPECT_EQ(square(1), RGB(150, 220, 30));
    press(50, 40);
    release(50, 40);
    EXPECT_EQ(form->Shape6->BrushColor(), clBlue);
    EXPECT_EQ(Canvas.CurrentColour, clBlue);
    EXPECT_EQ(Canvas.ColourMemoCount, 2);
    EXPECT_EQ(square(2), clBlue);
    move(190, 40);
    EXPECT_EQ(Canvas.CurrentColour, RGB(150, 220, 30));
    EXPECT_EQ(form->Shape1->BrushColor(), RGB(150, 220, 30));
    EXPECT_EQ(form->Shape11->BrushColor(), RGB(150, 220, 30));
}

// The colours pane on the default window and on a 1280 x 800 screen, in
// French and in English: the hue picture and the memo strip at their places
// and sizes, the pictures filling them, every shown control whole in the
// pane's height and none over another.
TEST_F(ColourMemoTest, TheColourPaneHoldsItsPicturesAndEveryControlInItsHeight)
{
    for (const QSize size : {QSize(1600, 900), QSize(1280, 800)})
        for (const Language language : {Language::French, Language::English}) {
            const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", in " +
                                   testing::PrintToString(language);
            qztest::showNormalAt(form, size);
            form->RunLanguageHandler(language);
            form->sSpeedButton93001->Click();
            QApplication::processEvents();
            QFrame* pane = form->sPanel81_couleur;
            ASSERT_TRUE(pane->isVisible()) << at;
            EXPECT_EQ(form->Image11001->geometry(), QRect(20, 62, 169, 163)) << at;
            EXPECT_EQ(form->Image11002->geometry(), QRect(22, 62, 169, 163)) << at;
            EXPECT_EQ(form->Image_memo_couleurs->geometry(), QRect(20, 298, 169, 163)) << at;
            EXPECT_TRUE(form->Image11001->isVisible()) << at;
            EXPECT_TRUE(form->Image11002->isHidden()) << at;
            const QRect room(0, 0, pane->width(), form->sPanel11->height());
            EXPECT_EQ(pane->height(), room.height()) << at;
            int controls = 0;
            const QStringList faults = qztest::placementFaults(pane, room, {}, &controls);
            EXPECT_GE(controls, 25) << at;
            EXPECT_TRUE(faults.isEmpty()) << at << ":\n" << faults.join('\n').toStdString();
            // The progress of "Nettoyer tout" shows in the pane as well.
            form->Label181->show();
            form->ProgressBar2->show();
            const QStringList cleaning = qztest::placementFaults(pane, room, {}, &controls);
            EXPECT_TRUE(cleaning.isEmpty()) << at << ":\n" << cleaning.join('\n').toStdString();
            form->Label181->hide();
            form->ProgressBar2->hide();
        }
    // The hue picture (177 x 190) fills its control: its grey bottom row is
    // the control's last row.
    const QImage shown = form->Image11001->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(169, 163));
    for (const int x : {0, 84, 168})
        EXPECT_EQ(fromQRgb(shown.pixel(x, 162)), RGB(128, 128, 128)) << x;
    EXPECT_EQ(fromQRgb(shown.pixel(168, 0)), RGB(255, 0, 0));
}

// The switch shows one picture at a time; a click on the picture shown, or
// on a square of the memo, takes the colour under the pointer.
TEST_F(ColourMemoTest, TheSwitchShowsOnePickerAtATimeAndAClickTakesItsColour)
{
    form->sSpeedButton93001->Click();
    QApplication::processEvents();
    QFrame* pane = form->sPanel81_couleur;
    TImage* const pickers[] = {form->Image11001, form->Image11002};
    for (int turn = 0; turn < 4; ++turn) {
        TImage* shown = pickers[turn % 2];
        TImage* other = pickers[1 - turn % 2];
        ASSERT_TRUE(shown->isVisible()) << turn;
        ASSERT_FALSE(other->isVisible()) << turn;
        const QPoint at(30 + 35 * turn, 20 + 30 * turn);
        EXPECT_EQ(pane->childAt(shown->geometry().topLeft() + at), shown) << turn;
        QTest::mouseMove(shown, at + QPoint(1, 1));
        EXPECT_EQ(form->Shape1->BrushColor(), pixelOf(shown, at.x() + 1, at.y() + 1)) << turn;
        QTest::mouseClick(shown, Qt::LeftButton, {}, at);
        EXPECT_EQ(Canvas.CurrentColour, pixelOf(shown, at.x(), at.y())) << turn;
        EXPECT_EQ(form->Shape6->BrushColor(), Canvas.CurrentColour) << turn;
        EXPECT_EQ(Canvas.PenColour, Canvas.CurrentColour) << turn;
        form->sSpeedButton126_coul->Click();
    }

    memorise(RGB(10, 120, 230), 4);
    const QPoint square = canvas::colourMemoSquare(1).center();
    EXPECT_EQ(pane->childAt(form->Image_memo_couleurs->geometry().topLeft() + square), form->Image_memo_couleurs);
    QTest::mouseClick(form->Image_memo_couleurs, Qt::LeftButton, {}, square);
    EXPECT_EQ(Canvas.CurrentColour, RGB(10, 120, 230));
    EXPECT_EQ(form->Shape6->BrushColor(), RGB(10, 120, 230));
}

// The colour pick's colour is the one the pane's swatch shows and the
// memorising button adds.
TEST_F(ColourMemoTest, TheMemorisingButtonAddsTheColourTheSwatchShows)
{
    image->Canvas().Pixels(190, 40) = RGB(150, 220, 30);
    Canvas.ToolCode = tool::ColourPick;
    press(190, 40);
    release(190, 40);
    EXPECT_EQ(Canvas.ColourToMemorise, RGB(150, 220, 30));
    EXPECT_EQ(form->Shape6->BrushColor(), RGB(150, 220, 30));

    // The button adds the colour the swatch shows, not the drawing's colour
    // under the last point.
    form->SetColourToMemorise(RGB(40, 50, 60));
    EXPECT_EQ(form->Shape6->BrushColor(), RGB(40, 50, 60));
    image->Canvas().Pixels(190, 40) = clRed;
    form->MemorizeShownColour();
    EXPECT_EQ(Canvas.ColourMemoCount, 2);
    EXPECT_EQ(square(2), RGB(40, 50, 60));
}
