// The whole-drawing colour filters: the grey scale, "Nettoyer tout" and the
// outline points of "Nettoyage", alone and through the window.
#include "canvas/colour_filters.h"
#include "drawing_fixture.h"

#include "effects/effect_state.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"

#include <QCheckBox>
#include <QProgressBar>

#include <map>

using namespace canvas;

namespace {

// Makes an opaque RGB32 page filled with one colour.
QImage colourPage(int w, int h, TColor colour = clWhite)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(colour));
    return image;
}

// Reads a pixel back as a TColor, so results compare with the clXxx constants.
TColor at(const QImage& image, int x, int y) { return fromQRgb(image.pixel(x, y)); }

void frame(QImage& image, QRect r, TColor colour)
{
    // Draws a one-pixel border on all four edges of r; right() and bottom() are inclusive, so a
    // 100-wide rectangle at 50 spans columns 50 to 149.
    for (int x = r.left(); x <= r.right(); ++x) {
        // ORing 0xFF000000 sets the alpha byte, making each written pixel opaque.
        image.setPixel(x, r.top(), toQRgb(colour) | 0xFF000000u);
        image.setPixel(x, r.bottom(), toQRgb(colour) | 0xFF000000u);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        image.setPixel(r.left(), y, toQRgb(colour) | 0xFF000000u);
        image.setPixel(r.right(), y, toQRgb(colour) | 0xFF000000u);
    }
}

void fill(QImage& image, QRect r, TColor colour)
{
    // Fills every pixel of r, edges included, with the opaque colour.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            image.setPixel(x, y, toQRgb(colour) | 0xFF000000u);
}

} // namespace

TEST(ColourFilters, GreyScaleKeepsEveryColumn)
{
    QImage red = colourPage(827, 40, clRed);
    red.setPixel(826, 39, qRgb(30, 60, 90));
    int rows = 0;
    // The callback runs once per row, so a 40-row page counts 40.
    greyScale(red, [&] { ++rows; });
    EXPECT_EQ(rows, 40);
    // Grey is the mean of the three channels: red (255, 0, 0) gives 255 / 3 = 85, and (30, 60, 90)
    // in the last column gives 180 / 3 = 60. This proves column 826 is filtered too.
    EXPECT_EQ(at(red, 0, 0), RGB(85, 85, 85));
    EXPECT_EQ(at(red, 825, 39), RGB(85, 85, 85));
    EXPECT_EQ(at(red, 826, 39), RGB(60, 60, 60));
}

TEST(ColourFilters, CleanAllKeepsTheFirstSampledColour)
{
    // A black outline around a blue fill, a green patch inside.
    QImage drawing = colourPage(300, 300);
    fill(drawing, QRect(50, 50, 100, 100), clBlue);
    frame(drawing, QRect(50, 50, 100, 100), clBlack);
    fill(drawing, QRect(80, 80, 10, 10), clLime);
    // The lambda returning 3 sets the sampling step, so rows and columns 5, 8, 11 and so on are
    // sampled. The frame's first sampled pixel is black, so black is kept and both the blue fill
    // and the green patch are whitened.
    const CleanAllResult r = cleanAllButOutline(drawing, 300, 300, [] { return 3; });
    EXPECT_TRUE(r.sampled);
    EXPECT_EQ(r.outline, clBlack);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(at(drawing, 50, 70), clBlack);
    EXPECT_EQ(at(drawing, 149, 149), clBlack);
    EXPECT_EQ(at(drawing, 70, 70), clWhite);
    EXPECT_EQ(at(drawing, 85, 85), clWhite);

    // A red sample first: red stays, black goes (the frame lies on the
    // sampled columns and rows).
    QImage redFirst = colourPage(300, 300);
    // The red patch covers row 20 = 5 + 3 * 5 and is met before the frame. Red becomes the kept
    // colour, the frame's black is whitened, and the result's left still reports column 59 = 5 + 3
    // * 18.
    fill(redFirst, QRect(20, 20, 30, 3), clRed);
    frame(redFirst, QRect(59, 59, 100, 100), clBlack);
    const CleanAllResult red = cleanAllButOutline(redFirst, 300, 300, [] { return 3; });
    EXPECT_EQ(red.outline, clRed);
    EXPECT_EQ(at(redFirst, 21, 21), clRed);
    EXPECT_EQ(red.left, 59);
    EXPECT_EQ(at(redFirst, 59, 100), clWhite);

    // All white: nothing is sampled and nothing changes.
    QImage white = colourPage(200, 200);
    int columns = 0;
    // On an all-white page nothing is sampled, the column callback never adds anything, and the
    // page compares equal to a fresh white one.
    const CleanAllResult none = cleanAllButOutline(white, 200, 200, [] { return 3; }, [&](int c) { columns += c; });
    EXPECT_FALSE(none.sampled);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(white, colourPage(200, 200));
}

