// The trace of a zone to inflate: its snaps, its point and row tables, the
// stroke-end scan and completion, the stroke table.
#include "effects/zone_trace.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

const QRgb FuchsiaPixel = qRgb(255, 0, 255);

std::unique_ptr<EffectState> freshState()
{
    auto state = std::make_unique<EffectState>();
    startTrace(*state, TPoint{100, 100}, 1170);
    return state;
}

QImage tracePage(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(ZoneTraceSnaps, LastEndWithin30AndStartWithin20WinsOnceArmed)
{
    auto s = freshState();
    s->TraceStartPoint = TPoint{100, 100};
    s->TraceLastPoint = TPoint{200, 200};
    struct Case {
        TPoint press;
        bool armed;
        TPoint expected;
    } cases[] = {
        {{229, 171}, false, {200, 200}},   // 29 px on both axes: continues
        {{230, 200}, false, {230, 200}},   // 30 px is not within
        {{200, 230}, false, {200, 230}},
        {{119, 81}, false, {119, 81}},     // near the start, not armed yet
        {{119, 81}, true, {100, 100}},    // armed: snaps to the start
        {{120, 100}, true, {120, 100}},   // 20 px is not within
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.X << "," << c.press.Y << " armed " << c.armed);
        s->TraceCloseArmed = c.armed;
        const TPoint got = snapTracePress(*s, c.press);
        EXPECT_EQ(got.X, c.expected.X);
        EXPECT_EQ(got.Y, c.expected.Y);
    }
    // Both snaps apply: the start wins.
    s->TraceCloseArmed = true;
    s->TraceLastPoint = TPoint{110, 110};
    const TPoint both = snapTracePress(*s, TPoint{105, 105});
    EXPECT_EQ(both.X, 100);
    EXPECT_EQ(both.Y, 100);
    TPoint pointer{115, 90};
    EXPECT_TRUE(snapToTraceStart(*s, pointer));
    EXPECT_EQ(pointer.X, 100);
}

TEST(ZoneTracePoints, RowTablesAndRowsFollowThePointsInDrawingPixels)
{
    auto s = freshState();
    ASSERT_TRUE(recordTracePoint(*s, 40, 60, 2));    // drawing (20, 30)
    ASSERT_TRUE(recordTracePoint(*s, 80, 61, 2));    // same row 30, further right
    ASSERT_TRUE(recordTracePoint(*s, 30, 90, 2));    // row 45
    EXPECT_EQ(s->TracePointCount, 3);
    EXPECT_EQ(s->TracePointX[0], 0);
    EXPECT_EQ(s->TracePointX[1], 20);
    EXPECT_EQ(s->TracePointY[3], 45);
    EXPECT_EQ(s->OutlineFirstX[30], 20);
    EXPECT_EQ(s->OutlineFirstY[30], 30);
    EXPECT_EQ(s->OutlineLeftX[30], 20);
    EXPECT_EQ(s->OutlineRightX[30], 40);
    EXPECT_EQ(s->OutlineRightY[30], 30);
    EXPECT_EQ(s->TraceMinRow, 30);
    EXPECT_EQ(s->TraceMaxRow, 45);
    EXPECT_EQ(s->ZoneRows.First, 30);
    EXPECT_EQ(s->ZoneRows.Last, 45);
}

TEST(ZoneTracePoints, PointsPastTheTablesAreNotStored)
{
    auto s = freshState();
    // A 6000-point stroke: the table keeps points 1 to 4999.
    int stored = 0;
    for (int i = 0; i < 6000; ++i)
        stored += recordTracePoint(*s, 10 + i % 300, 10 + i % 400, 1) ? 1 : 0;
    EXPECT_EQ(stored, TraceTableSize - 1);
    EXPECT_EQ(s->TracePointCount, TraceTableSize - 1);
    // Dragged above and below the page and past the tables.
    auto t = freshState();
    EXPECT_FALSE(recordTracePoint(*t, 50, -5, 1));
    EXPECT_FALSE(recordTracePoint(*t, -5, 50, 1));
    EXPECT_FALSE(recordTracePoint(*t, 50, TraceTableSize, 1));
    EXPECT_TRUE(recordTracePoint(*t, 50, TraceTableSize - 1, 1));
    EXPECT_EQ(t->TracePointCount, 1);
}

