// The banks' state and its name tables.
#include "banks/bank_state.h"

#include <QtGlobal>

#include <algorithm>

BanksState Banks;

// ---------------------------------------------------------------------------
// Name tables

NameTable::NameTable(int capacity) : capacity_(std::max(capacity, 0)) {}

const char* NameTable::slot(int index) const
{
    // Indices not held, negative ones included (their cast to size_t makes them huge), read this
    // shared empty slot, so a read never goes past slots_.
    static const Slot empty = {};
    return std::size_t(index) < slots_.size() ? slots_[std::size_t(index)].data() : empty.data();
}

QByteArray NameTable::bytes(int index) const
{
    // Checked against the capacity, not the slots held: index 3 of a 500-entry table nothing was
    // written to gives empty bytes.
    if (index < 0 || index >= capacity())
        return {};
    return SlotBytes(slot(index));
}

QString NameTable::text(int index) const
{
    return QString::fromUtf8(bytes(index));
}

void NameTable::set(int index, const QByteArray& bytes)
{
    if (index < 0 || index >= capacity())
        return;
    if (std::size_t(index) >= slots_.size())
        slots_.resize(std::size_t(index) + 1);   // the entries between stay empty
    StoreInSlot(slots_[std::size_t(index)].data(), NameSlotSize, bytes.constData(), bytes.size());
}

void NameTable::emptyLeading(int count)
{
    const int held = int(slots_.size());
    // Only slots already held are cleared: a count of 500 on a table holding 20 clears 20, and a
    // negative count clears none.
    for (int k = 0; k < std::min(count, held); ++k)
        slots_[std::size_t(k)][0] = '\0';
}

QStringList NameTable::texts(int count) const
{
    QStringList names;
    const int n = qBound(0, count, capacity());
    names.reserve(n);
    for (int k = 0; k < n; ++k)
        names << text(k);
    return names;
}
