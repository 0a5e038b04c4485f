/*
 * Reads and writes the volume effect's fields in a project record held as raw bytes, each value a
 * little-endian int32 at a fixed offset taken from volume_record. readRecordInt and writeRecordInt
 * are the only points that touch the bytes, and both check that the four bytes fit in the span.
 * SavedTraceTable finds an entry of the plane-major saved-trace block through its offset method.
 * storeVolumeTables and loadVolumeTables move the counts, group rows and attenuation flags between
 * the record and an EffectState, and the loader bounds every value it reads.
 */
#include "effects/volume_record.h"

#include <QtEndian>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace vr = volume_record;

std::int32_t readRecordInt(std::span<const std::uint8_t> record, std::size_t offset)
{
    // A read past the end of the span, as on a short or empty record, gives 0 instead of reaching
    // outside the span.
    if (offset + 4 > record.size())
        return 0;
    return qFromLittleEndian<std::int32_t>(record.data() + offset);
}

void writeRecordInt(std::span<std::uint8_t> record, std::size_t offset, std::int32_t value)
{
    // Out of range, the write is dropped and the caller gets no sign of it.
    if (offset + 4 > record.size())
        return;
    qToLittleEndian<std::int32_t>(value, record.data() + offset);
}

std::size_t SavedTraceTable::offset(int plane, int slot, int entry) const
{
    // The assert checks the indices only in builds without NDEBUG; otherwise a bad index goes on
    // to the size check in readRecordInt and writeRecordInt.
    assert(plane >= 0 && plane < vr::PlaneCount && slot >= 0 && slot < SavedTraceSlots && entry >= 0 &&
           entry < TraceTableSize);
    // Plane-major: plane 1, slot 2, entry 3 is at 7,800 + 1×400,000 + 2×20,000 + 3×4 = 447,812.
    return vr::SavedTracesOffset + std::size_t(plane) * vr::PlaneBytes + std::size_t(slot) * vr::SlotBytes +
           std::size_t(entry) * 4;
}

std::int32_t SavedTraceTable::at(int plane, int slot, int entry) const
{
    return readRecordInt(record_, offset(plane, slot, entry));
}

void SavedTraceTable::set(int plane, int slot, int entry, std::int32_t value)
{
    writeRecordInt(record_, offset(plane, slot, entry), value);
}

void SavedTraceTable::saveTrace(int slot, const EffectState& state)
{
    // All 5,000 entries, entry 0 included, go to all eight planes; the first-point X and Y are
    // each written twice, to the First and Left planes.
    for (int i = 0; i < TraceTableSize; ++i) {
        set(trace_plane::PointX, slot, i, state.TracePointX[i]);
        set(trace_plane::PointY, slot, i, state.TracePointY[i]);
        set(trace_plane::FirstX, slot, i, state.OutlineFirstX[i]);
        set(trace_plane::LeftX, slot, i, state.OutlineFirstX[i]);
        set(trace_plane::FirstY, slot, i, state.OutlineFirstY[i]);
        set(trace_plane::LeftY, slot, i, state.OutlineFirstY[i]);
        set(trace_plane::RightX, slot, i, state.OutlineRightX[i]);
        set(trace_plane::RightY, slot, i, state.OutlineRightY[i]);
    }
}

void SavedTraceTable::restoreTrace(int slot, EffectState& state) const
{
    // Entry 0 is skipped, so the state keeps its own entry 0. The Point planes fill the
    // first-point tables, the Left and Right planes fill the outline tables, and the First planes
    // are never read.
    for (int i = 1; i < TraceTableSize; ++i) {
        state.OutlineFirstX[i] = at(trace_plane::PointX, slot, i);
        state.OutlineFirstY[i] = at(trace_plane::PointY, slot, i);
        state.OutlineLeftX[i] = at(trace_plane::LeftX, slot, i);
        state.OutlineLeftY[i] = at(trace_plane::LeftY, slot, i);
        state.OutlineRightX[i] = at(trace_plane::RightX, slot, i);
        state.OutlineRightY[i] = at(trace_plane::RightY, slot, i);
    }
}

void SavedTraceTable::removeTrace(int slot)
{
    static constexpr int movedPlanes[] = {trace_plane::PointX, trace_plane::PointY, trace_plane::LeftX,
                                          trace_plane::LeftY,  trace_plane::RightX, trace_plane::RightY};
    // Each later slot is copied one place down: deleting slot 2 moves 3 to 2, 4 to 3 and so on up
    // to 19 to 18, and slot 19 keeps its data. A negative slot starts the shift at 0.
    for (int k = std::max(slot, 0); k + 1 < SavedTraceSlots; ++k)
        for (int plane : movedPlanes)
            for (int i = 1; i < TraceTableSize; ++i)
                set(plane, k, i, at(plane, k + 1, i));
}

