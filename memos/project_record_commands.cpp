// The record of the main window's project: read from and written to the
// project folder, copied into and out of the memos' and effects' state.
#include "memos/project_record.h"

#include "memos/memo_state.h"
#include "platform/paths.h"
#include "platform/safe_read.h"
#include "shell/TForm1.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"

ProjectRecordTables TForm1::RecordTables()
{
    return ProjectRecordTables{Memos.MemoNameTable, &Memos.InfoSelectedMemo, Effects.CurrentScenario,
                               Effects.ScenarioTable, &Effects};
}

void TForm1::ReadProjectInfos()
{
    const QString path =
        platform::findCaseInsensitive(platform::currentFolder() + QLatin1Char('/') + QLatin1String(ProjectInfosFileName));
    platform::FileFailure refusal;
    if (ReadProjectInfosFile(path, ProjectInfos, &refusal) < 0)
        TellUnreadFiles({refusal});
    CopyRecordToTables(ProjectInfos, RecordTables());
}

platform::WriteResult TForm1::WriteProjectInfos()
{
    CopyTablesToRecord(RecordTables(), ProjectInfos);
    const QString path =
        platform::findCaseInsensitive(platform::currentFolder() + QLatin1Char('/') + QLatin1String(ProjectInfosFileName));
    return WriteProjectInfosFile(path, ProjectInfos);
}
