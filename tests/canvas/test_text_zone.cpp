// Text zones: the line gaps and positions of the rendering, the zone framed
// on the drawing, the editor closed by a press or a command, the automatic
// memo question and the font command.
#include "canvas/text_zone.h"
#include "drawing_fixture.h"

#include "platform/tspeedbutton.h"
#include "shell/printing.h"
#include "shell/shell_state.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QTextEdit>

using qztest::DrawingTest;

namespace {

// The first row of `picture` holding a pixel that is not white, -1 for none.
int firstInkRow(const TBitmap& picture)
{
    const QImage& img = picture.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return y;
    return -1;
}

TBitmap rendered(const QStringList& lines, int size, TPoint& anchor)
{
    TBitmap page(200, 200);
    TCanvas& c = page.Canvas();
    c.Brush.SetStyle(bsClear);
    c.Font.Size = size;
    c.Font.Color = clBlack;
    canvas::drawTextLines(c, anchor, lines, size);
    return page;
}

} // namespace

TEST(TextLines, GapsFollowTheFontSize)
{
    const std::pair<int, int> gaps[] = {{10, 5}, {11, 8}, {20, 8}, {21, 12}, {30, 12}, {31, 18}, {40, 18}, {41, 25}};
    for (const auto& [size, gap] : gaps)
        EXPECT_EQ(canvas::textLineGap(size), gap) << size;
}

TEST(TextLines, LineNLandsAtAnchorPlusNMinusOneTimesSizeAndGap)
{
    // The same glyph alone on line 1, 2 or 3 of a 12-point text.
    int rows[3];
    for (int n = 0; n < 3; ++n) {
        QStringList lines(n + 1, QString());
        lines[n] = QStringLiteral("H");
        TPoint anchor{20, 30};
        rows[n] = firstInkRow(rendered(lines, 12, anchor));
        EXPECT_EQ(anchor.Y, 30 + 8 + n * 20);
    }
    ASSERT_GE(rows[0], 30);
    EXPECT_EQ(rows[1] - rows[0], 20);
    EXPECT_EQ(rows[2] - rows[0], 40);

    EXPECT_TRUE(canvas::textZoneLines(QString()).isEmpty());
    const QString longLine(3000, QLatin1Char('a'));
    EXPECT_EQ(canvas::textZoneLines(longLine + QStringLiteral("\nb")), (QStringList{longLine, QStringLiteral("b")}));
}

namespace {

class TextZoneTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        chooseColour(clRed);
        form->CleanCopyImage->Picture() = image->Picture();
    }

    // The text-zone command, then a zone framed from (50, 60) to (250, 120).
    void frameZone()
    {
        form->SpeedButton27->Click();
        stroke({QPoint(50, 60), QPoint(150, 90), QPoint(250, 120)});
    }
};

} // namespace

TEST_F(TextZoneTest, ReleaseOpensTheEditorOverTheZone)
{
    frameZone();
    EXPECT_EQ(Canvas.ToolCode, tool::TextZone);
    EXPECT_TRUE(Canvas.TextZoneOpen);
    EXPECT_FALSE(form->edit->isHidden());
    // The frame is gone from the page and from its 1:1 copy.
    EXPECT_EQ(pixel(50, 60), clWhite);
    EXPECT_EQ(pixelOf(form->FullSizeImage, 50, 60), clWhite);
    const QPoint origin = form->edit->parentWidget()->mapFrom(form, image->mapTo(form, QPoint(0, 0)));
    EXPECT_EQ(form->edit->geometry(), QRect(origin + QPoint(50, 60), QSize(200, 80)));

    // Released above and left of its anchor: no negative size.
    form->CommitAndRedrawText();
    form->SpeedButton27->Click();
    stroke({QPoint(200, 200), QPoint(100, 150)});
    EXPECT_EQ(form->edit->width(), 0);
    EXPECT_EQ(form->edit->height(), 0);
}

TEST_F(TextZoneTest, APressClosesTheEditorAndDrawsTheText)
{
    frameZone();
    const TBitmap before = image->Picture();
    form->edit->setPlainText(QStringLiteral("Robe\nJupe"));
    press(600, 600);
    EXPECT_TRUE(form->edit->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(Canvas.TextZoneOpen);
    // Two lines of ink in the zone; the 1:1 copy holds the page from before.
    int ink = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 50; x < 250; ++x)
            ink += pixel(x, y) != clWhite;
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(form->FullSizeImage->Picture().image() == before.image());
    release(600, 600);
}

