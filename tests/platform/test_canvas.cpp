// Pixel-exact behaviour of the GDI-style canvas.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The bitmap as text, one character a pixel ('?' for a colour not listed).
std::string grid(const TBitmap& bmp, const std::map<TColor, char>& legend = {})
{
    // Starts from five fixed colour keys; entries of the caller's legend are written over them, so
    // a legend can add colours or give a listed colour another character.
    std::map<TColor, char> keys = {{clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}};
    for (const auto& [c, ch] : legend)
        keys[c] = ch;
    std::string out;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            // Each pixel is read from the backing image and turned back into a TColor, so a colour
            // that matches no key, such as the pale grey used further down, prints as '?'.
            const auto it = keys.find(fromQRgb(bmp.image().pixel(x, y)));
            out += it == keys.end() ? '?' : it->second;
        }
        // A newline ends every row, the last one included, which is the same shape rows() builds.
        out += '\n';
    }
    return out;
}

// Builds an expected picture in the same shape as grid(): each literal becomes one row followed by
// a newline, so rows({"#.", ".#"}) gives "#.\n.#\n".
std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + '\n';
    return out;
}

// Counts pixels of colour c inside area; QRect's right() and bottom() are inclusive, so QRect(2,
// 2, 29, 1) covers x 2 to 30 on row 2, 29 pixels.
int countColour(const TBitmap& bmp, TColor c, QRect area = {})
{
    // A default QRect is null, so leaving out the area counts the whole bitmap.
    if (area.isNull())
        area = QRect(0, 0, bmp.Width(), bmp.Height());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += fromQRgb(bmp.image().pixel(x, y)) == c;
    return n;
}

} // namespace

// Expects LineTo to paint from the pen position up to the pixel before the end point and to leave
// the pen on the end point: from (1, 1) to (6, 1) row 1 gets x 1 to 5, and the diagonal from (2,
// 2) to (5, 5) stops at (4, 4), leaving (5, 5) white.
TEST(Canvas, LinesLeaveOutTheirEndPoint)
{
    TBitmap bmp(8, 6);
    TCanvas& c = bmp.Canvas();
    c.MoveTo(1, 1);
    c.LineTo(6, 1); // horizontal: 1..5
    EXPECT_EQ(c.PenPos(), Point(6, 1));
    c.MoveTo(0, 5);
    c.LineTo(0, 2); // upwards: 5..3
    c.MoveTo(2, 2);
    c.LineTo(5, 5); // diagonal: (2,2) (3,3) (4,4)
    c.MoveTo(7, 0);
    // Start and end are the same pixel, so there is no pixel before the end and (7, 0) stays
    // white.
    c.LineTo(7, 0); // no length, nothing
    EXPECT_EQ(grid(bmp), rows({
                             "........",
                             ".#####..",
                             "..#.....",
                             "#..#....",
                             "#...#...",
                             "#.......",
                         }));
}

// Each segment leaves out its own end, but that end is the next segment's start, so (4, 0) is
// painted while the final point (4, 3) and the pen position (5, 4) stay white.
TEST(Canvas, PolylineJoinsSegmentsAndLeavesOutTheLastPoint)
{
    TBitmap bmp(6, 5);
    TCanvas& c = bmp.Canvas();
    c.MoveTo(5, 4);
    c.Polyline({Point(0, 0), Point(4, 0), Point(4, 3)});
    EXPECT_EQ(c.PenPos(), Point(5, 4)) << "a polyline does not move the pen";
    EXPECT_EQ(grid(bmp), rows({
                             "#####.",
                             "....#.",
                             "....#.",
                             "......",
                             "......",
                         }));
}

TEST(Canvas, ShapesLeaveOutRightAndBottomEdges)
{
    TBitmap bmp(8, 6);
    TCanvas& c = bmp.Canvas();
    c.Brush.SetColor(clRed);
    // The outline covers x 1 to 4 and y 0 to 3; the right edge x 5 and the bottom edge y 4 are
    // left out, and the brush fills the 2 x 2 inside.
    c.Rectangle(5, 4, 1, 0); // given inverted: normalised to (1, 0)-(5, 4)
    EXPECT_EQ(grid(bmp), rows({
                             ".####...",
                             ".#rr#...",
                             ".#rr#...",
                             ".####...",
                             "........",
                             "........",
                         }));

    // Without a pen the filled rectangle is a pixel smaller each way.
    TBitmap noPen(6, 4);
    noPen.Canvas().Pen.Style = psClear;
    noPen.Canvas().Brush.SetColor(clBlue);
    // With a pen, the box 0..4 by 0..3 would have its outline on x 0 to 3 and y 0 to 2; without
    // one the brush covers only x 0 to 2 and y 0 to 1.
    noPen.Canvas().Rectangle(0, 0, 4, 3);
    EXPECT_EQ(grid(noPen), rows({"bbb...", "bbb...", "......", "......"}));

    TBitmap framed(6, 4);
    framed.Canvas().Brush.SetColor(clLime);
    framed.Canvas().FillRect(Rect(1, 1, 3, 3));
    framed.Canvas().Brush.SetColor(clBlue);
    // FrameRect paints a one-pixel border in the brush colour on x 0 to 4 and y 0 to 3 and keeps
    // the lime inside; column x 3, which nothing filled, stays white.
    framed.Canvas().FrameRect(Rect(0, 0, 5, 4));
    // Right 4 is less than left 5, and the expected picture keeps column 5 white.
    framed.Canvas().FrameRect(Rect(5, 0, 4, 4)); // inverted: nothing
    EXPECT_EQ(grid(framed), rows({"bbbbb.", "bgg.b.", "bgg.b.", "bbbbb."}));
}

