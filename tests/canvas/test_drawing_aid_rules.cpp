// The drawing aids' window-free rules: scale spacing and origin, the
// centimetre grid (each line drawn once, the same picture as the plain
// column-by-column drawing), the mirror about an axis, the read-out and the
// dot-grid and target points.
#include "canvas/aid_points.h"
#include "canvas/rulers.h"
#include "canvas/symmetry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRect>

#include <algorithm>

namespace {

// The grid as the drawing visits it: per column, every row step sets the
// point and draws the column's and the row's full lines again.
void literalCmGrid(TCanvas& layer, int g, int rz, int zw, int zh)
{
    const int s = aids::stepSpacing(g, rz);
    const int x0 = aids::gridOrigin(zw, rz);
    layer.Pen.Width = 1;
    auto visit = [&](int x, int y) {
        layer.Pen.Color = ColorToRGB(clScrollBar);
        layer.SetPixel(x, y, ColorToRGB(clWindowText));
        layer.MoveTo(x, 0);
        layer.LineTo(x, zh);
        layer.MoveTo(0, y);
        layer.LineTo(zw, y);
    };
    for (int x = x0; x < zw - 5; x += s)
        for (int y = s; y < zh - 5; y += s)
            visit(x, y);
    for (int x = x0; x > 5; x -= s)
        for (int y = s; y < (zh / 10) * rz - 5; y += s)
            visit(x, y);
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.Pen.Color = clWhite;
    const QString top = aids::cmGridTopLabel(g);
    const QString left = aids::cmGridLeftLabel(g);
    const aids::CmGridLabelPlaces p =
        aids::cmGridLabelPlaces(s, std::max(layer.TextHeight(top), layer.TextHeight(left)));
    layer.TextOut(p.topX, p.topY, top);
    layer.TextOut(p.leftX, p.leftY, left);
}

// The construction as it reads: pixel by pixel, through the canvas, a
// point outside the picture neither read nor written.
void literalMirror(TBitmap& picture, int axis, aids::MirrorBase base, int pageWidth, int pageHeight)
{
    TCanvas& c = picture.Canvas();
    auto copy = [&](int tx, int sx) {
        for (int y = 0; y < pageHeight; ++y)
            if (sx >= 0 && sx < picture.Width() && y < picture.Height())
                c.SetPixel(tx, y, c.GetPixel(sx, y));
    };
    int d = 0;
    if (base == aids::MirrorBase::Left)
        for (int s = axis + 5; s > 0; --s)
            copy(axis + ++d, s);
    else
        for (int s = axis + 5; s < pageWidth; ++s)
            copy(axis - ++d, s);
}

TBitmap randomPicture(int w, int h, quint32 seed)
{
    TBitmap picture(w, h);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.Canvas().SetPixel(x, y, TColor(random.bounded(0x1000000)));
    return picture;
}

int nonWhitePixels(const TBitmap& picture)
{
    int n = 0;
    const QImage& image = picture.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

TEST(RulerRules, SpacingAndOrigin)
{
    struct Case {
        int g, rz, spacing;
    };
    for (const Case c : {Case{1, 1, 7}, Case{5, 1, 39}, Case{10, 1, 78}, Case{1, 2, 14}, Case{5, 2, 78},
                         Case{10, 2, 156}})
        EXPECT_EQ(aids::stepSpacing(c.g, c.rz), c.spacing) << c.g << " cm at rz " << c.rz;
    EXPECT_EQ(aids::scaleOrigin(827, 1), 22);
    EXPECT_EQ(aids::gridOrigin(827, 1), 41);
}

TEST(RulerRules, ScalesTickAtTheSpacingFromTheOrigin)
{
    TBitmap horizontal(900, 25);
    TBitmap vertical(25, 400);
    aids::drawRulerScales(horizontal.Canvas(), vertical.Canvas(), 5, 1, 827, 827, 1170);
    // Major ticks at x0 = 22 and 22 + 39 on the horizontal strip, rows 5 to 14.
    EXPECT_EQ(horizontal.Canvas().GetPixel(22, 12), aids::RulerMaroon);
    EXPECT_EQ(horizontal.Canvas().GetPixel(61, 12), aids::RulerMaroon);
    EXPECT_EQ(horizontal.Canvas().GetPixel(40, 2), clWhite);
    // Minor tick halfway, rows 10 to 14 only.
    EXPECT_NE(horizontal.Canvas().GetPixel(61 + 19, 12), clWhite);
    EXPECT_EQ(horizontal.Canvas().GetPixel(61 + 19, 7), clWhite);
    // The vertical strip starts 25 above row 0: ticks at y = 14 and 53.
    EXPECT_EQ(vertical.Canvas().GetPixel(12, 14), aids::RulerMaroon);
    EXPECT_EQ(vertical.Canvas().GetPixel(12, 53), aids::RulerMaroon);
}

// Seen on screen: from 100 on the vertical strip (20 pixels wide in the
// window) showed "10(", the last digit cut by its edge.
TEST(RulerRules, VerticalLabelsStandWholeOnTheNarrowStrip)
{
    TBitmap horizontal(900, 25);
    TBitmap vertical(20, 1400);
    aids::drawRulerScales(horizontal.Canvas(), vertical.Canvas(), 10, 1, 827, 827, 1300);
    // The text of the label below the major tick at y: its rows, without
    // the maroon ticks.
    const auto textColumns = [&](int y) {
        int left = vertical.Width(), right = -1;
        for (int row = y + 5; row < y + 5 + 11; ++row)
            for (int x = 0; x < vertical.Width(); ++x) {
                const TColor c = vertical.Canvas().GetPixel(x, row);
                if (c != clWhite && c != aids::RulerMaroon) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        return std::pair{left, right};
    };
    const int spacing = aids::stepSpacing(10, 1);
    for (int value : {10, 90, 100, 110, 150}) {
        const auto [left, right] = textColumns(-25 + value / 10 * spacing);
        ASSERT_GE(right, 0) << value;
        // A free column at the strip's edge: nothing of the number is cut.
        EXPECT_LT(right, vertical.Width() - 1) << value;
        // Three digits take more room than two.
        if (value >= 100) {
            const auto [left10, right10] = textColumns(-25 + spacing);
            EXPECT_GT(right - left, right10 - left10) << value;
        }
    }
}

TEST(CmGridRules, LabelsByStep)
{
    EXPECT_EQ(aids::cmGridTopLabel(1), QStringLiteral("1cm"));
    EXPECT_EQ(aids::cmGridLeftLabel(1), QStringLiteral("1cm"));
    EXPECT_EQ(aids::cmGridTopLabel(5), QStringLiteral("5cm"));
    EXPECT_EQ(aids::cmGridLeftLabel(5), QStringLiteral("5cm"));
    EXPECT_EQ(aids::cmGridTopLabel(10), QStringLiteral("10cm"));
    EXPECT_EQ(aids::cmGridLeftLabel(10), QStringLiteral("10 cm"));
}

// The size labels lie clear of the ruler strips and of each other; where
// the strips do not reach them they stay at the first cell.
TEST(CmGridRules, SizeLabelsLieClearOfTheRulerStrips)
{
    TBitmap layer(400, 400);
    TCanvas& c = layer.Canvas();
    for (int g : {1, 5, 10})
        for (int rz : {1, 2}) {
            const int s = aids::stepSpacing(g, rz);
            const QString top = aids::cmGridTopLabel(g);
            const QString left = aids::cmGridLeftLabel(g);
            const int h = std::max(c.TextHeight(top), c.TextHeight(left));
            const aids::CmGridLabelPlaces p = aids::cmGridLabelPlaces(s, h);
            const QRect topBox(p.topX, p.topY, c.TextWidth(top), h);
            const QRect leftBox(p.leftX, p.leftY, c.TextWidth(left), h);
            const QRect stripH(0, 0, 2000, aids::RulerStripThickness);
            const QRect stripV(0, 0, aids::RulerStripThickness, 2000);
            for (const QRect& box : {topBox, leftBox}) {
                EXPECT_FALSE(box.intersects(stripH)) << g << " cm rz " << rz;
                EXPECT_FALSE(box.intersects(stripV)) << g << " cm rz " << rz;
            }
            EXPECT_FALSE(topBox.intersects(leftBox)) << g << " cm rz " << rz;
        }
    // The 10 cm labels at ruler zoom 1 stand beside and below the first cell.
    EXPECT_EQ(aids::cmGridLabelPlaces(78, 16), (aids::CmGridLabelPlaces{88, 39, 39, 88}));
}

TEST(CmGridRules, EachLineOnceGivesThePictureOfTheColumnByColumnDrawing)
{
    struct Page {
        int w, h;
    };
    for (const Page page : {Page{300, 420}, Page{90, 60}, Page{160, 700}, Page{700, 120}, Page{12, 12}})
        for (int g : {1, 5, 10})
            for (int rz : {1, 2}) {
                TBitmap fast(page.w, page.h);
                TBitmap literal(page.w, page.h);
                int steps = 0;
                aids::drawCmGrid(fast.Canvas(), g, rz, page.w, page.h, ColorToRGB(clScrollBar), [&] { ++steps; });
                literalCmGrid(literal.Canvas(), g, rz, page.w, page.h);
                EXPECT_EQ(fast.image(), literal.image()) << page.w << "x" << page.h << " " << g << " cm rz " << rz;
                const aids::CmGridLines lines = aids::cmGridLines(g, rz, page.w, page.h);
                EXPECT_EQ(steps, lines.progressSteps);
            }
}

TEST(SymmetryRules, MirrorsAboutTheAxisAsTheColumnCopiesRead)
{
    struct Case {
        int axis;
        aids::MirrorBase base;
        int from, to;   // a column and where its colour lands
    };
    const TColor mark = RGB(10, 20, 30);
    for (const Case c : {Case{420, aids::MirrorBase::Left, 400, 446}, Case{420, aids::MirrorBase::Right, 440, 404},
                         Case{410, aids::MirrorBase::Left, 400, 426}, Case{410, aids::MirrorBase::Right, 430, 394}}) {
        TBitmap page(827, 40);
        page.Canvas().SetPixel(c.from, 10, mark);
        aids::mirrorAboutAxis(page, c.axis, c.base, 827, 40);
        EXPECT_EQ(page.Canvas().GetPixel(c.to, 10), mark) << c.axis << " " << c.from;
        EXPECT_EQ(page.Canvas().GetPixel(c.from, 10), mark);
    }
    // Axis 0: the left base mirrors the columns 1 to 5 about 3, the right
    // base changes nothing.
    TBitmap page = randomPicture(12, 4, 7);
    const QImage before = page.image().copy();
    aids::mirrorAboutAxis(page, 0, aids::MirrorBase::Left, 12, 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(page.image().pixel(1, y), before.pixel(5, y));
        EXPECT_EQ(page.image().pixel(2, y), before.pixel(4, y));
        for (int x : {0, 3, 4, 5, 6, 11})
            EXPECT_EQ(page.image().pixel(x, y), before.pixel(x, y));
    }
    TBitmap right = randomPicture(12, 4, 7);
    aids::mirrorAboutAxis(right, 0, aids::MirrorBase::Right, 12, 4);
    EXPECT_EQ(right.image(), before);

    // Any axis, either base, rows beyond the page: the same picture as the
    // pixel-by-pixel copies.
    for (int axis : {-8, 0, 3, 20, 37, 45, 60})
        for (auto base : {aids::MirrorBase::Left, aids::MirrorBase::Right}) {
            TBitmap fast = randomPicture(48, 9, 3);
            TBitmap slow = randomPicture(48, 9, 3);
            aids::mirrorAboutAxis(fast, axis, base, 40, 7);
            literalMirror(slow, axis, base, 40, 7);
            EXPECT_EQ(fast.image(), slow.image()) << axis;
        }
}

TEST(RulerReadout, CentimetresAndDistance)
{
    EXPECT_EQ(aids::readoutText(aids::centimetres(156, 2)), QStringLiteral("10.00"));
    EXPECT_EQ(aids::readoutText(aids::centimetres(100, 1)), QStringLiteral("12.82"));
    // Within the first centimetre the previous bar counts as none.
    EXPECT_EQ(aids::distanceFromPrevious(12.0, 0, 1), 0.0);
    EXPECT_EQ(aids::distanceFromPrevious(12.0, 7, 1), 0.0);
    EXPECT_DOUBLE_EQ(aids::distanceFromPrevious(12.0, 78, 1), 2.0);
    EXPECT_DOUBLE_EQ(aids::distanceFromPrevious(12.0, 156, 2), 2.0);
}

TEST(AidPoints, ErasingTakesOutEveryMarkThePaintingMade)
{
    TBitmap page(827, 1170);
    aids::paintGridDots(page.Canvas(), 827, 1170);
    aids::paintSymmetryTarget(page.Canvas(), 827, 1170);
    // The marks of the last column and row of points, and the last dash.
    EXPECT_EQ(page.Canvas().GetPixel(825, 1165), clBlack);
    EXPECT_EQ(page.Canvas().GetPixel(413, 1166), aids::TargetGrey);
    ASSERT_GT(nonWhitePixels(page), 0);
    aids::eraseGridDots(page.Canvas(), 827, 1170, false);
    aids::eraseSymmetryTarget(page.Canvas(), 827, 1170);
    EXPECT_EQ(nonWhitePixels(page), 0);

    // A black stroke over a grid point loses the point's two pixels; the
    // erase before a save takes a third.
    for (bool beforeSave : {false, true}) {
        TBitmap drawn(100, 100);
        TCanvas& c = drawn.Canvas();
        c.MoveTo(0, 0);
        c.LineTo(60, 60);
        aids::eraseGridDots(c, 100, 100, beforeSave);
        EXPECT_EQ(c.GetPixel(24, 24), clWhite);
        EXPECT_EQ(c.GetPixel(25, 25), clWhite);
        EXPECT_EQ(c.GetPixel(26, 26), beforeSave ? clWhite : clBlack);
        EXPECT_EQ(c.GetPixel(30, 30), clBlack);
    }
}
