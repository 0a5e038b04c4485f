// The shape tools: the rubber band of every tool, the restore of only what
// the last band drew, the band on the memo comparison view, and the shape
// palettes' buttons, boxes and fly-out.
#include "canvas/shapes.h"
#include "drawing_fixture.h"

#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"

#include <QComboBox>
#include <QFrame>

using qztest::DrawingTest;

namespace {

// Red, so that the shapes stand apart from the white page and from the black of marquees and
// zones.
constexpr TColor Drawing = clRed;

class ShapeTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        chooseColour(Drawing);
        // The clean copy is what each band restores from. It is taken after the blank page and
        // colour choice, so a restore gives white.
        form->CleanCopyImage->Picture() = form->Image1->Picture();
    }

    // One rubber band of `tool` from the anchor to (x, y), as a move does.
    void band(tool::Code tool, TPoint anchor, int x, int y)
    {
        Canvas.ToolCode = tool;
        Canvas.ShapeAnchor = anchor;
        // Sets the tool and anchor directly and then previews, as a move with the button down
        // would.
        form->PreviewShape(x, y);
    }
};

// The colour expected at one pixel after a band.
struct Spot {
    int x, y;
    TColor colour;
};

struct BandCase {
    const char* name;
    tool::Code tool;
    TPoint anchor;
    int x, y;
    std::vector<Spot> spots;
};

} // namespace

