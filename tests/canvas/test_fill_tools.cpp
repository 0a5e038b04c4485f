// The fill tools and zone commands through the window: the solid fill and
// its brush styles, the zone-closed test, the fabric and colour-zone fills,
// the canvas transfers, the colour dialog, the marquees the zone commands
// arm, the pick-up of the whole drawing and the contour box.
#include "canvas/fills.h"
#include "drawing_fixture.h"

#include "platform/pointer.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

using qztest::DrawingTest;

namespace {

constexpr TColor Ink = clBlack;
constexpr TColor Fill = clBlue;

class FillTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        form->CleanCopyImage->Picture() = image->Picture();
        // A closed ring and an open one (gap in its top side).
        TCanvas& c = image->Canvas();
        c.Brush.SetStyle(bsSolid);
        c.Brush.SetColor(Ink);
        c.FrameRect(Rect(100, 100, 200, 200));
        c.FrameRect(Rect(300, 100, 400, 200));
        c.Pixels(350, 100) = clWhite;
        form->FullSizeImage->Picture() = image->Picture();
    }

    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    // A canvas picture to transfer, every pixel a colour of its own.
    static TColor canvasColour(int x, int y) { return RGB(x % 200 + 30, y % 200 + 30, 9); }
    void loadCanvasPicture()
    {
        QImage& img = form->OverlayImage->Picture().writableImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, toQRgb(canvasColour(x, y)));
    }
    bool transferred(int x, int y) const { return pixel(x, y) == canvasColour(x, y); }
};

} // namespace

TEST_F(FillTest, SolidFillPaintsAClosedZoneOrFloodsTheBackgroundAndUndoBringsThePageBack)
{
    chooseColour(Fill);
    form->SpeedButton4->Click();
    image->Canvas().Brush.SetColor(Fill);
    EXPECT_EQ(Canvas.ToolCode, tool::SolidFill);
    click(150, 150);
    EXPECT_EQ(pixel(150, 150), Fill);
    EXPECT_EQ(pixel(101, 198), Fill);
    EXPECT_EQ(pixel(100, 150), Ink);
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_EQ(pixel(350, 150), clWhite);

    click(350, 150);
    EXPECT_EQ(pixel(350, 150), Fill);
    EXPECT_EQ(pixel(50, 50), Fill);
    // The tool panes' undo takes the page from before the last fill.
    form->SpeedButton18->Click();
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_EQ(pixel(350, 150), clWhite);
    EXPECT_EQ(pixel(150, 150), Fill);
}

TEST_F(FillTest, AHatchLeavesItsGaps)
{
    image->Canvas().Brush.SetColor(Fill);
    form->sSpeedButton34->Click();   // horizontal
    EXPECT_EQ(Canvas.FillHatchStyle, bsHorizontal);
    EXPECT_EQ(Canvas.ToolCode, tool::SolidFill);
    click(150, 150);
    int painted = 0, gaps = 0;
    for (int y = 101; y < 199; ++y) {
        painted += pixel(150, y) == Fill;
        gaps += pixel(150, y) == clWhite;
    }
    EXPECT_GT(painted, 5);
    EXPECT_GT(gaps, 50);
    EXPECT_EQ(painted + gaps, 98);
    EXPECT_EQ(pixel(50, 50), clWhite);
}

TEST_F(FillTest, ZoneClosedTestGreysAClosedZoneAndReportsAnOpenOne)
{
    Canvas.ToolCode = tool::ZoneClosedTest;
    form->SpeedButton104->setEnabled(false);
    click(150, 150);
    EXPECT_EQ(pixel(150, 150), canvas::ZoneTestColour);
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_TRUE(form->SpeedButton104->isEnabled());

    const TBitmap before = image->Picture();
    {
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDOK);
        click(350, 150);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8("Cette zone n'est pas fermée complètement, veuillez la\nla "
                                                       "fermer par un coup de crayon !"));
        EXPECT_EQ(boxes.last().title, QStringLiteral(" Message de Couturaline"));
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    }
    EXPECT_TRUE(image->Picture().image() == before.image());
    EXPECT_FALSE(form->SpeedButton104->isEnabled());

    setInterfaceLanguage(translations::Language::German);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    click(350, 150);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Mitteilung von Couturaline"));
}

