// The fills and zone tests as functions of a picture: the zone-closed
// test, the transfer of a canvas by filling and by sweeping.
#include "canvas/fills.h"

#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr TColor Outline = clBlack;
constexpr TColor Zone = 0x3080C0;

TBitmap page(int w, int h)
{
    return TBitmap(w, h);
}

// A one-pixel ring of the outline colour around (l, t)-(r, b) exclusive;
// with `gapAt` >= 0 the top side has a hole at that column.
void ring(TBitmap& b, int l, int t, int r, int bottom, int gapAt = -1)
{
    TCanvas& c = b.Canvas();
    c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(Outline);
    c.FrameRect(Rect(l, t, r, bottom));
    if (gapAt >= 0)
        c.Pixels(gapAt, t) = clWhite;
}

void fill(TBitmap& b, const TRect& r, TColor colour)
{
    TCanvas& c = b.Canvas();
    c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(colour);
    c.FillRect(r);
}

// A source picture whose every pixel is distinct from the page's colours:
// its pixel (x, y) has the colour sourceColour(x, y).
TColor sourceColour(int x, int y) { return RGB(x % 200 + 20, y % 200 + 20, 7); }

TBitmap source(int w, int h)
{
    TBitmap b(w, h);
    QImage& img = b.writableImage();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, toQRgb(sourceColour(x, y)));
    return b;
}

TColor at(TBitmap& b, int x, int y) { return b.Canvas().Pixels(x, y); }
bool fromSource(TBitmap& b, int x, int y) { return at(b, x, y) == sourceColour(x, y); }

} // namespace

TEST(ZoneClosedTest, GreysAClosedZoneOnlyAndTellsAnOpenOne)
{
    TBitmap closed = page(100, 100);
    ring(closed, 30, 30, 70, 70);
    EXPECT_TRUE(canvas::testZoneClosed(closed, 50, 50));
    EXPECT_EQ(at(closed, 50, 50), canvas::ZoneTestColour);
    EXPECT_EQ(at(closed, 31, 68), canvas::ZoneTestColour);
    EXPECT_EQ(at(closed, 30, 50), Outline);
    EXPECT_EQ(at(closed, 10, 10), clWhite);
    EXPECT_EQ(at(closed, 80, 80), clWhite);

    TBitmap open = page(100, 100);
    ring(open, 30, 30, 70, 70, 50);
    EXPECT_FALSE(canvas::testZoneClosed(open, 50, 50));
    EXPECT_EQ(at(open, 10, 10), canvas::ZoneTestColour);
}

TEST(ZoneMarks, SolidFillIgnoresAHatchedBrushAndStaysInItsZone)
{
    TBitmap b = page(60, 60);
    ring(b, 10, 10, 40, 40);
    b.Canvas().Brush.SetStyle(bsHorizontal);
    EXPECT_TRUE(canvas::fillZoneSolid(b, 20, 20, canvas::ColourZoneMark));
    for (int y = 11; y < 39; ++y)
        for (int x = 11; x < 39; ++x)
            ASSERT_EQ(at(b, x, y), canvas::ColourZoneMark) << x << "," << y;
    EXPECT_EQ(at(b, 5, 5), clWhite);
    EXPECT_FALSE(canvas::fillZoneSolid(b, 60, 5, canvas::ColourZoneMark));
}

// ---------------------------------------------------------------------------
// Transfer by filling

TEST(TransferByFilling, StopsFiftyPixelsBeforeTheRightEdgeAndAtColumnOne)
{
    // A zone over the whole page: every row holds the zone's colour.
    const int w = 200, h = 40;
    TBitmap p = page(w, h);
    fill(p, Rect(0, 0, w, h), Zone);
    const TBitmap src = source(w, h);
    canvas::transferByFilling(p.writableImage(), src.image(), 100, 20, {w, h, false});
    for (int y : {0, 1, 20, 39}) {
        SCOPED_TRACE(y);
        // Row 0 is never reached going up (rows above 0 only).
        const bool reached = y > 0;
        EXPECT_EQ(fromSource(p, 1, y), reached);
        EXPECT_EQ(fromSource(p, w - 51, y), reached);
        EXPECT_EQ(at(p, 0, y), Zone);
        EXPECT_EQ(at(p, w - 50, y), Zone);
        EXPECT_EQ(at(p, w - 1, y), Zone);
    }
}

TEST(TransferByFilling, FollowsThePressedColumnAndLeavesTheOutline)
{
    const int w = 200, h = 120;
    TBitmap p = page(w, h);
    ring(p, 20, 20, 120, 100);
    fill(p, Rect(21, 21, 119, 99), Zone);
    // An island of outline colour under the pressed column cuts the rows
    // below it off.
    p.Canvas().Pixels(60, 80) = Outline;
    const TBitmap src = source(w, h);
    int upwardRows = 0;
    canvas::transferByFilling(p.writableImage(), src.image(), 60, 50, {w, h, false}, [&] { ++upwardRows; });
    EXPECT_TRUE(fromSource(p, 21, 50));
    EXPECT_TRUE(fromSource(p, 118, 21));
    EXPECT_TRUE(fromSource(p, 100, 79));
    EXPECT_EQ(at(p, 100, 85), Zone);     // below the island: not reached
    EXPECT_EQ(at(p, 20, 50), Outline);   // no covering
    EXPECT_EQ(at(p, 119, 50), Outline);
    EXPECT_EQ(at(p, 10, 50), clWhite);
    EXPECT_EQ(upwardRows, 50 - 21 + 1);
}

