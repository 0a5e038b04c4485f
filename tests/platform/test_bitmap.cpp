// Bitmaps and the pixel pool: page-sized pictures reuse the buffers of
// pictures that are gone, copies share pixels until one is drawn on, and
// enlargements copy the source pixel by pixel.
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <unistd.h>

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

// A command takes a buffer when it needs one and leaves no work for later,
// so that nothing waits behind it (the paint of a stroke's first segment
// least of all): a new white page costs no buffer, its first drawing takes
// the one it draws into, and the event loop then makes none.
TEST(PixelPool, NothingIsMadeAheadOfNeedNorLeftForTheEventLoop)
{
    constexpr int side = kSide + 23;   // a size of its own
    QCoreApplication::sendPostedEvents();
    platform::trimPixelPool();
    const qint64 atStart = platform::pixelPoolStats().freshBuffers;
    TBitmap page(side, side + 1);
    ASSERT_TRUE(platform::sharesWhitePixels(page.image()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, atStart);
    page.Canvas().Pixels(5, 6) = clRed;
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, atStart + 1);
    EXPECT_FALSE(platform::sharesWhitePixels(page.image()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, atStart + 1);
    // The page drawn on is white but where it was drawn.
    EXPECT_EQ(page.Canvas().Pixels(5, 6), clRed);
    for (const QPoint& p : {QPoint(0, 0), QPoint(side - 1, side), QPoint(side / 2, side / 2)})
        EXPECT_EQ(at(page, p.x(), p.y()), 0xFFFFFFFFu) << p.x() << "," << p.y();
    platform::trimPixelPool();
}

// The pool's buffers start on a huge page and ask the kernel for huge pages
// where it gives them on request, so that their first touch costs a fault a
// huge page rather than one every 4 KiB.
TEST(PixelPool, PageBuffersAskForHugePagesWhereTheSystemGivesThem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address checker buffers come from the checked heap";
#endif
    const QImage page = platform::newPicture(kSide + 31, kSide);
    ASSERT_FALSE(page.isNull());
    const auto start = reinterpret_cast<quintptr>(page.constBits());
    EXPECT_EQ(start % (quintptr(2) << 20), 0u);
    QFile policy(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!policy.open(QIODevice::ReadOnly) || policy.readAll().contains("[never]"))
        GTEST_SKIP() << "the kernel gives no huge pages";
    // The mapping that holds the pixels carries the request ("hg").
    QFile maps(QStringLiteral("/proc/self/smaps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    bool inMapping = false;
    bool asked = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (const QList<QByteArray> range = words.value(0).split('-'); range.size() == 2 && words.size() >= 5) {
            bool ok1 = false, ok2 = false;
            const quintptr from = range[0].toULongLong(&ok1, 16), to = range[1].toULongLong(&ok2, 16);
            inMapping = ok1 && ok2 && start >= from && start < to;
        } else if (inMapping && words.value(0) == "VmFlags:") {
            asked = words.contains("hg");
        }
    }
    EXPECT_TRUE(asked);
}

// White pictures of any size lie over white pixels that are never written
// again: a white layer of a zoomed page takes no memory of its own.
TEST(PixelPool, AWhitePictureOfAnySizeTakesNoMemoryOfItsOwn)
{
    const auto residentBytes = [] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        return statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
    };
    constexpr int side = 7001;   // 196 MB, larger than any other test's page
    const qint64 before = residentBytes();
    ASSERT_GE(before, 0);
    const TBitmap white(side, side);
    ASSERT_TRUE(platform::sharesWhitePixels(white.image()));
    EXPECT_LT(residentBytes() - before, qint64(16) << 20);
    for (const QPoint& p : {QPoint(0, 0), QPoint(side - 1, side - 1), QPoint(side / 2, side / 3)})
        EXPECT_EQ(at(white, p.x(), p.y()), 0xFFFFFFFFu) << p.x() << "," << p.y();
}

// A fill's mask (a byte a pixel, for a pattern that holds the colour of the
// zone it fills) comes from the pool: the fill after the first takes the
// buffer the first gave back instead of fresh memory.
TEST(PixelPool, AFillFindsTheMaskOfTheFillBeforeIt)
{
    constexpr int side = kSide * 2 + 3;   // a mask of 4 MB, a size of its own
    TBitmap page(side, side);
    TCanvas& canvas = page.Canvas();
    // A pattern of one colour with a dot of the zone's colour.
    auto pattern = std::make_shared<TBitmap>(8, 8);
    const auto paintPattern = [&pattern](TColor colour, TColor dot) {
        pattern->Canvas().Brush.SetColor(colour);
        pattern->Canvas().FillRect(Rect(0, 0, 8, 8));
        pattern->Canvas().Pixels(0, 0) = dot;
    };
    canvas.Pixels(1, 1) = clBlue;   // the page's own pixels, before the fills
    paintPattern(clRed, clWhite);
    canvas.Brush.SetBitmap(pattern);
    canvas.FloodFill(side / 2, side / 2, clWhite, fsSurface);
    ASSERT_EQ(canvas.Pixels(side - 1, side - 1), clRed);
    ASSERT_EQ(canvas.Pixels(8, 8), clWhite);
    const platform::PixelPoolStats before = platform::pixelPoolStats();
    paintPattern(clGreen, clRed);
    canvas.FloodFill(side / 2, side / 2, clRed, fsSurface);
    EXPECT_EQ(canvas.Pixels(side - 1, side - 1), clGreen);
    EXPECT_EQ(canvas.Pixels(16, 16), clWhite);   // outside the red zone
    EXPECT_EQ(canvas.Pixels(1, 1), clBlue);
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, before.freshBuffers);
    EXPECT_EQ(platform::pixelPoolStats().reusedBuffers, before.reusedBuffers + 1);
}