// Each case draws in the box (2, 3) to (17, 12); all four must paint exactly x 2 to 16 and y 3 to
// 11, whether the corners are given inverted or the corner sizes are negative.
TEST(Canvas, EllipseAndRoundRectStayInsideTheirBox)
{
    struct Case {
        const char* name;
        void (*draw)(TCanvas&);
    };
    const Case cases[] = {
        {"ellipse", [](TCanvas& c) { c.Ellipse(2, 3, 17, 12); }},
        {"ellipse given inverted", [](TCanvas& c) { c.Ellipse(17, 12, 2, 3); }},
        {"round rect", [](TCanvas& c) { c.RoundRect(2, 3, 17, 12, 6, 4); }},
        {"round rect, negative corners", [](TCanvas& c) { c.RoundRect(2, 3, 17, 12, -6, -4); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TBitmap bmp(20, 15);
        TCanvas& c = bmp.Canvas();
        c.Brush.SetColor(clRed);
        k.draw(c);
        // Starting outside the 20 x 15 bitmap, these bounds stay at 99 and -1 if nothing is
        // painted, so an empty picture fails all four checks below.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                if (c.Pixels(x, y) != clWhite) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, 2);
        EXPECT_EQ(maxX, 16);
        EXPECT_EQ(minY, 3);
        EXPECT_EQ(maxY, 11);
        EXPECT_EQ(c.Pixels(2, 3), clWhite) << "corner is rounded off";
        EXPECT_EQ(c.Pixels(16, 11), clWhite) << "corner is rounded off";
        EXPECT_EQ(c.Pixels(9, 7), clRed) << "inside is brushed";
        EXPECT_EQ(c.Pixels(2, 7), clBlack) << "outline on the left edge";
        EXPECT_EQ(c.Pixels(9, 3), clBlack) << "outline on the top edge";
        // Mirror symmetric about the box's centre column.
        for (int y = 3; y < 12; ++y)
            for (int x = 2; x <= 9; ++x)
                EXPECT_EQ(c.Pixels(x, y), c.Pixels(18 - x, y)) << x << "," << y;
        // The outline is closed: a surface fill inside stays inside.
        c.Brush.SetColor(clBlue);
        // Replaces the red surface connected to the centre with blue; no red may remain
        // afterwards, so every brushed pixel must be reachable from (9, 7), and the corner (0, 0)
        // must still be white.
        c.FloodFill(9, 7, clRed, fsSurface);
        EXPECT_EQ(c.Pixels(0, 0), clWhite);
        EXPECT_EQ(countColour(bmp, clRed), 0);
    }
}

TEST(Canvas, WidePenDrawsThickLinesWithRoundEnds)
{
    TBitmap bmp(12, 9);
    TCanvas& c = bmp.Canvas();
    // Expects a three-pixel pen from (2, 4) to (9, 4) to paint rows 3 to 5 and x 1 to 10, one
    // pixel beyond the start and one past the end point.
    c.Pen.Width = 3;
    c.MoveTo(2, 4);
    c.LineTo(9, 4);
    EXPECT_EQ(grid(bmp), rows({
                             "............",
                             "............",
                             "............",
                             ".##########.",
                             ".##########.",
                             ".##########.",
                             "............",
                             "............",
                             "............",
                         }));
}

// psDot paints runs of three pixels with gaps of three; row 0 has a clear brush so its gaps stay
// white, row 1 a solid red brush so its gaps turn red. The run starting at x 12 is cut short by
// the bitmap's 14-pixel width.
TEST(Canvas, DashedPenGapsTakeTheSolidBrushColourOnly)
{
    TBitmap bmp(14, 2);
    TCanvas& c = bmp.Canvas();
    c.Pen.Style = psDot;
    c.Brush.SetStyle(bsClear);
    c.MoveTo(0, 0);
    c.LineTo(14, 0);
    c.Brush.SetColor(clRed); // a clear brush becomes solid when given a colour
    // Expects the style to have switched away from bsClear.
    EXPECT_EQ(c.Brush.Style(), bsSolid);
    c.MoveTo(0, 1);
    c.LineTo(14, 1);
    EXPECT_EQ(grid(bmp), rows({"###...###...##", "###rrr###rrr##"}));
}

TEST(Canvas, FloodFillSurfaceAndBorder)
{
    // A closed square outline and an open one (gap at the top right), a
    // blue dot inside each.
    auto page = [](bool open) {
        auto bmp = std::make_unique<TBitmap>(12, 10);
        TCanvas& c = bmp->Canvas();
        c.Brush.SetStyle(bsClear);
        // The outline covers x 2 to 8 and y 2 to 7 with the inside left white; (8, 3) lies on its
        // right edge, so whitening it opens the square to the outside.
        c.Rectangle(2, 2, 9, 8);
        if (open)
            c.Pixels(8, 3) = clWhite;
        c.Pixels(4, 4) = clBlue;
        return bmp;
    };
    struct Case {
        bool open;
        TFillStyle style;
        TColor colour; // what the fill is given
        bool outsideFilled;
        bool dotFilled;
    };
    // Surface fills replace white connected to (5, 5), so the blue dot is kept; border fills
    // replace everything up to black, so the dot is painted too. Only the open square lets either
    // kind reach the corners outside.
    const Case cases[] = {
        {false, fsSurface, clWhite, false, false},
        {true, fsSurface, clWhite, true, false},
        {false, fsBorder, clBlack, false, true},
        {true, fsBorder, clBlack, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "open " << k.open << " border " << (k.style == fsBorder));
        auto bmp = page(k.open);
        TCanvas& c = bmp->Canvas();
        c.Brush.SetColor(clRed);
        c.FloodFill(5, 5, k.colour, k.style);
        EXPECT_EQ(c.Pixels(5, 5), clRed);
        EXPECT_EQ(c.Pixels(3, 6), clRed);
        EXPECT_EQ(c.Pixels(0, 0) == clRed, k.outsideFilled);
        EXPECT_EQ(c.Pixels(11, 9) == clRed, k.outsideFilled);
        EXPECT_EQ(c.Pixels(4, 4) == clRed, k.dotFilled);
        // Expects neither kind of fill to repaint the black outline.
        EXPECT_EQ(c.Pixels(2, 2), clBlack) << "outline kept";
        EXPECT_EQ(c.Pixels(8, 7), clBlack) << "outline kept";
    }

    // A start pixel that is not of the surface colour (or is the border
    // colour) fills nothing; nor does a start outside the bitmap.
    auto bmp = page(false);
    // QImage::copy makes a deep snapshot, so later drawing cannot reach it through shared data.
    const QImage before = bmp->image().copy();
    TCanvas& c = bmp->Canvas();
    c.Brush.SetColor(clRed);
    // (2, 2) is the outline's black corner: it is not the white surface, and it is the border
    // colour, so both fills are expected to paint nothing.
    c.FloodFill(2, 2, clWhite, fsSurface);
    c.FloodFill(2, 2, clBlack, fsBorder);
    // These two start left of and below the bitmap.
    c.FloodFill(-1, 5, clWhite, fsSurface);
    c.FloodFill(5, 50, clBlack, fsBorder);
    EXPECT_EQ(bmp->image(), before);
}

// Expects FloodFill to end and change nothing when a white brush paints over white, as a surface
// or as a border fill, and when the brush is clear.
TEST(Canvas, FloodFillWithSameColourOrClearBrushChangesNothing)
{
    TBitmap bmp(10, 10);
    TCanvas& c = bmp.Canvas();
    c.Rectangle(1, 1, 8, 8);
    const QImage before = bmp.image().copy();
    c.Brush.SetColor(clWhite);
    c.FloodFill(4, 4, clWhite, fsSurface);
    c.FloodFill(4, 4, clBlack, fsBorder);
    c.Brush.SetStyle(bsClear);
    c.FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(bmp.image(), before);
}

// onPixels counts the hatch's painted pixels per 8 x 8 tile: eight for each single set of lines;
// bsCross has 15 because its horizontal and vertical lines share one pixel, and bsDiagCross 16
// because the two diagonals of an even-sized tile meet at no pixel.
TEST(Canvas, HatchedFillLeavesItsGaps)
{
    struct Case {
        TBrushStyle style;
        int onPixels; // in an 8 x 8 tile
    };
    const Case cases[] = {{bsHorizontal, 8}, {bsVertical, 8}, {bsFDiagonal, 8},
                          {bsBDiagonal, 8}, {bsCross, 15}, {bsDiagCross, 16}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.style));
        TBitmap bmp(24, 16);
        TCanvas& c = bmp.Canvas();
        // A pale grey zone 16 x 16 on the left, white on the right.
        c.Brush.SetColor(RGB(0xF0, 0xF0, 0xF0));
        // The grey zone is 16 x 16, 256 pixels or four tiles, hence 4 * onPixels below.
        c.FillRect(Rect(0, 0, 16, 16));
        c.Brush.SetColor(clRed);
        c.Brush.SetStyle(k.style);
        c.FloodFill(3, 3, RGB(0xF0, 0xF0, 0xF0), fsSurface);
        EXPECT_EQ(countColour(bmp, clRed), 4 * k.onPixels);
        EXPECT_EQ(countColour(bmp, RGB(0xF0, 0xF0, 0xF0)), 256 - 4 * k.onPixels) << "gaps keep their colour";
        // The white right part is 8 columns by 16 rows, 128 pixels, none of which the fill may
        // touch.
        EXPECT_EQ(countColour(bmp, clWhite), 8 * 16) << "nothing outside the zone";
        // The pattern repeats every 8 pixels from the bitmap's origin.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(c.Pixels(x, y), c.Pixels(x + 8, y + 8));
    }
    // A hatch of the zone's own colour ends too (no pixel is visited twice).
    TBitmap bmp(16, 16);
    bmp.Canvas().Brush.SetColor(clWhite);
    bmp.Canvas().Brush.SetStyle(bsCross);
    // The cross hatch paints white onto the white zone, so painted pixels keep the surface colour;
    // all 256 pixels are expected to stay white.
    bmp.Canvas().FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(countColour(bmp, clWhite), 256);
}

