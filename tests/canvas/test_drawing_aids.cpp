// The drawing aids in the main window: the ruler switch and the strips'
// refusals, the centimetre grid's step buttons, the dot grid and target
// switches, the ruler bars placed with the mouse, the reserved-yellow
// check, the outline-colour box, the drawing-aid layer and the enlarged
// canvas.
#include "memos/memo_state.h"
#include "drawing_fixture.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using qztest::DrawingTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;
using translations::Language;

namespace {

int nonWhite(TImage* image, int w, int h)
{
    int n = 0;
    const QImage& pixels = image->Picture().image();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            n += (pixels.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

class DrawingAids : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
    }
    void showRulers()
    {
        ASSERT_TRUE(form->sPanel550->isHidden());
        form->sSpeedButton31_barreClick();
        ASSERT_FALSE(form->sPanel550->isHidden());
    }
};

TEST_F(DrawingAids, RulerSwitchRefusedOnAColouredPageBackground)
{
    form->Image1->Canvas().Pixels(20, 20) = clRed;
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton31_barreClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Les règles verticales")));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline "));
    }
    EXPECT_TRUE(form->sPanel550->isHidden());
    EXPECT_FALSE(Canvas.RulersShown);

    // At level 2 the right-hand point lies on the page and is white.
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(form->Image1->Picture().Width(), 2 * Canvas.DrawingWidth);
    form->Image1->Canvas().Pixels(20, 20) = clRed;
    ASSERT_EQ(TColor(form->Image1->Canvas().Pixels(Canvas.DrawingWidth, 20)), clWhite);
    Canvas.RulerBarX[7] = 99;
    {
        ScriptedBoxes boxes;
        form->sSpeedButton31_barreClick();
        EXPECT_EQ(boxes.count(), 0u);
    }
    EXPECT_FALSE(form->sPanel550->isHidden());
    EXPECT_FALSE(form->sPanel560->isHidden());
    EXPECT_TRUE(Canvas.RulersShown);
    EXPECT_EQ(Canvas.RulerBarIndex, 0);
    EXPECT_EQ(Canvas.RulerBarCount, 0);
    EXPECT_EQ(Canvas.RulerBarX[7], 0);
    EXPECT_TRUE(form->sRadioButton7->isEnabled());

    // Hiding them (the page white again) wipes the mannequin layer.
    form->Image1->Canvas().Pixels(20, 20) = clWhite;
    form->Image_mannnequin->Canvas().Pixels(30, 30) = clRed;
    form->sSpeedButton31_barreClick();
    EXPECT_TRUE(form->sPanel550->isHidden());
    EXPECT_FALSE(Canvas.RulersShown);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 30, 30), clWhite);
}

// The strips are 25 pixels deep: the horizontal one leaves the page below
// it in view, the vertical one shows its numbers whole.
TEST_F(DrawingAids, RulerStripsKeepTheirDepth)
{
    showRulers();
    EXPECT_EQ(form->sPanel550->height(), 25);
    EXPECT_EQ(form->sPanel560->width(), 25);
    const QRect ruler = form->sImage10_grille_H->geometry();
    EXPECT_GE(ruler.top(), 0);
    EXPECT_LE(ruler.bottom(), 24);
    EXPECT_GE(ruler.height(), 20);
    EXPECT_GE(form->sImage10_grille_V->width(), 20);
    EXPECT_GE(form->sImage10_grille_V->Picture().Width(), 20);
    // The vertical strip's numbers of two digits reach past their first one.
    const QImage strip = form->sImage10_grille_V->Picture().image();
    int inked = 0;
    for (int y = 0; y < std::min(strip.height(), 600); ++y)
        for (int x = 12; x < strip.width(); ++x)
            inked += TColor(form->sImage10_grille_V->Canvas().Pixels(x, y)) == clBlack;
    EXPECT_GT(inked, 10);
}

