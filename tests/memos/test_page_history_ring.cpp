// The page history's ring of tiled pages, against the ring of whole page
// copies it stands for: the same pixels come back after any sequence of
// pages kept, restored and resized, and the pages of a drawing in progress
// cost little more than one.
#include "memos/page_history_ring.h"

#include "platform/bitmap.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

using memos::PageHistoryRing;

namespace {

constexpr QSize A4At300Dpi(2480, 3508);

// The same pixels, bit for bit (the byte QImage leaves unused included).
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

// A page of `size` with pixels of many colours (no tile is of one colour)
// and a few of unusual top bytes, which a restore keeps too.
TBitmap drawnPage(QSize size, quint32 seed)
{
    QImage image = platform::newPicture(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xFF000000u | ((quint32(x) * 2654435761u) ^ (quint32(y) * 40503u) ^ seed);
    }
    reinterpret_cast<quint32*>(image.scanLine(0))[0] = 0x12345678u;
    return TBitmap(image);
}

// A short stroke: a few pixels changed around (x, y).
void strokeAt(TBitmap& page, int x, int y, QRgb colour)
{
    QImage& image = page.writableImage();
    for (int k = 0; k < 40; ++k) {
        const int px = std::min(image.width() - 1, x + k), py = std::min(image.height() - 1, y + k / 3);
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = colour;
    }
}

// The ring of whole copies the tiled ring stands for.
struct WholeCopies {
    std::array<TBitmap, PageHistoryRing::Slots + 1> pages;
    std::array<bool, PageHistoryRing::Slots + 1> held = {};
    void store(int slot, const TBitmap& page)
    {
        pages[slot] = TBitmap(page.image().copy());
        pages[slot].Transparent = page.Transparent;
        held[slot] = true;
    }
};

} // namespace

TEST(PageHistoryRing, RestoresWhatWholeCopiesWouldThroughStrokesRestoresAndSizeChanges)
{
    PageHistoryRing ring;
    WholeCopies copies;
    TBitmap page = drawnPage(QSize(300, 200), 1);
    // Each step: a change to the page, then the page kept in a slot, then
    // every slot restored and compared.
    struct Step {
        enum { Stroke, Resize, Blank, Restore, Transparent } change;
        int slot;
        int a = 0, b = 0;
    };
    const Step steps[] = {
        {Step::Stroke, 1, 10, 10},   {Step::Stroke, 2, 250, 150}, {Step::Stroke, 3, 63, 63},
        {Step::Stroke, 3, 64, 64},   {Step::Restore, 4, 1},       {Step::Stroke, 5, 299, 199},
        {Step::Resize, 6, 130, 70},  {Step::Stroke, 7, 128, 64},  {Step::Blank, 8, 827, 1170},
        {Step::Stroke, 9, 826, 5},   {Step::Transparent, 10},     {Step::Resize, 1, 700, 1000},
        {Step::Restore, 2, 6},       {Step::Stroke, 2, 0, 0},     {Step::Stroke, 10, 129, 65},
    };
    for (const Step& step : steps) {
        switch (step.change) {
        case Step::Stroke: strokeAt(page, step.a, step.b, qRgb(step.slot * 20, step.a % 256, 7)); break;
        case Step::Resize: page = drawnPage(QSize(step.a, step.b), quint32(step.slot)); break;
        case Step::Blank: page = TBitmap(step.a, step.b); break;
        case Step::Restore: ASSERT_TRUE(ring.restore(step.a, page)); break;
        case Step::Transparent: page.Transparent = true; break;
        }
        ring.store(step.slot, page);
        copies.store(step.slot, page);
        for (int slot = 1; slot <= PageHistoryRing::Slots; ++slot) {
            ASSERT_EQ(ring.holds(slot), copies.held[slot]) << slot;
            if (!copies.held[slot])
                continue;
            TBitmap restored;
            ASSERT_TRUE(ring.restore(slot, restored));
            EXPECT_TRUE(samePixels(restored.image(), copies.pages[slot].image())) << "slot " << slot;
            EXPECT_EQ(restored.Transparent, copies.pages[slot].Transparent) << slot;
            EXPECT_EQ(ring.sizeOf(slot), copies.pages[slot].image().size()) << slot;
            EXPECT_TRUE(samePixels(ring.picture(slot), copies.pages[slot].image())) << slot;
        }
    }
    // Slots out of the ring keep nothing and restore nothing.
    for (int slot : {0, 11, -1}) {
        ring.store(slot, page);
        EXPECT_FALSE(ring.holds(slot));
        EXPECT_FALSE(ring.restore(slot, page));
    }
}

TEST(PageHistoryRing, KeepingAPageLeavesItsPixelsToIt)
{
    PageHistoryRing ring;
    TBitmap page = drawnPage(QSize(200, 130), 3);
    const uchar* pixels = page.image().constBits();
    ring.store(1, page);
    EXPECT_TRUE(page.image().isDetached());
    strokeAt(page, 5, 5, qRgb(1, 2, 3));
    EXPECT_EQ(page.writableImage().constBits(), pixels);

    // A restore writes into the page's own pixels of the slot's size...
    ASSERT_TRUE(ring.restore(1, page));
    EXPECT_EQ(page.image().constBits(), pixels);
    EXPECT_TRUE(samePixels(page.image(), ring.picture(1)));
    // ...and never into pixels another picture shares.
    strokeAt(page, 5, 5, qRgb(1, 2, 3));
    const TBitmap sharing = page;
    const QImage before = sharing.image().copy();
    ASSERT_TRUE(ring.restore(1, page));
    EXPECT_TRUE(samePixels(sharing.image(), before));
    EXPECT_TRUE(samePixels(page.image(), ring.picture(1)));
}

TEST(PageHistoryRing, TenStrokesOnAnA4PageHoldLittleMoreThanOnePage)
{
    const qint64 pageBytes = qint64(A4At300Dpi.width()) * A4At300Dpi.height() * 4;
    struct Case {
        const char* page;
        TBitmap start;
        qint64 mostBytes;
    };
    const Case cases[] = {
        // A blank page holds only the tiles the strokes drew on.
        {"blank", TBitmap(A4At300Dpi.width(), A4At300Dpi.height()), pageBytes / 50},
        // A drawn page once, and the tiles the strokes changed.
        {"drawn", drawnPage(A4At300Dpi, 5), pageBytes + pageBytes / 50},
    };
    for (const Case& c : cases) {
        PageHistoryRing ring;
        TBitmap page = c.start;
        for (int slot = 1; slot <= PageHistoryRing::Slots; ++slot) {
            strokeAt(page, 200 * slot, 300 * slot, qRgb(0, 0, slot));
            ring.store(slot, page);
        }
        EXPECT_LE(ring.heldBytes(), c.mostBytes) << c.page;
        EXPECT_GT(ring.heldBytes(), 0) << c.page;
        TBitmap restored;
        ASSERT_TRUE(ring.restore(PageHistoryRing::Slots, restored));
        EXPECT_TRUE(samePixels(restored.image(), page.image())) << c.page;
    }
}