TEST(Canvas, PatternBrushTilesItsBitmap)
{
    // Pattern pixels where (x + y) % 3 == 0 are white, the very colour the fill replaces, so the
    // fill must not take its own painted white for pixels still to do; the other pixels vary with
    // x and y.
    auto pattern = std::make_shared<TBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->Canvas().Pixels(x, y) = (x + y) % 3 == 0 ? clWhite : RGB(x * 30, y * 30, 100);

    TBitmap bmp(20, 20);
    TCanvas& c = bmp.Canvas();
    c.Brush.SetStyle(bsClear);
    c.Rectangle(0, 0, 20, 20); // a black frame
    c.Brush.SetColor(clRed);
    c.Brush.SetBitmap(pattern);
    // Expects setting a pattern to reset the brush colour to white, though red was set just
    // before.
    EXPECT_EQ(c.Brush.Color(), clWhite);
    // The black frame from Rectangle(0, 0, 20, 20) bounds the zone to x and y 1 to 18; each pixel
    // there must equal the pattern pixel at (x % 8, y % 8), a tiling anchored at the bitmap's
    // origin.
    c.FloodFill(5, 5, clWhite, fsSurface);
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x)
            ASSERT_EQ(c.Pixels(x, y), pattern->Canvas().Pixels(x % 8, y % 8)) << x << "," << y;
    EXPECT_EQ(c.Pixels(0, 0), clBlack);

    // FillRect uses the same tiling; the clear style drops the pattern.
    c.FillRect(Rect(0, 0, 20, 1));
    // Pixel x 9 of row 0 falls on pattern column 9 % 8 = 1.
    EXPECT_EQ(c.Pixels(9, 0), pattern->Canvas().Pixels(1, 0));
    c.Brush.SetStyle(bsClear);
    EXPECT_EQ(c.Brush.Bitmap(), nullptr);
}

