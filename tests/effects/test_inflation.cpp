// The zone inflation pass on small pictures: where each pixel of a row
// lands for each side and profile, the vertical shift of the oblique
// projection and of the group pass, the rows of the range.
#include "effects/effect_state.h"
#include "effects/inflation.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

constexpr int Row = 5;

// Column x of row Row has colour c(x); every other pixel is white.
QRgb c(int x)
{
    return qRgb(x + 1, 0, 0);
}

struct InflationTables {
    std::vector<std::int32_t> left = std::vector<std::int32_t>(TraceTableSize, 0);
    std::vector<std::int32_t> right = std::vector<std::int32_t>(TraceTableSize, 0);
};

QImage blankPage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(WhitePixel);
    return image;
}

// One row, Row, from column 0 to 12, inflated with depth 10.
QImage inflateRow(bool left, bool attenuate)
{
    QImage work = blankPage(20, 12);
    for (int x = 0; x < 20; ++x)
        work.setPixel(x, Row, c(x));
    QImage out = blankPage(20, 12);
    InflationTables t;
    t.left[Row] = 0;
    t.right[Row] = 12;
    InflationSettings s;
    s.depth = 10;
    s.leftSide = left;
    s.attenuate = attenuate;
    inflateZone(work, out, t.left.data(), t.right.data(), Row - 1, Row, s);
    return out;
}

std::vector<QRgb> rowOf(const QImage& image, int row, int columns = 12)
{
    std::vector<QRgb> pixels;
    for (int x = 0; x < columns; ++x)
        pixels.push_back(image.pixel(x, row) & 0xFFFFFF);
    return pixels;
}

std::vector<QRgb> expected(std::initializer_list<int> columns)
{
    std::vector<QRgb> pixels;
    for (int x : columns)
        pixels.push_back((x < 0 ? WhitePixel : c(x)) & 0xFFFFFF);
    return pixels;
}

constexpr int W = -1;   // white in the expected rows

} // namespace

TEST(InflateZone, EachSideAndProfilePlacesTheRowsPixelsWhereTheProfilesSay)
{
    // Left, not attenuated: the middle of the row moves left, each pixel
    // written on a short diagonal (rows 4, 5 and 6).
    const QImage leftPlain = inflateRow(true, false);
    EXPECT_EQ(rowOf(leftPlain, 4), expected({4, 5, 6, 7, 8, 9, 10, W, 11, W, W, W}));
    EXPECT_EQ(rowOf(leftPlain, 5), expected({2, 4, 5, 6, 7, 8, 9, 10, W, 11, W, W}));
    EXPECT_EQ(rowOf(leftPlain, 6), expected({1, 2, 4, 5, 6, 7, 8, 9, 10, W, 11, W}));
    // Right, not attenuated: the middle moves right.
    EXPECT_EQ(rowOf(inflateRow(false, false), 5), expected({W, 0, W, 1, 2, 3, 4, 5, 6, 8, 9, 11}));
    // Attenuated, left: a place of -0.1 is truncated toward zero (column 0).
    EXPECT_EQ(rowOf(inflateRow(true, true), 5), expected({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, W, W}));
    // Attenuated, right.
    EXPECT_EQ(rowOf(inflateRow(false, true), 5), expected({0, 1, 2, 3, W, 4, 5, 6, 7, 8, 9, 11}));
}

namespace {

// The lowest row any pixel of a wide row lands on.
int lowestRowReached(InflationVariant variant, bool oblique, int damping)
{
    QImage work = blankPage(200, 60);
    for (int x = 0; x < 200; ++x)
        work.setPixel(x, 10, qRgb(0, x, 0));
    QImage out = blankPage(200, 60);
    InflationTables t;
    t.left[10] = 20;
    t.right[10] = 140;
    InflationSettings s;
    s.variant = variant;
    s.depth = 9;
    s.oblique = oblique;
    s.damping = damping;
    inflateZone(work, out, t.left.data(), t.right.data(), 9, 10, s);
    int lowest = -1;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xFFFFFF) != (WhitePixel & 0xFFFFFF))
                lowest = y;
    return lowest;
}

} // namespace

TEST(InflateZone, ObliqueShiftsRowsDownAndTheGroupPassFurtherHorizontalNot)
{
    using V = InflationVariant;
    EXPECT_EQ(lowestRowReached(V::Single, false, 9), 11);
    EXPECT_EQ(lowestRowReached(V::Group, false, 9), 11);
    const int single = lowestRowReached(V::Single, true, 9);
    const int group = lowestRowReached(V::Group, true, 9);
    EXPECT_GT(single, 14);
    EXPECT_GT(group, single);
    // Less damping (a larger P) lets the shift grow further.
    EXPECT_GT(lowestRowReached(V::Single, true, 20), lowestRowReached(V::Single, true, 1));
}

TEST(InflateZone, TheRangesFirstRowAndEmptyOrOutsideRowsAreNotProcessed)
{
    QImage work = blankPage(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            work.setPixel(x, y, qRgb(10 + y, 0, 0));
    InflationTables t;
    for (int y = 0; y < 20; ++y) {
        t.left[y] = 2;
        t.right[y] = 30;
    }
    t.right[8] = 2;    // right bound not beyond the left: nothing
    QImage out = blankPage(40, 20);
    InflationSettings s;
    int rows = 0;
    const std::int64_t columns =
        inflateZone(work, out, t.left.data(), t.right.data(), 5, 9, s, [&] { ++rows; });
    EXPECT_EQ(rows, 4);                 // rows 9, 8, 7, 6
    EXPECT_EQ(columns, 3 * 28);         // row 8 has no column
    auto holds = [&](int sourceRow) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                if ((out.pixel(x, y) & 0xFFFFFF) == (qRgb(10 + sourceRow, 0, 0) & 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_FALSE(holds(5));             // the first row of the range
    EXPECT_FALSE(holds(8));
    EXPECT_TRUE(holds(6));
    EXPECT_TRUE(holds(9));
    // Inverted ranges and rows beyond the tables produce nothing.
    QImage none = blankPage(40, 20);
    EXPECT_EQ(inflateZone(work, none, t.left.data(), t.right.data(), 9, 5, s), 0);
    EXPECT_EQ(inflateZone(work, none, t.left.data(), t.right.data(), TraceTableSize + 10, TraceTableSize + 20, s), 0);
    EXPECT_EQ(inflateZone(work, none, t.left.data(), t.right.data(), -20, -1, s), 0);
    EXPECT_EQ(none, blankPage(40, 20));
}

TEST(InflateZone, TheBandIsNormalisedAsAPassLeavesIt)
{
    struct Case {
        int top, bottom;
        bool both;
        int wantTop, wantBottom;
    } cases[] = {
        {100, 300, false, 100, 300},
        {10, 300, false, 10, 1200},
        {100, 5, false, 10, 1200},
        {100, 300, true, 350, 460},
        {0, 0, true, 350, 460},
    };
    for (const Case& k : cases) {
        std::int32_t top = k.top, bottom = k.bottom;
        normaliseInflationBand(top, bottom, k.both);
        EXPECT_EQ(top, k.wantTop);
        EXPECT_EQ(bottom, k.wantBottom);
    }
}
