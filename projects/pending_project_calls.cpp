// Stand-ins of the projects: functions of the project record, the project
// browser and the memos that the layered-file tools and the backup copies
// call, whose full work lands with those parts of the program. Each does the
// least its callers need and records its call in PendingServiceCalls; when
// the real function lands in its own file, its definition moves out of here.
#include "shell/TForm1.h"

#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "projects/layered_files.h"
#include "shell/Qz6.h"

#include <QFileInfo>

namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

// The project record and the memo name table held in memory.
struct ProjectRecordStandIn {
    QByteArray record = QByteArray(ProjectInfosSize, '\0');
    char memoNames[ProjectMemoNameCount][NameSlotSize] = {};
};

ProjectRecordStandIn& projectRecord()
{
    static ProjectRecordStandIn held;
    return held;
}

} // namespace

char* TForm1::ProjectInfosBytes() { return projectRecord().record.data(); }

char* TForm1::MemoNameSlot(int index)
{
    return projectRecord().memoNames[qBound(0, index, ProjectMemoNameCount - 1)];
}


void TForm1::SpeedButton290Click() { note(this, "SpeedButton290Click"); }
void TForm1::LoadMemoHistory() { note(this, "LoadMemoHistory"); }
