// The zone operations on pictures: quarter turns, mirrors, the zone
// panel's sizes and the free-hand zone found by its magenta outline.
#include "canvas/zone_operations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Magenta = 0xFFFF00FF;

QImage whiteCanvasPage(int w, int h)
{
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(White);
    return page;
}

// A picture whose every pixel tells where it is.
QImage numbered(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    return picture;
}

// A closed magenta rectangle outline two pixels thick.
void drawOutline(QImage& page, int left, int top, int right, int bottom)
{
    for (int x = left; x <= right; ++x)
        for (int t = 0; t < 2; ++t) {
            page.setPixel(x, top + t, Magenta);
            page.setPixel(x, bottom - t, Magenta);
        }
    for (int y = top; y <= bottom; ++y)
        for (int t = 0; t < 2; ++t) {
            page.setPixel(left + t, y, Magenta);
            page.setPixel(right - t, y, Magenta);
        }
}

std::unique_ptr<EffectState> traceRows(int minRow, int maxRow)
{
    auto trace = std::make_unique<EffectState>();
    trace->TraceMinRow = minRow;
    trace->TraceMaxRow = maxRow;
    return trace;
}

} // namespace

TEST(QuarterTurn, LeftAndRightTurnsMoveEachPixelWhereTheTurnSays)
{
    const QImage source = numbered(5, 3);
    const QImage left = canvas::rotateQuarter(source, true);
    const QImage right = canvas::rotateQuarter(source, false);
    ASSERT_EQ(left.size(), QSize(3, 5));
    ASSERT_EQ(right.size(), QSize(3, 5));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(left.pixel(y, 5 - 1 - x), source.pixel(x, y)) << x << "," << y;
            EXPECT_EQ(right.pixel(3 - 1 - y, x), source.pixel(x, y)) << x << "," << y;
        }
    // Four left turns give the picture back.
    QImage turned = source;
    for (int i = 0; i < 4; ++i)
        turned = canvas::rotateQuarter(turned, true);
    EXPECT_EQ(turned, source);
}

namespace {

// The turn pixel by pixel, as its rule reads.
QImage turnedPixelByPixel(const QImage& source, bool left)
{
    const int w = source.width(), h = source.height();
    QImage turned(h, w, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = source.pixel(x, y);
            if (left)
                turned.setPixel(y, w - 1 - x, pixel);
            else
                turned.setPixel(h - 1 - y, x, pixel);
        }
    return turned;
}

} // namespace

TEST(QuarterTurn, EverySizeTurnsAsPixelByPixel)
{
    // Sizes below, at and across the turn's blocks and tiles, each way;
    // every pixel its own colour.
    const QSize sizes[] = {{1, 1},   {1, 9},   {9, 1},    {3, 3},    {4, 4},    {5, 7},
                           {64, 64}, {65, 63}, {130, 67}, {67, 131}, {200, 129}};
    for (const QSize size : sizes)
        for (const bool left : {true, false}) {
            QImage source(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    source.setPixel(x, y, 0xFF000000u | QRgb(y * size.width() + x + 1));
            EXPECT_EQ(canvas::rotateQuarter(source, left), turnedPixelByPixel(source, left))
                << size.width() << " x " << size.height() << (left ? " left" : " right");
        }
}

TEST(QuarterTurn, ShiftCentresTheTurnedZone)
{
    EXPECT_EQ(canvas::rotationShift(100, 60), -20);
    EXPECT_EQ(canvas::rotationShift(60, 100), 20);
    EXPECT_EQ(canvas::rotationShift(10, 13), 1);
    EXPECT_EQ(canvas::rotationShift(13, 10), -1);
}

TEST(Mirror, AreaColumnsAreReversedWithinTheArea)
{
    QImage page = numbered(40, 30);
    const QImage mirrored = canvas::mirroredArea(page, Rect(10, 10, 20, 15));
    ASSERT_EQ(mirrored.size(), QSize(10, 5));
    // Drawn back at (10, 10), column 10 lands on 19 and 19 on 10.
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(mirrored.pixel(19 - 10, y), page.pixel(10, 10 + y));
        EXPECT_EQ(mirrored.pixel(10 - 10, y), page.pixel(19, 10 + y));
    }
    // The whole page: its size is kept.
    const QImage whole = canvas::mirroredArea(page, Rect(0, 0, 40, 30));
    EXPECT_EQ(whole.size(), page.size());
    EXPECT_EQ(whole.pixel(39, 4), page.pixel(0, 4));
    // Columns beyond the page come out white.
    const QImage beyond = canvas::mirroredArea(page, Rect(35, 0, 45, 1));
    EXPECT_EQ(beyond.pixel(0, 0), White);
    EXPECT_EQ(beyond.pixel(45 - 1 - 35, 0), page.pixel(35, 0));
}

