#include "memos/project_record.h"

#include "platform/paths.h"
#include "effects/effect_state.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QFile>

#include <algorithm>
#include <cstring>

ProjectInfosRecord ProjectInfos;

namespace {

int32_t within(int32_t value, int32_t lowest, int32_t highest, int32_t otherwise)
{
    return value >= lowest && value <= highest ? value : otherwise;
}

int32_t memoNumber(int32_t value)
{
    return within(value, 0, HighestMemoNumber, 0);
}

bool storedScenario(const int32_t (&row)[ScenarioPositions])
{
    return std::any_of(std::begin(row), std::end(row), [](int32_t entry) { return entry > 0; });
}

} // namespace

void CopyRecordToTables(const ProjectInfosRecord& record, const ProjectRecordTables& tables)
{
    for (int k = 0; k < RecordNameSlots; ++k) {
        tables.memoNames[k][0] = 0;
        if (SlotCharacterCount(record.MemoNames[k]) > RecordNameReadMinimum)
            SetSlot(tables.memoNames[k], SlotBytes(record.MemoNames[k]));
    }
    *tables.savedTraceCount = within(record.SavedTraceCount, 0, TraceSlots, 0);

    for (int g = 0; g < ZoneGroups; ++g)
        tables.groupTraceCounts[g] = within(record.GroupTraceCounts[g], 0, GroupTraceSlots, 0);
    for (int p = 0; p < ScenarioPositions; ++p)
        tables.currentScenario[p] = memoNumber(record.CurrentScenario[p]);

    for (int r = 0; r < ScenarioRows; ++r)
        std::fill(std::begin(tables.scenarios[r]), std::end(tables.scenarios[r]), 0);
    int next = 0;
    for (const auto& row : record.Scenarios) {
        if (!storedScenario(row))
            continue;
        for (int p = 0; p < ScenarioPositions; ++p)
            tables.scenarios[next][p] = memoNumber(row[p]);
        ++next;
    }

    for (int t = 0; t < TraceSlots; ++t)
        tables.traceAttenuate[t] = record.TraceAttenuate[t] != 0 ? 1 : 0;
    for (int g = 0; g < ZoneGroups; ++g)
        for (int s = 0; s < GroupTraceSlots; ++s)
            tables.groupTraces[g][s] = within(record.GroupTraces[g][s], 0, TraceSlots - 1, EmptyGroupSlot);
    *tables.zoneGroupCount = within(record.ZoneGroupCount, 0, ZoneGroups, 0);
    *tables.selectedMemo = within(record.SelectedMemo, -1, HighestMemoNumber, 0);
}

void CopyTablesToRecord(const ProjectRecordTables& tables, ProjectInfosRecord& record)
{
    for (int k = 0; k < RecordNameSlots; ++k)
        if (SlotCharacterCount(tables.memoNames[k]) > RecordNameWriteMinimum)
            SetSlot(record.MemoNames[k], SlotBytes(tables.memoNames[k]));
    std::copy_n(tables.groupTraceCounts, ZoneGroups, record.GroupTraceCounts);
    std::copy_n(tables.currentScenario, ScenarioPositions, record.CurrentScenario);
    std::copy_n(tables.traceAttenuate, TraceSlots, record.TraceAttenuate);
    record.SavedTraceCount = *tables.savedTraceCount;
    record.ZoneGroupCount = *tables.zoneGroupCount;
    record.SelectedMemo = *tables.selectedMemo;
    for (int g = 0; g < ZoneGroups; ++g)
        std::copy_n(tables.groupTraces[g], GroupTraceSlots, record.GroupTraces[g]);
    for (int r = 0; r < ScenarioRows; ++r)
        std::copy_n(tables.scenarios[r], ScenarioPositions, record.Scenarios[r]);
}

qsizetype ReadProjectInfosFile(const QString& path, ProjectInfosRecord& record)
{
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.read(reinterpret_cast<char*>(&record), qint64(sizeof record));
}

platform::WriteResult WriteProjectInfosFile(const QString& path, const ProjectInfosRecord& record)
{
    return platform::writeFileAtomically(
        path, QByteArrayView(reinterpret_cast<const char*>(&record), qsizetype(sizeof record)));
}

// ---------------------------------------------------------------------------
// The record of the main window's project

ProjectRecordTables TForm1::RecordTables()
{
    return ProjectRecordTables{
        Memos.MemoNameTable,   &Effects.SavedTraceCount, &Effects.ZoneGroupCount,       &Memos.InfoSelectedMemo,
        Effects.GroupTraces,     Effects.GroupTraceCounts,       Effects.CurrentScenario, Effects.ScenarioTable,
        Effects.TraceAttenuate,
    };
}

void TForm1::ReadProjectInfos()
{
    const QString path =
        platform::findCaseInsensitive(platform::currentFolder() + QLatin1Char('/') + QLatin1String(ProjectInfosFileName));
    ReadProjectInfosFile(path, ProjectInfos);
    CopyRecordToTables(ProjectInfos, RecordTables());
}

platform::WriteResult TForm1::WriteProjectInfos()
{
    CopyTablesToRecord(RecordTables(), ProjectInfos);
    const QString path =
        platform::findCaseInsensitive(platform::currentFolder() + QLatin1Char('/') + QLatin1String(ProjectInfosFileName));
    return WriteProjectInfosFile(path, ProjectInfos);
}
