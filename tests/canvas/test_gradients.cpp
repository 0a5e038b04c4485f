// The gradient ramps: the chart of the "Nuancier" window, the whole-page
// and the zone fills as functions of a picture, then the window's commands
// and the gradient fill tool on the drawing.
#include "canvas/gradients.h"
#include "drawing_fixture.h"

#include "platform/screen_depth.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <vector>

using namespace canvas;

namespace {

QImage picture(int w, int h, TColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(toQColor(colour)));
    return image;
}

TColor colourAt(const QImage& image, int x, int y) { return fromQRgb(image.pixel(x, y)); }

// A white page with a black frame from (40, 2) to (660, 596): the zone
// inside, the background outside it (the probe (10, 10) lies there).
QImage framedZone()
{
    QImage page = picture(700, 620, clWhite);
    for (int x = 40; x <= 660; ++x) {
        page.setPixel(x, 2, qRgb(0, 0, 0));
        page.setPixel(x, 596, qRgb(0, 0, 0));
    }
    for (int y = 2; y <= 596; ++y) {
        page.setPixel(40, y, qRgb(0, 0, 0));
        page.setPixel(660, y, qRgb(0, 0, 0));
    }
    return page;
}

} // namespace

TEST(GradientRamps, PhasesGiveTheirColoursModulo256)
{
    struct Case {
        int ramp, phase, t;
        TColor colour;
    } cases[] = {
        {0, 0, 255, RGB(255, 255, 255)}, {9, 0, 1, RGB(255, 1, 1)},     {1, 0, 127, RGB(252, 0, 191)},
        {1, 1, 254, RGB(255, 254, 253)}, {1, 0, 145, RGB(14, 0, 209)}, {4, 0, 127, RGB(127, 0, 255)},
        {6, 1, 63, RGB(255, 255, 255)},  {13, 0, 0, RGB(125, 0, 64)},   {14, 0, 254, RGB(254, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gradientRamp(c.ramp)->phases[c.phase].colourAt(c.t), c.colour) << c.ramp << " t=" << c.t;
    EXPECT_EQ(gradientRamp(-1), nullptr);
    EXPECT_EQ(gradientRamp(16), nullptr);
    // The full colour of the last phase.
    EXPECT_EQ(gradientLastBaseColour(9), RGB(255, 0, 0));
    EXPECT_EQ(gradientLastBaseColour(1), RGB(255, 0, 126));
    EXPECT_EQ(gradientLastBaseColour(7), clBlack);
}

TEST(GradientChart, ClearingRampsWhitenTheChartAndOthersKeepTheRest)
{
    QImage chart = picture(40, 80, clRed);
    drawGradientChart(chart, 6);
    // Ramp 6 cleared everything: columns 30 to 39 are white.
    EXPECT_EQ(colourAt(chart, 35, 40), clWhite);
    // Phase 1 lands on rows f(256 - t): row 60 last takes t = 106; phase 2
    // stays above row 52.
    EXPECT_EQ(colourAt(chart, 0, 60), RGB(170, 234, 234));
    EXPECT_EQ(colourAt(chart, 0, 79), RGB(122, 186, 186));
    drawGradientChart(chart, 9);
    for (int y : {0, 20, 79}) {
        EXPECT_EQ(colourAt(chart, 30, y), clWhite);
        EXPECT_EQ(colourAt(chart, 39, y), clWhite);
    }
    // Ramp 9 steps down from t = 255: row f(256 - t) keeps its last step,
    // t = 254 on row 0, t = 57 on row 79.
    EXPECT_EQ(colourAt(chart, 0, 0), RGB(255, 254, 254));
    EXPECT_EQ(colourAt(chart, 29, 79), RGB(255, 57, 57));

    QImage bands = picture(40, 80, clRed);
    drawGradientChart(bands, GreyBandRamp);
    EXPECT_EQ(colourAt(bands, 0, 0), clRed);
    EXPECT_EQ(colourAt(bands, 39, 1), clRed);
    EXPECT_EQ(colourAt(bands, 0, 2), RGB(254, 254, 254));
    EXPECT_EQ(colourAt(bands, 39, 3), RGB(255, 255, 255));
    EXPECT_EQ(colourAt(bands, 39, 78), RGB(216, 216, 216));
    EXPECT_EQ(colourAt(bands, 39, 79), RGB(217, 217, 217));

    // An index outside the table draws nothing.
    QImage untouched = picture(40, 80, clRed);
    drawGradientChart(untouched, 16);
    EXPECT_EQ(untouched, picture(40, 80, clRed));
}

TEST(GradientPageFill, Ramp9PaintsTheBottomBandOnly)
{
    const TColor grey = RGB(90, 90, 90);
    QImage page = picture(827, 1170, grey);
    int steps = 0;
    gradientFillPage(page, {9, 1170, true}, [&](bool advance) { steps += advance; });
    EXPECT_EQ(steps, 255);
    for (int x : {0, 413, 826}) {
        EXPECT_EQ(colourAt(page, x, 657), grey);
        EXPECT_EQ(colourAt(page, x, 658), clWhite);
        EXPECT_EQ(colourAt(page, x, 659), clWhite);
        EXPECT_EQ(colourAt(page, x, 1166), RGB(255, 1, 1));
        EXPECT_EQ(colourAt(page, x, 1167), RGB(255, 1, 1));
        EXPECT_EQ(colourAt(page, x, 1168), grey);
        EXPECT_EQ(colourAt(page, x, 1169), grey);
    }
}

TEST(GradientPageFill, EachRampPaintsItsBandAndLeavesTheRestOfThePage)
{
    // The band of each ramp on a page 1170 rows high, every column of its
    // rows painted, every other row untouched; with the colours at the
    // band's ends where they are plain.
    constexpr int H = 1170;
    struct Band {
        std::vector<int> ramps;
        int first, last;
        TColor atFirst = 0, atLast = 0;
    };
    const Band bands[] = {
        {{0, 8}, H - 512, H - 3, RGB(255, 255, 255), RGB(1, 1, 1)},
        {{9}, H - 512, H - 3, RGB(255, 255, 255), RGB(255, 1, 1)},
        {{12}, H - 512, H - 3, RGB(255, 255, 255), RGB(1, 1, 255)},
        {{10}, H - 510, H - 1, RGB(254, 255, 254), RGB(0, 255, 0)},
        {{11}, H - 510, H - 1, RGB(255, 255, 254), RGB(255, 255, 0)},
        {{14}, H - 510, H - 1, RGB(254, 255, 255), RGB(0, 255, 255)},
        {{15}, 4, 513, RGB(1, 1, 1), RGB(255, 255, 255)},
        {{GreyBandRamp}, 7, 440},
        {{1}, H - 318, H - 1},
        {{2, 3}, H - 383, H - 1},
        {{4, 5, 13}, H - 510, H - 1},
        {{6}, H - 384, H - 1},
    };
    const TColor untouched = RGB(1, 2, 3); // a colour no ramp has
    for (const Band& band : bands)
        for (const int ramp : band.ramps) {
            QImage page = picture(12, H, untouched);
            gradientFillPage(page, {ramp, H, true});
            for (int y = 0; y < H; ++y) {
                const bool inBand = y >= band.first && y <= band.last;
                for (int x = 0; x < page.width(); ++x)
                    ASSERT_EQ(colourAt(page, x, y) != untouched, inBand) << "ramp " << ramp << ", row " << y;
            }
            if (band.atFirst != band.atLast) {
                EXPECT_EQ(colourAt(page, 0, band.first), band.atFirst) << "ramp " << ramp;
                EXPECT_EQ(colourAt(page, 11, band.last), band.atLast) << "ramp " << ramp;
            }
        }
}

TEST(GradientPageFill, EveryColumnOfAWidePageIsPainted)
{
    QImage page = picture(1200, 600, clWhite);
    gradientFillPage(page, {10, 600, true});
    EXPECT_EQ(colourAt(page, 1199, 599), RGB(0, 255, 0));
    EXPECT_EQ(colourAt(page, 700, 598), RGB(0, 255, 0));
}

TEST(GradientPageFill, CoveringDecidesWhichPhaseEndsOnTheBottomRows)
{
    QImage covered = picture(300, 700, clWhite);
    QImage whiteOnly = covered;
    int advances = 0, quiet = 0;
    gradientFillPage(covered, {4, 700, true}, [&](bool advance) { (advance ? advances : quiet) += 1; });
    gradientFillPage(whiteOnly, {4, 700, false});
    // Phase 1 (quiet) and phase 2 both end on rows H - 2 and H - 1 at t = 0.
    EXPECT_EQ(quiet, 128);
    EXPECT_EQ(advances, 255);
    EXPECT_EQ(colourAt(covered, 5, 699), RGB(128, 0, 255));
    EXPECT_EQ(colourAt(whiteOnly, 5, 699), RGB(64, 0, 128));
    // Rows that only phase 2 reaches are the same either way.
    EXPECT_EQ(colourAt(covered, 5, 700 - 2 - 2 * 200), colourAt(whiteOnly, 5, 700 - 2 - 2 * 200));

    // Without covering a drawn pixel keeps its colour.
    QImage drawn = picture(300, 700, clWhite);
    drawn.setPixel(7, 697, qRgb(0, 0, 0));
    gradientFillPage(drawn, {9, 700, false});
    EXPECT_EQ(colourAt(drawn, 7, 697), clBlack);
    EXPECT_EQ(colourAt(drawn, 8, 697), RGB(255, 1, 1));
    EXPECT_EQ(colourAt(drawn, 8, 699), clWhite);
}

TEST(GradientPageFill, GreyBandsPaintRows7To440)
{
    QImage page = picture(100, 900, clRed);
    gradientFillPage(page, {GreyBandRamp, 900, true});
    EXPECT_EQ(colourAt(page, 0, 6), clRed);
    EXPECT_EQ(colourAt(page, 0, 7), RGB(249, 249, 249));
    EXPECT_EQ(colourAt(page, 0, 8), RGB(255, 255, 255));
    EXPECT_EQ(colourAt(page, 0, 13), RGB(250, 250, 250));
    EXPECT_EQ(colourAt(page, 99, 440), RGB(189, 189, 189));
    EXPECT_EQ(colourAt(page, 0, 441), clRed);
}

TEST(GradientZoneFill, Ramp9FromRow300FollowsTheRowsOfThePage)
{
    QImage page = framedZone();
    const ZoneGradientResult result = gradientFillZone(page, {9, 300, 300});
    EXPECT_EQ(result.pressY, 300);
    EXPECT_EQ(result.lastBaseColour, RGB(255, 0, 0));
    for (int x : {41, 300, 619}) {
        for (int row = 19; row <= 318; ++row) {
            const int v = (528 - row) / 2;
            ASSERT_EQ(colourAt(page, x, row), RGB(255, v, v)) << x << "," << row;
        }
        for (int row = 319; row <= 523; ++row) {
            const int v = (525 - row) / 2;
            ASSERT_EQ(colourAt(page, x, row), RGB(255, v, v)) << x << "," << row;
        }
        EXPECT_EQ(colourAt(page, x, 18), clWhite);
        EXPECT_EQ(colourAt(page, x, 524), clWhite);
    }
    // Column 620 and beyond are never painted, nor is the background.
    EXPECT_EQ(colourAt(page, 620, 300), clWhite);
    EXPECT_EQ(colourAt(page, 10, 10), clWhite);
    EXPECT_EQ(colourAt(page, 20, 300), clWhite);
}

TEST(GradientZoneFill, ShallowPressesStartFromRow220)
{
    QImage page = framedZone();
    const ZoneGradientResult result = gradientFillZone(page, {1, 300, 100});
    EXPECT_EQ(result.pressY, 220);
    // S = 145: the up pass (145 to 127) is empty, the down pass starts
    // with rows 234 and 235.
    EXPECT_EQ(colourAt(page, 300, 235), RGB((125 + 145) & 0xFF, 0, (64 + 145) & 0xFF));
    QImage deep = framedZone();
    EXPECT_EQ(gradientFillZone(deep, {1, 300, 216}).pressY, 216);
}

TEST(GradientZoneFill, TheBackgroundAndWhatTouchesItStayAsTheyWere)
{
    // A press on the background paints nothing.
    QImage page = framedZone();
    const QImage before = page;
    gradientFillZone(page, {9, 20, 300});
    EXPECT_EQ(page, before);

    // A yellow patch touching the background keeps its yellow.
    QImage yellow = framedZone();
    for (int y = 100; y < 120; ++y)
        for (int x = 20; x < 40; ++x)
            yellow.setPixel(x, y, qRgb(255, 255, 0));
    gradientFillZone(yellow, {9, 300, 300});
    EXPECT_EQ(colourAt(yellow, 25, 110), RGB(255, 255, 0));
    EXPECT_EQ(colourAt(yellow, 300, 300), RGB(255, 114, 114));

    // An open zone belongs to the background: nothing is painted.
    QImage open = framedZone();
    open.setPixel(300, 2, qRgb(255, 255, 255));
    const QImage openBefore = open;
    gradientFillZone(open, {9, 300, 300});
    EXPECT_EQ(open, openBefore);

    // An index outside the table paints nothing.
    QImage none = framedZone();
    gradientFillZone(none, {16, 300, 300});
    EXPECT_EQ(none, before);
}

TEST(GradientZoneFill, AStepStopsWhereItsSecondRowLeavesTheZone)
{
    // A wall on row 299 from column 320 rightwards: the step of rows 300
    // and 299 (the only one that reaches row 300) stops at column 320, so
    // row 300 right of it keeps its white.
    QImage page = framedZone();
    for (int x = 320; x < 660; ++x)
        page.setPixel(x, 299, qRgb(0, 0, 0));
    gradientFillZone(page, {9, 300, 300});
    EXPECT_EQ(colourAt(page, 319, 300), RGB(255, 114, 114));
    EXPECT_EQ(colourAt(page, 320, 300), RGB(255, 114, 114));
    EXPECT_EQ(colourAt(page, 400, 300), clWhite);
}

// ---------------------------------------------------------------------------
// Through the window

namespace {

class GradientWindowTest : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
    }
    void TearDown() override
    {
        platform::setScreenBitsPerPixel(0);
        DrawingTest::TearDown();
    }
};

} // namespace

