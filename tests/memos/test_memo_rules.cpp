// The window-free rules of the memo commands: the memorise ring, the
// ten-slot insertion, the steppers' wrap, the reorder by drag and the
// framing animation.
#include "memos/memo_rules.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

using namespace memo_rules;

namespace {

// A lock table for a list of `items` items: entry 0 and the memos free,
// the given memos locked.
struct Locks {
    LockTable table = {};
    Locks(int items, std::initializer_list<int> locked = {})
    {
        for (int k = 0; k < items; ++k)
            std::strcpy(table[k], "A");
        for (int k : locked)
            std::strcpy(table[k], "V");
    }
};

} // namespace

TEST(MemoRing, AppendsTheNextItemAndCountsEveryStep)
{
    struct Case {
        int slot, counter, items;
        std::initializer_list<int> locked;
        int wantSlot, wantCounter;
        bool append;
    };
    const Case cases[] = {
        // Start-up: list "Premier / First" only.
        {0, 0, 1, {}, 1, 1, true},
        // Five memos, slot 5 last filled.
        {5, 5, 6, {}, 6, 6, true},
        // Locked slots are skipped by the ring; each skip counts.
        {2, 5, 6, {3, 4}, 6, 8, true},
        // Twenty memos stored: the last memo is rewritten.
        {20, 20, 21, {}, 20, 21, false},
        // The counter reached 21 while the list is short: nothing appended.
        {3, 25, 4, {}, 3, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << "/" << c.counter << "/" << c.items);
        const Locks locks(c.items, c.locked);
        const RingOutcome out = memoRing(c.slot, c.counter, c.items, locks.table);
        EXPECT_FALSE(out.refused);
        EXPECT_EQ(out.slot, c.wantSlot);
        EXPECT_EQ(out.counter, c.wantCounter);
        EXPECT_EQ(out.append, c.append);
    }
}

TEST(MemoRing, RefusesWhenNoMemoCanTakeThePicture)
{
    // Twenty memos, every item locked (entry 0 too).
    Locks all(21);
    for (int k = 0; k < 21; ++k)
        std::strcpy(all.table[k], "V");
    EXPECT_TRUE(memoRing(20, 20, 21, all.table).refused);

    // Twenty memos, memo 20 locked: rewriting it would lose a locked memo.
    const Locks last(21, {20});
    EXPECT_TRUE(memoRing(19, 20, 21, last.table).refused);
    // Memo 20 free: it is rewritten.
    const Locks free(21, {5});
    const RingOutcome out = memoRing(19, 20, 21, free.table);
    EXPECT_FALSE(out.refused);
    EXPECT_EQ(out.slot, 20);

    // A short list whose every memo slot is locked (entries left by removed
    // memos): one turn of the ring, then the refusal.
    Locks stale(3);
    for (int k = 1; k <= 20; ++k)
        std::strcpy(stale.table[k], "V");
    EXPECT_TRUE(memoRing(2, 2, 3, stale.table).refused);
}