TEST_F(DrawingAids, StripPressesRefusedByTheVolumePaneLimits)
{
    showRulers();
    form->sPanel82->show();
    struct Case {
        bool horizontal;
        int index;
        const char* startsWith;   // nullptr: accepted
    };
    const Case cases[] = {
        {false, 2, "Pour une bonne sélection"},
        {false, 4, nullptr},
        {true, 4, "Vous avez atteint le maximum de 2 droites horizontales"},
        {true, 7, "Vous avez atteint le maximum de 2 droites horizontales"},
        {true, 8, "Vous avez atteint le nombre maximum de 4 barres"},
    };
    for (const Case& c : cases) {
        Canvas.RulerBarIndex = c.index;
        Canvas.RulerBarArmed = false;
        Canvas.RulerBarMode = ruler_bars::None;
        ScriptedBoxes boxes;
        if (c.startsWith)
            boxes.answer(IDOK);
        if (c.horizontal)
            form->sImage10_grille_HMouseDown();
        else
            form->sImage10_grille_VMouseDown();
        if (c.startsWith) {
            ASSERT_EQ(boxes.count(), 1u) << c.index;
            EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.startsWith))) << boxes.last().text.toStdString();
            EXPECT_FALSE(Canvas.RulerBarArmed);
        } else {
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_TRUE(Canvas.RulerBarArmed);
            EXPECT_EQ(Canvas.RulerBarMode, ruler_bars::Vertical);
            EXPECT_TRUE(Canvas.RulerBarVertical[c.index]);
        }
    }
    // The English clean-up text keeps its line breaks.
    form->sPanel82->hide();
    form->sPanel81->show();
    setInterfaceLanguage(Language::English);
    Canvas.RulerBarIndex = 4;
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->sImage10_grille_HMouseDown();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("You have reached the maximum of 2 straight lines (H)\nto locate both "
                                                "ends of an image\nto clean.Adjust them if necessary before netting.\n"));
}

TEST_F(DrawingAids, GridStepButtonRedrawsTheShownGrid)
{
    form->sSpeedButton4600Click();
    ASSERT_TRUE(Canvas.CmGridShown);
    const TColor line = ColorToRGB(clScrollBar);
    // Steps of 5 cm at ruler zoom 1: a row every 39 pixels.
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 300, 39), line);
    form->sRadioButton5->setChecked(true);
    form->sRadioButton5Click();
    EXPECT_TRUE(Canvas.CmGridShown);
    const int x0 = aids::gridOrigin(Canvas.DrawingWidth, 1);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 300, 78), line);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 300, 39), clWhite);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, x0 + 78, 500), line);
    // The switch again hides it.
    form->sSpeedButton4600Click();
    EXPECT_FALSE(Canvas.CmGridShown);
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 300, 78), clWhite);
}

// The grid fly-out lists its steps from the smallest down; the axis
// fly-out names the two bases of the symmetry in every language.
TEST_F(DrawingAids, FlyOutsListTheGridStepsInOrderAndNameTheSymmetryBases)
{
    form->SpeedButton1871MouseMove();
    ASSERT_FALSE(form->sPanel76->isHidden());
    QStringList fromTop;
    int lastY = -1;
    for (QRadioButton* step : {form->sRadioButton33, form->sRadioButton4, form->sRadioButton5}) {
        EXPECT_GT(step->y(), lastY) << step->text().toStdString();
        lastY = step->y();
        fromTop << step->text();
    }
    EXPECT_EQ(fromTop, (QStringList{"1 cm", "5 cm", "10 cm"}));

    // French, English, Italian, German, Spanish.
    const QStringList left{"Base gauche", "Left base", "Base sinistra", "Links", "Izquierda"};
    const QStringList right{"Base droite", "Right base", "Base destra", "Rechts", "Derecha"};
    for (const Language language : translations::Languages) {
        form->RunLanguageHandler(language);
        EXPECT_EQ(form->sRadioButton14->text(), left[translations::LanguageIndex(language)]) << language;
        EXPECT_EQ(form->sRadioButton15->text(), right[translations::LanguageIndex(language)]) << language;
    }
}

TEST_F(DrawingAids, DotGridAndTargetLeaveNoMarkWhenSwitchedOff)
{
    ASSERT_EQ(Canvas.DrawingWidth, 827);
    ASSERT_EQ(Canvas.DrawingHeight, 1170);
    // After a ruler switch the zoomed size is the page's.
    showRulers();
    form->sSpeedButton31_barreClick();
    blankPage();
    form->SpeedButton154Click();
    form->SpeedButton157Click();
    ASSERT_TRUE(Canvas.GridShown);
    ASSERT_TRUE(Canvas.SymmetryTargetShown);
    form->Timer3Timer();
    ASSERT_EQ(pixel(825, 1165), clBlack);
    form->SpeedButton154Click();
    form->SpeedButton157Click();
    EXPECT_FALSE(Canvas.GridShown);
    EXPECT_FALSE(Canvas.SymmetryTargetShown);
    EXPECT_EQ(nonWhite(form->Image1, 827, 1170), 0);

    // Before a save the dots go and the grid stays on.
    form->SpeedButton154Click();
    form->Timer3Timer();
    form->ClearGridPoints();
    EXPECT_TRUE(Canvas.GridShown);
    EXPECT_EQ(nonWhite(form->Image1, 827, 1170), 0);
}