TEST(ZoneTraceScan, RowScanSkipsSixColumnsAndReportsOpenRows)
{
    QImage image = tracePage();
    auto line = [&](int row, std::initializer_list<int> xs) {
        for (int x : xs)
            image.setPixel(x, row, FuchsiaPixel);
    };
    line(10, {20, 21, 25, 26, 60});   // 21 and 25 lie within the skip: right is 26
    line(11, {30, 90});
    line(12, {40});                   // a single hit: open
    auto s = freshState();
    s->OutlineRightX[12] = 77;
    s->TraceMinRow = 10;
    s->TraceMaxRow = 13;
    EXPECT_TRUE(scanTraceOutline(*s, image));
    EXPECT_EQ(s->OutlineLeftX[10], 20);
    EXPECT_EQ(s->OutlineRightX[10], 26);
    EXPECT_EQ(s->OutlineLeftX[11], 30);
    EXPECT_EQ(s->OutlineRightX[11], 90);
    EXPECT_EQ(s->OutlineLeftX[12], 40);
    EXPECT_EQ(s->OutlineRightX[12], 77);   // kept
    s->TraceMaxRow = 12;                   // rows 10 and 11 only: closed
    EXPECT_FALSE(scanTraceOutline(*s, image));
    // A one-row stroke has no row to scan.
    s->TraceMinRow = s->TraceMaxRow = 10;
    EXPECT_FALSE(scanTraceOutline(*s, image));
}

TEST(ZoneTraceScan, ColumnsBeyond839AreScannedOnAWiderPageOnly)
{
    QImage wide = tracePage(1000, 20);
    wide.setPixel(100, 5, FuchsiaPixel);
    wide.setPixel(900, 5, FuchsiaPixel);
    std::int32_t lx[TraceTableSize] = {}, ly[TraceTableSize] = {}, rx[TraceTableSize] = {}, ry[TraceTableSize] = {};
    scanOutlineRows(wide, FuchsiaPixel, 5, 6, lx, ly, rx, ry);
    EXPECT_EQ(rx[5], 900);
    EXPECT_EQ(scanColumnCount(827), ScanColumnCount);
    EXPECT_EQ(scanRowBound(OutlineLastRow, 1170), OutlineLastRow);
    EXPECT_EQ(scanRowBound(OutlineLastRow, 4946), 4945);
    EXPECT_EQ(scanRowBound(OutlineLastRow, 8000), TraceTableSize - 1);
}

