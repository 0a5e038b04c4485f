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

// Opens CurrentProjectFile (a bare name in the current folder or a full
// path) as the page when it can be read.
void TForm1::OpenListedProject()
{
    RecordStandInCall(QStringLiteral("OpenListedProject:%1").arg(Shell.CurrentProjectFile));
    const QString path = platform::findCaseInsensitive(
        QFileInfo(Shell.CurrentProjectFile).isAbsolute()
            ? Shell.CurrentProjectFile
            : platform::currentFolder() + QLatin1Char('/') + Shell.CurrentProjectFile);
    const QImage picture = platform::loadPicture(path);
    if (picture.isNull())
        return;
    Canvas.DrawingWidth = picture.width();
    Canvas.DrawingHeight = picture.height();
    Image1->setPicture(picture);
    Image1->resize(picture.size());
}

void TForm1::SpeedButton1305Click() { note(this, "SpeedButton1305Click"); }
void TForm1::SpeedButton290Click() { note(this, "SpeedButton290Click"); }
void TForm1::LoadMemoHistory() { note(this, "LoadMemoHistory"); }
void TForm1::PageControl4Change() { note(this, "PageControl4Change"); }