TEST_F(DrawingAids, SymmetryConstructionAboutTheAxisBar)
{
    const TColor mark = RGB(10, 20, 30);
    // Rulers hidden: axis 420, the left base mirrors about 423.
    form->Image1->Canvas().Pixels(400, 10) = mark;
    form->SpeedButton156Click();
    EXPECT_EQ(pixel(446, 10), mark);
    EXPECT_EQ(Canvas.RulerBarX[1], 420);
    EXPECT_TRUE(Canvas.RestoreAvailable);
    EXPECT_EQ(pixelOf(form->UndoImage, 446, 10), clWhite);
    EXPECT_EQ(pixelOf(form->RedoImage, 446, 10), clWhite);
    // "Modif Axe" lays the axis at 410; the right base mirrors about 412.
    blankPage();
    form->SpeedButton205_axeClick();
    ASSERT_EQ(Canvas.RulerBarX[1], 410);
    ASSERT_EQ(Canvas.RulerBarIndex, 6);
    form->sRadioButton15->setChecked(true);
    blankPage();
    form->Image1->Canvas().Pixels(430, 10) = mark;
    form->SpeedButton156Click();
    EXPECT_EQ(pixel(394, 10), mark);
}

// Seen by a new designer: with the rulers and the dot grid on, the
// construction left a rectangle drawn on the left half unmirrored (the axis
// was the empty bar table's 0) and switched the grid off.
TEST_F(DrawingAids, SymmetryWithTheRulersShownMirrorsAboutTheMiddleAndKeepsTheGrid)
{
    showRulers();
    form->SpeedButton154->Click();
    ASSERT_TRUE(Canvas.GridShown);
    form->Timer3Timer();
    // A rectangle on the left half, its left side at x = 100.
    form->RectangleButton->Click();
    form->SetDrawingColour(clBlack);
    stroke({{100, 300}, {150, 350}, {200, 400}});
    ASSERT_EQ(pixel(100, 350), clBlack);
    ASSERT_EQ(pixel(846 - 100, 350), clWhite);
    form->SpeedButton156->Click();
    // The left base mirrors about 423: x goes to 846 - x.
    EXPECT_EQ(pixel(846 - 100, 350), clBlack);
    EXPECT_EQ(pixel(846 - 199, 350), clBlack);
    EXPECT_EQ(pixel(846 - 150, 300), clBlack);
    EXPECT_EQ(pixel(846 - 150, 350), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 846 - 100, 350), clBlack);
    // The grid stays on and its marks come back on the white of the page;
    // the marks taken out first were not mirrored into the drawing.
    EXPECT_TRUE(Canvas.GridShown);
    form->Timer3Timer();
    EXPECT_EQ(pixel(425, 425), clBlack);
    EXPECT_EQ(pixel(846 - 425, 425), clWhite);
    // A vertical bar laid on the rulers is the axis: 300, so x goes to 606 - x.
    blankPage();
    Canvas.RulerBarX[2] = Canvas.RulerBarX[3] = 300;
    Canvas.RulerBarVertical[2] = true;
    Canvas.RulerBarCount = 4;
    form->Image1->Canvas().Pixels(250, 10) = clBlue;
    form->SpeedButton156->Click();
    EXPECT_EQ(pixel(606 - 250, 10), clBlue);
}

TEST_F(DrawingAids, RulerBarsFollowThePointerAndStayInsideTheirTables)
{
    showRulers();
    form->sImage10_grille_HMouseDown();
    ASSERT_TRUE(Canvas.RulerBarArmed);
    press(300, 150);
    move(300, 156);
    EXPECT_FALSE(form->sPanel77->isHidden());
    EXPECT_EQ(form->sLabel100->text(), QStringLiteral("Pos Y:"));
    EXPECT_EQ(form->sLabel101->text(), aids::readoutText(aids::centimetres(156, 1)));
    EXPECT_EQ(form->sLabel102->text(), QStringLiteral("0.00"));
    // Each caption stands on its value's row, at its left, inside the
    // read-out.
    for (const auto& [caption, value] : {std::pair{form->sLabel100, form->sLabel101},
                                         std::pair{form->sLabel105, form->sLabel102}}) {
        EXPECT_EQ(caption->y(), value->y()) << caption->objectName().toStdString();
        EXPECT_LE(caption->x() + caption->sizeHint().width(), value->x()) << caption->objectName().toStdString();
        for (QWidget* label : {static_cast<QWidget*>(caption), static_cast<QWidget*>(value)})
            EXPECT_TRUE(form->sPanel77->rect().contains(label->geometry())) << label->objectName().toStdString();
    }
    release(300, 156);
    EXPECT_EQ(Canvas.RulerBarIndex, 2);
    EXPECT_EQ(Canvas.RulerBarCount, 2);
    EXPECT_FALSE(Canvas.RulerBarArmed);
    EXPECT_EQ(Canvas.RulerBarY[0], 156);
    EXPECT_EQ(Canvas.RulerBarY[1], 156);
    const std::vector<int> firstY(Canvas.RulerBarY, Canvas.RulerBarY + 2);

    // Every further release in bar mode fixes another pair, never beyond
    // the tables.
    for (int k = 0; k < 30; ++k) {
        press(500, 600);
        move(500, 600);
        release(500, 600);
        ASSERT_LE(Canvas.RulerBarIndex, RulerBarCapacity);
        ASSERT_LE(Canvas.RulerBarCount, RulerBarCapacity);
    }
    EXPECT_EQ(Canvas.RulerBarIndex, RulerBarCapacity);
    EXPECT_EQ(std::vector<int>(Canvas.RulerBarY, Canvas.RulerBarY + 2), firstY);
}