TEST_F(ShapeTest, EveryToolDrawsItsBand)
{
    // The page height, used by the cases near its bottom edge.
    const int h = image->Picture().Height();
    const BandCase cases[] = {
        // The line leaves out its end point.
        {"line", tool::Line, {20, 20}, 60, 20, {{20, 20, Drawing}, {40, 20, Drawing}, {60, 20, clWhite}}},
        // One-pixel frame, right and bottom edges exclusive.
        {"rectangle outline", tool::RectangleOutline, {60, 50}, 20, 20,
         {{20, 20, Drawing}, {59, 35, Drawing}, {60, 35, clWhite}, {40, 49, Drawing}, {40, 35, clWhite}}},
        {"filled rectangle", tool::FilledRoundRect, {20, 20}, 60, 50, {{40, 35, Drawing}, {20, 20, Drawing}}},
        // Corners of a sixth: a 60 x 60 box rounds 10 pixels.
        {"rounded filled", tool::SixthRoundRect, {20, 20}, 80, 80,
         {{50, 50, Drawing}, {50, 20, Drawing}, {20, 20, clWhite}}},
        {"rounded outline", tool::RoundRectOutline, {20, 20}, 80, 80,
         {{50, 50, clWhite}, {50, 20, Drawing}, {20, 50, Drawing}, {20, 20, clWhite}}},
        // Dragged left of its anchor: box (100, 50, 60, 10), the pointer's
        // row ignored.
        {"circle", tool::Circle, {100, 50}, 60, 300,
         {{80, 10, Drawing}, {60, 30, Drawing}, {80, 30, clWhite}, {80, 100, clWhite}, {80, 299, clWhite}}},
        {"ellipse", tool::Ellipse, {20, 20}, 80, 50, {{50, 20, Drawing}, {20, 35, Drawing}, {50, 35, clWhite}}},
        // Marquees and zones are black.
        {"marquee", tool::Marquee, {20, 20}, 60, 50, {{20, 20, clBlack}, {40, 49, clBlack}, {40, 35, clWhite}}},
        {"zone", tool::RectZone, {20, 20}, 60, 50, {{59, 30, clBlack}}},
        // Within 5 rows of the bottom a marquee shows no frame.
        {"marquee at the bottom", tool::Marquee, {20, 20}, 60, h - 5, {{20, 20, clWhite}, {40, 40, clWhite}}},
        {"marquee above it", tool::Marquee, {20, 20}, 60, h - 6, {{20, 20, clBlack}}},
        {"zone at the bottom", tool::RectZone, {20, 20}, 60, h - 1, {{20, 20, clWhite}}},
        {"text zone", tool::TextZone, {20, 20}, 60, 50, {{20, 20, Drawing}, {40, 35, clWhite}}},
        {"other tool", tool::FabricFill, {20, 20}, 60, 50, {{20, 20, clWhite}, {40, 35, clWhite}}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A band of another size first: the restore must take it away.
        band(tool::RectangleOutline, {5, 5}, 200, 200);
        band(c.tool, c.anchor, c.x, c.y);
        for (const Spot& s : c.spots)
            EXPECT_EQ(pixel(s.x, s.y), s.colour) << s.x << "," << s.y;
        EXPECT_EQ(pixel(5, 5), clWhite);
        EXPECT_EQ(pixel(199, 100), clWhite);
    }
    // Drawing bands marks the project as modified.
    EXPECT_TRUE(Projects.ProjectModified);
}

TEST_F(ShapeTest, RoundedCornersAreASixthWhateverThePenWidth)
{
    for (tool::Code tool : {tool::SixthRoundRect, tool::RoundRectOutline}) {
        form->sDecimalSpinEdit4->setValue(1);
        band(tool, {20, 20}, 140, 80);
        // The picture at pen width 1, compared with the picture at width 9 below.
        const QImage thin = image->Picture().image().copy();
        form->sDecimalSpinEdit4->setValue(9);
        band(tool, {20, 20}, 140, 80);
        // Identical pixels: the palette's width does not reach the rounded shapes.
        EXPECT_TRUE(image->Picture().image() == thin);
        // A 120 x 60 box: corners of 20 x 10.
        EXPECT_EQ(pixel(20, 20), clWhite);
        EXPECT_EQ(pixel(80, 20), Drawing);
        EXPECT_EQ(pixel(20, 50), Drawing);
    }
    // Only the line takes its own width.
    form->sDecimalSpinEdit4->setValue(9);
    Canvas.LineToolWidth = 1;
    band(tool::Line, {20, 100}, 120, 100);
    // The line uses the line width of 1, so two rows below it stay white.
    EXPECT_EQ(pixel(60, 102), clWhite);
    band(tool::FilledRoundRect, {20, 100}, 120, 140);
    // The filled rounded rectangle takes the width of 9. Centred on its top edge at row 100, that
    // pen reaches row 96.
    EXPECT_EQ(pixel(60, 96), Drawing);
}

TEST_F(ShapeTest, LineStyleFollowsTheBoxAndStaysWithoutAnItem)
{
    TCanvas& c = image->Canvas();
    // Index and expected style pairs. The last pair repeats psDot, so the empty-item check below
    // sees the style kept from the last chosen item.
    const std::pair<int, TPenStyle> items[] = {{1, psDash}, {2, psDot}, {3, psDashDot}, {0, psSolid}, {2, psDot}};
    for (const auto& [item, style] : items) {
        form->sComboBox1->setCurrentIndex(item);
        band(tool::Ellipse, {20, 20}, 80, 50);
        EXPECT_EQ(c.Pen.Style, style);
    }
    form->sComboBox1->setCurrentIndex(-1);
    band(tool::Ellipse, {20, 20}, 80, 50);
    EXPECT_EQ(c.Pen.Style, psDot);
    // The brush styles of the bands stay on the canvas.
    EXPECT_EQ(c.Brush.Style(), bsClear);
    Canvas.RoundShapeBrushStyle = bsCross;
    band(tool::SixthRoundRect, {20, 20}, 80, 50);
    EXPECT_EQ(c.Brush.Style(), bsCross);
}

TEST_F(ShapeTest, EachMoveLeavesThePixelsOfAFullRestore)
{
    // Something drawn on the page, then drags of several tools and widths
    // over it, with a wide pen whose round ends reach beyond the box.
    TCanvas& page = image->Canvas();
    page.Brush.SetColor(clBlue);
    page.FillRect(Rect(100, 100, 300, 200));
    form->CleanCopyImage->Picture() = image->Picture();
    // The reference page. Each move must equal this page plus only the band drawn to that move's
    // point.
    const TBitmap clean = form->CleanCopyImage->Picture();

    struct Drag {
        tool::Code tool;
        int width;
        int style;
    };
    const Drag drags[] = {{tool::Line, 15, 0}, {tool::Ellipse, 7, 1}, {tool::Circle, 1, 2},
                          {tool::SixthRoundRect, 3, 3}, {tool::Marquee, 1, 0}, {tool::FilledRoundRect, 11, 0}};
    // The points jump across and beyond the blue block, so a stale band or a wide pen's ends would
    // show in the comparison.
    const QPoint path[] = {{250, 250}, {120, 320}, {40, 60}, {300, 90}, {180, 181}, {400, 10}, {150, 150}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(int(d.tool));
        Canvas.LineToolWidth = d.width;
        form->sDecimalSpinEdit4->setValue(d.width);
        form->sComboBox1->setCurrentIndex(d.style);
        Canvas.ToolCode = d.tool;
        // The press sets the anchor, which the reference drawing reads back from ShapeAnchor.
        press(170, 170);
        for (const QPoint& p : path) {
            move(p.x(), p.y());
            TBitmap expected = clean;
            canvas::drawRubberBand(expected.Canvas(), d.tool, Canvas.ShapeAnchor, p.x(), p.y(),
                                   form->CurrentShapeSettings(), expected.Height());
            ASSERT_TRUE(image->Picture().image() == expected.image()) << p.x() << "," << p.y();
        }
        release(150, 150);
        // Back to the page before the drag for the next one.
        image->Picture() = clean;
        form->CleanCopyImage->Picture() = clean;
    }
}

TEST_F(ShapeTest, MemoViewBandFramesOnlyTheMemoMarqueeAndKeepsItsRectangle)
{
    TImage* view = form->Image10;
    view->Picture() = TBitmap(300, 200);
    form->CleanCopyImage->Picture() = TBitmap(300, 200);
    Canvas.ShapeAnchor = Point(80, 60);
    Canvas.ToolCode = tool::MemoViewBand;
    form->PreviewShapeOnMemoView(20, 100);
    // The rectangle is normalised from anchor (80, 60) and pointer (20, 100).
    EXPECT_EQ(Canvas.MemoViewSelectionRect, Rect(20, 60, 80, 100));
    EXPECT_EQ(pixelOf(view, 20, 60), clBlack);
    // Right and bottom edges are exclusive, so the frame's far corner is (79, 99).
    EXPECT_EQ(pixelOf(view, 79, 99), clBlack);
    // Near the bottom: the rectangle is kept, no frame.
    form->PreviewShapeOnMemoView(20, 196);
    EXPECT_EQ(Canvas.MemoViewSelectionRect, Rect(20, 60, 80, 196));
    EXPECT_EQ(pixelOf(view, 20, 60), clWhite);
    // Another tool only restores the view.
    Canvas.ToolCode = tool::Line;
    // Any other tool still stores the rectangle (30, 60, 80, 90) but draws nothing on the view.
    form->PreviewShapeOnMemoView(30, 90);
    EXPECT_EQ(pixelOf(view, 30, 60), clWhite);
    EXPECT_EQ(Canvas.MemoViewSelectionRect, Rect(30, 60, 80, 90));
}

TEST_F(ShapeTest, LineDragDrawsTheLineWithTheLineWidth)
{
    // This spin box sets both the line width and the pen width.
    form->sDecimalSpinEdit1->setValue(5);
    EXPECT_EQ(Canvas.LineToolWidth, 5);
    EXPECT_EQ(Canvas.PenWidth, 5);
    form->LineButton->Click();
    stroke({QPoint(40, 300), QPoint(90, 300), QPoint(140, 300)});
    EXPECT_EQ(pixel(100, 300), Drawing);
    // A 5 pixel pen centred on row 300 covers rows 298 to 302, so row 304 stays white.
    EXPECT_EQ(pixel(100, 302), Drawing);
    EXPECT_EQ(pixel(100, 304), clWhite);
    // The release leaves the final shape, the 1:1 copy had it before.
    EXPECT_EQ(pixelOf(form->FullSizeImage, 100, 300), Drawing);
}

// ---------------------------------------------------------------------------
// The palettes

TEST_F(DrawingTest, ShapeButtonsChooseToolCursorAndPanels)
{
    // Each tool has two buttons (left and right), and both must act the same; cursorId -1 means
    // the click leaves the cursor alone.
    struct Case {
        qz::FormControl<TSpeedButton> TForm1::*left;
        qz::FormControl<TSpeedButton> TForm1::*right;
        tool::Code tool;
        int cursorId;   // -1: not changed
        bool hidesPenBox;
        bool clearsBlock;
    };
    const Case cases[] = {
        {&TForm1::LineButton, &TForm1::SpeedButton126, tool::Line, 22, false, true},
        {&TForm1::SpeedButton142, &TForm1::SpeedButton127, tool::RoundRectOutline, 20, true, false},
        {&TForm1::EllipseButton, &TForm1::SpeedButton131, tool::SixthRoundRect, 18, false, true},
        {&TForm1::RectangleButton, &TForm1::SpeedButton132, tool::RectangleOutline, 19, false, true},
        {&TForm1::RoundRectButton, &TForm1::SpeedButton133, tool::FilledRoundRect, -1, false, true},
        {&TForm1::SpeedButton147, &TForm1::SpeedButton145, tool::Circle, 20, true, false},
        {&TForm1::SpeedButton148, &TForm1::SpeedButton146, tool::Ellipse, 20, true, false},
    };
    for (const Case& c : cases) {
        for (qz::FormControl<TSpeedButton> TForm1::*button : {c.left, c.right}) {
            SCOPED_TRACE((form->*button)->objectName().toStdString());
            // Known values are set before each click, so each expectation shows what the click
            // changed and what it left.
            Canvas.ToolCode = tool::None;
            Canvas.CurrentCursorId = 5;
            Canvas.ShapePreviewBlock = 11;
            Canvas.MarqueeShown = true;
            Canvas.PenWidth = 7;
            form->sPanel75->show();
            (form->*button)->Click();
            EXPECT_EQ(Canvas.ToolCode, c.tool);
            EXPECT_EQ(Canvas.CurrentCursorId, c.cursorId < 0 ? 5 : c.cursorId);
            EXPECT_EQ(form->sPanel75->isHidden(), c.hidesPenBox);
            EXPECT_EQ(Canvas.ShapePreviewBlock, c.clearsBlock ? 0 : 11);
            EXPECT_FALSE(Canvas.MarqueeShown);
            // No shape button changes the pen width.
            EXPECT_EQ(Canvas.PenWidth, 7);
        }
    }
}

TEST_F(DrawingTest, PaletteBoxesStayInStepAndSetTheWidths)
{
    // The first box starts with no item. The two boxes then follow each other in both directions.
    EXPECT_EQ(form->sComboBox1->currentIndex(), -1);
    EXPECT_EQ(form->sComboBox2->count(), 4);
    form->sComboBox2->setCurrentIndex(2);
    EXPECT_EQ(form->sComboBox1->currentIndex(), 2);
    form->sComboBox1->setCurrentIndex(1);
    EXPECT_EQ(form->sComboBox2->currentIndex(), 1);

    form->sDecimalSpinEdit4->setValue(12);
    EXPECT_EQ(Canvas.LineToolWidth, 12);
    EXPECT_EQ(Canvas.PenWidth, 12);
    form->sDecimalSpinEdit1->setValue(3);
    // The other spin box likewise sets both widths.
    EXPECT_EQ(Canvas.LineToolWidth, 3);
    EXPECT_EQ(Canvas.PenWidth, 3);
}

TEST_F(DrawingTest, PenWidthFlyOutShowsOverItsTriggerAndHidesOverTheButtons)
{
    // The same Enter event is sent to each widget.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(form->SpeedButton78, &enter);
    EXPECT_FALSE(form->sPanel7->isHidden());
    // The fly-out takes a fixed place near its trigger.
    EXPECT_EQ(form->sPanel7->geometry(), QRect(45, 30, 65, 65));
    for (QWidget* w : {static_cast<QWidget*>(form->LineButton), static_cast<QWidget*>(form->SpeedButton139),
                       static_cast<QWidget*>(form->RectangleButton), static_cast<QWidget*>(form->SpeedButton135)}) {
        form->sPanel7->show();
        QCoreApplication::sendEvent(w, &enter);
        EXPECT_TRUE(form->sPanel7->isHidden()) << w->objectName().toStdString();
    }
    form->sPanel7->show();
    form->sPanel75->show();
    // This button hides the pen box as well as the fly-out.
    QCoreApplication::sendEvent(form->SpeedButton127, &enter);
    EXPECT_TRUE(form->sPanel7->isHidden());
    EXPECT_TRUE(form->sPanel75->isHidden());
}
