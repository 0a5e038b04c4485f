// Pencils, erasers, airbrushes and the colour eraser, driven by real mouse
// events on the drawing.
#include "canvas/freehand.h"
#include "drawing_fixture.h"

#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"

#include <QCheckBox>
#include <QFrame>
#include <QMouseEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>

#include <QAction>

#include <functional>

using qztest::DrawingTest;
using translations::Language;

// Commands are called through std::invoke, never as (form->*command)():
// GCC 12's vptr check miscompiles a call through a pointer to member whose
// object is a member of the fixture (it checks, and then uses, the fixture
// in place of the form), which stops the checked build.

namespace {

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p)
{
    QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

struct StampCase {
    const char* name;
    void (TForm1::*command)();
    tool::Code toolCode;
    int pixels;
};

const StampCase kStamps[] = {
    {"GOUTE_P", &TForm1::Aero131Click, tool::AirbrushType1, 12},
    {"GOUTE_G", &TForm1::Aero121Click, tool::AirbrushType1, 52},
    {"GOUTE_CAR", &TForm1::Aero31Click, tool::AirbrushType1, 64},
    {"GOUTE_LD", &TForm1::Aero41Click, tool::AirbrushType1, 11},
    {"GOUTE_LG", &TForm1::Aero51Click, tool::AirbrushType1, 11},
    {"GOUTE_DG", &TForm1::Aero61Click, tool::AirbrushType1, 50},
    {"GOUTE_DD", &TForm1::Aero71Click, tool::AirbrushType1, 51},
    {"GOUTE_MO", &TForm1::Aero81Click, tool::AirbrushType1, 90},
    {"AERO1", &TForm1::Aero201Click, tool::AirbrushType2, 28},
    {"AERO2", &TForm1::Aero221Click, tool::AirbrushType2, 96},
    {"AERO3", &TForm1::Aero231Click, tool::AirbrushType2, 224},
    {"AERO4", &TForm1::sSpeedButton38Click, tool::AirbrushType2, 201},
    {"AERO5", &TForm1::sSpeedButton39Click, tool::AirbrushType2, 373},
    {"AERO6", &TForm1::sSpeedButton40Click, tool::AirbrushType2, 692},
    {"AERO9", &TForm1::sSpeedButton41Click, tool::AirbrushType2, 513},
};

} // namespace

TEST(Stamps, EachResourceHasItsPixelCountAndAWhiteTransparentCorner)
{
    for (const StampCase& s : kStamps) {
        SCOPED_TRACE(s.name);
        TBitmap stamp;
        ASSERT_TRUE(canvas::LoadStampResource(QString::fromLatin1(s.name), stamp));
        EXPECT_EQ(stamp.Width(), 32);
        EXPECT_EQ(stamp.Height(), 32);
        EXPECT_EQ(canvas::CountNonWhite(stamp), s.pixels);
        EXPECT_EQ(stamp.Canvas().Pixels(0, 31), clWhite);
        canvas::RecolourStamp(stamp, clRed);
        EXPECT_EQ(canvas::CountNonWhite(stamp), s.pixels);
    }
    TBitmap untouched(4, 4);
    EXPECT_FALSE(canvas::LoadStampResource(QStringLiteral("NOPE"), untouched));
    EXPECT_FALSE(canvas::LoadStampResource(QStringLiteral("../stamps/AERO1"), untouched));
    EXPECT_EQ(untouched.Width(), 4);
}

TEST(ColourBand, WhitensOnlyTheBandAndOnlyTheColour)
{
    TBitmap page(20, 40);
    TCanvas& c = page.Canvas();
    c.Brush.SetColor(clRed);
    c.FillRect(Rect(0, 0, 20, 40));
    c.Pixels(3, 20) = clBlue;
    const int erased = canvas::EraseColourInBand(page, clRed, 15, 25, 10);
    // Rows 10 to 29, columns 0 to 9, less the blue pixel.
    EXPECT_EQ(erased, 20 * 10 - 1);
    EXPECT_EQ(c.Pixels(0, 9), clRed);
    EXPECT_EQ(c.Pixels(0, 10), clWhite);
    EXPECT_EQ(c.Pixels(9, 29), clWhite);
    EXPECT_EQ(c.Pixels(0, 30), clRed);
    EXPECT_EQ(c.Pixels(10, 20), clRed);
    EXPECT_EQ(c.Pixels(3, 20), clBlue);
    // A colour read outside the page matches nothing; a band past the page is cut.
    EXPECT_EQ(canvas::EraseColourInBand(page, clInvalidPixel, 0, 40, 20), 0);
    // Rows 25 to 39: the red left in rows 25 to 29 (columns 10 to 19) and rows 30 to 39.
    EXPECT_EQ(canvas::EraseColourInBand(page, clRed, 30, 500, 20), 5 * 10 + 10 * 20);
}

