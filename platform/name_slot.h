#pragma once
// Name slots: the fixed fields of the stored records that hold a name or a
// path, a zero-terminated string of at most 259 bytes in 260. Paths are
// stored as their UTF-8 bytes; a text that does not fit is cut before the
// character that would not fit whole.

#include <QByteArray>
#include <QString>

#include <cstddef>

inline constexpr int NameSlotSize = 260;
using NameSlot = char[NameSlotSize];

// Stores `length` bytes of `text` in a slot of `slotSize` bytes: at most
// slotSize - 1 bytes are kept, never cutting a UTF-8 character in two, and a
// terminating zero always follows. Bytes after the terminator are left as
// they were.
void StoreInSlot(char* slot, int slotSize, const char* text, qsizetype length);

// The text of a slot: its bytes up to the first zero, or all of them when
// the slot holds no zero.
QByteArray SlotBytes(const char* slot, int slotSize = NameSlotSize);
inline QString SlotText(const char* slot, int slotSize = NameSlotSize)
{
    return QString::fromUtf8(SlotBytes(slot, slotSize));
}
// Number of characters (UTF-8 code points) of a slot's text.
int SlotCharacterCount(const char* slot, int slotSize = NameSlotSize);

template <std::size_t N>
void SetSlot(char (&slot)[N], const QByteArray& bytes)
{
    StoreInSlot(slot, int(N), bytes.constData(), bytes.size());
}
template <std::size_t N>
void SetSlot(char (&slot)[N], const QString& text)
{
    SetSlot(slot, text.toUtf8());
}
template <std::size_t N>
void SetSlot(char (&slot)[N], const char* text)
{
    SetSlot(slot, QByteArray(text));
}
// Copies the text of one slot into another (bounded, always terminated).
template <std::size_t N, std::size_t M>
void CopySlot(char (&dst)[N], const char (&src)[M])
{
    SetSlot(dst, SlotBytes(src, int(M)));
}