TEST(Canvas, NotXorTwiceRestoresThePicture)
{
    TBitmap bmp(40, 30);
    TCanvas& c = bmp.Canvas();
    // Fills every pixel with red rising with x, green with y and blue with x * y, so a change
    // anywhere shows in the comparison.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            c.Pixels(x, y) = RGB(x * 6, y * 8, (x * y) & 0xFF);
    const QImage original = bmp.image().copy();

    c.Pen.Mode = pmNotXor;
    c.Pen.Color = RGB(0x40, 0x80, 0xC0);
    // A clear brush leaves the shapes' insides alone, so only outlines and the line are combined
    // with the pen.
    c.Brush.SetStyle(bsClear);
    auto rubberBand = [&] {
        c.Rectangle(3, 4, 30, 25);
        c.Ellipse(5, 5, 35, 28);
        c.RoundRect(1, 1, 20, 20, 6, 6);
        c.MoveTo(0, 29);
        c.LineTo(39, 0);
        c.Polygon({Point(10, 10), Point(30, 12), Point(20, 28)});
    };
    // With a fixed pen colour p, pmNotXor twice gives ~(p ^ ~(p ^ d)) = d; the second pass touches
    // each pixel as often as the first, so the total count per pixel is even and the picture
    // returns.
    rubberBand();
    EXPECT_NE(bmp.image(), original);
    rubberBand();
    EXPECT_EQ(bmp.image(), original);
}

// Expects each pen mode to combine pen p and picture d as listed; the & 0xFFFFFF drops the top
// byte that ~ sets, leaving a plain RGB value.
TEST(Canvas, PenModesCombinePenAndPicture)
{
    const TColor pen = RGB(0xF0, 0x0F, 0x33), dest = RGB(0x3C, 0x3C, 0xFF);
    struct Case {
        TPenMode mode;
        TColor expected;
    };
    const Case cases[] = {
        {pmCopy, pen},
        {pmXor, (pen ^ dest) & 0xFFFFFF},
        {pmNotXor, ~(pen ^ dest) & 0xFFFFFF},
        {pmNot, ~dest & 0xFFFFFF},
        {pmMerge, pen | dest},
        {pmMask, pen & dest},
        {pmBlack, clBlack},
        {pmWhite, clWhite},
        {pmNop, dest},
        {pmNotCopy, ~pen & 0xFFFFFF},
        {pmMaskPenNot, pen & ~dest & 0xFFFFFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode));
        TBitmap bmp(3, 1);
        TCanvas& c = bmp.Canvas();
        c.Pixels(0, 0) = dest;
        c.Pixels(1, 0) = dest;
        c.Pen.Color = pen;
        c.Pen.Mode = k.mode;
        c.MoveTo(0, 0);
        // The line from (0, 0) to (2, 0) paints x 0 and 1 only, so x 2 stays white in every mode.
        c.LineTo(2, 0);
        EXPECT_EQ(c.Pixels(0, 0), k.expected);
        EXPECT_EQ(c.Pixels(1, 0), k.expected);
        EXPECT_EQ(c.Pixels(2, 0), clWhite);
    }
}

