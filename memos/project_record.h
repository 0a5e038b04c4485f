#pragma once
// The project record: the binary file Infos/info.txt of every project
// folder, holding the memo names, the traces saved for the volume effect,
// the zone groups built from them and the animation scenarios. One
// instance lives in memory for the whole run (ProjectInfos); the volume
// effect writes its saved traces and its zone-group count straight into it.
// It is also the buffer of the hand-off file of the layered-file tools.

#include "effects/effect_state.h"
#include "platform/name_slot.h"
#include "platform/safe_write.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

// Capacities of the record's tables.
inline constexpr int RecordNameSlots = 30;      // memo names (0 the drawing, 1..20 the memos)
// The volume effect's capacities (effects/effect_state.h) under the names
// of the record's tables; the scenario tables share ScenarioRows and
// ScenarioPositions.
inline constexpr int TracePlanes = 8;           // X, Y and six outline planes per saved trace
inline constexpr int TraceSlots = SavedTraceSlots;
inline constexpr int TraceRows = TraceTableSize;
inline constexpr int ZoneGroups = ZoneGroupLimit;
inline constexpr int GroupTraceSlots = GroupCapacity;
// A zone group's slot that holds no trace.
inline constexpr int32_t EmptyGroupSlot = EmptyGroupTrace;
// Memo numbers that a scenario may name (0 the drawing, 1..20 the memos).
inline constexpr int32_t HighestMemoNumber = 20;
// A name read from a record is shown when it is longer than this many
// characters; a name is written into it when longer than RecordNameWriteMinimum.
inline constexpr int RecordNameReadMinimum = 3;
inline constexpr int RecordNameWriteMinimum = 5;

inline constexpr char ProjectInfosFileName[] = "info.txt";
inline constexpr char ProjectInfosFolderName[] = "Infos";

#pragma pack(push, 1)

// info.txt, exactly 3,217,172 bytes, little-endian, no header.
struct ProjectInfosRecord {
    NameSlot MemoNames[RecordNameSlots];
    // Saved traces of the volume effect: plane 0 the X and plane 1 the Y of
    // each point, planes 2 to 7 the outline rows of the trace's zone.
    int32_t SavedTraces[TracePlanes][TraceSlots][TraceRows];
    uint8_t Reserved3207800[960];
    int32_t SavedTraceCount;
    int32_t ZoneGroupCount;
    int32_t SelectedMemo;
    int32_t GroupTraces[ZoneGroups][GroupTraceSlots];
    uint8_t Reserved3210372[1600];
    int32_t GroupTraceCounts[ZoneGroups];
    int32_t CurrentScenario[ScenarioPositions];
    int32_t Scenarios[ScenarioRows][ScenarioPositions];
    int32_t TraceAttenuate[TraceSlots];
};

#pragma pack(pop)

static_assert(sizeof(ProjectInfosRecord) == 3217172);
static_assert(offsetof(ProjectInfosRecord, MemoNames) == 0);
static_assert(offsetof(ProjectInfosRecord, SavedTraces) == 7800);
static_assert(offsetof(ProjectInfosRecord, Reserved3207800) == 3207800);
static_assert(offsetof(ProjectInfosRecord, SavedTraceCount) == 3208760);
static_assert(offsetof(ProjectInfosRecord, ZoneGroupCount) == 3208764);
static_assert(offsetof(ProjectInfosRecord, SelectedMemo) == 3208768);
static_assert(offsetof(ProjectInfosRecord, GroupTraces) == 3208772);
static_assert(offsetof(ProjectInfosRecord, Reserved3210372) == 3210372);
static_assert(offsetof(ProjectInfosRecord, GroupTraceCounts) == 3211972);
static_assert(offsetof(ProjectInfosRecord, CurrentScenario) == 3212052);
static_assert(offsetof(ProjectInfosRecord, Scenarios) == 3212292);
static_assert(offsetof(ProjectInfosRecord, TraceAttenuate) == 3217092);

// The one record in memory (zeroed at start; see ClearProjectInfos).
extern ProjectInfosRecord ProjectInfos;

// Clears the record: every byte zero.
void ClearProjectInfos();

// The record's bytes, as the volume effect reads and writes its fields
// (effects/volume_record.h).
std::span<std::uint8_t> RecordBytes(ProjectInfosRecord& record);
std::span<const std::uint8_t> RecordBytes(const ProjectInfosRecord& record);

// The working tables that the record is copied from and into: the memo
// names, the selected memo and the scenarios, wherever their owners keep
// them, and the volume effect's state, whose fields the volume effect's
// own reader and writer move (loadVolumeTables, storeVolumeTables).
struct ProjectRecordTables {
    char (*memoNames)[NameSlotSize];         // [RecordNameSlots]
    int32_t* selectedMemo;
    int32_t* currentScenario;                // at least ScenarioPositions entries
    int32_t (*scenarios)[ScenarioPositions]; // [ScenarioRows]
    EffectState* volume;
};

// Fills the working tables from a record that was just read. Names longer
// than RecordNameReadMinimum characters are taken (the others are left
// empty); every stored scenario row (one with a positive entry) is kept,
// packed from row 0 in the record's order. The selected memo and the memo
// numbers are brought within their ranges, since they index tables: a
// selected memo out of -1..20 becomes 0, a memo number out of 0..20
// becomes 0; the volume fields are checked by loadVolumeTables.
void CopyRecordToTables(const ProjectInfosRecord& record, const ProjectRecordTables& tables);
// Copies the working tables into the record: names longer than
// RecordNameWriteMinimum characters replace their slot (shorter ones leave
// the slot as it was), the scenario rows are copied row for row; the saved
// traces and the reserved areas stay as they are.
void CopyTablesToRecord(const ProjectRecordTables& tables, ProjectInfosRecord& record);

// Reads `path` into `record`: the record is zeroed first, so a missing or
// short file leaves zeros where it gives nothing (never the previous
// project's content). Nothing is created. Only a regular file within
// platform::RecordFileLimit of the record is read: anything else is refused unread,
// and never blocks. Returns the number of bytes read (0 for a missing file,
// -1 for a file that is there and is refused or cannot be read, with the
// failure in `refusal` when given).
qsizetype ReadProjectInfosFile(const QString& path, ProjectInfosRecord& record,
                               platform::FileFailure* refusal = nullptr);
// Writes the whole record to `path` in one atomic write.
platform::WriteResult WriteProjectInfosFile(const QString& path, const ProjectInfosRecord& record);
