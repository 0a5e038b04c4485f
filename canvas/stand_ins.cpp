// Stand-ins of the canvas: functions that the canvas engine and the zoom
// commands call and whose own work belongs to other tools (shapes, text,
// drawing aids, memos, volume effect). Each does the least its callers need
// until its tool lands and records its call in PendingServiceCalls; its
// definition then moves to that tool's file.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "shell/Qz6.h"

// The rubber-band step. The shapes draw their preview here; a tool without
// a shape of its own only gets the page back as the press left it.
void TForm1::PreviewShape(int X, int Y)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    RecordStandInCall(QStringLiteral("PreviewShape"));
    if (!CleanCopyImage)
        return;
    if (Image1->Picture().image().cacheKey() == CleanCopyImage->Picture().image().cacheKey())
        return; // already the same pixels
    Image1->Picture() = CleanCopyImage->Picture();
    Image1->Refresh();
}

// Reserved fill colours on the page: checked by the drawing aids.
void TForm1::CheckReservedFillColour() { RecordStandInCall(QStringLiteral("CheckReservedFillColour")); }

// The text-zone overlay: drawn by the text tool.
void TForm1::RenderTextOverlay() { RecordStandInCall(QStringLiteral("RenderTextOverlay")); }

// Restarting the trace of the volume effect.
void TForm1::sSpeedButton130Click() { RecordStandInCall(QStringLiteral("sSpeedButton130Click")); }

// Ruler scales and the centimetre grid: drawn by the drawing aids.
void TForm1::DrawRulerScales() { RecordStandInCall(QStringLiteral("DrawRulerScales")); }
void TForm1::DrawCmGrid() { RecordStandInCall(QStringLiteral("DrawCmGrid")); }
