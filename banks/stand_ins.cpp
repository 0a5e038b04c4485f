// Stand-ins of the banks: functions that the bank panes call and whose own
// work belongs to other parts of the program (the accessory bank, the
// project browser, the project record). Each does the least its callers
// need and records its call in PendingServiceCalls; its definition moves to
// its own file when that part lands.
#include "shell/TForm1.h"

// The accessory type list: lists the selected type again.
void TForm1::ListBox5Click() { RecordStandInCall(QStringLiteral("ListBox5Click")); }

// The project browser of the current category.
void TForm1::ReloadProjectBrowser() { RecordStandInCall(QStringLiteral("ReloadProjectBrowser")); }
void TForm1::SelectBrowserTabForMannequin() { RecordStandInCall(QStringLiteral("SelectBrowserTabForMannequin")); }