void SavedTraceTable::clear()
{
    // The end is capped at the record size, so a short record has only its own part of the trace
    // block zeroed, and a record ending before SavedTracesOffset has none.
    const std::size_t end = std::min(record_.size(), vr::SavedTracesOffset + vr::PlaneCount * vr::PlaneBytes);
    if (end > vr::SavedTracesOffset)
        std::memset(record_.data() + vr::SavedTracesOffset, 0, end - vr::SavedTracesOffset);
}

namespace {

std::size_t groupEntryOffset(int group, int position)
{
    // Row 20 starts at 3,208,772 + 20×80 = 3,210,372, the LastGroupRowOffset that the header
    // checks.
    return vr::GroupTracesOffset + std::size_t(group) * vr::GroupRowBytes + std::size_t(position) * 4;
}

std::int32_t clampCount(std::int32_t value, std::int32_t limit)
{
    // With a limit of 20, -3 becomes 0 and 25 becomes 20.
    return std::clamp(value, std::int32_t(0), limit);
}

// A group entry names a saved-trace slot or is empty.
std::int32_t groupEntry(std::int32_t value)
{
    // 7 stays 7; -1, or 20 (past the 20 slots), becomes EmptyGroupTrace.
    return value >= 0 && value < SavedTraceSlots ? value : EmptyGroupTrace;
}

} // namespace

void writeRecordGroupCount(std::span<std::uint8_t> record, std::int32_t count)
{
    writeRecordInt(record, vr::ZoneGroupCountOffset, count);
}

void writeRecordGroupEntry(std::span<std::uint8_t> record, int group, int position, std::int32_t slot)
{
    // The group may equal ZoneGroupLimit, so the extra row 20 can be written; positions past the
    // row's capacity are ignored.
    if (group < 0 || group > ZoneGroupLimit || position < 0 || position >= GroupCapacity)
        return;
    writeRecordInt(record, groupEntryOffset(group, position), slot);
}

void storeVolumeTables(std::span<std::uint8_t> record, const EffectState& state)
{
    writeRecordInt(record, vr::SavedTraceCountOffset, state.SavedTraceCount);
    writeRecordGroupCount(record, state.ZoneGroupCount);
    // Each entry goes through writeRecordGroupEntry, whose bounds drop any row past
    // ZoneGroupLimit.
    for (int g = 0; g < ZoneGroupRows; ++g)
        for (int p = 0; p < GroupCapacity; ++p)
            writeRecordGroupEntry(record, g, p, state.GroupTraces[g][p]);
    // Only groups 0 to ZoneGroupLimit−1 get a stored count; the loader rebuilds the last row's
    // count from its entries.
    for (int g = 0; g < ZoneGroupLimit; ++g)
        writeRecordInt(record, vr::GroupTraceCountsOffset + std::size_t(g) * 4, state.GroupTraceCounts[g]);
    for (int s = 0; s < SavedTraceSlots; ++s)
        writeRecordInt(record, vr::TraceAttenuateOffset + std::size_t(s) * 4, state.TraceAttenuate[s] ? 1 : 0);
}

void loadVolumeTables(std::span<const std::uint8_t> record, EffectState& state)
{
    state.SavedTraceCount = clampCount(readRecordInt(record, vr::SavedTraceCountOffset), SavedTraceSlots);
    state.ZoneGroupCount = clampCount(readRecordInt(record, vr::ZoneGroupCountOffset), ZoneGroupLimit);
    for (int g = 0; g < ZoneGroupLimit; ++g) {
        state.GroupTraceCounts[g] =
            clampCount(readRecordInt(record, vr::GroupTraceCountsOffset + std::size_t(g) * 4), GroupCapacity);
        for (int p = 0; p < GroupCapacity; ++p)
            state.GroupTraces[g][p] = groupEntry(readRecordInt(record, groupEntryOffset(g, p)));
    }
    // The last row is reset first, so it stays empty with a count of 0 unless the record holds the
    // full number of groups.
    const int last = ZoneGroupLimit;
    state.GroupTraceCounts[last] = 0;
    for (int p = 0; p < GroupCapacity; ++p)
        state.GroupTraces[last][p] = EmptyGroupTrace;
    if (state.ZoneGroupCount == ZoneGroupLimit) {
        bool counting = true;
        // The count is the run of entries before the first empty one: 3, 5, empty, 8 gives 2,
        // although entry 8 still goes into the table.
        for (int p = 0; p < GroupCapacity; ++p) {
            const std::int32_t slot = groupEntry(readRecordInt(record, groupEntryOffset(last, p)));
            state.GroupTraces[last][p] = slot;
            counting = counting && slot != EmptyGroupTrace;
            if (counting)
                ++state.GroupTraceCounts[last];
        }
    }
    for (int s = 0; s < SavedTraceSlots; ++s)
        state.TraceAttenuate[s] = readRecordInt(record, vr::TraceAttenuateOffset + std::size_t(s) * 4) != 0;
}