TEST_F(TextZoneTest, AnEmptyEditorChangesNothing)
{
    frameZone();
    const TBitmap before = image->Picture();
    const TBitmap fullBefore = form->FullSizeImage->Picture();
    form->CommitAndRedrawText();
    EXPECT_TRUE(form->edit->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_TRUE(image->Picture().image() == before.image());
    EXPECT_TRUE(form->FullSizeImage->Picture().image() == fullBefore.image());
}

TEST_F(TextZoneTest, AutomaticMemoIsRefusedWithItsBox)
{
    form->CheckBox7->setChecked(true);
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->Dfinitiondunezonedetexte1Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("La mémorisation automatique est incompatible \navec cette fonction "
                                                   "!\nFaite des mémorisations manuellement."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline "));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    EXPECT_FALSE(form->CheckBox7->isChecked());
    EXPECT_EQ(Canvas.ToolCode, tool::TextZone);
    EXPECT_EQ(Canvas.CurrentCursorId, 27);
}

TEST_F(TextZoneTest, FontCommandSetsTheEditorAndTheOverlay)
{
    qztest::ScriptedDialogs dialogs;
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("MS Sans Serif");
    chosen.size = 20;
    chosen.color = clGreen;
    dialogs.font(chosen);
    form->Slectiondunepolicedecaractre1Click();
    EXPECT_EQ(Canvas.TextFont.Size, 20);
    EXPECT_EQ(form->TextSelAttributes().size, 20);
    EXPECT_EQ(form->TextSelAttributes().color, clGreen);
    EXPECT_EQ(form->OverlayImage->Canvas().Font.Size, 20);
    EXPECT_EQ(form->OverlayImage->Canvas().Font.Color, clGreen);

    // Cancel keeps the editor's font and still makes a fresh overlay.
    dialogs.font(std::nullopt);
    form->OverlayImage->Canvas().Pixels(3, 3) = clBlue;
    form->Slectiondunepolicedecaractre1Click();
    EXPECT_EQ(form->TextSelAttributes().size, 20);
    EXPECT_EQ(pixelOf(form->OverlayImage, 3, 3), clWhite);
    EXPECT_EQ(form->OverlayImage->Canvas().Font.Size, 20);

    // A text zone written in that font: line 2 lies 20 + 8 lower.
    frameZone();
    form->edit->setPlainText(QStringLiteral("H\nH"));
    form->CommitAndRedrawText();
    EXPECT_EQ(Canvas.ShapeAnchor.Y, 60 + 8 + 28);
}

// The text zone's font starts in navy MS Sans Serif of 8 points; a print
// with the caption gives it the caption's size, which the next text zone
// writes in, and the font dialog opens on the editor's font.
TEST_F(TextZoneTest, TheTextFontStartsInNavyAndTakesThePrintCaptionsSize)
{
    EXPECT_EQ(Canvas.TextFont.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Canvas.TextFont.Color, clNavy);
    form->SpeedButton27->Click();
    EXPECT_EQ(form->TextSelAttributes().color, clNavy);
    EXPECT_EQ(image->Canvas().Font.Color, clNavy);
    const int startSize = image->Canvas().Font.Size;
    ASSERT_NE(startSize, PrintCaptionFontSize);

    form->AffichageduNom1->setChecked(true);
    form->BuildPrintPicture();
    EXPECT_EQ(Canvas.TextFont.Size, PrintCaptionFontSize);
    EXPECT_EQ(Canvas.TextFont.Color, clNavy);
    form->SpeedButton27->Click();
    EXPECT_EQ(image->Canvas().Font.Size, PrintCaptionFontSize);
    EXPECT_EQ(form->TextSelAttributes().size, PrintCaptionFontSize);

    qztest::ScriptedDialogs dialogs;
    dialogs.font(std::nullopt);
    form->Slectiondunepolicedecaractre1Click();
    ASSERT_EQ(dialogs.fontRequests().size(), 1u);
    EXPECT_EQ(dialogs.fontRequests()[0].size, PrintCaptionFontSize);
    EXPECT_EQ(dialogs.fontRequests()[0].color, clNavy);
    EXPECT_EQ(form->OverlayImage->Canvas().Font.Size, PrintCaptionFontSize);
}
