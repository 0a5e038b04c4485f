#pragma once
// The volume effect's fields of the project record `info.txt` (3,217,172
// bytes, little-endian int32): the saved traces, kept in the record itself,
// and the counts, zone groups and attenuation flags that the record copies.
// Everything here works on the record's bytes, so that it serves whatever
// holds the record in memory (ProjectRecordBytes()).

#include "effects/effect_state.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace volume_record {

inline constexpr std::size_t RecordSize = 3'217'172;
// int32[8][20][5000], plane-major.
inline constexpr std::size_t SavedTracesOffset = 7'800;
inline constexpr int PlaneCount = 8;
inline constexpr std::size_t SlotBytes = std::size_t(TraceTableSize) * 4;
inline constexpr std::size_t PlaneBytes = SavedTraceSlots * SlotBytes;
inline constexpr std::size_t SavedTraceCountOffset = 3'208'760;
inline constexpr std::size_t ZoneGroupCountOffset = 3'208'764;
// Group rows 0 to 19, 80 bytes a row. Group 20's row follows them, in the
// first 80 of the 1,600 bytes that no other field uses.
inline constexpr std::size_t GroupTracesOffset = 3'208'772;
inline constexpr std::size_t GroupRowBytes = GroupCapacity * 4;
inline constexpr std::size_t LastGroupRowOffset = 3'210'372;
inline constexpr std::size_t GroupTraceCountsOffset = 3'211'972;
inline constexpr std::size_t TraceAttenuateOffset = 3'217'092;

static_assert(SavedTracesOffset + PlaneCount * PlaneBytes == 3'207'800);
static_assert(GroupTracesOffset + ZoneGroupLimit * GroupRowBytes == LastGroupRowOffset);
static_assert(LastGroupRowOffset + GroupRowBytes <= GroupTraceCountsOffset);
static_assert(GroupTraceCountsOffset + ZoneGroupLimit * 4 == 3'212'052);
static_assert(TraceAttenuateOffset + SavedTraceSlots * 4 == RecordSize);

} // namespace volume_record

// Planes of a saved trace: the points, the first point of each row (twice;
// the second copy is the one read back, into the left outline) and the
// right outline.
namespace trace_plane {
inline constexpr int PointX = 0;
inline constexpr int PointY = 1;
inline constexpr int FirstX = 2;
inline constexpr int FirstY = 3;
inline constexpr int LeftX = 4;
inline constexpr int LeftY = 5;
inline constexpr int RightX = 6;
inline constexpr int RightY = 7;
} // namespace trace_plane

// The in-memory project record (RecordSize bytes) that the project's
// reader and writer move between info.txt and the working tables.
std::span<std::uint8_t> ProjectRecordBytes();

std::int32_t readRecordInt(std::span<const std::uint8_t> record, std::size_t offset);
void writeRecordInt(std::span<std::uint8_t> record, std::size_t offset, std::int32_t value);

// The saved traces inside a record.
class SavedTraceTable {
public:
    explicit SavedTraceTable(std::span<std::uint8_t> record) : record_(record) {}

    std::int32_t at(int plane, int slot, int entry) const;
    void set(int plane, int slot, int entry, std::int32_t value);

    // "SAVE": the trace being drawn and its outline into `slot`.
    void saveTrace(int slot, const EffectState& state);
    // A selected trace back into the outline tables (entries 1 to 4999):
    // its points into the first-point tables, its outline into the left
    // and right ones.
    void restoreTrace(int slot, EffectState& state) const;
    // Deleting `slot`: the slots after it move down one place (the planes
    // that are read back, entries 1 to 4999); the last slot keeps its
    // former content, beyond the count.
    void removeTrace(int slot);
    // Every plane of every slot := 0.
    void clear();

private:
    std::size_t offset(int plane, int slot, int entry) const;

    std::span<std::uint8_t> record_;
};

// The writer's part of the volume fields: counts, attenuation flags and
// group rows 0 to 19 into their fields, group 20's row after them.
void storeVolumeTables(std::span<std::uint8_t> record, const EffectState& state);
// The reader's part: the same fields back, each value checked (counts
// bounded, a group entry that names no slot read as empty, an attenuation
// flag as 0 or 1); group 20 is restored when the record counts 20 groups,
// its trace count being its entries before the first empty one.
void loadVolumeTables(std::span<const std::uint8_t> record, EffectState& state);
// The record's copy of the group count, and of one group entry (from
// row 0 to row 20), as the group commands keep them.
void writeRecordGroupCount(std::span<std::uint8_t> record, std::int32_t count);
void writeRecordGroupEntry(std::span<std::uint8_t> record, int group, int position, std::int32_t slot);