TEST(ColourFilters, OutlinePointsFromBothSidesOrEveryPixel)
{
    QImage drawing = colourPage(200, 120);
    // The frame spans columns 40 to 159 and rows 20 to 99.
    frame(drawing, QRect(40, 20, 120, 80), clBlack);
    ReliefSampleTable samples;
    TColor reference = clRed;
    OutlineScan scan{5, 115, 200, 100, false};
    // The reference colour passed in as red comes back as the outline's black.
    const int k = collectOutlinePoints(drawing, scan, samples, reference);
    // Two points a row from row 20 to row 99.
    EXPECT_EQ(k, 160);
    EXPECT_EQ(reference, clBlack);
    std::map<int, int> perRow;
    // Samples are read from index 1 up to k.
    for (int i = 1; i <= k; ++i)
        ++perRow[samples.Row[i]];
    for (const auto& [row, n] : perRow)
        EXPECT_LE(n, 2) << row;
    EXPECT_EQ(samples.Column[1], 40);
    // Black's value is 0.
    EXPECT_EQ(samples.Colour[1], 0);

    // Every pixel: both long sides and the whole top and bottom rows.
    ReliefSampleTable all;
    const int every = collectOutlinePoints(drawing, {5, 115, 200, 200, true}, all, reference);
    // In every-pixel mode the top and bottom rows give 120 points each, and the two sides give the
    // 78 rows between them: 240 + 156 = 396.
    EXPECT_EQ(every, 2 * 120 + 2 * 78);

    // Thickness 2: each point and the two pixels diagonally below it.
    QImage rebuilt = colourPage(200, 120);
    drawOutlinePoints(rebuilt, samples, k, 2, clBlack);
    EXPECT_EQ(at(rebuilt, 40, 50), clBlack);
    EXPECT_EQ(at(rebuilt, 41, 51), clBlack);
    EXPECT_EQ(at(rebuilt, 39, 51), clBlack);
    EXPECT_EQ(at(rebuilt, 50, 50), clWhite);
}

TEST(ColourFilters, TheCollectionStopsAt9999Points)
{
    QImage black = colourPage(300, 300, clBlack);
    ReliefSampleTable samples;
    TColor reference = clBlack;
    // A black 300 x 300 page in every-pixel mode holds far more outline pixels than the limit, so
    // the count returned is exactly OutlinePointLimit.
    EXPECT_EQ(collectOutlinePoints(black, {5, 295, 300, 300, true}, samples, reference), OutlinePointLimit);
}

// ---------------------------------------------------------------------------
// Through the window

namespace {

class FilterTest : public qztest::DrawingTest {
protected:
    // Each window test starts from a blank page.
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
    }
};

} // namespace

TEST_F(FilterTest, GreyScaleAsksFirstAndGivesTheCleanCopyTheGreyPage)
{
    // The whole drawing is painted red before the filter.
    image->Picture().writableImage().fill(QColor(255, 0, 0));
    const QImage memorised = form->MemorisedPageImage->Picture().image();
    qztest::ScriptedBoxes boxes;
    // The first box, from the grey button, is answered No and leaves the page red; the second,
    // from sSpeedButton126, is answered Yes and greys it.
    boxes.answer(IDNO).answer(IDYES);
    form->sSpeedButton126_gris->click();
    EXPECT_EQ(pixel(5, 5), clRed);
    form->sSpeedButton126->click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
    const int w = image->Picture().Width();
    // The page's last column becomes 85 grey, and the clean copy gets the same grey. The undo
    // picture keeps the red from before, and the memorised page is untouched.
    EXPECT_EQ(pixel(w - 1, 5), RGB(85, 85, 85));
    EXPECT_EQ(pixelOf(form->CleanCopyImage, w - 1, 5), RGB(85, 85, 85));
    EXPECT_EQ(pixelOf(form->UndoImage, 5, 5), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::GreyScale);
    EXPECT_EQ(form->MemorisedPageImage->Picture().image(), memorised);
}