TEST(Canvas, PixelsOutsideTheBitmap)
{
    TBitmap bmp(4, 3);
    TCanvas& c = bmp.Canvas();
    const QImage before = bmp.image().copy();
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100, 100}}) {
        // Reading off the bitmap is expected to give a value that is neither white nor black, and
        // the write after it is expected to change nothing.
        const TColor outside = c.Pixels(x, y);
        EXPECT_NE(outside, clWhite) << x << "," << y;
        EXPECT_NE(outside, clBlack);
        c.Pixels(x, y) = clRed;
    }
    EXPECT_EQ(bmp.image(), before);
    c.Pixels(3, 2) = clRed;
    EXPECT_EQ(c.Pixels(3, 2), clRed);
    c.Pixels(0, 0) = clBtnFace; // system colours are stored as plain RGB
    EXPECT_EQ(c.Pixels(0, 0), RGB(0xF0, 0xF0, 0xF0));

    // Shapes and lines running off the edges are clipped.
    c.Pen.Width = 4;
    // These calls carry no expectations: the test only needs shapes, a line, a polygon and a copy
    // reaching past every edge to run through.
    c.Rectangle(-10, -10, 20, 20);
    c.MoveTo(-50, 1);
    c.LineTo(50, 1);
    c.Polygon({Point(-5, -5), Point(9, -5), Point(-5, 9)});
    // Both rectangles reach beyond the 4 x 3 bitmap, and source and destination are the same
    // canvas.
    c.CopyRect(Rect(2, 2, 40, 40), c, Rect(-3, -3, 30, 30));
}

TEST(Canvas, TextWithSolidAndClearBrush)
{
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "solid brush" : "clear brush");
        TBitmap bmp(120, 40);
        TCanvas& c = bmp.Canvas();
        c.Font.Name = "DejaVu Sans";
        c.Font.Size = 12;
        c.Font.Color = clBlue;
        if (solid)
            c.Brush.SetColor(clYellow);
        else
            c.Brush.SetStyle(bsClear);
        const QString text = "Hg Tissu";
        // Measures before drawing; TextOut is then expected to advance the pen by exactly the
        // measured width.
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        ASSERT_GT(w, 20);
        ASSERT_GT(h, 8);
        c.TextOut(5, 4, text);
        EXPECT_EQ(c.PenPos(), Point(5 + w, 4));

        // The text cell is the w x h box at the drawing point.
        const QRect cell(5, 4, w, h);
        const int glyph = countColour(bmp, clBlue, cell);
        EXPECT_GT(glyph, 20);
        // Aliased: every pixel of the cell is the text colour or the background.
        const int background = countColour(bmp, solid ? clYellow : clWhite, cell);
        // Every cell pixel is glyph or background, so the two counts together cover w * h.
        EXPECT_EQ(glyph + background, w * h);
        // Outside the cell all 4800 pixels but the w * h of the cell stay white; with a clear
        // brush the cell's white background adds to that, with the yellow brush none of the cell
        // is white.
        EXPECT_EQ(countColour(bmp, clWhite), 120 * 40 - w * h + (solid ? 0 : background));
    }
}

