// Stand-ins of the projects: functions that the save, the openers and the
// reset call and whose own work belongs to later parts of the program (the
// recent-project ring and its items, the project browser, the mannequin
// editor and chooser, the memo list's trash, the scenarios). Each does the
// least its callers need and records its call in PendingServiceCalls; when
// the real function lands in its own file, its definition moves out of here.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "projects/project_names.h"
#include "shell/Qz6.h"


namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

} // namespace

// ---- memo list and scenarios

void TForm1::sUpDown8Click() { note(this, "sUpDown8Click"); }
