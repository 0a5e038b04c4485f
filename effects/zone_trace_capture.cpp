// The canvas engine's branches for the trace of a zone to inflate: each
// press starts a stroke (a new trace when none exists), each move draws a
// segment and records its point, each release checks the outline row by
// row and completes the outline tables.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/volume_texts.h"
#include "effects/zone_trace.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

using namespace volume_text;

namespace {

int zoomLevel(const TTrackBar* bar)
{
    return std::max(bar->Position(), 1);
}

} // namespace

void TForm1::ZoneTracePress(int X, int Y)
{
    const int zoom = zoomLevel(sTrackBar9);
    if (Effects.TracePointCount == 0) {
        startTrace(Effects, TPoint{X, Y}, Canvas.DrawingHeight);
        TraceOverflowTold = false;
        Canvas.Press.strokeDrawing();
        SpeedButton186->setEnabled(true);
        Canvas.PenWidth = 2;
    }
    const TColor colour = TraceColour();
    TCanvas& page = Image1->Canvas();
    page.Brush.SetColor(colour);
    page.Pen.Color = colour;
    Canvas.Press.strokeDrawing();
    sSpeedButton131->setEnabled(true);
    if (Effects.TracePointCount == 0)
        Effects.TraceMaxRow = 0;
    page.Pen.Width = 2 * zoom;
    if (FullSizeImage)
        FullSizeImage->Canvas().Pen.Width = 2 * zoom;
    Canvas.PenWidth = 2 * zoom;
    const TPoint start = snapTracePress(Effects, TPoint{X, Y});
    page.MoveTo(start.X, start.Y);
}

void TForm1::ZoneTraceMove(int X, int Y)
{
    TPoint pointer{X, Y};
    if (snapToTraceStart(Effects, pointer))
        ShowVolumeInstruction(translations::Message("effects.trace.closed"));
    TCanvas& page = Image1->Canvas();
    const TPoint from = page.PenPos();
    page.LineTo(pointer.X, pointer.Y);
    page.MoveTo(pointer.X, pointer.Y);
    RefreshStroke(from.X, from.Y, pointer.X, pointer.Y, page.Pen.Width);
    // A point the tables cannot hold (a very long trace, or the pointer
    // dragged off the page) stays drawn but is not stored; said once a trace.
    if (!recordTracePoint(Effects, pointer.X, pointer.Y, zoomLevel(sTrackBar9)) && !TraceOverflowTold) {
        TraceOverflowTold = true;
        ShowVolumeInstruction(translations::Message("effects.trace.point_outside"), clRed);
    }
}

void TForm1::ZoneTraceRelease(int X, int Y)
{
    Canvas.Press.released();
    Effects.ZoneTracePending = true;
    Effects.TraceLastPoint = TPoint{X, Y};
    Effects.TraceCloseArmed = true;
    ShowVolumeInstruction(translations::Message("effects.trace.closed_done"));
    // Zoomed in, the page shown is not at 1:1: the stroke is kept on
    // the 1:1 copy and not checked.
    if (zoomLevel(sTrackBar9) > 1 && Effects.TraceMinRow < Effects.TraceMaxRow) {
        copyPicture(FullSizeImage, Image1);
        return;
    }
    if (scanTraceOutline(Effects, Image1->Picture().image()))
        ShowVolumeInstruction(translations::Message("effects.trace.not_closed"), clRed);
    completeTraceOutline(Effects, Canvas.DrawingHeight);
    recordStrokeEnd(Effects);
    SpeedButton1770->setEnabled(Effects.TraceSegmentCount > 1);
}
