// Bitmaps and the pixel pool: page-sized pictures reuse the buffers of
// pictures that are gone, copies share pixels until one is drawn on, and
// enlargements copy the source pixel by pixel.
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A page-sized picture (4 MB) and a size of its own that no other test uses.
constexpr int kSide = 1024;

QRgb at(const TBitmap& b, int x, int y)
{
    return b.image().pixel(x, y) | 0xFF000000u;
}

TEST(PixelPool, APageThatIsGoneLendsItsPixelsToTheNextPageOfItsSize)
{
    const uchar* first = nullptr;
    {
        TBitmap page(kSide, kSide + 1);
        page.Canvas().Pixels(3, 4) = clRed;
        first = page.image().constBits();
    }
    const qint64 reused = platform::pixelPoolStats().reusedBuffers;
    // White pages share one picture until one is drawn on.
    TBitmap next(kSide, kSide + 1);
    const TBitmap other(kSide, kSide + 1);
    EXPECT_EQ(next.image().constBits(), other.image().constBits());
    next.Canvas().Pixels(0, 0) = clBlue;
    EXPECT_EQ(next.image().constBits(), first);
    EXPECT_EQ(platform::pixelPoolStats().reusedBuffers, reused + 1);
    // A new page is white whatever the buffer held.
    EXPECT_EQ(next.Canvas().Pixels(3, 4), clWhite);
    EXPECT_EQ(other.image().pixel(0, 0), 0xFFFFFFFFu);
    // Small pictures stay out of the pool.
    const qint64 before = platform::pixelPoolStats().freshBuffers;
    TBitmap small(100, 100);
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, before);
}

// A command that held two pages of a size at once (an opening: the page it
// replaces kept by the page history, each memo decoded before the one it
// replaces goes) finds two ready once the program has waited for the user,
// and asks the system for none the next time.
TEST(PixelPool, SparesCoverWhatTheLastCommandHeldAtOnce)
{
    constexpr int side = kSide + 7;   // a size of its own
    auto take = [] { return platform::newPicture(side, side); };
    QCoreApplication::sendPostedEvents();
    QImage history = take();
    {
        const QImage inFlight = take();
        ASSERT_FALSE(history.isNull() || inFlight.isNull());
    }
    QCoreApplication::sendPostedEvents();
    const qint64 fresh = platform::pixelPoolStats().freshBuffers;
    const QImage a = take(), b = take();
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh);
    platform::trimPixelPool();
}

// A new white page holds no buffer of its own, so none is given back for
// its first stroke to reuse: once the program has waited for the user, one
// of its size is ready, and the first drawing asks the system for none. So
// for a size met before, after the pool gave its buffers back.
TEST(PixelPool, AWhitePageFindsABufferReadyForItsFirstDrawing)
{
    constexpr int side = kSide + 23;   // a size of its own
    for (const char* round : {"a new size", "a size met before"}) {
        // No buffer left by the tests or rounds before, nor one they wait for.
        QCoreApplication::sendPostedEvents();
        platform::trimPixelPool();
        TBitmap page(side, side + 1);
        ASSERT_TRUE(platform::sharesWhitePixels(page.image())) << round;
        QCoreApplication::sendPostedEvents();
        const qint64 fresh = platform::pixelPoolStats().freshBuffers;
        page.Canvas().Pixels(5, 6) = clRed;
        EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh) << round;
        EXPECT_FALSE(platform::sharesWhitePixels(page.image())) << round;
        EXPECT_EQ(page.Canvas().Pixels(5, 6), clRed) << round;
        for (const QPoint& p : {QPoint(0, 0), QPoint(side - 1, side), QPoint(side / 2, side / 2)})
            EXPECT_EQ(at(page, p.x(), p.y()), 0xFFFFFFFFu) << round << ": " << p.x() << "," << p.y();
    }
    platform::trimPixelPool();
}

