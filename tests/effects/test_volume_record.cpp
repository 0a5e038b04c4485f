// The volume fields of the project record: saved traces in place, the
// counts, groups and flags, and group 20 behind the group rows.
#include "effects/volume_record.h"
#include "effects/zone_groups.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <memory>
#include <random>
#include <vector>

namespace vr = volume_record;

namespace {

// Reads a little-endian 32-bit integer at a byte offset, which is how the record stores each
// field. The caller keeps the offset plus 4 within the record.
std::int32_t intAt(const std::vector<std::uint8_t>& record, std::size_t offset)
{
    return qFromLittleEndian<std::int32_t>(record.data() + offset);
}

// Fills six trace tables with base plus 1 to 6 times the index, so each table holds different
// values and a value read back shows which table it came from. With base 1000 at index 7 they are
// 1007, 1014, 1021, 1028, 1035 and 1042.
std::unique_ptr<EffectState> traceWithPoints(int base)
{
    auto s = std::make_unique<EffectState>();
    for (int i = 0; i < TraceTableSize; ++i) {
        s->TracePointX[i] = base + i;
        s->TracePointY[i] = base + 2 * i;
        s->OutlineFirstX[i] = base + 3 * i;
        s->OutlineFirstY[i] = base + 4 * i;
        s->OutlineRightX[i] = base + 5 * i;
        s->OutlineRightY[i] = base + 6 * i;
    }
    return s;
}

} // namespace

TEST(VolumeRecord, SaveWritesEveryPlaneAtItsByteAndRestoreReadsPointsAndOutline)
{
    std::vector<std::uint8_t> record(vr::RecordSize, 0);
    SavedTraceTable table(record);
    auto trace = traceWithPoints(1000);
    table.saveTrace(9, *trace);
    // Each of the eight planes spans 400000 bytes, which is twenty slots of 20000 bytes, or 5000
    // four-byte entries per slot, starting 7800 bytes in. Plane 0, slot 9, entry 7 therefore sits
    // at 7800 + 180000 + 28 = 187828.
    auto at = [&](int plane, int slot, int i) {
        return intAt(record, 7800 + 400000 * std::size_t(plane) + 20000 * std::size_t(slot) + 4 * std::size_t(i));
    };
    // Planes 0 and 1 take the trace points and planes 2 and 3 the first outline, which is also
    // written to planes 4 and 5. Planes 6 and 7 take the right outline. Slots 8 and 10 stay zero,
    // so a save writes only its own slot.
    EXPECT_EQ(at(0, 9, 7), 1007);
    EXPECT_EQ(at(1, 9, 7), 1014);
    EXPECT_EQ(at(2, 9, 7), 1021);
    EXPECT_EQ(at(4, 9, 7), 1021);
    EXPECT_EQ(at(3, 9, 7), 1028);
    EXPECT_EQ(at(5, 9, 7), 1028);
    EXPECT_EQ(at(6, 9, 4999), 1000 + 5 * 4999);
    EXPECT_EQ(at(7, 9, 0), 1000);
    EXPECT_EQ(at(0, 8, 7), 0);
    EXPECT_EQ(at(0, 10, 7), 0);

    // Restore maps the planes back differently: planes 0 and 1 land in the first-outline tables,
    // planes 4 and 5 in the left outline, and planes 6 and 7 in the right outline. Entry 0 is not
    // written, so the -1 set here survives.
    auto restored = std::make_unique<EffectState>();
    restored->OutlineFirstX[0] = -1;
    table.restoreTrace(9, *restored);
    EXPECT_EQ(restored->OutlineFirstX[0], -1);            // entry 0 left alone
    EXPECT_EQ(restored->OutlineFirstX[7], 1007);          // the points
    EXPECT_EQ(restored->OutlineFirstY[7], 1014);
    EXPECT_EQ(restored->OutlineLeftX[7], 1021);           // planes 4 and 5
    EXPECT_EQ(restored->OutlineLeftY[7], 1028);
    EXPECT_EQ(restored->OutlineRightX[7], 1035);
    EXPECT_EQ(restored->OutlineRightY[7], 1042);
}

