// Window-free rules of the memo commands.
#include "memos/memo_rules.h"

#include "platform/tcolor.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace memo_rules {

// Searches only up to the terminator or the first LockEntrySize bytes. An entry holding both
// letters therefore counts as locked and as free at once.
bool isLocked(const char* entry)
{
    return std::memchr(entry, 'V', ::strnlen(entry, LockEntrySize)) != nullptr;
}

bool isFree(const char* entry)
{
    return std::memchr(entry, 'A', ::strnlen(entry, LockEntrySize)) != nullptr;
}

// The counter rises once per step, skipped locked slots included. For example, currentSlot 20
// moves to slot 1.
RingOutcome memoRing(int currentSlot, int counter, int listCount, const LockTable& locks)
{
    RingOutcome out;
    const int items = std::min(listCount, LockEntries);
    int slot = currentSlot;
    // One turn of the ring visits every memo slot once.
    for (int step = 0; step < LastSlot; ++step) {
        if (slot == LastSlot)
            slot = 0;
        ++slot;
        ++counter;
        // Free entries are recounted on every step, and only the first min(listCount, 30) entries
        // count.
        out.freeCount = 0;
        for (int i = 0; i < items; ++i)
            out.freeCount += isFree(locks[i]);
        if (out.freeCount == 0 && listCount >= LastSlot) {
            out.refused = true;
            return out;
        }
        // Slots outside the lock table count as unlocked.
        if (slot < 0 || slot >= LockEntries || !isLocked(locks[slot])) {
            out.counter = counter;
            // At 21 stores or 21 items the last item is rewritten: with listCount 21 the slot is
            // 20.
            out.append = counter < SlotCount && listCount < SlotCount;
            out.slot = out.append ? listCount : listCount - 1;
            // A full list rewrites its last memo, which must not be a locked one.
            if (!out.append && out.slot >= 0 && out.slot < LockEntries && isLocked(locks[out.slot]))
                out.refused = true;
            return out;
        }
    }
    out.refused = true;
    return out;
}

// Slot 10 wraps to 1, so currentSlot 10 gives slot 1 and 3 gives 4. The caption is appended while
// the new counter stays under 11; a slot outside 1..10, such as 26, shifts nothing.
InsertOutcome insertAsMemoOne(int currentSlot, int counter)
{
    InsertOutcome out;
    out.slot = (currentSlot == 10 ? 0 : currentSlot) + 1;
    out.counter = counter + 1;
    out.append = out.counter < 11;
    out.shiftUpTo = out.slot >= 1 && out.slot <= 10 ? out.slot : 0;
    return out;
}

int wrapPosition(int position, int itemCount)
{
    if (position == itemCount)
        return 0;
    if (position < 0)
        return itemCount;
    return position;
}

// From 3 to 1 gives 0,3,1,2,4,...: slot 1 takes memo 3 and slots 2 and 3 take their lower
// neighbours. From 1 to 3 gives 0,2,3,1,4,....
std::array<int, SlotCount> reorderSources(int from, int to, int itemCount)
{
    std::array<int, SlotCount> sources;
    std::iota(sources.begin(), sources.end(), 0);
    const int items = std::min(itemCount, SlotCount);
    if (from < 1 || to < 1 || from >= items || to >= items || from == to)
        return sources;
    sources[to] = from;
    if (to < from)
        for (int i = to + 1; i <= from; ++i)
            sources[i] = i - 1;
    else
        for (int i = from; i < to; ++i)
            sources[i] = i + 1;
    return sources;
}

// The target row is passed as both base and output, so each row is merged in place.
void mergeNonWhite(QImage& target, const QImage& layer)
{
    const int width = std::min(target.width(), layer.width());
    const int height = std::min(target.height(), layer.height());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        overlayNonWhiteRow(from, to, to, width);
    }
}

// The rules run in order and a later match overwrites an earlier one. Proportion 100 on a 470-wide
// page gives 75, 10, 10, but a checked A3 then gives 10, 9, 9.
PrintValues memoPrintValues(const PrintChoice& choice, int pageWidth, PrintValues current)
{
    // The widths of the mannequin format and of the 825-pixel A4 page.
    constexpr int MannequinWidth = 470;
    constexpr int A4Width = 825;
    PrintValues v = current;
    if (choice.proportion50 && (choice.mannequinOrOtherFormat || pageWidth == MannequinWidth))
        v = {100, 5, 5};
    if (choice.proportion50 && (choice.a4Format || pageWidth == A4Width))
        v = {75, 3, 3};
    if (choice.proportion100 && pageWidth == MannequinWidth)
        v = {75, 10, 10};
    if (choice.proportion100 && pageWidth == A4Width)
        v = {50, 6, 6};
    if (choice.proportion150 && pageWidth == MannequinWidth)
        v = {75, 15, 15};
    if (choice.proportion150 && pageWidth == A4Width)
        v = {50, 7, 7};
    if (choice.a3)
        v = {10, 9, 9};
    return v;
}

// Corners (30,40) and (10,20) give left 20, top 40, width 40 and height 40.
FramedCopy doubledFrame(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    return {2 * left, 2 * top, 2 * (std::max(x1, x2) - left), 2 * (std::max(y1, y2) - top)};
}

// Each frame moves left by 2 and top by -4. Right and bottom grow by the integer fortieth of the
// width and of the height above 239.
Frame framingFrame(int d, int drawingWidth, int drawingHeight)
{
    return {7 + 2 * (d - 1), 170 - 4 * d, (drawingWidth / 40) * d + 77, ((drawingHeight - 239) / 40) * d + 239};
}

} // namespace memo_rules
