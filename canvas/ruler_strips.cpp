// The ruler strips along the drawing: their scales, the switch that shows
// and hides them, the presses that arm a new ruler bar and the commands
// that lay the limit and axis bars.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "effects/effect_state.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QFrame>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

// Gives a strip picture the size w x h, control and bitmap.
void sizeStrip(TImage* strip, int w, int h)
{
    // Sizes below 1 become 1, so a view narrower than the 20 px margin still gets a valid bitmap;
    // the control and the bitmap share the size.
    w = std::max(w, 1);
    h = std::max(h, 1);
    strip->resize(w, h);
    strip->Picture().SetSize(w, h);
}

} // namespace

int TForm1::GridStep() const
{
    // Grid step in cm: sRadioButton33 wins over sRadioButton5, and with neither checked the step
    // is 5.
    if (sRadioButton33->isChecked())
        return 1;
    if (sRadioButton5->isChecked())
        return 10;
    return 5;
}

int TForm1::RulerZoom() const
{
    // Clamped to 1..4, so centimetres never divides by zero and the step spacing stays positive.
    return std::clamp(sTrackBar1->Position(), 1, 4);
}

void TForm1::SetRulerStripSizes()
{
    sPanel550->resize(ScrollBox5->width() - 20, sPanel550->height());
    sPanel560->resize(sPanel560->width(), ScrollBox5->height() - 40);
    // Each strip is Image1's size less 20, times the view zoom: a width of 820 at ZoomFactor 2
    // gives 1600.
    sizeStrip(sImage10_grille_H, (Image1->width() - 20) * Canvas.ZoomFactor, sImage10_grille_H->height());
    sizeStrip(sImage10_grille_V, sImage10_grille_V->width(), (Image1->height() - 20) * Canvas.ZoomFactor);
}

void TForm1::DrawRulerScalesFrom(int originWidth)
{
    // The horizontal scale's 0 sits at (originWidth / 2 / 10) * zoom - 19: a width of 800 at ruler
    // zoom 1 puts it at x 21.
    aids::drawRulerScales(sImage10_grille_H->Canvas(), sImage10_grille_V->Canvas(), GridStep(), RulerZoom(),
                          originWidth, Canvas.DrawingWidth * Canvas.ZoomFactor,
                          Canvas.DrawingHeight * Canvas.ZoomFactor);
    sImage10_grille_H->Refresh();
    sImage10_grille_V->Refresh();
}

// The zoom commands' redrawing: the strips follow the view first; the
// origin comes from the width of the previous layout.
void TForm1::DrawRulerScales()
{
    SetRulerStripSizes();
    DrawRulerScalesFrom(Canvas.ZoomedWidth);
}

void TForm1::sSpeedButton31_barreClick()
{
    TCanvas& page = Image1->Canvas();
    // The click is refused only when both sample pixels are coloured; one white pixel is enough to
    // go on.
    if (page.Pixels(20, 20) != clWhite && page.Pixels(Canvas.DrawingWidth, 20) != clWhite) {
        translations::ShowKeyedBox("canvas.coloured_page_rulers");
        return;
    }
    copyPicture(Image10, Image1);
    Image1->setTransparent(true);
    // The bar table restarts empty; only the X entries are cleared, while the Y entries and
    // orientations stay.
    Canvas.RulerBarIndex = 0;
    Canvas.RulerBarCount = 0;
    std::fill(std::begin(Canvas.RulerBarX), std::end(Canvas.RulerBarX), 0);
    // Read before the zoom returns to 1:1, so the first redraw keeps the previous layout's origin.
    const int previousWidth = Canvas.ZoomedWidth;
    Canvas.ZoomFactor = 1;
    Canvas.ZoomedWidth = Canvas.DrawingWidth;
    Canvas.ZoomedHeight = Canvas.DrawingHeight;
    DrawRulerScalesFrom(previousWidth);
    if (sPanel550->isHidden()) {
        Canvas.RulersShown = true;
        // One progress step per 7 px (PixelsPer10Cm / 10 in integers) times the ruler zoom: 800 px
        // at zoom 1 gives 114.
        ProgressBar1->setMaximum(Canvas.ZoomedWidth / ((aids::PixelsPer10Cm / 10) * RulerZoom()));
        DrawRulerScalesFrom(Canvas.DrawingWidth);
        sRadioButton7->setEnabled(true);
        sRadioButton9->setEnabled(true);
        sPanel550->show();
        sPanel560->show();
        sPanel550->raise();
        sPanel560->raise();
        Canvas.RulerBarArmed = false;
        Loupe_Normale();
        SpeedButton84Click();
    } else {
        RulerStripsOff();
        SetDrawingCursor(platform::crVSplit);
        // Clearing the overlay to white removes the drawn bars.
        TCanvas& layer = Image_mannnequin->Canvas();
        layer.Brush.SetStyle(bsSolid);
        layer.Brush.SetColor(clWhite);
        layer.FillRect(Rect(0, 0, Image1->Picture().Width(), Image1->Picture().Height()));
        Image_mannnequin->Refresh();
    }
}