// Work bytes are zero when made, whatever the buffer they reuse held, and
// small ones stay out of the pool.
TEST(PixelPool, WorkBytesStartAtZeroOnAReusedBuffer)
{
    constexpr size_t size = (size_t(3) << 20) + 5;
    const uint8_t* first = nullptr;
    {
        platform::WorkBytes used(size);
        first = used.data();
        std::memset(used.data(), 1, size);
    }
    const qint64 fresh = platform::pixelPoolStats().freshBuffers;
    platform::WorkBytes again(size);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh);
    EXPECT_EQ(std::count(again.data(), again.data() + size, 0), qsizetype(size));
    std::memset(again.data(), 1, size);
    again.assignZeros(size);
    EXPECT_EQ(std::count(again.data(), again.data() + size, 0), qsizetype(size));
    platform::WorkBytes small(1000);
    EXPECT_EQ(platform::pixelPoolStats().freshBuffers, fresh);
    EXPECT_EQ(std::count(small.data(), small.data() + 1000, 0), 1000);
}

// Memory given back serves pictures of other sizes too: the head of a
// larger buffer, or smaller buffers laid side by side, with fresh memory
// only for what they lack. Whatever a buffer held, a new picture's pixels
// are its own and work bytes start at zero.
TEST(PixelPool, BuffersGivenBackServePicturesOfOtherSizes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the checked build takes every buffer from the checked heap";
#endif
    constexpr int width = 1024;   // rows of 4 KiB: 512 rows fill a 2 MiB buffer step
    constexpr int stepRows = 512;
    const auto picture = [](int steps, uchar fill) {
        QImage made = platform::newPicture(width, steps * stepRows);
        std::memset(made.bits(), fill, size_t(made.sizeInBytes()));
        return made;
    };
    // Every row of `image` holds `fill` at its first, middle and last byte.
    const auto holds = [](const QImage& image, uchar fill) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            if (row[0] != fill || row[image.bytesPerLine() / 2] != fill || row[image.bytesPerLine() - 1] != fill)
                return false;
        }
        return true;
    };
    const auto stats = [] { return platform::pixelPoolStats(); };
    platform::trimPixelPool();
    picture(4, 0xA1);   // an 8 MiB buffer, given back at once
    const qint64 fresh = stats().freshBuffers;

    QImage head = picture(1, 0xB2);   // the head of the 8 MiB
    QImage tail = picture(3, 0xC3);   // the 6 MiB left of it
    EXPECT_EQ(stats().freshBuffers, fresh);
    EXPECT_EQ(stats().keptBytes, 0);
    EXPECT_TRUE(holds(head, 0xB2));
    EXPECT_TRUE(holds(tail, 0xC3));

    head = QImage();
    tail = QImage();
    const qint64 freshBytes = stats().freshBytes;
    QImage joined = picture(8, 0xD4);   // 16 MiB: the 6 and the 2 kept, 8 fresh
    EXPECT_EQ(stats().freshBuffers, fresh + 1);
    EXPECT_EQ(stats().freshBytes, freshBytes + (qint64(8) << 20));
    EXPECT_EQ(stats().keptBytes, 0);
    EXPECT_TRUE(holds(joined, 0xD4));

    joined = QImage();
    {
        // Work bytes of 20 MiB over the 16 kept and 4 fresh: all zero.
        constexpr size_t size = size_t(20) << 20;
        platform::WorkBytes mask(size);
        EXPECT_EQ(stats().freshBuffers, fresh + 2);
        EXPECT_EQ(std::count(mask.data(), mask.data() + size, 0), qsizetype(size));
    }
    QImage whole = picture(10, 0xE5);   // the 20 MiB given back, whole
    EXPECT_EQ(stats().freshBuffers, fresh + 2);
    EXPECT_TRUE(holds(whole, 0xE5));
    whole = QImage();
    platform::trimPixelPool();
    EXPECT_EQ(stats().keptBytes, 0);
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

