/*
 * Moves the project record between its file, the one record in memory and the working tables.
 * Reading lays the file's bytes directly over the record and zeroes whatever the file did not
 * reach; writing sends the whole packed struct in one atomic write. CopyRecordToTables brings
 * every memo number and the selected memo into range before they reach tables they index, and
 * packs stored scenario rows to the front. CopyTablesToRecord copies back without checks and
 * leaves the fields it does not own as they are.
 */
#include "memos/project_record.h"

#include "effects/volume_record.h"
#include "platform/safe_read.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// A global, so it starts as all zeros until a file is read into it.
ProjectInfosRecord ProjectInfos = {};

namespace {

// Gives `value` when it lies in lowest..highest inclusive, else `otherwise`: within(25, 0, 20, 0)
// gives 0.
int32_t within(int32_t value, int32_t lowest, int32_t highest, int32_t otherwise)
{
    return value >= lowest && value <= highest ? value : otherwise;
}

int32_t memoNumber(int32_t value)
{
    return within(value, 0, HighestMemoNumber, 0);
}

// A row counts as stored when any entry is positive; a row of zeros, or of zeros and negatives
// only, is skipped.
bool storedScenario(const int32_t (&row)[ScenarioPositions])
{
    return std::any_of(std::begin(row), std::end(row), [](int32_t entry) { return entry > 0; });
}

} // namespace

void CopyRecordToTables(const ProjectInfosRecord& record, const ProjectRecordTables& tables)
{
    for (int k = 0; k < RecordNameSlots; ++k) {
        // Each slot starts empty, so a short name in the record leaves no name from an earlier
        // project behind.
        tables.memoNames[k][0] = 0;
        if (SlotCharacterCount(record.MemoNames[k]) > RecordNameReadMinimum)
            SetSlot(tables.memoNames[k], SlotBytes(record.MemoNames[k]));
    }
    loadVolumeTables(RecordBytes(record), *tables.volume);
    for (int p = 0; p < ScenarioPositions; ++p)
        tables.currentScenario[p] = memoNumber(record.CurrentScenario[p]);

    for (int r = 0; r < ScenarioRows; ++r)
        std::fill(std::begin(tables.scenarios[r]), std::end(tables.scenarios[r]), 0);
    // next counts the rows kept, so gaps close up: with record rows 0 and 3 stored, they become
    // table rows 0 and 1, and the rest stay zero from the fill above.
    int next = 0;
    for (const auto& row : record.Scenarios) {
        if (!storedScenario(row))
            continue;
        for (int p = 0; p < ScenarioPositions; ++p)
            tables.scenarios[next][p] = memoNumber(row[p]);
        ++next;
    }

    *tables.selectedMemo = within(record.SelectedMemo, -1, HighestMemoNumber, 0);
}

void CopyTablesToRecord(const ProjectRecordTables& tables, ProjectInfosRecord& record)
{
    // A name of RecordNameWriteMinimum characters or fewer leaves the slot's earlier bytes in
    // place rather than clearing it.
    for (int k = 0; k < RecordNameSlots; ++k)
        if (SlotCharacterCount(tables.memoNames[k]) > RecordNameWriteMinimum)
            SetSlot(record.MemoNames[k], SlotBytes(tables.memoNames[k]));
    storeVolumeTables(RecordBytes(record), *tables.volume);
    std::copy_n(tables.currentScenario, ScenarioPositions, record.CurrentScenario);
    record.SelectedMemo = *tables.selectedMemo;
    for (int r = 0; r < ScenarioRows; ++r)
        std::copy_n(tables.scenarios[r], ScenarioPositions, record.Scenarios[r]);
}

void ClearProjectInfos()
{
    // The assert keeps the record a type that memset may clear byte by byte.
    static_assert(std::is_trivially_copyable_v<ProjectInfosRecord>);
    std::memset(&ProjectInfos, 0, sizeof ProjectInfos);
}

std::span<std::uint8_t> RecordBytes(ProjectInfosRecord& record)
{
    return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

std::span<const std::uint8_t> RecordBytes(const ProjectInfosRecord& record)
{
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

std::span<std::uint8_t> ProjectRecordBytes()
{
    return RecordBytes(ProjectInfos);
}

qsizetype ReadProjectInfosFile(const QString& path, ProjectInfosRecord& record, platform::FileFailure* refusal)
{
    // The file's bytes go straight into the record; only what it does not
    // cover (all of it when nothing was read) is cleared.
    auto* bytes = reinterpret_cast<char*>(&record);
    // Zeroes from byte `from` to the end of the record.
    const auto clearFrom = [&](qint64 from) { std::memset(bytes + from, 0, sizeof record - std::size_t(from)); };
    if (path.isEmpty()) {
        clearFrom(0);
        return 0;
    }
    const platform::ReadResult read =
        platform::readFileStart(path, platform::RecordFileLimit(sizeof record), &record, qint64(sizeof record));
    if (!read) {
        clearFrom(0);
        // A missing file counts as no failure: the caller gets a zeroed record and 0.
        if (read.missing())
            return 0;
        if (refusal)
            *refusal = read.failure;
        return -1;
    }
    clearFrom(read.bytesRead);
    return read.bytesRead;
}

platform::WriteResult WriteProjectInfosFile(const QString& path, const ProjectInfosRecord& record)
{
    return platform::writeFileAtomically(
        path, QByteArrayView(reinterpret_cast<const char*>(&record), qsizetype(sizeof record)));
}
