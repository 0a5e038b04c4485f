/*
 * Keeps each zone group as a fixed row of trace slots in EffectState's GroupTraces table, with a
 * parallel count in GroupTraceCounts. Adding fills the first empty position. Removing shifts later
 * positions down one place. Deleting a group shifts every later row and its count down one group
 * number. Every operation leaves groups outside the table rows untouched.
 */
#include "effects/zone_groups.h"

#include <algorithm>

bool isZoneGroup(int group)
{
    return group >= 0 && group < ZoneGroupRows;
}

std::int32_t groupTraceAt(const EffectState& state, int group, int position)
{
    if (!isZoneGroup(group) || position < 0 || position >= GroupCapacity)
        return EmptyGroupTrace;
    return state.GroupTraces[group][position];
}

int addTraceToGroup(EffectState& state, int group, std::int32_t slot)
{
    if (!isZoneGroup(group))
        return -1;
    std::int32_t* row = state.GroupTraces[group];
    for (int k = 0; k < GroupCapacity; ++k)
        if (row[k] == EmptyGroupTrace) {
            row[k] = slot;
            // The count is capped at GroupCapacity, so it never exceeds the row's length.
            state.GroupTraceCounts[group] = std::min(state.GroupTraceCounts[group] + 1, GroupCapacity);
            return k;
        }
    return -1;
}

void removeGroupPosition(EffectState& state, int group, int position)
{
    if (!isZoneGroup(group) || position < 0 || position >= GroupCapacity)
        return;
    std::int32_t* row = state.GroupTraces[group];
    // The stored count is clamped before use. With count 3 and position 1, position 2 moves to 1,
    // position 2 becomes empty and the count becomes 2.
    const int count = std::clamp(state.GroupTraceCounts[group], 0, GroupCapacity);
    if (count == 0)
        return;
    for (int k = position; k + 1 < count; ++k)
        row[k] = row[k + 1];
    row[count - 1] = EmptyGroupTrace;
    state.GroupTraceCounts[group] = count - 1;
}

void emptyGroup(EffectState& state, int group)
{
    if (!isZoneGroup(group))
        return;
    std::fill(state.GroupTraces[group], state.GroupTraces[group] + GroupCapacity, EmptyGroupTrace);
    state.GroupTraceCounts[group] = 0;
}

void deleteGroup(EffectState& state, int group, int lastGroup)
{
    // Group 0 is never deleted, and lastGroup is capped at ZoneGroupLimit, so the shift reads row
    // lastGroup at most.
    lastGroup = std::min(lastGroup, ZoneGroupLimit);
    if (group < 1 || group > lastGroup)
        return;
    for (int h = group; h < lastGroup; ++h) {
        std::copy(state.GroupTraces[h + 1], state.GroupTraces[h + 1] + GroupCapacity, state.GroupTraces[h]);
        state.GroupTraceCounts[h] = state.GroupTraceCounts[h + 1];
    }
    emptyGroup(state, lastGroup);
}

void clearGroups(EffectState& state)
{
    for (int g = 0; g < ZoneGroupRows; ++g)
        emptyGroup(state, g);
}