TEST_F(DrawingTest, EachPencilDiameterDrawsItsWidthInTheDrawingColour)
{
    struct Case {
        void (TForm1::*command)();
        int width;
        int cursor;
    };
    const Case cases[] = {
        {&TForm1::Diamtre1mm1Click, 1, 10}, {&TForm1::Diamtre2mm1Click, 2, 11}, {&TForm1::Diamtre3mm1Click, 3, 12},
        {&TForm1::SpeedButton24Click, 4, 11}, {&TForm1::SpeedButton43Click, 5, 11}, {&TForm1::SpeedButton44Click, 6, 11},
        {&TForm1::Diamtre5mm1Click, 5, 12}, {&TForm1::Diamtre6mm1Click, 6, 12}, {&TForm1::Diamtre7mm1Click, 7, 13},
        {&TForm1::Diamtre1mm2Click, 1, 10}, {&TForm1::SpeedButton25Click, 5, 12}, {&TForm1::SpeedButton26Click, 6, 12},
        {&TForm1::SpeedButton28Click, 7, 13},
    };
    chooseColour(clRed);
    int y = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::invoke(c.command, form);
        EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
        EXPECT_EQ(Canvas.PenWidth, c.width);
        EXPECT_EQ(Canvas.PenCursorId, c.cursor);
        stroke({QPoint(100, y), QPoint(200, y), QPoint(300, y)});
        EXPECT_EQ(runInColumn(form->Image1, 250, y - 10, y + 10, clRed), c.width);
        EXPECT_EQ(runInColumn(form->FullSizeImage, 250, y - 10, y + 10, clRed), c.width);
        y += 30;
    }
    // The buttons of the pencil panel run the same commands.
    form->SpeedButton28->Click();
    EXPECT_EQ(Canvas.PenWidth, 2);
    EXPECT_EQ(int(form->sDecimalSpinEdit2->Value()), 2);
    EXPECT_EQ(int(form->sDecimalSpinEdit3->Value()), 2);
}

TEST_F(DrawingTest, ErasersPaintWhiteAndThePencilGetsItsColourBack)
{
    chooseColour(clRed);
    form->SpeedButton26->Click();  // 1 mm
    stroke({QPoint(50, 100), QPoint(400, 100)});
    ASSERT_EQ(pixel(200, 100), clRed);

    // The big eraser keeps the width and draws white.
    form->sDecimalSpinEdit2->setValue(9);
    form->SpeedButton17->Click();
    EXPECT_EQ(Canvas.PenWidth, 9);
    EXPECT_EQ(Canvas.ColourBeforeEraser, clRed);
    stroke({QPoint(200, 80), QPoint(200, 120)});
    EXPECT_EQ(pixel(200, 100), clWhite);
    EXPECT_EQ(pixel(100, 100), clRed);

    // A diameter that keeps the colour gives an eraser of that width...
    form->Diamtre3mm1Click();
    EXPECT_EQ(Canvas.CurrentColour, clWhite);
    stroke({QPoint(300, 90), QPoint(300, 110)});
    EXPECT_EQ(pixel(300, 100), clWhite);
    // ... one that restores it draws in the colour from before the eraser.
    form->Diamtre2mm1Click();
    EXPECT_EQ(Canvas.CurrentColour, clRed);
    stroke({QPoint(50, 200), QPoint(150, 200)});
    EXPECT_EQ(pixel(100, 200), clRed);

    // The small erasers do not keep the colour; pressing the big eraser
    // twice keeps white.
    form->Accslagommede8mm1Click();
    EXPECT_EQ(Canvas.PenWidth, 8);
    EXPECT_EQ(Canvas.CurrentColour, clWhite);
    EXPECT_EQ(Canvas.ColourBeforeEraser, clRed);
    form->SpeedButton17Click();
    form->SpeedButton17Click();
    EXPECT_EQ(Canvas.ColourBeforeEraser, clWhite);
    form->SpeedButton83Click();
    EXPECT_EQ(Canvas.CurrentColour, clWhite);
}

