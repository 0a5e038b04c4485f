// The record of stand-in calls: a function whose own work belongs to a part
// of the program still to come does the least its callers need and records
// its call here (PendingServiceCalls), where tests can read it.
#include "shell/TForm1.h"

void TForm1::RecordStandInCall(const QString& call)
{
    // Some stand-ins run at every pointer move: only the latest calls are
    // kept.
    if (PendingServiceCalls.size() >= 2 * StandInCallsKept)
        PendingServiceCalls.remove(0, PendingServiceCalls.size() - StandInCallsKept);
    PendingServiceCalls << call;
}
