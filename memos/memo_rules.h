#pragma once
// Window-free rules of the memo commands: the lock states, the ring that
// chooses the slot of a new memo, the ten-slot shift of a received picture,
// the steppers' wrap, the reorder by drag and the framing animation of the
// memorised-image recall.

#include <array>
#include <optional>

class QImage;

namespace memo_rules {

// Memo slots 0..20 (0 the drawing as first stored).
inline constexpr int SlotCount = 21;
// The last memo slot and the list items appended at most.
inline constexpr int LastSlot = 20;
// Lock-state table entries (entry k = list item k).
inline constexpr int LockEntries = 30;
inline constexpr int LockEntrySize = 50;
using LockTable = char[LockEntries][LockEntrySize];

// A lock entry holds "V" (locked) or "A" (free); a state is told by
// searching for its letter.
bool isLocked(const char* entry);
bool isFree(const char* entry);

// The memorise ring: from the slot of the last memo store and the count of
// stores, the slot the new memo takes.
struct RingOutcome {
    int slot = 0;       // the new memo's slot (list item)
    int counter = 0;    // the count of stores after the ring
    int freeCount = 0;  // free entries among the list items, last counted
    bool append = false; // a new list item is appended
    bool refused = false; // every memo that could take the picture is locked
};
// `listCount` is the number of memo list items (slot 0 included). The ring
// skips locked slots for at most one turn; it refuses when the list is full
// and no item is free, when a turn finds no free slot, and when a full list
// would overwrite its last memo while that memo is locked. The list grows
// by one item while fewer than SlotCount stores were counted and it holds
// fewer than SlotCount items; otherwise the last item's memo is rewritten.
RingOutcome memoRing(int currentSlot, int counter, int listCount, const LockTable& locks);

// The insertion of a received picture as memo 1: a ring of ten slots.
struct InsertOutcome {
    int slot = 0;        // the new CurrentMemoSlot
    int counter = 0;     // the new MemoCounter
    bool append = false; // a memo list caption is appended
    int shiftUpTo = 0;   // slots 1..shiftUpTo-1 move up by one and the picture
                         // goes into slot 1 (0: no slot changes)
};
InsertOutcome insertAsMemoOne(int currentSlot, int counter);

// The wrap of the memo steppers: a position equal to the item count goes
// to 0, a negative one to the item count.
int wrapPosition(int position, int itemCount);

// The reorder by drag of memo `from` onto memo `to`: for every slot the
// slot whose picture it takes (identity for slots that do not move). A drag
// from item 0, onto item 0 or below the last item (`to` < 0) moves nothing.
std::array<int, SlotCount> reorderSources(int from, int to, int itemCount);

// The merge of a later memo into the merged page: every pixel of `layer`
// that is not exactly white (0xFFFFFF) replaces the pixel of `target` at the
// same place; white never overwrites. Only the common area is merged. Both
// pictures are 32-bit RGB.
void mergeNonWhite(QImage& target, const QImage& layer);

// The print values of the memo print: the offset of the picture from the
// printable area's top-left corner (the same across and down) and the
// printer pixels per picture pixel across and down.
struct PrintValues {
    int offset = 0;
    int scaleX = 0;
    int scaleY = 0;
    bool operator==(const PrintValues&) const = default;
};
// The checked print menu items and page-format buttons the values depend on.
struct PrintChoice {
    bool proportion50 = false;
    bool proportion100 = false;
    bool proportion150 = false;
    bool a3 = false;
    bool mannequinOrOtherFormat = false;   // "Format (470/650)" or "Autre"
    bool a4Format = false;
};
// The values for a page `pageWidth` pixels wide: each rule that applies
// overwrites the ones before; with none, `current` (the proportion
// command's values) stays.
PrintValues memoPrintValues(const PrintChoice& choice, int pageWidth, PrintValues current);

// The copy of a rectangle framed on the comparison page's left view: taken
// at twice its size. The framed corners may come in any order.
struct FramedCopy {
    int left = 0;   // the area of the memo copied
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FramedCopy&) const = default;
};
FramedCopy doubledFrame(int x1, int y1, int x2, int y2);

// One frame of the framing animation of the memorised-image recall
// (d = 1 .. FramingFrames).
inline constexpr int FramingFrames = 43;
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Frame&) const = default;
};
Frame framingFrame(int d, int drawingWidth, int drawingHeight);

} // namespace memo_rules