TEST_F(FillTest, FabricAndColourZoneFillsMarkTheZone)
{
    auto pattern = std::make_shared<TBitmap>(8, 8);
    pattern->Canvas().Pixels(0, 0) = clRed;
    form->FabricBrush.SetBitmap(pattern);
    Canvas.ToolCode = tool::FabricFill;
    click(150, 150);
    // The pattern tiles from the page's origin.
    EXPECT_EQ(pixel(152, 152), clRed);
    EXPECT_EQ(pixel(153, 152), clWhite);
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_EQ(Canvas.WorkCopyDestRect, Rect(0, 0, form->width() - 167, form->height()));
    EXPECT_EQ(pixelOf(form->FullSizeImage, 152, 152), clRed);

    // A solid fill afterwards paints the drawing colour, not the fabric.
    form->sSpeedButton46->Click();
    image->Canvas().Brush.SetColor(Fill);
    click(350, 150);
    EXPECT_EQ(pixel(355, 155), Fill);
    EXPECT_EQ(pixel(352, 152), Fill);

    Canvas.ToolCode = tool::ColourZoneExtraction;
    image->Canvas().Brush.SetStyle(bsCross);
    click(150, 150);
    EXPECT_EQ(pixel(153, 152), canvas::ColourZoneMark);
    EXPECT_EQ(pixel(152, 152), clRed);
}

TEST_F(FillTest, TransferByFillingStopsBeforeTheRightEdge)
{
    loadCanvasPicture();
    // A zone across the whole width of the page.
    const int w = Canvas.DrawingWidth;
    TCanvas& c = image->Canvas();
    c.Brush.SetColor(Fill);
    c.FillRect(Rect(0, 500, w, 560));
    form->ProgressBar1->hide();
    Canvas.ToolCode = tool::CanvasFillTransfer;
    click(400, 530);
    EXPECT_TRUE(transferred(400, 530));
    EXPECT_TRUE(transferred(1, 500));
    EXPECT_TRUE(transferred(w - 51, 559));
    EXPECT_EQ(pixel(w - 50, 530), Fill);
    EXPECT_EQ(pixel(0, 530), Fill);
    EXPECT_EQ(pixel(400, 499), clWhite);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_EQ(form->ProgressBar1->maximum(), 250);
    EXPECT_TRUE(form->CleanCopyImage->Picture().image() == image->Picture().image());
    // The press copied the page before into the 1:1 copy and the undo.
    EXPECT_EQ(pixelOf(form->UndoImage, 400, 530), Fill);
}

TEST_F(FillTest, SweepCopiesTheSquareOrOnlyTheZone)
{
    loadCanvasPicture();
    Canvas.ToolCode = tool::CanvasSweepTransfer;
    form->RadioButton5->setChecked(true);
    stroke({QPoint(95, 95), QPoint(95, 95)});
    for (int y = 95; y < 107; ++y)
        for (int x = 95; x < 107; ++x)
            ASSERT_TRUE(transferred(x, y)) << x << "," << y;
    EXPECT_EQ(pixel(107, 96), clWhite);

    // "Zone", pressed inside the closed ring: outline and background stay.
    form->RadioButton6->setChecked(true);
    stroke({QPoint(150, 150), QPoint(195, 150), QPoint(195, 195)});
    EXPECT_TRUE(transferred(196, 150));
    EXPECT_TRUE(transferred(198, 198));
    EXPECT_EQ(pixel(199, 150), Ink);
    EXPECT_EQ(pixel(200, 150), clWhite);
    EXPECT_EQ(pixel(149, 150), clWhite);   // the square starts at the pointer
    EXPECT_TRUE(form->CleanCopyImage->Picture().image() == image->Picture().image());

    // With the contour of thickness 1 in the outline's colour, the outline
    // next to the zone goes too.
    form->SetTransferOutlineColour(Ink);
    form->CheckBox8->setChecked(false);
    form->CheckBox6->setChecked(true);
    form->ComboBox4->setCurrentIndex(0);
    stroke({QPoint(120, 180), QPoint(188, 120)});
    EXPECT_TRUE(transferred(198, 121));
    EXPECT_TRUE(transferred(199, 121));
    EXPECT_EQ(pixel(199, 140), Ink);
}

