// The oblique views, the darkening and the background merge, on small pictures.
#include "effects/views.h"
#include "platform/tcolor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <set>
#include <utility>

namespace {


QImage picture(int w, int h, QRgb colour = WhitePixel)
{
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(colour);
    return p;
}

// The places of `image` that are not white.
std::set<std::pair<int, int>> inked(const QImage& image)
{
    std::set<std::pair<int, int>> places;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != WhitePixel)
                places.insert({x, y});
    return places;
}

// A picture of random colours, a third of them white (with any alpha).
QImage noise(int w, int h, QImage::Format format, unsigned seed)
{
    std::mt19937 random(seed);
    QImage p(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb colour = QRgb(random());
            p.setPixel(x, y, random() % 3 == 0 ? (colour | 0x00FFFFFFu) : colour);
        }
    return p;
}

// The view as its definition reads: rows H - 5 down to 1 of the source
// written in turn, each row's columns left to right, every write over the
// ones before.
QImage writtenRowByRow(const QImage& source, QSize page, ObliqueView view)
{
    const int W = page.width();
    const int H = page.height();
    QImage out = picture(W - 10, H - 10);
    const int lift = W / 3 - 150;
    for (int y = H - 5; y >= 1; --y)
        for (int x = 0; x < W; ++x) {
            const int s = int(x * ViewSine);
            const int column = x - int(x * ViewCosine) + 150;
            const int row = y + (view == ObliqueView::Left ? -(s / 5) : s / 5 - lift);
            if (out.rect().contains(column, row))
                out.setPixel(column, row, source.rect().contains(x, y) ? source.pixel(x, y) | 0xFF000000u : WhitePixel);
        }
    return out;
}

} // namespace

TEST(ObliqueViews, EveryPixelIsTheOneTheLastWriteLeaves)
{
    // Pages whose -45 degree view moves down or up, pages cut short, and
    // sources smaller or larger than the page, with or without alpha.
    struct Case {
        QSize page;
        QSize source;
        QImage::Format format;
    };
    const Case cases[] = {{{400, 300}, {400, 300}, QImage::Format_RGB32},
                          {{900, 700}, {900, 700}, QImage::Format_ARGB32},
                          {{1300, 420}, {1300, 420}, QImage::Format_RGB32},
                          {{400, 300}, {250, 120}, QImage::Format_RGB32},
                          {{400, 300}, {390, 296}, QImage::Format_RGB32},
                          {{400, 300}, {520, 410}, QImage::Format_RGB32},
                          {{170, 40}, {170, 40}, QImage::Format_RGB32},
                          {{300, 12}, {300, 12}, QImage::Format_RGB32}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        const QImage source = noise(c.source.width(), c.source.height(), c.format, seed++);
        for (ObliqueView view : {ObliqueView::Left, ObliqueView::Right}) {
            ViewExtent extent;
            startViewColumns(extent);
            const QImage built = buildObliqueView(source, c.page, view, extent);
            const QImage expected = writtenRowByRow(source, c.page, view);
            ASSERT_EQ(built.size(), expected.size());
            int differing = 0;
            for (int y = 0; y < built.height(); ++y)
                for (int x = 0; x < built.width(); ++x)
                    differing += built.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(differing, 0) << c.page.width() << " x " << c.page.height() << " from "
                                    << c.source.width() << " x " << c.source.height()
                                    << (view == ObliqueView::Left ? ", 45" : ", -45");
        }
    }
}