TEST_F(FilterTest, NettoyageRefusesABlackCornerAndTooFewPoints)
{
    setInterfaceLanguage(translations::Language::English);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK).answer(IDOK);
    // The command starts from the undo picture.
    form->UndoImage->Canvas().Pixels(10, 10) = clBlack;
    form->sSpeedButton112->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("The outline of the drawing must be in White!")));
    EXPECT_FALSE(form->ProgressBar5->isVisible());

    form->UndoImage->Canvas().Pixels(10, 10) = clWhite;
    // Five black pixels on row 200 give too few outline points, so a second box is shown. The
    // drawing still shows that short line.
    for (int x = 100; x < 105; ++x)
        form->UndoImage->Canvas().Pixels(x, 200) = clBlack;
    form->sCheckBox6->setChecked(true);
    form->sSpeedButton112->click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message of  Couturaline "));
    EXPECT_EQ(pixel(102, 200), clBlack);
}

TEST_F(FilterTest, NettoyageRebuildsTheDrawingFromItsOutline)
{
    // A framed rectangle across the middle of the page: with "Tracé
    // intérieur" clear, the left pass takes its left side and the right
    // pass its right side, one point a row each.
    TCanvas& undo = form->UndoImage->Canvas();
    undo.Brush.SetColor(clBlue);
    undo.FillRect(Rect(300, 100, 500, 200));
    undo.Brush.SetColor(clBlack);
    undo.FrameRect(Rect(300, 100, 500, 200));
    form->sCheckBox6->setChecked(false);
    // The spin value 2 is the thickness with which the outline points are redrawn.
    form->sDecimalSpinEdit6->setValue(2);
    form->sSpeedButton112->click();
    EXPECT_EQ(pixel(300, 150), clBlack);
    EXPECT_EQ(pixel(499, 150), clBlack);
    // The top edge is whitened because each side pass keeps one point a row, at its left or right
    // side only.
    EXPECT_EQ(pixel(350, 100), clWhite);
    EXPECT_EQ(pixel(400, 150), clWhite);
    // Thickness 2: the two pixels diagonally below each point.
    EXPECT_EQ(pixel(301, 151), clBlack);
    EXPECT_EQ(pixel(299, 151), clBlack);
    EXPECT_EQ(pixel(302, 152), clWhite);
    // The outline's black becomes the first relief colour, and the two relief buttons are enabled.
    EXPECT_EQ(Effects.ReliefColours[0], clBlack);
    EXPECT_TRUE(form->sSpeedButton115->isEnabled());
    EXPECT_TRUE(form->sSpeedButton116->isEnabled());
}

TEST_F(FilterTest, NettoyerToutKeepsTheOutlineAndOffersTheUndo)
{
    TCanvas& c = image->Canvas();
    // The frame lies on the sampled rows and columns (5 + 3k).
    c.Brush.SetColor(clYellow);
    // The frame spans 98 to 197, and 98 = 5 + 3 * 31 is a sampled row and column.
    c.FillRect(Rect(98, 98, 200, 200));
    c.Brush.SetColor(clBlack);
    c.FrameRect(Rect(98, 98, 200, 200));
    form->sSpeedButton108->click();
    EXPECT_EQ(pixel(98, 150), clBlack);
    EXPECT_EQ(pixel(150, 150), clWhite);
    // The yellow inside is whitened on the page, but the undo picture still holds it.
    // SpeedButton170 is enabled so the whitening can be undone.
    EXPECT_EQ(pixelOf(form->UndoImage, 150, 150), clYellow);
    EXPECT_TRUE(form->SpeedButton170->isEnabled());
    EXPECT_FALSE(form->ProgressBar2->isVisible());
}