TEST_F(DrawingTest, EachAirbrushPutsDownItsStampAtThePressPoint)
{
    for (const StampCase& s : kStamps) {
        SCOPED_TRACE(s.name);
        blankPage();
        std::invoke(s.command, form);
        EXPECT_EQ(Canvas.ToolCode, s.toolCode);
        press(300, 400);
        release(300, 400);
        EXPECT_EQ(canvas::CountNonWhite(form->Image1->Picture()), s.pixels);
        // Every stamped pixel lies in the 32 x 32 square at the press point.
        const QImage& page = form->Image1->Picture().image();
        const QImage square = page.copy(300, 400, 32, 32);
        EXPECT_EQ(canvas::CountNonWhite(TBitmap(square)), s.pixels);
        EXPECT_EQ(canvas::CountNonWhite(form->FullSizeImage->Picture()), s.pixels);
    }
    // Brush colours recolour the stamp; a drag stamps at each move.
    blankPage();
    Canvas.BrushType1Colour = clBlue;
    form->Aero31Click();
    press(100, 100);
    move(200, 100);
    release(200, 100);
    EXPECT_EQ(pixel(100 + 14, 100 + 14), clBlue);
    EXPECT_EQ(pixel(200 + 14, 100 + 14), clBlue);
    EXPECT_EQ(canvas::CountNonWhite(form->Image1->Picture()), 2 * 64);
}

// Seen by a new designer: "Accès aux aérographes et motifs", then presses
// on the drawing painted nothing and nothing said why. The press says what
// to choose, in the interface language; once a pattern is chosen it paints.
TEST_F(DrawingTest, TheAirbrushPanelWithoutAPatternSaysWhatToChoose)
{
    const std::pair<Language, const char*> texts[] = {
        {Language::French, "Choisissez d'abord un motif d'aérographe dans le panneau des aérographes et motifs."},
        {Language::English, "First choose an airbrush pattern in the airbrush and pattern panel."},
        {Language::Spanish, "Elija primero un motivo de aerógrafo en el panel de aerógrafos y motivos."},
    };
    for (const auto& [language, text] : texts) {
        setInterfaceLanguage(language);
        blankPage();
        Canvas.ToolCode = tool::None;
        form->SpeedButton5700->Click();
        ASSERT_TRUE(form->sPanel12->isVisible());
        {
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDOK);
            press(300, 400);
            release(300, 400);
            ASSERT_EQ(boxes.count(), 1u) << language;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(text));
        }
        EXPECT_EQ(canvas::CountNonWhite(form->Image1->Picture()), 0);
        // A pattern chosen on the panel paints at the next press, silently.
        form->sSpeedButton35->Click();
        press(300, 400);
        release(300, 400);
        EXPECT_EQ(canvas::CountNonWhite(form->Image1->Picture()), 28) << language;
        form->SpeedButton5700->Click();
        ASSERT_FALSE(form->sPanel12->isVisible());
    }
    // With the panel closed, or another tool chosen, the drawing works as
    // the tool says.
    form->SpeedButton5700->Click();
    form->SpeedButton5700->Click();
    form->Diamtre1mm1Click();
    form->SpeedButton5700->Click();
    form->Diamtre1mm1Click();
    stroke({{100, 100}, {150, 100}});
    EXPECT_NE(pixel(120, 100), clWhite);
    setInterfaceLanguage(translations::Language::French);
}

TEST_F(DrawingTest, ColourEraserWhitensTheClickedColourInTheDefaultBand)
{
    ASSERT_EQ(Canvas.ScanRange.Top, 350);
    ASSERT_EQ(Canvas.ScanRange.Bottom, 460);
    TCanvas& c = form->Image1->Canvas();
    c.Brush.SetColor(clRed);
    c.FillRect(Rect(0, 300, 827, 520));
    c.Brush.SetColor(clBlue);
    c.FillRect(Rect(0, 400, 10, 410));
    const int historyBefore = form->PageHistoryCount;

    Canvas.ToolCode = tool::ColourPick;
    Canvas.ToolSubMode = sub_mode::ColourEraser;
    press(500, 400);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(Canvas.ToolSubMode, sub_mode::None);
    EXPECT_FALSE(Canvas.Press.MouseButtonDown());
    EXPECT_EQ(Canvas.CurrentColour, clRed);
    EXPECT_EQ(runInColumn(form->Image1, 500, 300, 519, clWhite), 464 - 345 + 1);
    EXPECT_EQ(pixel(500, 344), clRed);
    EXPECT_EQ(pixel(500, 345), clWhite);
    EXPECT_EQ(pixel(500, 464), clWhite);
    EXPECT_EQ(pixel(500, 465), clRed);
    EXPECT_EQ(pixel(5, 405), clBlue);
    EXPECT_EQ(pixelOf(form->UndoImage, 500, 400), clRed);
    EXPECT_EQ(form->PageHistoryCount, historyBefore + 1);
    release(500, 400);
    EXPECT_EQ(form->PageHistoryCount, historyBefore + 2);
}

