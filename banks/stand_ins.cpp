// Stand-ins of the banks: functions that the bank panes call and whose own
// work belongs to other parts of the program (the project browser, the
// project record, the copy command and the paste placement). Each does the
// least its callers need and records its call in PendingServiceCalls; its
// definition moves to its own file when that part lands.
#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "platform/clipboard.h"
#include "platform/timage.h"
#include "shell/TForm1.h"

// The project browser of the current category.
void TForm1::ReloadProjectBrowser() { RecordStandInCall(QStringLiteral("ReloadProjectBrowser")); }