TEST(PixelPool, KeepsNoMoreThanItsLimit)
{
    // Three pictures whose pixels are never touched, each half the limit.
    const int side = int(std::sqrt(double(platform::PixelPoolKeptBytes / 2 / 4)));
    {
        QImage a = platform::newPicture(side, side), b = platform::newPicture(side, side),
               c = platform::newPicture(side, side);
        ASSERT_FALSE(a.isNull() || b.isNull() || c.isNull());
    }
    EXPECT_LE(platform::pixelPoolStats().keptBytes, platform::PixelPoolKeptBytes);
    EXPECT_GT(platform::pixelPoolStats().keptBytes, 0);
    platform::trimPixelPool();
    EXPECT_EQ(platform::pixelPoolStats().keptBytes, 0);
}

TEST(PixelPool, CopiesShareUntilOneIsDrawnOn)
{
    TBitmap page(kSide, kSide);
    page.Canvas().Pixels(10, 10) = clBlue;
    TBitmap copy = page;
    EXPECT_EQ(copy.image().constBits(), page.image().constBits());
    // Drawing on the copy gives it pixels of its own; the page keeps its own.
    const uchar* pagePixels = page.image().constBits();
    copy.Canvas().Pen.Color = clRed;
    copy.Canvas().MoveTo(0, 0);
    copy.Canvas().LineTo(50, 0);
    EXPECT_NE(copy.image().constBits(), pagePixels);
    EXPECT_EQ(page.image().constBits(), pagePixels);
    EXPECT_EQ(copy.Canvas().Pixels(20, 0), clRed);
    EXPECT_EQ(page.Canvas().Pixels(20, 0), clWhite);
    EXPECT_EQ(copy.Canvas().Pixels(10, 10), clBlue);
    // A picture no one shares is drawn on in place.
    const uchar* own = copy.image().constBits();
    copy.Canvas().LineTo(50, 50);
    EXPECT_EQ(copy.image().constBits(), own);
}

TEST(PixelPool, ResizingKeepsTheKeptAreaAndWhitensTheRest)
{
    // The buffer the grown page reuses is black first.
    {
        QImage dark = platform::newPicture(kSide + 7, kSide + 9);
        dark.fill(Qt::black);
    }
    for (const QSize& to : {QSize(kSide + 7, kSide + 9), QSize(kSide - 300, kSide + 9), QSize(kSide + 7, 700)}) {
        TBitmap page(kSide, kSide);
        page.Canvas().Pixels(0, 0) = clRed;
        page.Canvas().Pixels(kSide - 301, 699) = clBlue;
        page.SetSize(to.width(), to.height());
        ASSERT_EQ(QSize(page.Width(), page.Height()), to);
        EXPECT_EQ(page.Canvas().Pixels(0, 0), clRed);
        EXPECT_EQ(page.Canvas().Pixels(kSide - 301, 699), clBlue);
        for (const QPoint& p : {QPoint(to.width() - 1, 0), QPoint(0, to.height() - 1),
                                QPoint(to.width() - 1, to.height() - 1), QPoint(kSide / 2, kSide / 2)})
            EXPECT_EQ(page.Canvas().Pixels(p.x(), p.y()), clWhite) << p.x() << "," << p.y() << " of " << to.width();
    }
}

TEST(PixelPool, AWhitePageKeepsSharingUnderWhiteAndWhenResized)
{
    TBitmap page(kSide + 11, kSide);
    const uchar* shared = page.image().constBits();
    ASSERT_TRUE(platform::sharesWhitePixels(page.image()));
    TCanvas& canvas = page.Canvas();
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 500, 500));
    EXPECT_EQ(page.image().constBits(), shared);
    page.SetSize(kSide + 13, kSide + 5);
    ASSERT_EQ(QSize(page.Width(), page.Height()), QSize(kSide + 13, kSide + 5));
    EXPECT_TRUE(platform::sharesWhitePixels(page.image()));
    EXPECT_EQ(at(page, kSide + 12, kSide + 4), 0xFFFFFFFFu);
    // Any other colour takes pixels of its own, white around it.
    canvas.Brush.SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 2, 2));
    EXPECT_FALSE(platform::sharesWhitePixels(page.image()));
    EXPECT_EQ(canvas.Pixels(1, 1), clRed);
    EXPECT_EQ(canvas.Pixels(2, 2), clWhite);
    // On a page drawn on, white is drawn.
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(canvas.Pixels(1, 1), clWhite);
    // Small pictures and pictures of their own do not share.
    EXPECT_FALSE(platform::sharesWhitePixels(TBitmap(20, 20).image()));
    EXPECT_FALSE(platform::sharesWhitePixels(platform::newPicture(kSide, kSide)));
}