TEST_F(DrawingTest, ClickWithoutToolMakesOneHistoryStepAndMarksNothing)
{
    ASSERT_EQ(Canvas.ToolCode, tool::None);
    Projects.ProjectModified = false;
    Canvas.DrawingEdited = false;
    const int before = form->PageHistoryCount;
    const int position = form->sUpDown4->Position();
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(form->PageHistoryCount, std::max(before, position));
    EXPECT_EQ(form->sUpDown4->Position(), position % 10 + 1);
    EXPECT_FALSE(Projects.ProjectModified);
    EXPECT_FALSE(Canvas.DrawingEdited);
    EXPECT_FALSE(Canvas.Press.MouseButtonDown());
}

TEST_F(DrawingTest, RightButtonReleaseChangesNothing)
{
    chooseColour(clBlack);
    form->Diamtre2mm1Click();
    press(100, 100);
    move(200, 100);
    ASSERT_EQ(pixel(150, 100), clBlack);
    ASSERT_TRUE(Canvas.Press.StrokeInProgress());
    const int history = form->PageHistoryCount;
    const int position = form->sUpDown4->Position();
    release(200, 100, Qt::RightButton);
    EXPECT_FALSE(Canvas.Press.StrokeInProgress());
    EXPECT_FALSE(Canvas.Press.MouseButtonDown());
    EXPECT_EQ(form->PageHistoryCount, history);
    EXPECT_EQ(form->sUpDown4->Position(), position);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 150, 100), clWhite);
}

TEST_F(DrawingTest, PressWhileTheTextEditorIsOpenOnlyClosesIt)
{
    form->Diamtre2mm1Click();
    form->edit->show();
    press(100, 100);
    move(200, 100);
    release(200, 100);
    EXPECT_FALSE(form->edit->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(pixel(150, 100), clWhite);
}

TEST_F(DrawingTest, PencilMoveAfterAFloatingPanelPressDrawsNothing)
{
    form->Diamtre2mm1Click();
    press(100, 100);
    // A press on the grip of the pencil-colour panel.
    form->sPanel59->show();
    sendMouse(form->sImage5, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(2, 2));
    sendMouse(form->sImage5, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(2, 2));
    move(200, 100);
    release(200, 100);
    EXPECT_EQ(pixel(150, 100), clWhite);
}

TEST_F(DrawingTest, TheDrawingLiesAboveTheMannequinLayerAndTakesThePointer)
{
    QWidget* contents = form->ScrollBox5->widget();
    EXPECT_EQ(contents->childAt(form->Image1->geometry().center()), form->Image1);
    // A press on the mannequin layer draws on the drawing all the same.
    chooseColour(clRed);
    form->Diamtre2mm1Click();
    QTest::mousePress(form->Image_mannnequin, Qt::LeftButton, {}, QPoint(100, 700));
    form->Image1MouseMove(form->Image_mannnequin, Qt::LeftButton, {}, 200, 700);
    QTest::mouseRelease(form->Image_mannnequin, Qt::LeftButton, {}, QPoint(200, 700));
    EXPECT_EQ(pixel(150, 700), clRed);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 150, 700), clRed);
}

TEST_F(DrawingTest, PressWithEveryMemoLockedTurnsTheAutomaticMemoOff)
{
    QListWidget* memos = form->CheckListBox6;
    memos->clear();
    for (int k = 0; k <= 20; ++k)
        memos->addItem(QString::number(k));
    for (int k = 0; k < 30; ++k)
        std::strcpy(form->MemoStateTable[k], "V");
    form->FreeMemoCount = 0;
    form->CheckBox7->setChecked(true);
    form->PageControl4->hide();
    setInterfaceLanguage(translations::Language::French);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    // Unticking "Supperposer" shows the selected memo again, which first
    // asks about the page the press changed.
    boxes.answer(IDNO);
    form->Diamtre2mm1Click();
    press(100, 100);
    release(100, 100);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral(" Message de Couturaline "));
    EXPECT_EQ(boxes.boxes()[0].text,
              QString::fromUtf8("Tous les MEMO sont verrouillés (20 maxi)!\n Veuillez en déverrouiller pour poursuivre "
                                "les sauvegardes "));
    EXPECT_EQ(boxes.boxes()[1].text, QString::fromUtf8("Voulez vous sauvegarder la modification\nfaite sur ce MEMO ? "));
    EXPECT_FALSE(form->CheckBox7->isChecked());
    EXPECT_FALSE(form->PageControl4->isHidden());

    // One free memo is enough (the last one, which the automatic memo of
    // the release then rewrites).
    std::strcpy(form->MemoStateTable[20], "A");
    form->CheckBox7->setChecked(true);
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(form->CheckBox7->isChecked());
}