TEST(TransferByFilling, CoveringTakesTheOutlineOnTheWayUpOnly)
{
    const int w = 200, h = 120;
    TBitmap p = page(w, h);
    ring(p, 20, 20, 120, 100);
    fill(p, Rect(21, 21, 119, 99), Zone);
    const TBitmap src = source(w, h);
    canvas::transferByFilling(p.writableImage(), src.image(), 60, 50, {w, h, true});
    // Upward rows (50 and above) end by covering the outline pixel next to
    // the run's last pixel; the rows below are plain.
    EXPECT_TRUE(fromSource(p, 119, 40));
    EXPECT_TRUE(fromSource(p, 20, 40));
    EXPECT_EQ(at(p, 119, 60), Outline);
    EXPECT_EQ(at(p, 20, 60), Outline);
    // A run whose second pixel ahead is outline covers that pixel and ends,
    // leaving the one between: on the top row nothing covers it later.
    EXPECT_TRUE(fromSource(p, 119, 21));
    EXPECT_EQ(at(p, 118, 21), Zone);
    EXPECT_TRUE(fromSource(p, 118, 40));
}

TEST(TransferByFilling, LeavesThePageWhereTheSourceHasNoPixel)
{
    TBitmap p = page(100, 50);
    fill(p, Rect(0, 0, 100, 50), Zone);
    const TBitmap small = source(30, 50);
    canvas::transferByFilling(p.writableImage(), small.image(), 10, 10, {100, 50, true});
    EXPECT_TRUE(fromSource(p, 29, 10));
    EXPECT_EQ(at(p, 30, 10), Zone);
    canvas::transferByFilling(p.writableImage(), QImage(), 40, 10, {100, 50, false});
    EXPECT_EQ(at(p, 40, 10), Zone);
}

// ---------------------------------------------------------------------------
// Transfer by sweeping

namespace {

// A page with a white background and a closed ring of the outline colour
// holding the zone's colour.
TBitmap sweepPage()
{
    TBitmap p = page(120, 120);
    ring(p, 30, 30, 90, 90);
    fill(p, Rect(31, 31, 89, 89), Zone);
    return p;
}

canvas::SweepSettings zoneSweep(bool covering = false, int item = 0)
{
    canvas::SweepSettings s;
    s.zoneOnly = true;
    s.covering = covering;
    s.neighbourItem = item;
    s.outline = Outline;
    s.zoneColour = Zone;
    return s;
}

// One "Zone" sweep at (x, y) with the background found on the page first.
void sweepWithBackground(TBitmap& p, const TBitmap& src, int x, int y, const canvas::SweepSettings& s)
{
    canvas::SweepBackground background;
    background.prepare(p.image());
    canvas::sweepSquare(p.writableImage(), src.image(), x, y, s, &background);
}

} // namespace

TEST(SweepTransfer, TotalCopiesTheSquareWhateverItHolds)
{
    TBitmap p = sweepPage();
    const TBitmap src = source(120, 120);
    canvas::SweepSettings s;
    const QRect changed = canvas::sweepSquare(p.writableImage(), src.image(), 25, 25, s, nullptr);
    EXPECT_EQ(changed, QRect(25, 25, 12, 12));
    for (int y = 25; y < 37; ++y)
        for (int x = 25; x < 37; ++x)
            ASSERT_TRUE(fromSource(p, x, y)) << x << "," << y;
    EXPECT_EQ(at(p, 37, 36), Zone);
    EXPECT_EQ(at(p, 24, 25), clWhite);
}

TEST(SweepTransfer, ZoneReplacesOnlyTheZoneColour)
{
    TBitmap p = sweepPage();
    const TBitmap src = source(120, 120);
    sweepWithBackground(p, src, 25, 25, zoneSweep());
    EXPECT_EQ(at(p, 25, 25), clWhite);
    EXPECT_EQ(at(p, 30, 33), Outline);
    EXPECT_TRUE(fromSource(p, 31, 31));
    EXPECT_TRUE(fromSource(p, 36, 36));
}