TEST_F(GradientWindowTest, TheWindowOpensAtItsPlaceAndWarnsBelow24Bits)
{
    platform::setScreenBitsPerPixel(32);
    form->Accslafentreflottante1->trigger();
    EXPECT_TRUE(form->PageControl12->isVisible());
    EXPECT_EQ(form->PageControl12->size(), QSize(129, 245));
    QWidget* area = form->ScrollBox5->widget();
    EXPECT_EQ(area->mapFromGlobal(form->PageControl12->mapToGlobal(QPoint(0, 0))), QPoint(240, 80));
    form->MenuItem205->trigger();
    EXPECT_FALSE(form->PageControl12->isVisible());

    platform::setScreenBitsPerPixel(16);
    setInterfaceLanguage(translations::Language::Spanish);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->AccsauNuanciersdecouleurs1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("TLas gradaciones")));
    EXPECT_EQ(boxes.last().title, QStringLiteral(" mensaje de COUTURALINE "));
    EXPECT_TRUE(form->PageControl12->isVisible());
    form->SpeedButton760->click();
    EXPECT_FALSE(form->PageControl12->isVisible());
}

TEST_F(GradientWindowTest, EveryControlOfTheWindowShowsWholeAndApart)
{
    platform::setScreenBitsPerPixel(32);
    form->Accslafentreflottante1->trigger();
    ASSERT_TRUE(form->TabSheet11->isVisible());
    const QRect page = form->TabSheet11->rect();
    QList<QWidget*> shown;
    for (QWidget* child : form->TabSheet11->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            shown << child;
    // Its seven controls, and no stray one.
    QStringList names;
    for (QWidget* child : shown)
        names << child->objectName();
    names.sort();
    EXPECT_EQ(names, (QStringList{"CheckBox1", "Image7", "RadioButton1", "RadioButton2", "SpeedButton6", "SpeedButton760",
                                  "SpeedButton77"}));
    for (QWidget* child : shown) {
        EXPECT_TRUE(page.contains(child->geometry())) << child->objectName().toStdString();
        for (QWidget* other : shown) {
            if (child->objectName() < other->objectName()) {
                EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                    << child->objectName().toStdString() << " " << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(GradientWindowTest, AnEightBitDisplayWarnsAndTheToolStillFills)
{
    platform::setScreenBitsPerPixel(8);
    setInterfaceLanguage(translations::Language::Spanish);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->RemplissageZone1->trigger();
    ASSERT_EQ(boxes.count(), 1u);
    // Spanish has its own text.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Los degradados de color")));
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Mensaje de COUTURALINE "));
    EXPECT_EQ(Canvas.ToolCode, tool::GradientFill);
    EXPECT_EQ(Canvas.CurrentCursorId, 51);
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->SpeedButton6->isEnabled());
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    EXPECT_TRUE(form->RemplissageZone1->isChecked());
    EXPECT_FALSE(form->EmplissageEcran1->isChecked());

    // A closed zone on the page, pressed: it takes the ramp and the tool stays.
    TCanvas& c = image->Canvas();
    c.Brush.SetColor(clBlack);
    c.FrameRect(Rect(100, 100, 300, 400));
    Canvas.GradientIndex = 9;
    press(200, 300);
    release(200, 300);
    EXPECT_EQ(pixel(200, 300), RGB(255, 114, 114));
    EXPECT_EQ(pixel(50, 50), clWhite);
    EXPECT_EQ(Canvas.ToolCode, tool::GradientFill);
    EXPECT_EQ(Canvas.WorkRgb[0], 255);
    EXPECT_EQ(Canvas.WorkRgb[1], 0);
    EXPECT_EQ(Canvas.ColourBeforeEraser, clWhite);
    EXPECT_FALSE(form->ProgressBar1->isVisible());

    // Sixteen bits: no box.
    platform::setScreenBitsPerPixel(16);
    form->Accsauremplissageslectionn1->trigger();
    EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(GradientWindowTest, ColouringFillsThePageAtOnceAndKeepsAnUndoCopy)
{
    platform::setScreenBitsPerPixel(32);
    form->EmplissageEcran1->trigger();
    EXPECT_TRUE(form->SpeedButton6->isEnabled());
    EXPECT_TRUE(form->CheckBox1->isChecked());
    Canvas.GradientIndex = 9;
    const int h = Canvas.DrawingHeight;
    const TColor before = pixel(5, h - 3);
    form->SpeedButton6->click();
    EXPECT_EQ(pixelOf(form->UndoImage, 5, h - 3), before);
    EXPECT_EQ(pixel(5, h - 3), RGB(255, 1, 1));
    EXPECT_TRUE(Canvas.DrawingEdited);
    EXPECT_TRUE(Projects.ProjectModified);
}

TEST_F(GradientWindowTest, ChoosingARampAsksTheEditorAndRedrawsTheChart)
{
    Canvas.GradientIndex = 9;
    setInterfaceLanguage(translations::Language::English);
    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        auto* list = window.findChild<QListWidget*>(QStringLiteral("ramps"));
        EXPECT_EQ(list->currentRow(), 9);
        list->setCurrentRow(6);
        return int(mrOk);
    });
    form->SpeedButton77->click();
    EXPECT_EQ(Canvas.GradientIndex, 6);
    EXPECT_EQ(Shell.ChooserExchange.ChooserKind, 1);
    EXPECT_EQ(pixelOf(form->Image7, 35, 10), clWhite);
    EXPECT_EQ(pixelOf(form->Image7, 0, 60), RGB(170, 234, 234));

    // Cancel keeps the ramp; the chart is drawn again all the same.
    dialogs.modal(mrCancel);
    form->Accsaunuancierdecouleurs1->trigger();
    EXPECT_EQ(Canvas.GradientIndex, 6);
}
