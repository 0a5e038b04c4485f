// The relief effect of the views pane: "RELIEF 1", the renders again from
// its two scroll bars and its two radios, the band from the ruler bars or
// the marquee, and the refusal of a band without its vertical bars.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/relief.h"
#include "effects/volume_texts.h"
#include "platform/cursors.h"
#include "platform/mouse_forwarder.h"
#include "platform/progress_steps.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using namespace volume_text;

namespace {

// The ends of the bars in the ruler-bar tables: the rows of the two
// horizontal bars and the columns of the two vertical ones.
constexpr int FirstBarRow = 1;
constexpr int SecondBarRow = 3;
constexpr int FirstBarColumn = 5;
constexpr int SecondBarColumn = 7;
// Entries counted once both horizontal bars and one vertical bar are
// placed: a pass with fewer vertical ends is refused in the volume pane.
constexpr int HorizontalBarEntries = 4;
// The ruler-bar count a marquee band stands for.
constexpr int MarqueeBandEntries = 7;

bool marqueeTool()
{
    return Canvas.ToolCode == tool::Marquee || Canvas.ToolCode == tool::RectZone;
}

} // namespace

void TForm1::TakeReliefBandFromBars()
{
    ScanBand& band = Canvas.ScanRange;
    if (sPanel82->isVisible() && Canvas.RulerBarIndex == 0) {
        band.Top = 5;
        band.Bottom = Image1->Picture().Height() - 5;
    }
    if (Canvas.RulerBarIndex > 0) {
        band.Top = std::min(Canvas.RulerBarY[FirstBarRow], Canvas.RulerBarY[SecondBarRow]);
        band.Bottom = std::max(Canvas.RulerBarY[FirstBarRow], Canvas.RulerBarY[SecondBarRow]);
        band.Left = std::min(Canvas.RulerBarX[FirstBarColumn], Canvas.RulerBarX[SecondBarColumn]);
        band.Right = std::max(Canvas.RulerBarX[FirstBarColumn], Canvas.RulerBarX[SecondBarColumn]);
    }
}

bool TForm1::ReliefBandRefused()
{
    if (!sPanel82->isVisible() || Canvas.RulerBarIndex < 1 || Canvas.RulerBarIndex > HorizontalBarEntries)
        return false;
    box("effects.relief.select_bars", "effects.title.spaced_of", MB_OK | MB_ICONINFORMATION);
    ShowVolumeProgress(false);
    return true;
}

void TForm1::RenderReliefOntoPage(ReliefPass pass)
{
    ReliefRender render;
    render.pass = pass;
    render.rulerBars = Canvas.RulerBarIndex > 0;
    render.erase = sRadioButton9->isChecked();
    render.upDown = sScrollBar2->value();
    render.leftward = sScrollBar3->value();
    // Only the full pass can find the colour-zone extraction's brush: every
    // other picture put into the page brings a white brush.
    render.zoneMarkBrush = pass == ReliefPass::Full && Image1->Canvas().Brush.Color() == ZoneMarkColour;
    ScanBand& band = Canvas.ScanRange;
    if (render.rulerBars)
        doubleReliefBand(band.Top, band.Bottom, band.Left, band.Right);
    render.top = band.Top;
    render.bottom = band.Bottom;
    render.left = band.Left;
    render.right = band.Right;
    ShowVolumeProgress(true, 2 * (band.Top + (band.Bottom - band.Top) / 2));

    QImage out;
    {
        ProgressSteps progress(ProgressBar6);
        renderRelief(Image1->Picture().image(), out, {Effects.RowLeft, TraceTableSize},
                     {Effects.RowRight, RowRightSize}, render, [&progress] { progress.step(); });
    }
    Image10->Picture() = TBitmap(out);
    Image10->Refresh();
    Image1->Picture() = Image10->Picture();
    // The undo copy holds the page before the pass: the undo gives it back
    // whatever command left the pane's buttons towards the restitution.
    OfferViewsPaneUndo();
}

void TForm1::EndReliefMarquee()
{
    Canvas.MarqueeShown = false;
    selectTool(tool::None);
    Image1->Refresh();
    Canvas.ScanRange = ScanBand{0, Canvas.DrawingHeight, 0, Canvas.DrawingWidth};
    Canvas.RulerBarIndex = 0;
    SetDrawingCursor(platform::crDefault);
}