TEST_F(DrawingAids, ReadoutOfAVerticalBarAtRulerZoomTwo)
{
    showRulers();
    form->sTrackBar1->setPosition(2);
    Canvas.RulerBarIndex = 4;
    Canvas.RulerBarY[3] = 0;
    form->sImage10_grille_HMouseDown();
    ASSERT_TRUE(Canvas.RulerBarArmed);
    Canvas.PointerX = 300;
    Canvas.PointerY = 156;
    form->FollowRulerBar(300, 156);
    EXPECT_EQ(form->sLabel101->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Canvas.RulerBarY[4], 78);
    EXPECT_EQ(form->sLabel102->text(), QStringLiteral("0.00"));
}

TEST_F(DrawingAids, ReservedYellowAtTheCornerShowsTheBoxAfterARelease)
{
    Canvas.ToolCode = tool::RectangleOutline;
    form->Image1->Canvas().Pixels(10, 10) = RGB(255, 255, 202);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    stroke({QPoint(100, 100), QPoint(140, 150)});
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Cette couleur jaune (255.255.202)")));
    EXPECT_EQ(form->WorkRgb[0], 255);
    EXPECT_EQ(form->WorkRgb[2], 202);
}

TEST_F(DrawingAids, OutlineColourCaptionsFollowTheLanguage)
{
    // The words the language tables give the box, whatever set it last.
    const char* const any[] = {"Quelconque", "Any", "Qualsiasi", "Beliebig", "Cualquiera "};
    const char* const selection[] = {"Sélection", "Selection", "Selezione", "Auswahl", "la Selección "};
    for (const Language language : translations::Languages) {
        setInterfaceLanguage(language);
        for (bool checked : {true, false}) {
            const QSignalBlocker quiet(form->CheckBox8);
            form->CheckBox8->setChecked(checked);
            form->CheckBox8Click();
            EXPECT_EQ(form->CheckBox8->text(), QString::fromUtf8(checked ? any[translations::LanguageIndex(language)] : selection[translations::LanguageIndex(language)]));
            EXPECT_EQ(form->Shape4->isEnabled(), !checked);
            EXPECT_EQ(form->SpeedButton32->isEnabled(), !checked);
        }
    }
}

TEST_F(DrawingAids, EnlargedCanvasDoublesThePageAndComesBack)
{
    ASSERT_EQ(Canvas.DrawingWidth, 827);
    form->Image1->Canvas().Pixels(826, 40) = clBlack;
    form->SpeedButton203Click();
    EXPECT_TRUE(Canvas.CanvasEnlarged);
    EXPECT_EQ(form->Image1->Picture().Width(), 1654);
    EXPECT_EQ(form->Image1->Picture().Height(), 2340);
    EXPECT_EQ(pixel(826, 40), clBlack);
    EXPECT_EQ(pixel(1600, 2300), clWhite);
    EXPECT_EQ(Canvas.RulerBarIndex, 2);
    EXPECT_EQ(Canvas.RulerBarX[0], 810);
    EXPECT_EQ(Canvas.RulerBarX[1], 810);
    EXPECT_EQ(Canvas.RulerBarY[1], 1166);
    EXPECT_TRUE(form->SpeedButton204->isEnabled());
    EXPECT_FALSE(form->SpeedButton203->isEnabled());

    form->Image1->Canvas().Pixels(827, 40) = clBlack;
    form->SpeedButton204Click();
    EXPECT_FALSE(Canvas.CanvasEnlarged);
    EXPECT_EQ(form->Image1->Picture().Width(), 827);
    EXPECT_EQ(form->Image1->Picture().Height(), 1170);
    EXPECT_EQ(pixel(826, 40), clBlack);
    EXPECT_EQ(Canvas.ZoomFactor, 1);
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 826, 40), clBlack);
}