TEST(Canvas, CopyRectStretchesWithNearestPixels)
{
    TBitmap src(2, 2);
    src.Canvas().Pixels(0, 0) = clRed;
    src.Canvas().Pixels(1, 0) = clBlue;
    src.Canvas().Pixels(0, 1) = clLime;
    src.Canvas().Pixels(1, 1) = clBlack;

    TBitmap dst(6, 4);
    // Doubling the 2 x 2 source into 4 x 4 makes each source pixel a 2 x 2 block.
    dst.Canvas().CopyRect(Rect(0, 0, 4, 4), src.Canvas(), Rect(0, 0, 2, 2));
    // Source left 2 and right 0 mirror the copy, and two source rows go into one: (4, 0) gets blue
    // from source x 1 and (5, 0) red from source x 0, both from the top row.
    dst.Canvas().CopyRect(Rect(4, 0, 6, 1), src.Canvas(), Rect(2, 0, 0, 2)); // mirrored, shrunk in height
    EXPECT_EQ(grid(dst), rows({"rrbbbr", "rrbb..", "gg##..", "gg##.."}));

    // Copy modes other than plain copy combine source and picture.
    TBitmap inv(2, 1);
    inv.Canvas().Pixels(0, 0) = RGB(0x0F, 0xF0, 0x55);
    inv.Canvas().CopyMode = cmSrcInvert;
    inv.Canvas().CopyRect(Rect(0, 0, 2, 1), src.Canvas(), Rect(0, 0, 2, 1));
    // cmSrcInvert xors source into picture: red FF 00 00 with 0F F0 55 gives F0 F0 55, and blue 00
    // 00 FF with white FF FF FF gives FF FF 00.
    EXPECT_EQ(inv.Canvas().Pixels(0, 0), RGB(0xF0, 0xF0, 0x55));
    EXPECT_EQ(inv.Canvas().Pixels(1, 0), RGB(0xFF, 0xFF, 0x00));

    // Overlapping copy within one bitmap reads the picture as it was.
    TBitmap strip(5, 1);
    for (int x = 0; x < 5; ++x)
        strip.Canvas().Pixels(x, 0) = RGB(x, 0, 0);
    // Destination x 1 to 4 overlaps source x 0 to 3; each pixel must get the value its left
    // neighbour had before the copy, not one already overwritten.
    strip.Canvas().CopyRect(Rect(1, 0, 5, 1), strip.Canvas(), Rect(0, 0, 4, 1));
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(strip.Canvas().Pixels(x, 0), RGB(x - 1, 0, 0));
}

TEST(Canvas, TransparentDrawLeavesOutTheBottomLeftColour)
{
    TBitmap sprite(3, 3);
    TCanvas& s = sprite.Canvas();
    s.Brush.SetColor(clLime);
    // The bottom-left pixel (0, 2) is lime, so lime is the colour left out when the sprite is
    // transparent.
    s.FillRect(Rect(0, 0, 3, 3));
    s.Pixels(1, 1) = clRed;
    s.Pixels(2, 0) = clBlue;

    for (bool transparent : {true, false}) {
        sprite.Transparent = transparent;
        TBitmap page(5, 4);
        page.Canvas().Brush.SetColor(clBlack);
        page.Canvas().FillRect(Rect(0, 0, 5, 4));
        // Drawn at (1, 1), the sprite's red centre lands on (2, 2) and its blue corner on (3, 1);
        // when transparent, the black page shows where the lime was.
        page.Canvas().Draw(1, 1, sprite);
        EXPECT_EQ(grid(page), transparent ? rows({"#####", "###b#", "##r##", "#####"})
                                          : rows({"#####", "#ggb#", "#grg#", "#ggg#"}));
        // Stretched, the same colour is left out.
        TBitmap big(6, 6);
        big.Canvas().StretchDraw(Rect(0, 0, 6, 6), sprite);
        // Stretched to 6 x 6 each sprite pixel covers 2 x 2, so (2, 2) maps to the red (1, 1), (5,
        // 0) to the blue (2, 0) and (0, 0) to lime.
        EXPECT_EQ(big.Canvas().Pixels(2, 2), clRed);
        EXPECT_EQ(big.Canvas().Pixels(5, 0), clBlue);
        EXPECT_EQ(big.Canvas().Pixels(0, 0), transparent ? clWhite : clLime);
    }
}

// Expects a default solid white brush, a colour to make a clear brush solid but keep a hatch, an
// empty pattern bitmap to paint nothing, and Assign to give the copy the same pattern pointer.
TEST(Canvas, BrushFollowsTheWindowLibraryRules)
{
    TBrush b;
    EXPECT_EQ(b.Color(), clWhite);
    EXPECT_EQ(b.Style(), bsSolid);
    b.SetStyle(bsClear);
    EXPECT_TRUE(b.paintsNothing());
    b.SetColor(clRed);
    EXPECT_EQ(b.Style(), bsSolid);
    b.SetStyle(bsCross);
    b.SetColor(clBlue);
    EXPECT_EQ(b.Style(), bsCross) << "a hatch keeps its style";
    b.SetBitmap(std::make_shared<TBitmap>());
    EXPECT_TRUE(b.paintsNothing()) << "an empty pattern paints nothing";
    b.SetBitmap(std::make_shared<TBitmap>(8, 8));
    EXPECT_FALSE(b.paintsNothing());
    TBrush copy;
    copy.Assign(b);
    EXPECT_EQ(copy.Bitmap(), b.Bitmap());
}