void TForm1::sSpeedButton127Click()
{
    markProjectModified();
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(RedoImage, Image1);
    ShowVolumeProgress(true, 2 * (Canvas.ScanRange.Bottom - Canvas.ScanRange.Top));
    Effects.ReliefColours[0] = 0;

    TakeReliefBandFromBars();
    if (marqueeTool()) {
        Canvas.MarqueeShown = false;
        Image1->Refresh();
        const TRect& zone = Canvas.LastZoneRect;
        Canvas.ScanRange = ScanBand{zone.Top, zone.Bottom, zone.Left, zone.Right};
        Canvas.RulerBarIndex = MarqueeBandEntries;
    }
    if (ReliefBandRefused())
        return;

    if (!Effects.ReliefScanDone) {
        ReliefScan scan;
        scan.top = Canvas.ScanRange.Top;
        scan.bottom = Canvas.ScanRange.Bottom;
        scan.leftScanWidth = sCheckBox6->isChecked() ? Canvas.DrawingWidth : Canvas.DrawingWidth / 2;
        scan.drawingWidth = Canvas.DrawingWidth;
        {
            ProgressSteps progress(ProgressBar6);
            scanReliefOutline(Image1->Picture().image(), scan, Effects.ReliefColours, Effects.SampleCount,
                              {Effects.RowLeft, TraceTableSize}, {Effects.RowRight, RowRightSize},
                              [&progress] { progress.step(); });
        }
        ShowVolumeProgress(true, Image1->Picture().Height());
    }
    RenderReliefOntoPage(ReliefPass::Full);

    if (marqueeTool())
        EndReliefMarquee();
    ShowVolumeProgress(false);
    for (QWidget* w : std::initializer_list<QWidget*>{sScrollBar2, sScrollBar3, SpeedButton180})
        w->setEnabled(true);
    Image1->Refresh();
    Effects.ReliefScanDone = true;
}

void TForm1::SpeedButton180Click()
{
    Effects.ReliefScanDone = false;
    sSpeedButton127Click();
}

void TForm1::sScrollBar2MouseUp()
{
    markProjectModified();
    copyPicture(Image1, CleanCopyImage);
    ShowVolumeProgress(true);
    TakeReliefBandFromBars();
    if (ReliefBandRefused())
        return;
    RenderReliefOntoPage(ReliefPass::UpAndDown);
    if (marqueeTool())
        EndReliefMarquee();
    ShowVolumeProgress(false);
    Image1->Refresh();
}

void TForm1::sScrollBar3MouseUp()
{
    markProjectModified();
    copyPicture(Image1, CleanCopyImage);
    ShowVolumeProgress(true);
    if (sScrollBar3->value() == 0)
        sScrollBar3->setValue(1);
    TakeReliefBandFromBars();
    if (Canvas.ToolCode != tool::Marquee && ReliefBandRefused())
        return;
    RenderReliefOntoPage(ReliefPass::Leftward);
    ShowVolumeProgress(false);
    Image1->Refresh();
}

void TForm1::sRadioButton7Click()
{
    sScrollBar2MouseUp();
}

void TForm1::sRadioButton9Click()
{
    sScrollBar2MouseUp();
}

void TForm1::sScrollBar2Change()
{
    Label203->setText(QString::number(sScrollBar2->value()));
}

void TForm1::sScrollBar3Change()
{
    Label205->setText(QString::number(sScrollBar3->value()));
}

void TForm1::ConnectReliefControls()
{
    whenFormWired(FormId::sPanel70, [this] {
        const QSignalBlocker block2(sScrollBar2), block3(sScrollBar3);
        sScrollBar2->setRange(-6, 10);
        sScrollBar2->setValue(0);
        sScrollBar3->setRange(0, 9);
        sScrollBar3->setValue(0);
    });
    whenFormWired(FormId::sPanel81, [this] {
        const QSignalBlocker blockL(Luminosite);
        Luminosite->setRange(0, 100);
        Luminosite->setValue(0);
    });
    whenFormWired(FormId::sPanel70, [this] {
        sRadioButton7->setChecked(true);
        SpeedButton180->setEnabled(false);
    });
    // The release of the mouse on the scroll bars has no signal: a
    // forwarder reports it.
    auto* releases = new MouseForwarder(this, {{}, {}, [this](QWidget* source, Qt::MouseButton, QPoint) {
                                                   if (source == sScrollBar2)
                                                       sScrollBar2MouseUp();
                                                   else if (source == sScrollBar3)
                                                       sScrollBar3MouseUp();
                                               }, {}});
    whenFormWired(FormId::sPanel70, [this, releases] {
        releases->watch(sScrollBar2);
        releases->watch(sScrollBar3);
    });
}
