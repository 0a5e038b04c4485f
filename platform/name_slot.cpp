/*
 * Stores text in fixed, zero-terminated byte slots and reads it back. Writing cuts only at a UTF-8
 * character boundary, and reading stops at the first zero.
 */
#include "platform/name_slot.h"

#include <cstring>

static bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void StoreInSlot(char* slot, int slotSize, const char* text, qsizetype length)
{
    if (slotSize <= 0)
        return;
    qsizetype kept = length < 0 ? 0 : length;
    // With a slot of 4 bytes and "ab€" (5 bytes), kept starts at 3. Byte 3 continues the €, so
    // kept steps back to 2 and "ab" is stored.
    if (kept > slotSize - 1) {
        kept = slotSize - 1;
        // text[kept] is the first byte left out: when it continues a
        // character, that character is left out whole.
        while (kept > 0 && isUtf8Continuation(text[kept]))
            --kept;
    }
    if (kept > 0)
        std::memmove(slot, text, size_t(kept));
    slot[kept] = '\0';
}

QByteArray SlotBytes(const char* slot, int slotSize)
{
    // A slot without a zero is taken whole, so reading never runs past slotSize.
    const void* zero = std::memchr(slot, 0, size_t(slotSize));
    const qsizetype length = zero ? static_cast<const char*>(zero) - slot : slotSize;
    return QByteArray(slot, length);
}

int SlotCharacterCount(const char* slot, int slotSize)
{
    int count = 0;
    for (char byte : SlotBytes(slot, slotSize))
        if (!isUtf8Continuation(byte))
            ++count;
    return count;
}