TEST(MemoInsert, TheTenSlotShift)
{
    struct Case {
        int slot, counter;
        int wantSlot, wantCounter;
        bool append;
        int shiftUpTo;
    };
    const Case cases[] = {
        {3, 3, 4, 4, true, 4},      // memos 1..3 move to 2..4, the picture into 1
        {10, 10, 1, 11, false, 1},  // the ring restarts: memo 1 is only replaced
        {12, 12, 13, 13, false, 0}, // beyond the tenth slot nothing changes
        {0, 0, 1, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const InsertOutcome out = insertAsMemoOne(c.slot, c.counter);
        EXPECT_EQ(out.slot, c.wantSlot);
        EXPECT_EQ(out.counter, c.wantCounter);
        EXPECT_EQ(out.append, c.append);
        EXPECT_EQ(out.shiftUpTo, c.shiftUpTo);
    }
}

TEST(MemoSteppers, WrapAtTheItemCount)
{
    EXPECT_EQ(wrapPosition(3, 3), 0);
    EXPECT_EQ(wrapPosition(2, 3), 2);
    EXPECT_EQ(wrapPosition(-1, 3), 3);
    EXPECT_EQ(wrapPosition(20, 21), 20);
}

TEST(MemoReorder, DragMovesThePicturesBetweenStartAndDrop)
{
    // Memo 2 onto memo 5: slots 1..5 show 1, 3, 4, 5, 2.
    const auto down = reorderSources(2, 5, 7);
    EXPECT_EQ((std::array<int, 7>{down[0], down[1], down[2], down[3], down[4], down[5], down[6]}),
              (std::array<int, 7>{0, 1, 3, 4, 5, 2, 6}));
    // Memo 5 onto memo 2: 1, 5, 2, 3, 4.
    const auto up = reorderSources(5, 2, 7);
    EXPECT_EQ((std::array<int, 7>{up[0], up[1], up[2], up[3], up[4], up[5], up[6]}),
              (std::array<int, 7>{0, 1, 5, 2, 3, 4, 6}));
    // Drags from or onto item 0, below the last item or onto itself move nothing.
    for (auto [from, to] : {std::pair{0, 3}, {3, 0}, {3, -1}, {3, 7}, {4, 4}}) {
        const auto same = reorderSources(from, to, 7);
        for (int k = 0; k < SlotCount; ++k)
            EXPECT_EQ(same[k], k) << from << "->" << to;
    }
}

TEST(MemoFraming, FirstAndLastFramesOfAMannequinPage)
{
    EXPECT_EQ(framingFrame(1, 470, 650), (Frame{7, 166, 88, 249}));
    EXPECT_EQ(framingFrame(FramingFrames, 470, 650), (Frame{91, -2, 550, 669}));
}

TEST(MemoPrint, TheValuesFollowTheProportionAndThePageWidth)
{
    struct Case {
        const char* name;
        PrintChoice choice;
        int width;
        PrintValues want;
    };
    const PrintValues after100{15, 5, 5};   // the values "Proportion 100%" sets
    PrintChoice p100;
    p100.proportion100 = true;
    PrintChoice p150;
    p150.proportion150 = true;
    PrintChoice p50Other;
    p50Other.proportion50 = true;
    p50Other.mannequinOrOtherFormat = true;
    PrintChoice p50;
    p50.proportion50 = true;
    PrintChoice a3 = p100;
    a3.a3 = true;
    const Case cases[] = {
        {"100% 470", p100, 470, {75, 10, 10}},
        {"100% 825", p100, 825, {50, 6, 6}},
        {"100% 827 keeps the proportion's values", p100, 827, after100},
        {"150% 825", p150, 825, {50, 7, 7}},
        {"150% 470", p150, 470, {75, 15, 15}},
        {"50% Autre 825: the second rule wins", p50Other, 825, {75, 3, 3}},
        {"50% Autre 600", p50Other, 600, {100, 5, 5}},
        {"50% 470", p50, 470, {100, 5, 5}},
        {"A3 whatever the width", a3, 470, {10, 9, 9}},
        {"A3 827", a3, 827, {10, 9, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoPrintValues(c.choice, c.width, after100), c.want) << c.name;
}

TEST(MemoMerge, ALaterMemoCoversAnEarlierOneWhereverItIsNotWhite)
{
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage red = page.copy();
    red.fill(Qt::white);
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 60; ++x)
            red.setPixel(x, y, qRgb(255, 0, 0));
    QImage blue(100, 100, QImage::Format_RGB32);
    blue.fill(Qt::white);
    for (int y = 40; y < 90; ++y)
        for (int x = 40; x < 90; ++x)
            blue.setPixel(x, y, qRgb(0, 0, 255));
    page = red;
    mergeNonWhite(page, blue);
    EXPECT_EQ(page.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(80, 80), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(95, 5), qRgb(255, 255, 255));
    // A smaller layer merges its own area only.
    QImage small(5, 5, QImage::Format_RGB32);
    small.fill(Qt::black);
    mergeNonWhite(page, small);
    EXPECT_EQ(page.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
}