// The work pictures of the start (memo thumbnails, rulers, panels) are
// white pictures below page size: they share white pixels too, until one is
// drawn on; the smallest fill their own.
TEST(PixelPool, WorkPicturesBelowPageSizeShareWhiteUntilDrawnOn)
{
    for (const QSize& size : {QSize(458, 430), QSize(2000, 20), QSize(128, 128)}) {
        TBitmap picture(size.width(), size.height());
        ASSERT_TRUE(platform::sharesWhitePixels(picture.image())) << size.width();
        EXPECT_EQ(at(picture, size.width() - 1, size.height() - 1), 0xFFFFFFFFu);
        const TBitmap copy = picture;
        picture.Canvas().Pixels(1, 1) = clRed;
        EXPECT_FALSE(platform::sharesWhitePixels(picture.image())) << size.width();
        EXPECT_EQ(picture.Canvas().Pixels(1, 1), clRed);
        EXPECT_EQ(picture.Canvas().Pixels(0, 0), clWhite);
        EXPECT_EQ(picture.Canvas().Pixels(size.width() - 1, size.height() - 1), clWhite);
        // The other white picture is left white.
        EXPECT_EQ(at(copy, 1, 1), 0xFFFFFFFFu);
        EXPECT_TRUE(platform::sharesWhitePixels(copy.image()));
    }
    EXPECT_FALSE(platform::sharesWhitePixels(TBitmap(127, 128).image()));
}

// Every pixel of a stretch is the source pixel its position maps to, for
// enlargements by whole and by broken factors, mirrored or not, with and
// without destination rows or columns outside the picture.
TEST(Stretch, EveryPixelComesFromItsSourcePixel)
{
    std::mt19937 random(7);
    TBitmap source(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            source.Canvas().Pixels(x, y) = TColor(random() & 0xFFFFFF);
    struct Case {
        TRect dest;
        int targetW, targetH;
    };
    const Case cases[] = {
        {Rect(0, 0, 52, 36), 52, 36},     // four times
        {Rect(0, 0, 30, 20), 30, 20},     // broken factors
        {Rect(52, 36, 0, 0), 52, 36},     // mirrored both ways
        {Rect(-5, -7, 47, 29), 40, 30},   // partly outside
        {Rect(0, 0, 13, 27), 13, 27},     // rows only
    };
    for (const Case& c : cases) {
        TBitmap target(c.targetW, c.targetH);
        target.Canvas().StretchDraw(c.dest, source);
        const int dl = std::min(c.dest.Left, c.dest.Right), dt = std::min(c.dest.Top, c.dest.Bottom);
        const int dw = std::abs(c.dest.Right - c.dest.Left), dh = std::abs(c.dest.Bottom - c.dest.Top);
        const bool flipX = c.dest.Right < c.dest.Left, flipY = c.dest.Bottom < c.dest.Top;
        for (int y = 0; y < c.targetH; ++y)
            for (int x = 0; x < c.targetW; ++x) {
                const int i = x - dl, j = y - dt;
                QRgb expected = 0xFFFFFFFFu;
                if (i >= 0 && i < dw && j >= 0 && j < dh) {
                    int sx = i * 13 / dw, sy = j * 9 / dh;
                    if (flipX)
                        sx = 12 - sx;
                    if (flipY)
                        sy = 8 - sy;
                    expected = at(source, sx, sy);
                }
                ASSERT_EQ(at(target, x, y), expected) << "case " << (&c - cases) << " at " << x << "," << y;
            }
    }
}

} // namespace
