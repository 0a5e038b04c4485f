// The target's pixels and the disc inflation.
#include "effects/ellipse_target.h"
#include "platform/tcolor.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QRgb Fuchsia = qRgb(255, 0, 255);

QImage blank(int width = 827, int height = 1170)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(WhitePixel);
    return image;
}

bool is(const QImage& image, int x, int y, QRgb colour)
{
    return (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
}

} // namespace

TEST(EllipseTarget, EachDegreeIsAFourPixelDashAndDoubleRepeatsItAtTheSeparation)
{
    QImage page = blank();
    TargetGeometry g;
    g.twoDiscs = true;
    g.separation = 100;
    g.centreX = 390;
    g.centreY = 270;
    g.outerRadius = 55;
    g.innerRadius = 1;
    drawEllipseTarget(page, g, Fuchsia);
    // Angle 0 of the outer circle: x = 390 + 55 + k for k = 0 .. -3 on row 390.
    for (int x = 442; x <= 445; ++x) {
        EXPECT_TRUE(is(page, x, 390, Fuchsia)) << x;
        EXPECT_TRUE(is(page, x + 100, 390, Fuchsia)) << x;
    }
    EXPECT_FALSE(is(page, 446, 390, Fuchsia));
    // Angle 90 with the single-precision pi lies a hair left of the centre
    // column: the dash is 386 to 389 on row 445.
    for (int x = 386; x <= 389; ++x)
        EXPECT_TRUE(is(page, x, 445, Fuchsia)) << x;
    EXPECT_FALSE(is(page, 390, 445, Fuchsia));
    // Angle 180 lies a hair above the centre row: row 389, x 335 down to 332.
    EXPECT_TRUE(is(page, 335, 389, Fuchsia));
    EXPECT_TRUE(is(page, 332, 389, Fuchsia));
    EXPECT_FALSE(is(page, 331, 389, Fuchsia));
    // The inner circle of radius 1 around the centre.
    EXPECT_TRUE(is(page, 391, 390, Fuchsia));
    // Single: nothing at the separation.
    QImage single = blank();
    g.twoDiscs = false;
    drawEllipseTarget(single, g, Fuchsia);
    EXPECT_FALSE(is(single, 545, 390, Fuchsia));
    // Ellipse with ratio 10: offsets doubled, angle 0 at 390 + 110.
    QImage ellipse = blank();
    g.ellipse = true;
    g.ratio = 10;
    drawEllipseTarget(ellipse, g, Fuchsia);
    EXPECT_TRUE(is(ellipse, 500, 390, Fuchsia));
    EXPECT_TRUE(is(ellipse, 497, 390, Fuchsia));
    // Points off the page are left out; those on it are drawn.
    QImage small = blank(50, 50);
    g.ellipse = false;
    g.centreX = 10;
    g.centreY = -110;
    drawEllipseTarget(small, g, Fuchsia);
    EXPECT_TRUE(is(small, 11, 10, Fuchsia));
    EXPECT_TRUE(is(small, 8, 10, Fuchsia));
    EXPECT_EQ(small.size(), QSize(50, 50));
}

TEST(DiscInflation, RingsMoveInwardAndTheAngleZeroPixelStays)
{
    // A mask whose pixel colour encodes its column: the page shows where a
    // ring's pixel came from.
    QImage mask = blank();
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, qRgb(x & 0xFF, (x >> 8) & 0xFF, 7));
    DiscInflation disc;
    disc.geometry.twoDiscs = false;
    disc.geometry.centreX = 400;
    disc.geometry.centreY = 300;
    disc.geometry.outerRadius = 200;
    disc.geometry.innerRadius = 199;   // one ring: radius 200
    disc.frontal = 10;
    disc.orientation = 0;              // 0.5 px to the left a ring
    disc.obliqueRings = 0;             // no downward drift
    QImage page = blank();
    int rings = 0;
    inflateDisc(page, mask, disc, [&] { ++rings; });
    EXPECT_EQ(rings, 1);
    // Angle 180: the source (200, 300) lands at trunc(400 - 199 - 0.5) = 200
    // on row 420 (the page offset), and one step down the diagonal.
    const QRgb from200 = mask.pixel(200, 300) & 0xFFFFFF;
    EXPECT_EQ(page.pixel(200, 420) & 0xFFFFFF, from200);
    EXPECT_EQ(page.pixel(201, 421) & 0xFFFFFF, from200);
    EXPECT_EQ(page.pixel(199, 419) & 0xFFFFFF, from200);
    // Angle 0 would land at (598, 420): it is not moved. Angle 1 lands
    // three rows lower.
    EXPECT_TRUE(is(page, 598, 420, WhitePixel));
    EXPECT_FALSE(is(page, 598, 423, WhitePixel));

    // "Profondeur" not below "Contour": nothing moves.
    QImage still = blank();
    disc.geometry.innerRadius = 200;
    inflateDisc(still, mask, disc);
    EXPECT_EQ(still, blank());
}

TEST(DiscInflation, OrientationZeroDriftsHalfAPixelPerRingWhateverFrontal)
{
    QImage mask = blank();
    mask.fill(qRgb(9, 9, 9));
    QImage pages[2];
    const int frontals[] = {1, 10};
    for (int k = 0; k < 2; ++k) {
        DiscInflation disc;
        disc.geometry.twoDiscs = false;
        disc.geometry.centreX = 300;
        disc.geometry.centreY = 300;
        disc.geometry.outerRadius = 5;
        disc.geometry.innerRadius = 1;  // rings 5, 4, 3, 2: shifts -0.5, -1, -1.5, -2
        disc.frontal = frontals[k];
        disc.orientation = 0;
        disc.obliqueRings = 0;
        pages[k] = blank();
        inflateDisc(pages[k], mask, disc);
    }
    EXPECT_EQ(pages[0], pages[1]);
    // Ring 2 at angle 180 lands at trunc(300 - 1 - 2) = 297 on row 420;
    // ring 5 at trunc(300 - 4 - 0.5) = 295.
    EXPECT_FALSE(is(pages[0], 297, 420, WhitePixel));
    EXPECT_FALSE(is(pages[0], 295, 420, WhitePixel));
    EXPECT_TRUE(is(pages[0], 305, 420, WhitePixel));
}

TEST(DiscInflation, OneObliqueRingLiftsOnlyTheOutermostRing)
{
    QImage mask = blank();
    mask.fill(qRgb(9, 9, 9));
    DiscInflation disc;
    disc.geometry.twoDiscs = true;
    disc.geometry.separation = 100;
    disc.geometry.centreX = 300;
    disc.geometry.centreY = 300;
    disc.geometry.outerRadius = 4;
    disc.geometry.innerRadius = 1;     // rings 4, 3, 2
    disc.frontal = 10;                 // a step of 1
    disc.orientation = 1;              // 1 to the right a ring
    disc.obliqueRings = 1;             // ring 4 also lifts 1 and shifts 1
    QImage page = blank();
    inflateDisc(page, mask, disc);
    // Ring 2 (radius 1 on the page) at angle 180: shift 1 + 1 + 1 + 1 = 4,
    // lift 1: x = 300 - 1 + 4 = 303, row 421; the same 100 to the right.
    EXPECT_FALSE(is(page, 303, 421, WhitePixel));
    EXPECT_FALSE(is(page, 403, 421, WhitePixel));
    // Without the drift ring 4 would reach column 297 on row 421.
    EXPECT_TRUE(is(page, 297, 421, WhitePixel));
    EXPECT_TRUE(is(page, 296, 420, WhitePixel));
}
