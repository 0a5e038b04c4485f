// The relief effect's outline scan and rendering, on small pictures.
#include "effects/relief.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {


QImage whitePage(int w, int h)
{
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(WhitePixel);
    return page;
}

// Distinct, non-black outline colours by row.
QRgb rowColour(int y) { return qRgb(10 + y, 200 - y, 60); }

struct ReliefTables {
    std::vector<std::int32_t> left = std::vector<std::int32_t>(5000, -7);
    std::vector<std::int32_t> right = std::vector<std::int32_t>(5000, -7);
    RowBounds leftBounds() { return {left.data(), int(left.size())}; }
    RowBounds rightBounds() { return {right.data(), int(right.size())}; }
};

} // namespace

TEST(ReliefScan, ColourEntriesFollowTheSampleCounter)
{
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -1};
    for (int k = 0; k < int(std::size(expected)); ++k)
        EXPECT_EQ(reliefColourEntry(k), expected[k]) << k;
    EXPECT_EQ(reliefColourEntry(-1), -1);
    EXPECT_EQ(reliefColourEntry(49999), -1);
}

TEST(ReliefScan, AFirstScanFillsTheTableFromTheFirstTwentyOneBounds)
{
    // Rows 5 to 29 each hold one outline pixel of its own colour at column 20.
    QImage page = whitePage(40, 40);
    for (int y = 5; y < 30; ++y)
        page.setPixel(20, y, rowColour(y));
    page.setPixel(8, 12, toQRgb(ZoneMarkColour)); // never an outline pixel

    TColor colours[ReliefColourTableSize] = {};
    std::int32_t samples = 0;
    ReliefTables t;
    int rows = 0;
    EXPECT_TRUE(scanReliefOutline(page, {10, 26, 40, 40}, colours, samples, t.leftBounds(), t.rightBounds(),
                                  [&] { ++rows; }));
    EXPECT_EQ(rows, (30 - 5 + 1) + (26 - 10));

    // Entry 1 is written once, at the second bound; entry 0 again at the twelfth.
    EXPECT_EQ(toQRgb(colours[0]), rowColour(16));
    EXPECT_EQ(toQRgb(colours[1]), rowColour(6));
    for (int k = 2; k <= 10; ++k)
        EXPECT_EQ(toQRgb(colours[k]), rowColour(15 + k)) << k;
    for (int k = 11; k < ReliefColourTableSize; ++k)
        EXPECT_EQ(colours[k], 0u) << k;

    for (int y = 5; y <= 25; ++y)
        EXPECT_EQ(t.left[y], 20) << y;
    for (int y = 26; y <= 30; ++y)
        EXPECT_EQ(t.left[y], -7) << y; // no colour of the table: the bound is kept
    // The right scan finds the rows whose colour stayed in the table.
    for (int y = 10; y <= 25; ++y)
        EXPECT_EQ(t.right[y], y >= 16 ? 20 : -7) << y;
    EXPECT_EQ(samples, 21 + 10);
}

TEST(ReliefScan, AboveTwentySamplesOnlyBlackAndTheKeptColoursCount)
{
    QImage page = whitePage(60, 40);
    const QRgb blue = qRgb(0, 0, 255);
    page.setPixel(30, 10, qRgb(0, 0, 0));
    page.setPixel(12, 11, qRgb(0, 200, 0)); // green first, then blue on the same row
    page.setPixel(40, 11, blue);
    page.setPixel(30, 12, qRgb(0, 200, 0));
    page.setPixel(50, 13, blue);

    TColor colours[ReliefColourTableSize] = {};
    colours[3] = fromQRgb(blue);
    std::int32_t samples = 30;
    ReliefTables t;
    // Half the width: the blue pixel of row 13 lies beyond the left scan.
    EXPECT_TRUE(scanReliefOutline(page, {12, 13, 30 + 15, 60}, colours, samples, t.leftBounds(),
                                  t.rightBounds()));
    EXPECT_EQ(t.left[10], 30);
    EXPECT_EQ(t.left[11], 40);
    EXPECT_EQ(t.left[12], -7);
    EXPECT_EQ(t.left[13], -7);
    EXPECT_EQ(t.right[12], -7);
    EXPECT_EQ(colours[0], 0u);
    EXPECT_EQ(colours[3], fromQRgb(blue));
    EXPECT_EQ(samples, 32);
}

