// The name slots of the stored records.
#include "platform/name_slot.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(NameSlots, AreBoundedAndNeverSplitACharacter)
{
    NameSlot slot;
    std::memset(slot, 'z', sizeof slot);

    SetSlot(slot, QByteArray(259, 'a'));
    EXPECT_EQ(SlotBytes(slot), QByteArray(259, 'a'));

    SetSlot(slot, QByteArray(300, 'b'));
    EXPECT_EQ(SlotBytes(slot), QByteArray(259, 'b'));
    EXPECT_EQ(slot[259], '\0');

    // "é" is two bytes: at 258 + 2 it no longer fits and is left out whole.
    SetSlot(slot, QByteArray(258, 'c') + "é");
    EXPECT_EQ(SlotBytes(slot), QByteArray(258, 'c'));

    // A text is stored with its terminator; the bytes after it stay.
    std::memset(slot, 'z', sizeof slot);
    SetSlot(slot, "robe");
    EXPECT_EQ(QByteArray(slot, 6), QByteArray("robe\0z", 6));

    // A slot holding no zero reads as its 260 bytes and copies as 259.
    std::memset(slot, 'q', sizeof slot);
    EXPECT_EQ(SlotBytes(slot).size(), 260);
    NameSlot copy;
    CopySlot(copy, slot);
    EXPECT_EQ(SlotBytes(copy), QByteArray(259, 'q'));
    EXPECT_EQ(SlotCharacterCount(copy), 259);
}