TEST(ZonePanelSizes, TenthsAreAddedToTheSizeAsSelected)
{
    const QSize selected(100, 100);
    const QSize unit(10, 10);
    for (int step = -10; step <= 3; ++step)
        EXPECT_EQ(canvas::scaledZoneSize(selected, unit, step), QSize(100 + 10 * step, 100 + 10 * step)) << step;
    // The tenth is truncated: a 57 x 23 zone grows by 5 x 2.
    EXPECT_EQ(canvas::scaledZoneSize(QSize(57, 23), QSize(5, 2), 2), QSize(67, 27));
}

// A zone outlined right of column 839 on an A4 page at 300 dpi.
TEST(LassoZone, OutlineRightOfColumn839IsFoundCopiedAndCut)
{
    QImage page = whiteCanvasPage(2480, 400);
    drawOutline(page, 1000, 100, 1100, 150);
    page.setPixel(1050, 120, qRgb(10, 20, 30));
    auto trace = traceRows(100, 150);
    const canvas::LassoBounds bounds = canvas::scanLassoOutline(page, *trace, 1200);
    EXPECT_TRUE(bounds.found());
    EXPECT_EQ(bounds.minX, 1000);
    EXPECT_EQ(bounds.maxX, 1099);
    EXPECT_EQ(trace->OutlineLeftX[120], 1000);
    EXPECT_EQ(trace->OutlineRightX[120], 1099);

    // The copy: bounds-sized, the zone's pixels in place, the page kept.
    const QImage before = page;
    const QImage copy = canvas::copyLassoZone(page, *trace, bounds, false);
    ASSERT_EQ(copy.size(), QSize(99, 50));
    EXPECT_EQ(copy.pixel(50, 20), qRgb(10, 20, 30));
    EXPECT_EQ(page, before);

    // The cut: the same picture, and the zone white on the page.
    const QImage cut = canvas::copyLassoZone(page, *trace, bounds, true);
    EXPECT_EQ(cut, copy);
    EXPECT_EQ(page.pixel(1050, 120), White);
    EXPECT_EQ(page.pixel(1098, 120), White);
    EXPECT_EQ(page.pixel(1099, 120), Magenta);
}

TEST(LassoZone, DeleteWhitensTheWalkedRowsOnly)
{
    QImage page = whiteCanvasPage(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.setPixel(x, y, qRgb(1, 2, 3));
    drawOutline(page, 20, 30, 80, 60);
    auto trace = traceRows(30, 60);
    canvas::scanLassoOutline(page, *trace, 1200);
    canvas::whitenLassoZone(page, *trace);
    EXPECT_EQ(page.pixel(50, 45), White);
    // From the left outline up to the right one, excluded.
    EXPECT_EQ(page.pixel(20, 45), White);
    EXPECT_EQ(page.pixel(78, 45), White);
    EXPECT_EQ(page.pixel(79, 45), Magenta);
    // Rows outside the walk and columns outside the zone stay.
    EXPECT_EQ(page.pixel(50, 20), qRgb(1, 2, 3));
    EXPECT_EQ(page.pixel(10, 45), qRgb(1, 2, 3));
    // The trace's first row is not walked (TraceMinRow + 1 up to
    // TraceMaxRow).
    EXPECT_EQ(page.pixel(50, 30), Magenta);
}

TEST(LassoZone, NoOutlineCopiesNothingAndRowsBeyondTheTablesAreSkipped)
{
    QImage page = whiteCanvasPage(200, 200);
    auto trace = traceRows(10, 50);
    const canvas::LassoBounds bounds = canvas::scanLassoOutline(page, *trace, 1200);
    EXPECT_FALSE(bounds.found());
    EXPECT_TRUE(canvas::copyLassoZone(page, *trace, bounds, true).isNull());
    EXPECT_TRUE(canvas::mirroredLassoZone(page, *trace, bounds).isNull());

    // Rows of a trace dragged off the page: nothing outside the tables is
    // read or written.
    auto wild = traceRows(-40, TraceTableSize + 100);
    wild->OutlineRightX[TraceTableSize - 1] = 5;
    canvas::scanLassoOutline(page, *wild, 1200);
    canvas::whitenLassoZone(page, *wild);
    EXPECT_EQ(wild->OutlineRightX[TraceTableSize - 1], 5);
}

TEST(LassoZone, MirrorReversesTheInnerColumnsAroundTheZone)
{
    QImage page = whiteCanvasPage(200, 100);
    drawOutline(page, 20, 10, 60, 40);
    page.setPixel(30, 20, qRgb(9, 9, 9));
    auto trace = traceRows(10, 40);
    const canvas::LassoBounds bounds = canvas::scanLassoOutline(page, *trace, 800);
    const QImage mirrored = canvas::mirroredLassoZone(page, *trace, bounds);
    ASSERT_EQ(mirrored.size(), QSize(bounds.width() + 5, 30));
    // (x, y) goes to (maxX - x, y - minRow); drawn at minX it lands on
    // minX + maxX - x.
    EXPECT_EQ(mirrored.pixel(bounds.maxX - 30, 20 - 10), qRgb(9, 9, 9));
}