TEST(ReliefScan, TheScanEndsOnceTheSampleLimitIsPassed)
{
    QImage page = whitePage(40, 40);
    for (int y = 0; y < 40; ++y)
        page.setPixel(20, y, qRgb(0, 0, 0));
    TColor colours[ReliefColourTableSize] = {};
    std::int32_t samples = ReliefSampleLimit;
    ReliefTables t;
    EXPECT_FALSE(scanReliefOutline(page, {10, 30, 40, 40}, colours, samples, t.leftBounds(), t.rightBounds()));
    EXPECT_EQ(samples, ReliefSampleLimit + 1);
    EXPECT_EQ(t.left[5], 20);  // the one bound recorded before the limit
    EXPECT_EQ(t.left[6], -7);  // the scan ended in this row
    EXPECT_TRUE(std::all_of(t.right.begin(), t.right.end(), [](auto v) { return v == -7; }));
}

TEST(ReliefScan, RowsOutsideThePageOrTheTablesHaveNoBounds)
{
    // A band reaching above the page and a right table of 1200 rows under a
    // tall page: no read or write outside.
    QImage page = whitePage(30, 1300);
    for (int y = 0; y < 1300; ++y)
        page.setPixel(10, y, qRgb(0, 0, 0));
    TColor colours[ReliefColourTableSize] = {};
    std::int32_t samples = 40;
    std::vector<std::int32_t> left(5000, -7), right(1200, -7);
    EXPECT_TRUE(scanReliefOutline(page, {2, 1298, 30, 30}, colours, samples, {left.data(), 5000},
                                  {right.data(), 1200}));
    EXPECT_EQ(left[0], 10);
    EXPECT_EQ(left[1299], 10);
    EXPECT_EQ(left[1300], -7); // below the page
    EXPECT_EQ(right[1199], 10);
}

// ---- rendering

TEST(ReliefRender, TheAccumulatorGivesTheFloatsOfOneStepAtATime)
{
    // The steps of both scroll bars, both ways, and a few others; starts at
    // and near zero, at powers of two and just below them, negative ones.
    std::vector<double> steps;
    for (int n = -10; n <= 10; ++n) {
        steps.push_back(n * 0.01);
        steps.push_back(n * 0.02);
    }
    for (double odd : {1e-9, 0.3333, -0.7, 3.0, 1e-30})
        steps.push_back(odd);
    const float starts[] = {0.0f, -0.0f, 1e-30f, -1e-7f, 0.5f, 1.0f, std::nextafter(2.0f, 0.0f), -3.75f,
                            63.99f, 1e6f, -2.0f};
    for (double step : steps)
        for (float start : starts)
            for (int count : {0, 1, 2, 3, 17, 6000}) {
                std::vector<float> expected(static_cast<std::size_t>(count));
                std::vector<float> found(static_cast<std::size_t>(count));
                float value = start;
                for (float& e : expected)
                    value = e = float(double(value) + step);
                const float last = stepReliefAccumulator(start, step, count, found.data());
                ASSERT_TRUE(found.empty() || std::memcmp(found.data(), expected.data(), found.size() * sizeof(float)) == 0)
                    << "step " << step << ", start " << start << ", count " << count;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(last), std::bit_cast<std::uint32_t>(value));
            }
    // Progressions that reach a power of two exactly while the true sum
    // falls just short of it or just beyond it, in units of the binade's
    // last bit.
    const double unit = std::ldexp(1.0, -23);
    const std::pair<float, double> edges[] = {{float(1 + 15 * unit), -5.3 * unit},
                                              {float(-1 - 15 * unit), 5.3 * unit},
                                              {float(2 - 15 * unit), 5.3 * unit},
                                              {float(2 - 15 * unit), 4.7 * unit}};
    for (const auto& [start, step] : edges) {
        std::vector<float> expected(10), found(10);
        float value = start;
        for (float& e : expected)
            value = e = float(double(value) + step);
        stepReliefAccumulator(start, step, 10, found.data());
        EXPECT_EQ(found, expected) << "start " << start << ", step " << step;
    }
}