TEST(ZoneTraceCompletion, GapsFillRunsContinueRowsClearAndLeftMovesBelow)
{
    auto s = freshState();
    s->TraceMinRow = 40;
    s->TraceMaxRow = 100;
    // Row 50 drawn, rows 51 and 52 skipped by the pointer.
    s->OutlineFirstX[50] = 30;
    s->OutlineFirstY[50] = 50;
    s->OutlineLeftX[50] = 30;
    s->OutlineRightX[50] = 90;
    s->OutlineRightY[50] = 50;
    s->OutlineFirstY[49] = 49;
    s->RowLeft[51] = 7;
    s->RowRight[51] = 8;
    // An entry of 5 or less does not spread.
    s->OutlineLeftX[70] = 5;
    // Below the trace: the left outline moves 5 right where above 20.
    s->OutlineLeftX[110] = 25;
    s->OutlineLeftX[111] = 15;
    s->OutlineRightX[110] = 99;
    completeTraceOutline(*s, 1170);
    EXPECT_EQ(s->OutlineLeftX[51], 30);
    EXPECT_EQ(s->OutlineLeftX[52], 30);
    EXPECT_EQ(s->OutlineRightX[62], 90);
    EXPECT_EQ(s->RowLeft[51], 0);
    EXPECT_EQ(s->RowRight[51], 0);
    EXPECT_EQ(s->OutlineLeftX[71], 0);
    // The row tables' runs go on: 49, 50, then 51, 52 ...
    EXPECT_EQ(s->OutlineFirstY[51], 51);
    EXPECT_EQ(s->OutlineFirstY[52], 52);
    // First and right cleared near the top (rows up to TraceMinRow + 20)
    // and from the last row down.
    EXPECT_EQ(s->OutlineFirstX[50], 0);
    EXPECT_EQ(s->OutlineRightX[50], 0);
    EXPECT_EQ(s->OutlineLeftX[50], 30);
    EXPECT_EQ(s->OutlineFirstX[61], 30);
    EXPECT_EQ(s->OutlineRightX[110], 0);
    // Filled down to the last row of the pass, then moved right by 5.
    EXPECT_EQ(s->OutlineLeftX[110], 30);
    EXPECT_EQ(s->OutlineLeftX[111], 15);
    EXPECT_EQ(s->OutlineLeftX[1169], 15);
    EXPECT_EQ(s->OutlineLeftX[1170], 0);
}

TEST(ZoneTraceStrokes, UndoRemovesTheLastRecordedStrokeAndAFullTableStopsCounting)
{
    auto s = freshState();
    s->TracePointCount = 12;
    recordStrokeEnd(*s);
    s->TracePointCount = 30;
    recordStrokeEnd(*s);
    EXPECT_EQ(s->TraceSegmentCount, 2);
    // A stroke ended zoomed in adds points but is not recorded.
    s->TracePointCount = 40;
    EXPECT_EQ(removeLastStroke(*s), 12);
    EXPECT_EQ(s->TracePointCount, 22);
    EXPECT_EQ(s->TraceSegmentCount, 1);
    EXPECT_EQ(removeLastStroke(*s), 0);
    EXPECT_EQ(s->TracePointCount, 10);
    EXPECT_EQ(s->TraceSegmentCount, 0);
    // More strokes than the table holds: the undo still works on those kept.
    auto t = freshState();
    for (int i = 1; i <= TraceTableSize + 5; ++i) {
        t->TracePointCount = std::min(i, TraceTableSize - 1);
        recordStrokeEnd(*t);
    }
    EXPECT_EQ(t->TraceSegmentCount, TraceTableSize - 1);
    removeLastStroke(*t);
    EXPECT_EQ(t->TraceSegmentCount, TraceTableSize - 2);
}

TEST(SavedTraceRows, PointRowsAbove10GiveTheRangeAndNoneGiveAnInvertedOne)
{
    auto s = std::make_unique<EffectState>();
    RowRange none = savedTraceRows(*s);
    EXPECT_GT(none.First, none.Last);
    s->OutlineFirstY[1] = 8;
    s->OutlineFirstY[2] = 300;
    s->OutlineFirstY[3] = 120;
    const RowRange rows = savedTraceRows(*s);
    EXPECT_EQ(rows.First, 120);
    EXPECT_EQ(rows.Last, 300);
    // Segments near the page's edges or across a vertical jump are skipped.
    s->OutlineFirstX[1] = 50;
    s->OutlineFirstX[2] = 50;
    s->OutlineFirstX[3] = 60;
    s->OutlineFirstX[4] = 61;
    s->OutlineFirstY[4] = 125;
    int segments = 0;
    forEachSavedTraceSegment(*s, [&](int x0, int y0, int x1, int y1) {
        ++segments;
        EXPECT_EQ(x0, 60);
        EXPECT_EQ(y0, 120);
        EXPECT_EQ(x1, 61);
        EXPECT_EQ(y1, 125);
    });
    EXPECT_EQ(segments, 1);
}