TEST_F(DrawingTest, DiameterMenuEntriesWithoutColourStepKeepThePenColour)
{
    chooseColour(clRed);
    // A pick changes the current colour, not the pen's.
    form->SetDrawingColour(clBlue, TForm1::ColourChoice::CurrentOnly);
    for (void (TForm1::*command)() : {&TForm1::Diamtre5mm1Click, &TForm1::Diamtre6mm1Click,
                                      &TForm1::Diamtre7mm1Click, &TForm1::Diamtre1mm2Click,
                                      &TForm1::SpeedButton25Click, &TForm1::SpeedButton26Click,
                                      &TForm1::SpeedButton28Click}) {
        std::invoke(command, form);
        EXPECT_EQ(Canvas.PenColour, clRed);
        EXPECT_EQ(Canvas.CurrentColour, clBlue);
    }
    stroke({QPoint(100, 300), QPoint(300, 300)});
    EXPECT_EQ(pixel(200, 300), clRed);
    // The 3 mm diameter gives the pen the current colour, which the
    // pencil's colour squares show.
    form->Diamtre3mm1Click();
    EXPECT_EQ(Canvas.PenColour, clBlue);
    EXPECT_EQ(form->Shape2->BrushColor(), clBlue);
    EXPECT_EQ(form->Shape5->BrushColor(), clBlue);
    stroke({QPoint(100, 400), QPoint(300, 400)});
    EXPECT_EQ(pixel(200, 400), clBlue);
}

TEST_F(DrawingTest, ToolPanelsAreDraggedByThemselvesOrTheirGrip)
{
    struct Case {
        QWidget* panel;
        QWidget* grip;
    };
    const Case cases[] = {
        {form->sPanel12, form->sImage4},
        {form->sPanel15, form->sImage3},
        {form->sPanel59, form->sImage5},
    };
    for (const Case& c : cases) {
        for (QWidget* source : {c.panel, c.grip}) {
            SCOPED_TRACE(source->objectName().toStdString());
            c.panel->show();
            c.panel->move(300, 200);
            Canvas.Press.penDown();
            sendMouse(source, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 6));
            EXPECT_FALSE(Canvas.Press.PenDownOnCanvas());
            EXPECT_FALSE(Shell.PanelDragMoved);
            sendMouse(source, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(25, 16));
            EXPECT_TRUE(Shell.PanelDragMoved);
            EXPECT_EQ(c.panel->pos(), QPoint(320, 210));
            sendMouse(source, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(25, 16));
            // A move without the left button moves nothing; a click does not hide the panel.
            sendMouse(source, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(60, 60));
            EXPECT_EQ(c.panel->pos(), QPoint(320, 210));
            sendMouse(source, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 6));
            sendMouse(source, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 6));
            EXPECT_TRUE(c.panel->isVisible());
        }
    }
}

TEST_F(DrawingTest, QuickPaletteClickClearsTheWindowFramesButADragDoesNot)
{
    form->SpeedButton39_paletteClick();
    ASSERT_TRUE(form->sPanel85->isVisible());
    EXPECT_EQ(form->sPanel85->geometry(), QRect(1400, 636, 110, 220));
    for (QWidget* source : {static_cast<QWidget*>(form->sPanel85), static_cast<QWidget*>(form->sImage17)}) {
        SCOPED_TRACE(source->objectName().toStdString());
        // A drag moves the palette and leaves the frames alone.
        form->sPanel83->show();
        Canvas.GatherFrameShown = Canvas.FormRubberBandShown = Canvas.FrameCrossShown = true;
        Canvas.Press.penDown();
        const QPoint start = form->sPanel85->pos();
        sendMouse(source, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(4, 4));
        EXPECT_TRUE(Canvas.Press.PenDownOnCanvas());
        sendMouse(source, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(14, 9));
        sendMouse(source, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(14, 9));
        EXPECT_EQ(form->sPanel85->pos(), start + QPoint(10, 5));
        EXPECT_FALSE(form->sPanel83->isHidden());
        EXPECT_TRUE(Canvas.GatherFrameShown);
        // A click hides the volume target and clears the frames; the palette stays.
        sendMouse(source, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(4, 4));
        sendMouse(source, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(4, 4));
        EXPECT_TRUE(form->sPanel83->isHidden());
        EXPECT_FALSE(Canvas.GatherFrameShown);
        EXPECT_FALSE(Canvas.FormRubberBandShown);
        EXPECT_FALSE(Canvas.FrameCrossShown);
        EXPECT_TRUE(form->sPanel85->isVisible());
    }
}
