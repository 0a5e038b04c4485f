// Stand-ins of the canvas: functions that the canvas engine and the zoom
// commands call and whose own work belongs to other tools (drawing aids,
// memos, volume effect). Each does the least its callers need
// until its tool lands and records its call in PendingServiceCalls; its
// definition then moves to that tool's file.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "shell/Qz6.h"

// Reserved fill colours on the page: checked by the drawing aids.
void TForm1::CheckReservedFillColour() { RecordStandInCall(QStringLiteral("CheckReservedFillColour")); }

// Memorising the page as the next memo ("Supperposer" ticked): the memo
// commands store it; until then nothing is stored.
void TForm1::SpeedButton152Click() { RecordStandInCall(QStringLiteral("SpeedButton152Click")); }

// Ruler scales and the centimetre grid: drawn by the drawing aids.
void TForm1::DrawRulerScales() { RecordStandInCall(QStringLiteral("DrawRulerScales")); }
void TForm1::DrawCmGrid() { RecordStandInCall(QStringLiteral("DrawCmGrid")); }