TEST_F(FillTest, ColourDialogGivesTheBrushAndPenItsColour)
{
    Canvas.CurrentColour = clMaroon;
    qztest::ScriptedDialogs dialogs;
    dialogs.color(clTeal);
    form->SpeedButton164_brush->Click();
    EXPECT_EQ(form->Shape2->BrushColor(), clTeal);
    EXPECT_EQ(form->Shape5->BrushColor(), clTeal);
    EXPECT_EQ(image->Canvas().Brush.Color(), clTeal);
    EXPECT_EQ(image->Canvas().Pen.Color, clTeal);
    EXPECT_EQ(Canvas.PenColour, clTeal);
    EXPECT_EQ(Canvas.CurrentColour, clMaroon);
    dialogs.color(std::nullopt);
    form->Accspaletteglobale1->trigger();
    EXPECT_EQ(form->Shape2->BrushColor(), clTeal);
    ASSERT_EQ(dialogs.colorRequests().size(), 2u);
    EXPECT_EQ(dialogs.colorRequests()[1], clTeal);
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(DrawingTest, ZoneCommandsArmTheMarquee)
{
    struct Case {
        const char* name;
        void (TForm1::*command)();
        int action;
        bool marqueeShown;
        int centred;   // -1: left as it was, else 1 centred, 0 not
    };
    const Case cases[] = {
        {"delete a zone", &TForm1::SpeedButton240Click, marquee_action::FillWithBrush, false, 0},
        {"mark a zone", &TForm1::SpeedButton1630Click, marquee_action::KeepShown, true, 0},
        {"object bank zone", &TForm1::SpeedButton75Click, marquee_action::KeepShown, true, -1},
        {"accessory bank zone", &TForm1::SpeedButton5800Click, marquee_action::KeepShown, true, -1},
        {"whole drawing", &TForm1::SpeedButton86Click, marquee_action::CopyToSelection, false, 1},
    };
    platform::setPointerMover([](QPoint) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas.ToolCode = tool::Pencil;
        // Each flag the command sets starts at the other value.
        const bool pickUp = c.action == marquee_action::CopyToSelection;
        Canvas.ZoneBackupPending = pickUp;
        Canvas.ZoneDuplicate = true;
        Canvas.SelectionTransparent = false;
        Canvas.DragSelectionCentred = c.centred != 1;
        Canvas.ToolSubMode = sub_mode::PlaceRotated;
        Canvas.MarqueeShown = true;
        // Through std::invoke: GCC 12's vptr check miscompiles (form->*command)()
        // when `form` is a member of the fixture.
        std::invoke(c.command, form);
        EXPECT_EQ(Canvas.ToolCode, tool::Marquee);
        EXPECT_EQ(Canvas.MarqueeAction, c.action);
        // The pick-up keeps the page itself: nothing waits for the press.
        EXPECT_EQ(Canvas.ZoneBackupPending, !pickUp);
        EXPECT_FALSE(Canvas.ZoneDuplicate);
        EXPECT_TRUE(Canvas.SelectionTransparent);
        EXPECT_EQ(Canvas.DragSelectionCentred, c.centred != 0);
        EXPECT_EQ(Canvas.ToolSubMode, sub_mode::None);
        EXPECT_EQ(Canvas.MarqueeShown, c.marqueeShown);
        EXPECT_EQ(Canvas.CurrentCursorId, 23);
    }
    platform::setPointerMover({});
    EXPECT_EQ(form->ZoneClearedByDel, 1);
}

TEST_F(DrawingTest, BrushStylesArmTheFillWithoutEndingAnything)
{
    Canvas.MarqueeShown = true;
    form->edit->show();
    Canvas.ToolCode = tool::TextZone;
    form->SetDrawingCursor(5);
    const Qt::CursorShape shape = image->cursor().shape();
    // Each button shows the picture of its own hatch.
    struct Button {
        qz::FormControl<TSpeedButton> TForm1::*button;
        int style;
        const char* glyph;
    };
    const Button buttons[] = {
        {&TForm1::sSpeedButton33, bsVertical, "hatch_2"},  {&TForm1::sSpeedButton34, bsHorizontal, "hatch_1"},
        {&TForm1::sSpeedButton42, bsDiagCross, "hatch_6"}, {&TForm1::sSpeedButton43, bsCross, "hatch_5"},
        {&TForm1::sSpeedButton44, bsBDiagonal, "hatch_3"}, {&TForm1::sSpeedButton45, bsFDiagonal, "hatch_4"},
        {&TForm1::sSpeedButton46, bsSolid, "hatch_0"},
    };
    for (const auto& [button, style, glyph] : buttons) {
        EXPECT_EQ(TForm1::designGlyphName((form->*button).get()), QLatin1String(glyph));
        (form->*button)->Click();
        EXPECT_EQ(Canvas.FillHatchStyle, style);
        EXPECT_EQ(image->Canvas().Brush.Style(), style);
        EXPECT_EQ(Canvas.ToolCode, tool::SolidFill);
    }
    EXPECT_TRUE(Canvas.MarqueeShown);
    EXPECT_FALSE(form->edit->isHidden());
    EXPECT_EQ(image->cursor().shape(), shape);

    // The solid-fill command ends all three and shows the styles; a second
    // press hides them and still arms the fill.
    form->sSpeedButton42->Click();
    Canvas.ToolCode = tool::Marquee;
    form->sPanel15->hide();
    form->SpeedButton4->Click();
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_TRUE(form->edit->isHidden());
    EXPECT_FALSE(Canvas.TextZoneOpen);
    EXPECT_EQ(Canvas.FillHatchStyle, bsSolid);
    EXPECT_EQ(Canvas.ToolCode, tool::SolidFill);
    EXPECT_FALSE(form->sPanel15->isHidden());
    EXPECT_EQ(form->sPanel15->height(), 394);
    // The colours open with the styles, beside them.
    EXPECT_FALSE(form->Panel13->isHidden());
    EXPECT_FALSE(form->Panel13->geometry().intersects(form->sPanel15->geometry()));
    form->SpeedButton192->Click();
    EXPECT_TRUE(form->sPanel15->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::SolidFill);
    EXPECT_FALSE(Canvas.RulersShown);
}

TEST_F(DrawingTest, PickingUpTheWholeDrawingLeavesAWhitePageThatUndoBringsBack)
{
    blankPage();
    image->Canvas().Brush.SetColor(clRed);
    image->Canvas().FillRect(Rect(40, 40, 90, 90));
    Projects.ProjectModified = true;
    QList<QPoint> moves;
    platform::setPointerMover([&](QPoint p) { moves << p; });
    form->SpeedButton86->Click();
    platform::setPointerMover({});

    EXPECT_EQ(pixel(60, 60), clWhite);
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 60, 60), clWhite);
    EXPECT_EQ(pixelOf(form->SelectionImage, 60, 60), clRed);
    EXPECT_EQ(Canvas.MarqueeRect, Rect(0, 0, image->Picture().Width(), image->Picture().Height()));
    ASSERT_EQ(moves.size(), 1);
    const QPoint expected(form->ScrollBox5->x() + image->Picture().Width() / 2 + 210,
                          form->ScrollBox5->y() + image->Picture().Height() / 2);
    EXPECT_EQ(moves[0], form->ScrollBox5->parentWidget()->mapToGlobal(expected));

    form->Effacerladerniermodification1->trigger();
    EXPECT_EQ(pixel(60, 60), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

TEST_F(DrawingTest, ContourBoxRefusesWhiteCanvasesAndYellowOutlines)
{
    // At start: "Total", a thickness of one pixel, not available yet.
    EXPECT_TRUE(form->RadioButton5->isChecked());
    EXPECT_EQ(form->ComboBox4->count(), 3);
    EXPECT_EQ(form->ComboBox4->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(form->ComboBox4->isEnabled());

    // White in the searched area, a yellow outline colour: two boxes.
    form->OverlayImage->Picture() = TBitmap(500, 500);
    form->SetTransferOutlineColour(clYellow);
    Canvas.ToolCode = tool::CanvasSweepTransfer;
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK);
    form->CheckBox6->setChecked(true);
    ASSERT_EQ(boxes.count(), 2u);
    {
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8("Le mode contour avec le crayon est incompatible si une "
                                                           "zone\nde couleur blanche est détectée dans le Canevas à "
                                                           "transférer !"));
        EXPECT_EQ(boxes.boxes()[1].text, QString::fromUtf8("Cette teinte de jaune n'est pas compatible\navec le mode "
                                                           "Contour et le crayon !"));
        EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral(" Message de Couturaline "));
    }
    EXPECT_FALSE(form->CheckBox6->isChecked());
    EXPECT_FALSE(form->ComboBox4->isEnabled());

    // White only outside 10..419 x 10..409 and another outline colour: the
    // contour is taken.
    TCanvas& c = form->OverlayImage->Canvas();
    c.Brush.SetColor(clGray);
    c.FillRect(Rect(10, 10, 420, 410));
    form->SetTransferOutlineColour(clBlack);
    form->CheckBox6->setChecked(true);
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(form->CheckBox6->isChecked());
    EXPECT_TRUE(form->ComboBox4->isEnabled());
}