TEST(Canvas, EveryPenStyleDrawsItsOwnPattern)
{
    // One-pixel pens over 30 pixels (the end point and two more left white).
    const struct {
        TPenStyle style;
        const char* line;
    } cases[] = {
        {psSolid, "##############################..."},
        {psDash, "##################......######..."},
        {psDot, "###...###...###...###...###......"},
        {psDashDot, "#########......###......######..."},
        {psDashDotDot, "#########...###...###...######..."},
        {psClear, "................................."},
    };
    // Expected runs: psDash 18 on and 6 off, psDot 3 and 3, psDashDot 9 on, 6 off, 3 on, 6 off,
    // psDashDotDot 9 on then 3 off, 3 on, 3 off, 3 on, 3 off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TBitmap bmp(33, 1);
        TCanvas& canvas = bmp.Canvas();
        canvas.Pen.Style = c.style;
        canvas.Brush.SetStyle(bsClear);
        canvas.MoveTo(0, 0);
        // The end point x 30 is left out, so x 30 to 32 are white in every case.
        canvas.LineTo(30, 0);
        EXPECT_EQ(grid(bmp), rows({c.line}));
    }

    // A pen wider than one pixel draws solid whatever its style.
    TBitmap wide(34, 5);
    TCanvas& canvas = wide.Canvas();
    canvas.Pen.Style = psDash;
    canvas.Pen.Width = 2;
    canvas.Brush.SetStyle(bsClear);
    canvas.MoveTo(2, 2);
    canvas.LineTo(31, 2);
    // QRect(2, 2, 29, 1) spans x 2 to 30 on row 2, every pixel from the start to the one before
    // the end point.
    EXPECT_EQ(countColour(wide, clWhite, QRect(2, 2, 29, 1)), 0);
}

TEST(Canvas, DashedShapeOutlines)
{
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid ? "solid brush" : "clear brush");
        TBitmap bmp(40, 30);
        TCanvas& c = bmp.Canvas();
        c.Pen.Style = psDash;
        if (solid)
            c.Brush.SetColor(clRed);
        else
            c.Brush.SetStyle(bsClear);
        c.Rectangle(0, 0, 40, 30);
        // The top and bottom rows of 40 plus the left and right columns of 28 between them make
        // 136 perimeter pixels.
        const int perimeter = 2 * 40 + 2 * 28;
        const QRect inside(1, 1, 38, 28);
        const int dashes = countColour(bmp, clBlack);
        // In integer arithmetic the dashes must cover between 136 * 6 / 10 = 81 and 136 * 9 / 10 =
        // 122 pixels.
        EXPECT_GT(dashes, perimeter * 6 / 10);
        EXPECT_LT(dashes, perimeter * 9 / 10);
        EXPECT_EQ(countColour(bmp, clBlack, inside), 0);
        // Gaps: left alone under a clear brush, the brush colour under a solid one.
        EXPECT_EQ(countColour(bmp, solid ? clRed : clWhite) - countColour(bmp, solid ? clRed : clWhite, inside),
                  perimeter - dashes);
        // The inside is 38 x 28 = 1064 pixels, all brush colour or, with a clear brush, still
        // white.
        EXPECT_EQ(countColour(bmp, solid ? clRed : clWhite, inside), 38 * 28);
    }
}

TEST(Canvas, DrawingConvertsAPictureOfAnotherFormat)
{
    TBitmap bmp(4, 4);
    // Swaps in a 24-bit backing image; drawing through the canvas is expected to turn it into
    // Format_RGB32 and the fill to reach the far corner.
    bmp.image() = QImage(4, 4, QImage::Format_RGB888);
    bmp.image().fill(Qt::white);
    TCanvas& c = bmp.Canvas();
    c.Brush.SetColor(clBlue);
    c.FloodFill(1, 1, clWhite, fsSurface);
    EXPECT_EQ(bmp.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(c.Pixels(3, 3), clBlue);
}

TEST(Canvas, FloodFillFollowsAWindingZone)
{
    // A serpentine zone: walls from the top at x 10 and 30, from the bottom
    // at x 20 and 40; the fill must turn back down and up again.
    auto page = [] {
        auto bmp = std::make_unique<TBitmap>(50, 20);
        TCanvas& c = bmp->Canvas();
        c.Brush.SetColor(clBlack);
        c.FillRect(Rect(10, 0, 11, 15));
        c.FillRect(Rect(20, 5, 21, 20));
        c.FillRect(Rect(30, 0, 31, 15));
        c.FillRect(Rect(40, 5, 41, 20));
        return bmp;
    };
    // Each wall is one pixel wide and 15 tall, so the zone is 1000 pixels less 4 * 15, 940; all
    // three variants must paint exactly those.
    const int zone = 50 * 20 - 4 * 15;
    auto greenPattern = std::make_shared<TBitmap>(8, 8);
    greenPattern->Canvas().Brush.SetColor(clLime);
    greenPattern->Canvas().FillRect(Rect(0, 0, 8, 8));

    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        auto bmp = page();
        TCanvas& c = bmp->Canvas();
        TColor expected = clRed;
        if (variant == 0) {
            c.Brush.SetColor(clRed);
            c.FloodFill(2, 2, clWhite, fsSurface);
        } else if (variant == 1) {
            c.Brush.SetColor(clRed);
            // Only the walls are black, so a border fill from (2, 2) covers the same zone.
            c.FloodFill(2, 2, clBlack, fsBorder);
        } else {
            // An all-lime pattern paints every zone pixel lime, so the count works as for a plain
            // colour.
            c.Brush.SetBitmap(greenPattern);
            c.FloodFill(2, 2, clWhite, fsSurface);
            expected = clLime;
        }
        EXPECT_EQ(countColour(*bmp, expected), zone);
        // (49, 0) lies past the last wall, reached only after winding round all four.
        EXPECT_EQ(c.Pixels(49, 0), expected);
    }
}