namespace {

// A source pixel (sx, sy) found at (x, y) of the result.
struct Landing {
    int x, y, sx, sy;
    bool operator==(const Landing& o) const { return std::tie(x, y, sx, sy) == std::tie(o.x, o.y, o.sx, o.sy); }
};

struct GoldenCase {
    const char* name;
    std::vector<Landing> landings;
};

// Computed from the rules of the rendering on a 30 x 60 page whose rows
// with bounds hold the pixels (x, y) = colour (x, y, 7) in columns 5 to 12,
// bounds 5 and 10 (rows of odd width; 5 and 11, even, for the cases named
// "...Even"), band rows 0 to 60 (middle 30), "Haut et Bas" 3 or -3,
// "Vers la Gauche" 2; the band case has columns 5 and 9 as its sides.
const GoldenCase goldenCases[] = {
#include "relief_golden.inc"
};

struct CaseSetup {
    ReliefPass pass;
    bool bars;
    int upDown;
    std::vector<int> rows;
    int right = 10; // the rows' right bound
};

CaseSetup setupOf(std::string name)
{
    const std::string even = "Even";
    const bool evenRows = name.size() > even.size() && name.ends_with(even);
    if (evenRows)
        name.resize(name.size() - even.size());
    CaseSetup setup = [&]() -> CaseSetup {
        const std::vector<int> upper = {14, 15}, lower = {45, 46};
        if (name == "FullUpperRaised") return {ReliefPass::Full, false, 3, upper};
        if (name == "FullUpperLowered") return {ReliefPass::Full, false, -3, upper};
        if (name == "FullLowerRaised") return {ReliefPass::Full, false, 3, lower};
        if (name == "FullLowerLowered") return {ReliefPass::Full, false, -3, lower};
        if (name == "BandBothHalves") return {ReliefPass::Full, true, -3, {15, 45}};
        if (name == "UpDownUpperRaised") return {ReliefPass::UpAndDown, false, 3, upper};
        if (name == "UpDownUpperLowered") return {ReliefPass::UpAndDown, false, -3, upper};
        if (name == "LeftwardUpper") return {ReliefPass::Leftward, false, -3, upper};
        return {ReliefPass::Leftward, false, -3, lower};
    }();
    if (evenRows)
        setup.right = 11;
    return setup;
}

} // namespace

TEST(ReliefRender, EveryPlacementRuleLandsItsGoldenPixels)
{
    for (const GoldenCase& golden : goldenCases) {
        SCOPED_TRACE(golden.name);
        const CaseSetup setup = setupOf(golden.name);
        QImage page = whitePage(30, 60);
        ReliefTables t;
        std::fill(t.left.begin(), t.left.end(), 0);
        std::fill(t.right.begin(), t.right.end(), 0);
        for (int y : setup.rows) {
            for (int x = 5; x <= 12; ++x)
                page.setPixel(x, y, qRgb(x, y, 7));
            t.left[y] = 5;
            t.right[y] = setup.right;
        }
        ReliefRender render;
        render.pass = setup.pass;
        render.top = 0;
        render.bottom = 60;
        render.left = 5;
        render.right = 9;
        render.upDown = setup.upDown;
        render.leftward = 2;
        render.rulerBars = setup.bars;
        QImage out;
        int rows = 0;
        renderRelief(page, out, t.leftBounds(), t.rightBounds(), render, [&] { ++rows; });
        EXPECT_EQ(rows, (40 - 0) + (59 - 20 + 1));
        ASSERT_EQ(out.size(), page.size());

        // Without bars: every pixel that is not white; with bars: every
        // pixel that differs from the page.
        std::vector<Landing> found;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 30; ++x) {
                const QRgb p = out.pixel(x, y);
                if (setup.bars ? p != page.pixel(x, y) : p != WhitePixel)
                    found.push_back({x, y, qRed(p), qGreen(p)});
            }
        EXPECT_EQ(found, golden.landings);
    }
}

TEST(ReliefRender, TheBandRenderingKeepsOrErasesTheBandsOwnRows)
{
    QImage page(40, 80, QImage::Format_RGB32);
    page.fill(qRgb(90, 90, 90));
    ReliefTables t;
    std::fill(t.left.begin(), t.left.end(), 0);
    std::fill(t.right.begin(), t.right.end(), 0);
    t.left[50] = 10;
    t.right[50] = 20;

    std::int32_t top = 20, bottom = 30, left = 2, right = 18;
    doubleReliefBand(top, bottom, left, right);
    EXPECT_EQ(std::tie(top, bottom, left, right), std::make_tuple(40, 60, 4, 36));

    ReliefRender render;
    render.rulerBars = true;
    render.top = top;
    render.bottom = bottom;
    render.left = left;
    render.right = right;
    render.upDown = 10;
    render.leftward = 9;

    QImage kept;
    renderRelief(page, kept, t.leftBounds(), t.rightBounds(), render);
    EXPECT_EQ(kept, page); // the band's own pixels stay under the displaced ones (of the same colour)

    render.erase = true;
    QImage erased;
    renderRelief(page, erased, t.leftBounds(), t.rightBounds(), render);
    int displaced = 0;
    for (int y = 0; y < 80; ++y) {
        int grey = 0;
        for (int x = 0; x < 40; ++x)
            grey += erased.pixel(x, y) != WhitePixel;
        if (y < 40 || y >= 60)
            EXPECT_EQ(grey, 40) << y;
        else if (y < 49 || y > 51)
            EXPECT_EQ(grey, 0) << y; // white but for the displaced pixels of row 50
        else
            displaced += grey;
    }
    EXPECT_GE(displaced, 10);
}

