// Stand-ins of the shell: functions that the shell, the launchers and the
// help commands call and whose full work belongs to parts of the program
// that come later (projects, memos, banks, zoom, relief effect, tool
// configuration, layered-file import, help window, About box). Each does
// the least its callers need and records its call in PendingServiceCalls;
// when the real function lands in its own file, its definition moves out of
// here.
#include "shell/TForm1.h"

#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>

namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

} // namespace

void TForm1::RecordStandInCall(const QString& call)
{
    // Some stand-ins run at every pointer move: only the latest calls are
    // kept.
    if (PendingServiceCalls.size() >= 2 * StandInCallsKept)
        PendingServiceCalls.remove(0, PendingServiceCalls.size() - StandInCallsKept);
    PendingServiceCalls << call;
}

// ---- relief effect

void TForm1::sRadioButton17Click() { note(this, "sRadioButton17Click"); }

// ---- openers of the secondary windows whose full work belongs to the
// other banks and the collections