// The pipette's colour is the sweep's outline: the transfer pane's swatch
// shows it, and the contour refuses it when it is the sweep's own yellow.
TEST_F(DrawingTest, ThePipettesColourIsTheOutlineTheSwatchShowsAndTheContourChecks)
{
    EXPECT_EQ(Canvas.TransferOutlineColour, clWhite);
    blankPage();
    image->Canvas().Pixels(60, 60) = clYellow;
    form->SpeedButton46->click();
    press(60, 60);
    release(60, 60);
    EXPECT_EQ(Canvas.TransferOutlineColour, clYellow);
    EXPECT_EQ(form->Shape4->BrushColor(), clYellow);

    // No white in the canvas: only the outline's yellow is refused.
    form->OverlayImage->Picture() = TBitmap(500, 500);
    TCanvas& c = form->OverlayImage->Canvas();
    c.Brush.SetColor(clGray);
    c.FillRect(Rect(0, 0, 500, 500));
    selectTool(tool::CanvasSweepTransfer);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->CheckBox6->setChecked(true);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Cette teinte de jaune")));
    EXPECT_FALSE(form->CheckBox6->isChecked());

    // The swatch follows each new outline colour.
    form->SetTransferOutlineColour(clBlack);
    EXPECT_EQ(form->Shape4->BrushColor(), clBlack);
    form->CheckBox6->setChecked(true);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(form->CheckBox6->isChecked());
}