TEST_F(DrawingAids, CommandOnTheEnlargedCanvasRestoresItOnceAndKeepsTheRulers)
{
    showRulers();
    form->SpeedButton203Click();
    ASSERT_TRUE(Canvas.CanvasEnlarged);
    for (const Language language : {Language::French, Language::German}) {
        setInterfaceLanguage(language);
        if (language == Language::German) {
            form->SpeedButton203Click();
            ASSERT_TRUE(Canvas.CanvasEnlarged);
        }
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->SpeedButton154Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(language == Language::French ? QStringLiteral("Les dimensions")
                                                               : QStringLiteral("Die Abmessungen")));
        EXPECT_FALSE(Canvas.CanvasEnlarged);
        EXPECT_FALSE(form->sPanel550->isHidden());
        EXPECT_EQ(Canvas.RulerBarCount, 0);
        EXPECT_EQ(Canvas.RulerBarIndex, 0);
        EXPECT_EQ(form->Image1->Picture().Width(), 827);
    }
}

TEST_F(DrawingAids, LayerPaneWithTheMemoSource)
{
    form->SpeedButton166Click();
    EXPECT_FALSE(form->sPanel80->isHidden());
    EXPECT_TRUE(form->sRadioButton3->isChecked());
    form->CheckListBox6->clear();
    for (int k = 0; k < 5; ++k)
        form->CheckListBox6->addItem(QString::number(k));
    form->UpDown4->setMax(20);
    form->UpDown4->setPosition(4);
    form->sRadioButton6Click();
    // The memo stepper shows the memo of its position, which can be laid.
    EXPECT_EQ(form->CheckListBox6->currentRow(), 4);
    EXPECT_TRUE(Memos.MemoPreviewStepping);
    EXPECT_TRUE(form->sSpeedButton99->isEnabled());
    EXPECT_TRUE(form->CheckBox5->isChecked());
    EXPECT_FALSE(form->sSpeedButton98->isEnabled());
}

TEST_F(DrawingAids, OpenLoadsTheLayerByTheFileExtension)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString folder = home_.file(QStringLiteral("a.b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString jpeg = folder + QStringLiteral("/bmpsketch.jpg");
    ASSERT_TRUE(platform::saveJpeg(red, jpeg, 95));
    const QString broken = folder + QStringLiteral("/broken.bmp");
    ASSERT_TRUE(platform::writeFileAtomically(broken, QByteArrayView("BM not a picture")).ok());
    const QString project = Projects.ProjectFile;

    // A broken file: one box, nothing changed.
    {
        ScriptedDialogs dialogs;
        dialogs.file(broken);
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton98Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("broken.bmp")));
        EXPECT_EQ(form->TracingLayerShown, 0);
        EXPECT_EQ(form->MannequinRecalled, 0);
        EXPECT_TRUE(form->OpenedImageFile.isEmpty());
    }
    // A JPEG named with "bmp" in a folder with a full stop.
    {
        ScriptedDialogs dialogs;
        dialogs.file(jpeg);
        ScriptedBoxes boxes;
        form->sSpeedButton98Click();
        EXPECT_EQ(boxes.count(), 0u);
        ASSERT_EQ(dialogs.files().size(), 1u);
        EXPECT_TRUE(dialogs.files()[0].filter.startsWith(QStringLiteral("Tous (*.jpg;*.jpeg;*.bmp)")));
    }
    EXPECT_EQ(form->TracingLayerShown, 1);
    EXPECT_EQ(form->MannequinRecalled, 1);
    EXPECT_EQ(form->OpenedImageFile, jpeg);
    EXPECT_EQ(Projects.ProjectFile, project);
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_FALSE(form->SpeedButton21->isEnabled());
    const TColor layer = pixelOf(form->Image_mannnequin, 400, 500);
    EXPECT_GT(GetRValue(layer), 200);
    EXPECT_LT(GetGValue(layer), 50);

    // "Annuler" takes it away.
    form->sSpeedButton100Click();
    EXPECT_EQ(form->TracingLayerShown, 0);
    EXPECT_FALSE(form->Image1->Transparent());
    EXPECT_EQ(pixelOf(form->Image_mannnequin, 400, 500), clWhite);
}