TEST(ReliefRender, RowsWithoutWidthStayWhiteAndTheZoneMarkBrushCopiesRows)
{
    QImage page = whitePage(30, 60);
    for (int x = 0; x < 30; ++x) {
        page.setPixel(x, 25, qRgb(1, 2, 3));
        page.setPixel(x, 26, qRgb(4, 5, 6));
    }
    ReliefTables t;
    std::fill(t.left.begin(), t.left.end(), 0);
    std::fill(t.right.begin(), t.right.end(), 0);
    t.left[25] = 12; // right bound not above the left one
    t.right[25] = 12;
    t.left[26] = 5;
    t.right[26] = 20;

    ReliefRender render;
    render.top = 0;
    render.bottom = 60;
    render.upDown = 10;
    render.leftward = 9;
    render.zoneMarkBrush = true;
    QImage out;
    renderRelief(page, out, t.leftBounds(), t.rightBounds(), render);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(out.pixel(x, y), y == 26 && x >= 5 && x < 20 ? page.pixel(x, y) : WhitePixel) << x << "," << y;
}

TEST(ReliefRender, ATallPageWithTheDoubledBandStaysInsideItsTables)
{
    // Bars at rows 2,800 and 2,990 double to rows beyond both tables and the
    // page; row bounds are read only where the tables have rows.
    QImage page(50, 6000, QImage::Format_RGB32);
    page.fill(qRgb(30, 30, 30));
    std::vector<std::int32_t> left(5000, 3), right(1200, 45);
    for (ReliefPass pass : {ReliefPass::Full, ReliefPass::UpAndDown, ReliefPass::Leftward})
        for (bool bars : {false, true}) {
            ReliefRender render;
            render.pass = pass;
            render.rulerBars = bars;
            render.erase = true;
            render.top = bars ? 5600 : 1100;
            render.bottom = bars ? 5980 : 5990;
            render.left = 0;
            render.right = 100;
            render.upDown = -6;
            render.leftward = 9;
            QImage out;
            renderRelief(page, out, {left.data(), 5000}, {right.data(), 1200}, render);
            EXPECT_EQ(out.size(), page.size());
        }
}

namespace {

// The rows and columns a rendered garment covers: the smallest rectangle
// holding every pixel that is not white.
struct Covered {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

// A garment `width` pixels wide on rows 100 to 599 of a white page, every
// row bounded by its outline, rendered over the band of rows 80 to 620 (the
// band rendering: bars doubled to that band, erasing it first).
Covered renderedGarment(int width, ReliefPass pass, bool bars, int upDown, int leftward)
{
    QImage page = whitePage(500, 760);
    ReliefTables t;
    for (int y = 100; y < 600; ++y) {
        for (int x = 150; x < 150 + width; ++x)
            page.setPixel(x, y, qRgb(40, 40, 40));
        t.left[std::size_t(y)] = 150;
        t.right[std::size_t(y)] = 150 + width;
    }
    ReliefRender render;
    render.pass = pass;
    render.top = 80;
    render.bottom = 620;
    render.left = 0;
    render.right = 500;
    render.upDown = upDown;
    render.leftward = leftward;
    render.rulerBars = bars;
    render.erase = bars;
    QImage out;
    renderRelief(page, out, t.leftBounds(), t.rightBounds(), render);
    Covered c;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) != WhitePixel) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
    return c;
}

} // namespace

TEST(ReliefRender, AGarmentOfOddRowsLandsWhereOneOfEvenRowsDoes)
{
    // The tent profile climbs to the middle of each row and comes back down
    // to where it started, whatever the row's parity: the garment is not
    // carried up, down or sideways from row to row.
    struct Case {
        ReliefPass pass;
        bool bars;
        int upDown, leftward;
    };
    const Case cases[] = {
        {ReliefPass::Full, false, 10, 0},     {ReliefPass::Full, false, 3, 0},
        {ReliefPass::Full, false, -6, 9},     {ReliefPass::UpAndDown, false, 10, 4},
        {ReliefPass::Leftward, false, 10, 9}, {ReliefPass::Leftward, false, -6, 1},
        {ReliefPass::Full, true, 10, 9},      {ReliefPass::Full, true, -6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pass " << int(c.pass) << (c.bars ? ", bars" : "") << ", up and down "
                                        << c.upDown << ", leftward " << c.leftward);
        const Covered even = renderedGarment(150, c.pass, c.bars, c.upDown, c.leftward);
        const Covered odd = renderedGarment(151, c.pass, c.bars, c.upDown, c.leftward);
        ASSERT_GE(even.bottom, 0);
        EXPECT_NEAR(odd.top, even.top, 1);
        EXPECT_NEAR(odd.bottom, even.bottom, 1);
        EXPECT_NEAR(odd.left, even.left, 1);
        EXPECT_NEAR(odd.right, even.right + 1, 1);
    }
}