TEST(VolumeRecord, DeletingSlot0OfThreeMovesTheOthersDown)
{
    std::vector<std::uint8_t> record(vr::RecordSize, 0);
    SavedTraceTable table(record);
    for (int slot = 0; slot < 3; ++slot)
        table.saveTrace(slot, *traceWithPoints(100 * (slot + 1)));
    table.removeTrace(0);
    // Slots 0 to 2 had bases 100, 200 and 300, so after the shift slot 0 entry 5 reads 200 + 5 =
    // 205 for point X and 200 + 6 × 5 = 230 for right Y.
    EXPECT_EQ(table.at(trace_plane::PointX, 0, 5), 205);
    EXPECT_EQ(table.at(trace_plane::RightY, 0, 5), 230);
    EXPECT_EQ(table.at(trace_plane::PointX, 1, 5), 305);
    EXPECT_EQ(table.at(trace_plane::PointX, 2, 5), 0);    // slot 3 was empty
}

TEST(VolumeRecord, GroupTablesRoundTripWithGroup20AndLeaveEveryOtherByte)
{
    std::vector<std::uint8_t> record(vr::RecordSize);
    // A fixed seed gives a repeatable random fill, so any byte the store writes outside its fields
    // shows up as a change.
    std::mt19937 random(7);
    for (std::uint8_t& b : record)
        b = std::uint8_t(random());
    const std::vector<std::uint8_t> before = record;

    auto state = std::make_unique<EffectState>();
    clearGroups(*state);
    state->SavedTraceCount = 4;
    state->ZoneGroupCount = ZoneGroupLimit;
    // Each group g holds trace g mod 4, so group 5 holds trace 1 and group 20 holds trace 0. Group
    // 20 then also gets traces 2 and 3, for a count of 3.
    for (int g = 1; g <= ZoneGroupLimit; ++g) {
        addTraceToGroup(*state, g, g % 4);
        if (g == ZoneGroupLimit) {
            addTraceToGroup(*state, g, 2);
            addTraceToGroup(*state, g, 3);
        }
    }
    state->TraceAttenuate[3] = true;
    storeVolumeTables(record, *state);

    // The fields are where the record has them; every other byte is kept.
    EXPECT_EQ(intAt(record, 3'208'760), 4);
    EXPECT_EQ(intAt(record, 3'208'764), 20);
    // Group rows are 80 bytes, twenty 32-bit positions, indexed by group number from 3'208'772.
    // Group 5 starts 400 bytes in and group 20 at 3'210'372. Counts and flags sit 4 bytes apart
    // from 3'211'972 and 3'217'092.
    EXPECT_EQ(intAt(record, 3'208'772 + 80 * 5), 1);
    EXPECT_EQ(intAt(record, 3'210'372), 0);             // group 20, position 0
    EXPECT_EQ(intAt(record, 3'210'372 + 4), 2);
    EXPECT_EQ(intAt(record, 3'210'372 + 12), EmptyGroupTrace);
    EXPECT_EQ(intAt(record, 3'211'972 + 4 * 5), 1);
    EXPECT_EQ(intAt(record, 3'217'092 + 12), 1);
    EXPECT_EQ(intAt(record, 3'217'092 + 8), 0);         // an unset flag over the old bytes
    // The count range covers groups 0 to 19 only, yet group 20's count of 3 is expected back after
    // reopening.
    auto inField = [](std::size_t at) {
        return (at >= 3'208'760 && at < 3'210'452) || (at >= 3'211'972 && at < 3'212'052) ||
               (at >= 3'217'092 && at < 3'217'172);
    };
    std::size_t changedOutside = 0;
    for (std::size_t at = 0; at < record.size(); ++at)
        if (!inField(at) && record[at] != before[at])
            ++changedOutside;
    EXPECT_EQ(changedOutside, 0u);

    auto reopened = std::make_unique<EffectState>();
    loadVolumeTables(record, *reopened);
    EXPECT_EQ(reopened->SavedTraceCount, 4);
    EXPECT_EQ(reopened->ZoneGroupCount, 20);
    EXPECT_EQ(reopened->GroupTraceCounts[5], 1);
    EXPECT_EQ(reopened->GroupTraces[5][0], 1);
    EXPECT_EQ(reopened->GroupTraceCounts[20], 3);
    EXPECT_EQ(reopened->GroupTraces[20][2], 3);
    EXPECT_EQ(reopened->GroupTraces[20][3], EmptyGroupTrace);
    EXPECT_TRUE(reopened->TraceAttenuate[3]);

    // Fewer than 20 groups: row 20 stays empty whatever the bytes hold.
    writeRecordGroupCount(record, 19);
    auto fewer = std::make_unique<EffectState>();
    loadVolumeTables(record, *fewer);
    EXPECT_EQ(fewer->GroupTraceCounts[20], 0);
    EXPECT_EQ(fewer->GroupTraces[20][0], EmptyGroupTrace);
}