TEST(ObliqueViews, ColumnsMoveByTheCosineAndRowsByAFifthOfTheSine)
{
    // Source column 99: c = 52, s = 84, so it lands at column 197 and
    // moves 16 rows; the -45 degree view of a 400-wide page also moves
    // by 150 - 400 / 3 = 17 rows, of a 900-wide page by 150 - 300 rows. (The
    // view is narrower than the page: where two source columns land on one
    // view column, the later one of the row covers the earlier.)
    struct Case {
        ObliqueView view;
        int width;
        std::pair<int, int> landing;
    };
    const Case cases[] = {{ObliqueView::Left, 400, {197, 184}},
                          {ObliqueView::Right, 400, {197, 233}},
                          {ObliqueView::Right, 900, {197, 66}}};
    for (const Case& c : cases) {
        QImage source = picture(c.width, 300);
        source.setPixel(99, 200, qRgb(200, 0, 0));
        ViewExtent extent;
        startViewColumns(extent);
        int rows = 0;
        const QImage view = buildObliqueView(source, source.size(), c.view, extent, [&] { ++rows; });
        EXPECT_EQ(view.size(), QSize(c.width - 10, 290));
        EXPECT_EQ(inked(view), (std::set<std::pair<int, int>>{c.landing})) << c.width;
        EXPECT_EQ(view.pixel(c.landing.first, c.landing.second), qRgb(200, 0, 0));
        EXPECT_EQ(rows, 295);
        EXPECT_EQ(extent.MinX, 150);
        EXPECT_EQ(extent.MaxX, (c.width - 1) - int((c.width - 1) * ViewCosine) + 150);
    }
}

TEST(ObliqueViews, TheFirstRowAndTheLastFourNeverReachAView)
{
    QImage source = picture(300, 200);
    for (int y : {0, 1, 195, 196, 199})
        source.setPixel(0, y, qRgb(0, 0, 0));
    ViewExtent extent;
    startViewColumns(extent);
    const QImage view = buildObliqueView(source, source.size(), ObliqueView::Left, extent);
    // Column 0 lands at 150 without moving.
    EXPECT_EQ(inked(view), (std::set<std::pair<int, int>>{{150, 1}}));
    // Row H - 5 is read, row H - 4 is not: column 99 lands at 197, 16 rows up.
    QImage low = picture(300, 200);
    low.setPixel(99, 195, qRgb(0, 0, 0));
    low.setPixel(99, 196, qRgb(0, 0, 0));
    EXPECT_EQ(inked(buildObliqueView(low, low.size(), ObliqueView::Left, extent)),
              (std::set<std::pair<int, int>>{{197, 179}}));
}

TEST(ObliqueViews, ASmallerSourceReadsWhiteBeyondItsEdges)
{
    QImage source = picture(50, 40, qRgb(0, 90, 0));
    ViewExtent extent;
    startViewColumns(extent);
    const QImage view = buildObliqueView(source, QSize(400, 300), ObliqueView::Left, extent);
    EXPECT_EQ(view.size(), QSize(390, 290));
    for (auto [x, y] : inked(view)) {
        EXPECT_LT(x, 50 - int(49 * ViewCosine) + 150 + 1);
        EXPECT_LT(y, 40);
    }
    EXPECT_FALSE(inked(view).empty());
}

TEST(ObliqueViews, TheCombinationLaysBothViewsAndTheFrontOnTop)
{
    QImage source = picture(400, 300);
    source.setPixel(99, 200, qRgb(200, 0, 0));
    source.setPixel(2, 100, qRgb(0, 0, 200)); // left of column 5: not in the front view
    int steps = 0;
    const QImage combined = buildCombinedViews(source, source.size(), source.size(), [&] { ++steps; });
    ASSERT_EQ(combined.size(), QSize(400, 300));
    // Left view at (x - c(x), y - s(x) / 5); right view at W / 2 further,
    // y + s(x) / 5 - W / 3 + 150; the source pixel itself on top.
    EXPECT_EQ(inked(combined), (std::set<std::pair<int, int>>{
                                   {47, 184}, {247, 233}, {99, 200}, {1, 100}, {201, 117}}));
    EXPECT_EQ(steps, 295 + 395);
}

TEST(ObliqueViews, TheCombinationReadsWhiteOutsideASmallerSource)
{
    // A source smaller than the page gives the combination of the same
    // source laid on a white page of the page's size.
    QImage small = picture(150, 120);
    small.setPixel(99, 100, qRgb(200, 0, 0));
    small.setPixel(140, 30, qRgb(0, 120, 0));
    QImage padded = picture(400, 300);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            padded.setPixel(x, y, small.pixel(x, y));
    const QImage fromSmall = buildCombinedViews(small, QSize(400, 300), QSize(400, 300));
    ASSERT_EQ(fromSmall.size(), QSize(400, 300));
    EXPECT_FALSE(inked(fromSmall).empty());
    EXPECT_EQ(fromSmall, buildCombinedViews(padded, QSize(400, 300), QSize(400, 300)));
}