void TForm1::ArmNewRulerBar(uint8_t mode)
{
    const bool vertical = mode == ruler_bars::Vertical;
    sPanel56->move(1, 26);
    // The memo view's transparent page copy.
    copyPicture(TransparentOverlayImage, Image1);
    Canvas.RulerBarMode = mode;
    // A bar arms at its start entry, whose orientation ArmRulerBarUnderPointer tests later; out of
    // range the orientation is skipped, but the mode is still armed.
    if (Canvas.RulerBarIndex >= 0 && Canvas.RulerBarIndex < RulerBarCapacity)
        Canvas.RulerBarVertical[Canvas.RulerBarIndex] = vertical;
    Canvas.RulerBarArmed = true;
    SetDrawingCursor(vertical ? platform::crHSplit : platform::crVSplit);
    Timer3->start();
}

void TForm1::sImage10_grille_HMouseDown()
{
    const bool volumePane = !sPanel82->isHidden();
    // Indexes rise by 2 per bar. With sPanel82 shown, index 4 already meets the third check, so
    // only two bars (indexes 0 and 2) can be armed from here; with sPanel81 shown the limit is
    // also two bars.
    if (volumePane && Canvas.RulerBarIndex > 7) {
        translations::ShowKeyedBox("canvas.four_bars_reached");
        return;
    }
    if (!sPanel81->isHidden() && Canvas.RulerBarIndex > 3) {
        translations::ShowKeyedBox("canvas.clean_up_lines_reached");
        return;
    }
    if (volumePane && Canvas.RulerBarIndex > 3) {
        translations::ShowKeyedBox("canvas.relief_lines_reached");
        return;
    }
    sPanel55->move(1, 1);
    ArmNewRulerBar(ruler_bars::Horizontal);
}

void TForm1::sImage10_grille_VMouseDown()
{
    // With sPanel82 shown, vertical bars wait for two horizontal ones (index 4).
    if (!sPanel82->isHidden() && Canvas.RulerBarIndex < 4) {
        translations::ShowKeyedBox("canvas.horizontal_bars_first");
        return;
    }
    ArmNewRulerBar(ruler_bars::Vertical);
}

void TForm1::sImage10_grille_HMouseMove() { sPanel77->hide(); }
void TForm1::sImage10_grille_VMouseMove() { sPanel77->hide(); }

void TForm1::sSpeedButton126_barresClick()
{
    Effects.ZoneScanDone = false;
    Effects.ReliefScanDone = false;
    if (!Canvas.UseLimitBars) {
        Canvas.UseLimitBars = true;
        // At least 1, so the progress bar keeps a range when the trace rows coincide.
        ProgressBar6->setMaximum(std::max(1, Effects.TraceMaxRow - Effects.TraceMinRow));
    } else {
        Canvas.UseLimitBars = false;
        ProgressBar6->setMaximum(Effects.ZoneRows.Last - Effects.ZoneRows.First);
        Effects.TraceMinRow = Effects.ZoneRows.First;
        Effects.TraceMaxRow = Effects.ZoneRows.Last;
    }
    // Unless the strip click is refused, it empties the bar table, so when rulerBarPairFits
    // accepts 0, the index and count end at 2.
    sSpeedButton31_barreClick();
    Timer3->start();
    Canvas.RulerBarMode = ruler_bars::Horizontal;
    // A full table takes no further bar.
    if (rulerBarPairFits(Canvas.RulerBarIndex))
        Canvas.RulerBarIndex += 2;
    Canvas.RulerBarCount = Canvas.RulerBarIndex;
    Canvas.RulerBarArmed = false;
    sPanel26->hide();
    SetDrawingCursor(platform::crHandPoint);
}

void TForm1::SpeedButton205_axeClick()
{
    Canvas.AxisEditMode = !Canvas.AxisEditMode;
    sSpeedButton31_barreClick();
    // Bar 0 becomes the vertical axis at x = 410.
    Canvas.RulerBarIndex = 4;
    Canvas.RulerBarY[0] = 0;
    Canvas.RulerBarY[1] = 1200;
    Canvas.ScanRange.Top = 350;
    Canvas.ScanRange.Bottom = 550;
    Canvas.RulerBarX[0] = 410;
    Canvas.RulerBarX[1] = 410;
    Canvas.RulerBarVertical[0] = true;
    Timer3->start();
    Canvas.RulerBarMode = ruler_bars::Vertical;
    Canvas.RulerBarIndex = 6;
    Canvas.RulerBarCount = 6;
    Canvas.RulerBarArmed = false;
    sPanel26->hide();
    SetDrawingCursor(platform::crHandPoint);
}