TEST(VolumeRecord, CountsOutOfRangeAreBoundedAndAShortRecordReadsZeros)
{
    std::vector<std::uint8_t> record(vr::RecordSize, 0);
    // 99 is above the slot count, -4 is below zero, and 1000, written as group 2's count 8 bytes
    // in, is above a group's capacity. The load clamps each one into range.
    qToLittleEndian<std::int32_t>(99, record.data() + vr::SavedTraceCountOffset);
    qToLittleEndian<std::int32_t>(-4, record.data() + vr::ZoneGroupCountOffset);
    qToLittleEndian<std::int32_t>(1000, record.data() + vr::GroupTraceCountsOffset + 8);
    auto state = std::make_unique<EffectState>();
    loadVolumeTables(record, *state);
    EXPECT_EQ(state->SavedTraceCount, SavedTraceSlots);
    EXPECT_EQ(state->ZoneGroupCount, 0);
    EXPECT_EQ(state->GroupTraceCounts[2], GroupCapacity);
    // The 100-byte record ends before the 7800-byte start of the trace planes. The load leaves the
    // counts at zero, and clear leaves byte 99 at 0xFF.
    std::vector<std::uint8_t> shortRecord(100, 0xFF);
    auto none = std::make_unique<EffectState>();
    loadVolumeTables(shortRecord, *none);
    EXPECT_EQ(none->SavedTraceCount, 0);
    SavedTraceTable tiny(shortRecord);
    tiny.clear();
    EXPECT_EQ(shortRecord[99], 0xFF);
}

// Group rows work as arrays with a count. Positions are appended in order and duplicates are
// allowed. Removal shifts later positions down and fills the tail with EmptyGroupTrace. Adding to
// a full row or to group 21 returns -1.
TEST(ZoneGroups, TableOperations)
{
    auto s = std::make_unique<EffectState>();
    clearGroups(*s);
    // A trace added twice takes two positions.
    EXPECT_EQ(addTraceToGroup(*s, 1, 4), 0);
    EXPECT_EQ(addTraceToGroup(*s, 1, 4), 1);
    EXPECT_EQ(addTraceToGroup(*s, 1, 7), 2);
    EXPECT_EQ(s->GroupTraceCounts[1], 3);
    // Removing position 1 moves the rest down.
    removeGroupPosition(*s, 1, 1);
    EXPECT_EQ(s->GroupTraces[1][0], 4);
    EXPECT_EQ(s->GroupTraces[1][1], 7);
    EXPECT_EQ(s->GroupTraces[1][2], EmptyGroupTrace);
    EXPECT_EQ(s->GroupTraceCounts[1], 2);
    // A full group takes no 21st trace.
    for (int k = 0; k < 18; ++k)
        addTraceToGroup(*s, 1, 0);
    EXPECT_EQ(addTraceToGroup(*s, 1, 0), -1);
    EXPECT_EQ(s->GroupTraceCounts[1], 20);
    // Deleting group 2 of 3 moves group 3 to 2 and empties the old 3.
    addTraceToGroup(*s, 2, 5);
    addTraceToGroup(*s, 3, 6);
    addTraceToGroup(*s, 3, 8);
    // deleteGroup takes the group to delete and the current group count. Rows above it move down
    // one and the old last row is emptied. Groups 25 to 30 lie outside the table, so that later
    // call leaves group 20 as it was.
    deleteGroup(*s, 2, 3);
    EXPECT_EQ(s->GroupTraces[2][0], 6);
    EXPECT_EQ(s->GroupTraces[2][1], 8);
    EXPECT_EQ(s->GroupTraceCounts[2], 2);
    EXPECT_EQ(s->GroupTraces[3][0], EmptyGroupTrace);
    EXPECT_EQ(s->GroupTraceCounts[3], 0);
    // Group 20 is a row of its own; groups outside the table are ignored.
    EXPECT_EQ(addTraceToGroup(*s, 20, 1), 0);
    EXPECT_EQ(addTraceToGroup(*s, 21, 1), -1);
    EXPECT_EQ(groupTraceAt(*s, 21, 0), EmptyGroupTrace);
    deleteGroup(*s, 25, 30);
    EXPECT_EQ(s->GroupTraces[20][0], 1);
}