TEST(Darkening, LowersEveryByteAndWhitensTheCornerAreas)
{
    // A grey page with a black frame holding an orange square and a white
    // hole, and a green band touching the left edge.
    QImage clean = picture(100, 80, qRgb(200, 200, 200));
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 70; ++x)
            clean.setPixel(x, y, (x == 30 || x == 69 || y == 20 || y == 59) ? qRgb(0, 0, 0) : qRgb(150, 100, 50));
    clean.setPixel(50, 40, WhitePixel);
    for (int y = 0; y < 80; ++y)
        clean.setPixel(0, y, qRgb(0, 250, 0));

    struct Case {
        int darkness;
        QRgb orange, hole;
    };
    for (const Case& c : {Case{0, qRgb(150, 100, 50), WhitePixel}, Case{100, qRgb(50, 0, 0), qRgb(155, 155, 155)}}) {
        const QImage page = darkenPage(clean, QSize(100, 80), c.darkness, QSize(100, 80));
        EXPECT_EQ(page.pixel(10, 10), WhitePixel) << c.darkness;
        EXPECT_EQ(page.pixel(99, 79), WhitePixel);
        EXPECT_EQ(page.pixel(0, 5), c.darkness ? qRgb(0, 150, 0) : qRgb(0, 250, 0)); // not reached by a corner
        EXPECT_EQ(page.pixel(30, 30), qRgb(0, 0, 0));
        EXPECT_EQ(page.pixel(40, 30), c.orange);
        EXPECT_EQ(page.pixel(50, 40), c.hole);
    }
    // A page larger than the clean copy: the rest darkens like white, and
    // the corner points of the drawing do not reach it.
    const QImage wider = darkenPage(clean, QSize(120, 80), 100, QSize(100, 80));
    EXPECT_EQ(wider.pixel(110, 40), qRgb(155, 155, 155));
    EXPECT_EQ(wider.pixel(90, 10), WhitePixel);
}

TEST(Darkening, AnAreaTouchingACornerPointTurnsWhiteWhole)
{
    QImage clean = picture(60, 60, qRgb(230, 230, 230));
    for (int y = 5; y < 40; ++y)
        for (int x = 5; x < 40; ++x)
            clean.setPixel(x, y, qRgb(10, 20, 30)); // covers (10, 10)
    const QImage page = darkenPage(clean, clean.size(), 50, clean.size());
    EXPECT_EQ(page.pixel(35, 35), WhitePixel);
    EXPECT_EQ(page.pixel(55, 55), WhitePixel);
}

TEST(BackgroundMerge, DrawingPixelsThatAreNotPureWhiteCoverTheBackground)
{
    const QImage background = picture(50, 40, qRgb(0, 0, 180));
    QImage drawing = picture(60, 30);
    drawing.setPixel(5, 5, qRgb(255, 0, 0));
    drawing.setPixel(6, 5, qRgb(254, 255, 255));
    drawing.setPixel(55, 5, qRgb(255, 0, 0)); // beyond the background
    drawing.setPixel(49, 7, qRgb(0, 128, 0));  // the last column, past the whole groups of four
    int rows = 0;
    const QImage merged = mergeOntoBackground(drawing, background, [&] { ++rows; });
    ASSERT_EQ(merged.size(), background.size());
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(merged.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(merged.pixel(6, 5), qRgb(254, 255, 255));
    EXPECT_EQ(merged.pixel(7, 5), qRgb(0, 0, 180));
    EXPECT_EQ(merged.pixel(5, 35), qRgb(0, 0, 180));
    EXPECT_EQ(merged.pixel(49, 7), qRgb(0, 128, 0));
    EXPECT_EQ(merged.pixel(48, 7), qRgb(0, 0, 180));
    EXPECT_EQ(background.pixel(5, 5), qRgb(0, 0, 180)); // the background itself unchanged
}