TEST(SweepTransfer, CoveringReplacesTheNeighboursOfEachThickness)
{
    // One zone pixel in the square, at (50, 50), inside a field of outline
    // colour: the covering replaces exactly the neighbours of the item.
    struct Case {
        int item;
        std::vector<QPoint> neighbours;
    };
    const Case cases[] = {
        {0, {{-1, -1}, {-1, 1}, {1, 0}, {1, 1}}},
        {1, {{-1, -1}, {-1, 1}, {-2, -2}, {-2, 2}, {1, 0}, {1, 1}, {2, 2}, {2, -2}}},
        {2, {{-1, -1}, {-1, 1}, {-2, -2}, {-2, 2}, {-3, 3}, {1, 0}, {1, 1}, {2, 2}, {2, -2}, {2, -3}, {3, -3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TBitmap p = page(120, 120);
        fill(p, Rect(20, 20, 100, 100), Outline);
        p.Canvas().Pixels(50, 50) = Zone;
        const TBitmap src = source(120, 120);
        canvas::SweepSettings s = zoneSweep(true, c.item);
        // The pixel left of the pointer is tested first: outline colour too.
        canvas::sweepSquare(p.writableImage(), src.image(), 45, 45, s, nullptr);
        EXPECT_TRUE(fromSource(p, 50, 50));
        EXPECT_TRUE(fromSource(p, 44, 45));
        int replaced = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 40; x < 60; ++x)
                replaced += fromSource(p, x, y);
        EXPECT_EQ(replaced, int(c.neighbours.size()) + 2);
        for (const QPoint& n : c.neighbours)
            EXPECT_TRUE(fromSource(p, 50 + n.x(), 50 + n.y())) << n.x() << "," << n.y();
    }
}

TEST(SweepTransfer, AnyOutlineCoversWhateverIsNotTheZone)
{
    TBitmap p = page(120, 120);
    fill(p, Rect(20, 20, 100, 100), clRed);
    p.Canvas().Pixels(50, 50) = Zone;
    const TBitmap src = source(120, 120);
    canvas::SweepSettings s = zoneSweep(true, 0);
    s.anyOutline = true;
    canvas::sweepSquare(p.writableImage(), src.image(), 45, 45, s, nullptr);
    EXPECT_TRUE(fromSource(p, 51, 51));
    // Only the table's neighbours: the pixel left of the pointer is not.
    EXPECT_EQ(at(p, 44, 45), clRed);
}

TEST(SweepTransfer, TheBackgroundIsNeverTakenForTheZone)
{
    // Pressed on the background: its colour is the zone's, yet the
    // background reads as yellow and stays.
    TBitmap p = sweepPage();
    const TBitmap src = source(120, 120);
    canvas::SweepSettings s = zoneSweep();
    s.zoneColour = clWhite;
    sweepWithBackground(p, src, 5, 5, s);
    EXPECT_EQ(at(p, 5, 5), clWhite);
    EXPECT_EQ(at(p, 16, 16), clWhite);
}

TEST(SweepTransfer, AYellowPatchTouchingTheBackgroundSurvives)
{
    TBitmap p = sweepPage();
    // A yellow patch that touches the background, and one inside the zone.
    fill(p, Rect(95, 40, 110, 60), clYellow);
    fill(p, Rect(60, 60, 70, 70), clYellow);
    const TBitmap src = source(120, 120);
    sweepWithBackground(p, src, 40, 40, zoneSweep());
    EXPECT_EQ(at(p, 100, 50), clYellow);
    EXPECT_EQ(at(p, 65, 65), clYellow);
    EXPECT_EQ(at(p, 10, 10), clWhite);
    EXPECT_TRUE(fromSource(p, 45, 45));

    // A yellow zone keeps its yellow where it is not swept; the swept
    // background is replaced like the zone, since it reads as yellow too.
    TBitmap q = sweepPage();
    fill(q, Rect(31, 31, 89, 89), clYellow);
    canvas::SweepSettings s = zoneSweep();
    s.zoneColour = clYellow;
    sweepWithBackground(q, src, 24, 24, s);
    EXPECT_EQ(at(q, 60, 60), clYellow);
    EXPECT_TRUE(fromSource(q, 32, 32));
    EXPECT_TRUE(fromSource(q, 25, 25));
    EXPECT_EQ(at(q, 10, 10), clWhite);
}

TEST(SweepTransfer, AKeptBackgroundGivesTheSamePixelsAsAFreshOne)
{
    // A drag of sweeps with covering that eats into the background, and
    // sources that sometimes paint the background's own colour: the mask
    // kept from move to move must give what a mask found anew would.
    std::mt19937 random(12);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TBitmap kept = sweepPage();
        TBitmap fresh = sweepPage();
        TBitmap src = source(120, 120);
        // Some white in the source, which joins the background when swept.
        fill(src, Rect(0, 0, 120, 120 / 4 * round), clWhite);
        canvas::SweepSettings s = zoneSweep(true, round % 3);
        s.anyOutline = round % 2 == 1;
        canvas::SweepBackground keptBackground;
        for (int move = 0; move < 25; ++move) {
            const int x = 20 + int(random() % 70), y = 20 + int(random() % 70);
            keptBackground.prepare(kept.image());
            canvas::sweepSquare(kept.writableImage(), src.image(), x, y, s, &keptBackground);
            keptBackground.settle(kept.image());
            canvas::SweepBackground freshBackground;
            freshBackground.prepare(fresh.image());
            canvas::sweepSquare(fresh.writableImage(), src.image(), x, y, s, &freshBackground);
            ASSERT_TRUE(kept.image() == fresh.image()) << "move " << move;
        }
    }
}