// A picture of its own takes a new size when its pixels are next read or
// written: a size given and then replaced by another picture (the undo and
// redo copies at a zoom step, a memo slot sized and then given the page)
// takes no buffer, and successive sizes keep only what each of them kept.
TEST(PixelPool, ANewSizeIsMadeWhenThePixelsAreNextUsed)
{
    const auto buffersTaken = [] {
        const platform::PixelPoolStats stats = platform::pixelPoolStats();
        return stats.freshBuffers + stats.reusedBuffers;
    };
    TBitmap page(kSide, kSide);
    page.Canvas().Pixels(0, 0) = clRed;
    page.Canvas().Pixels(kSide - 1, 10) = clBlue;
    const TBitmap replacement = page;
    const qint64 before = buffersTaken();
    page.SetSize(2 * kSide + 5, kSide);
    EXPECT_EQ(QSize(page.Width(), page.Height()), QSize(2 * kSide + 5, kSide));
    page = replacement;
    EXPECT_EQ(buffersTaken(), before);
    EXPECT_EQ(page.image().constBits(), replacement.image().constBits());

    // Narrower, then wider again: the columns the narrower size left out
    // come back white; a copy taken meanwhile takes the same pixels.
    page.SetSize(kSide / 2, kSide);
    const TBitmap copy = page;
    page.SetSize(kSide + 9, kSide + 1);
    EXPECT_EQ(buffersTaken(), before);
    EXPECT_EQ(page.Canvas().Pixels(0, 0), clRed);
    EXPECT_EQ(page.Canvas().Pixels(kSide - 1, 10), clWhite);
    EXPECT_EQ(page.Canvas().Pixels(kSide + 8, kSide), clWhite);
    EXPECT_EQ(buffersTaken(), before + 1);
    EXPECT_EQ(QSize(copy.Width(), copy.Height()), QSize(kSide / 2, kSide));
    EXPECT_EQ(at(copy, 0, 0), toQRgb(clRed));
    EXPECT_EQ(at(copy, kSide / 2 - 1, kSide - 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(replacement, kSide - 1, 10), toQRgb(clBlue));
    // An empty picture given a size is white, sharing white pixels.
    TBitmap empty;
    empty.SetSize(kSide, kSide + 2);
    EXPECT_TRUE(platform::sharesWhitePixels(empty.image()));
    EXPECT_EQ(buffersTaken(), before + 2);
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
// without destination rows or columns outside the picture or room around
// them.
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
        {Rect(0, 0, 26, 18), 26, 18},     // twice
        {Rect(0, 0, 39, 27), 39, 27},     // three times
        {Rect(0, 0, 52, 36), 52, 36},     // four times
        {Rect(3, 2, 68, 47), 70, 50},     // five times, inside a larger picture
        {Rect(0, 0, 26, 9), 26, 9},       // twice, columns only
        {Rect(26, 0, 0, 18), 26, 18},     // twice, mirrored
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
