#pragma once
// The zone groups as a table: groups 1 to ZoneGroupLimit, each a list of
// saved-trace slots (EmptyGroupTrace for an empty position) and its count.
// The group commands of the volume pane work through these operations;
// a group or position outside the table is left alone.

#include "effects/effect_state.h"

bool isZoneGroup(int group);
// The slot at `position` of `group`, or EmptyGroupTrace.
std::int32_t groupTraceAt(const EffectState& state, int group, int position);
// Puts `slot` into the first empty position of `group` (a slot already in
// the group may come twice) and counts it; returns the position, -1 when
// the group is full.
int addTraceToGroup(EffectState& state, int group, std::int32_t slot);
// Removes `position`: the positions after it up to the count move down one
// place, the freed last one becomes empty, the count falls by one.
void removeGroupPosition(EffectState& state, int group, int position);
// Every position of `group` empty, its count 0.
void emptyGroup(EffectState& state, int group);
// Deletes `group` of groups 1 to `lastGroup`: the later groups move down one
// number with their traces and counts, the former last group is emptied.
void deleteGroup(EffectState& state, int group, int lastGroup);
// Every group empty (the count of groups is the caller's).
void clearGroups(EffectState& state);