// A pattern fill paints every pixel of the zone with the pattern's pixel at
// its place and leaves every other pixel alone, whether the pattern holds the
// zone's colour (its pixels painted in that colour still belong to the
// zone) or not: on a maze of random walls, against a plain search of the
// zone.
TEST(Canvas, PatternFillPaintsTheZoneWithThePatternAtEachPlace)
{
    constexpr int w = 97, h = 61;
    // A fixed seed gives the same maze on every run; about three pixels in ten become walls, but
    // the seed pixel (40, 30) is always white.
    std::mt19937 random(11);
    std::bernoulli_distribution wall(0.3);
    TBitmap maze(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            maze.Canvas().Pixels(x, y) = wall(random) && (x != 40 || y != 30) ? clBlack : clWhite;
    // The zone of the seed, found plainly.
    std::vector<bool> zone(size_t(w) * h, false);
    // Reference zone from a depth-first search over the four side neighbours of white pixels; the
    // fill is expected to reach exactly these pixels.
    std::vector<QPoint> todo{QPoint(40, 30)};
    zone[30 * w + 40] = true;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || zone[size_t(q.y()) * w + q.x()]
                || maze.Canvas().Pixels(q.x(), q.y()) != clWhite)
                continue;
            zone[size_t(q.y()) * w + q.x()] = true;
            todo.push_back(q);
        }
    }
    // Requires the zone to exceed a quarter of 97 * 61 = 5917 pixels, at least 1480, so the
    // comparison covers a large winding region.
    ASSERT_GT(std::count(zone.begin(), zone.end(), true), w * h / 4);
    for (const bool withWhite : {false, true}) {
        SCOPED_TRACE(withWhite);
        // In the second round the pattern holds white wherever (x + y) % 3 == 0, the surface
        // colour itself; blue 200 keeps every other pattern pixel off white.
        auto pattern = std::make_shared<TBitmap>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pattern->Canvas().Pixels(x, y) = withWhite && (x + y) % 3 == 0 ? clWhite : RGB(x * 30, y * 30, 200);
        // Each round paints a fresh copy, so maze stays unpainted as the reference for both
        // rounds.
        TBitmap page = maze;
        page.Canvas().Brush.SetBitmap(pattern);
        page.Canvas().FloodFill(40, 30, clWhite, fsSurface);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Inside the zone the expected colour is the pattern pixel at (x % 8, y % 8);
                // outside it is the maze's own pixel.
                const TColor expected = zone[size_t(y) * w + x] ? pattern->Canvas().Pixels(x % 8, y % 8)
                                                                 : maze.Canvas().Pixels(x, y);
                wrong += page.Canvas().Pixels(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Canvas, PolygonFillMeetsItsOutline)
{
    TBitmap bmp(8, 8);
    TCanvas& c = bmp.Canvas();
    c.Brush.SetColor(clRed);
    // Expects the outline to include every vertex, (6, 1) and (1, 6) too, and the red inside to
    // meet the outline with no white gap.
    c.Polygon({Point(1, 1), Point(6, 1), Point(1, 6)});
    EXPECT_EQ(grid(bmp), rows({
                             "........",
                             ".######.",
                             ".#rrr#..",
                             ".#rr#...",
                             ".#r#....",
                             ".##.....",
                             ".#......",
                             "........",
                         }));
    // Without a pen the inside leaves out the right and bottom edges.
    TBitmap square(6, 6);
    square.Canvas().Pen.Style = psClear;
    square.Canvas().Brush.SetColor(clBlue);
    // Corners (1, 1) to (4, 4) with no pen fill x and y 1 to 3 only.
    square.Canvas().Polygon({Point(1, 1), Point(4, 1), Point(4, 4), Point(1, 4)});
    EXPECT_EQ(grid(square), rows({"......", ".bbb..", ".bbb..", ".bbb..", "......", "......"}));
}

// Expects a default TBitmap to stay empty through every kind of drawing, to read clInvalidPixel,
// and to paint nothing when drawn as a source.
TEST(Canvas, AnEmptyBitmapIgnoresDrawing)
{
    TBitmap empty;
    TBitmap sprite(3, 3);
    TCanvas& c = empty.Canvas();
    c.MoveTo(0, 0);
    c.LineTo(5, 5);
    c.Rectangle(0, 0, 4, 4);
    c.Ellipse(0, 0, 4, 4);
    c.Polygon({Point(0, 0), Point(3, 0), Point(0, 3)});
    c.FillRect(Rect(0, 0, 3, 3));
    c.FloodFill(0, 0, clWhite, fsSurface);
    c.TextOut(0, 0, "x");
    c.Draw(0, 0, sprite);
    c.Pixels(0, 0) = clRed;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(c.Pixels(0, 0), clInvalidPixel);
    // Drawing the empty bitmap onto the sprite leaves its white centre unchanged.
    sprite.Canvas().Draw(0, 0, empty);
    EXPECT_EQ(sprite.Canvas().Pixels(1, 1), clWhite);
}
