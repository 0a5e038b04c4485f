// The centimetre grid's switch and its step buttons.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "platform/progress_steps.h"
#include "platform/timage.h"
#include "shell/shell_state.h"

#include <QProgressBar>

void TForm1::DrawCmGrid()
{
    const int spacing = aids::stepSpacing(GridStep(), RulerZoom());
    if (spacing > 0)
        ProgressBar1->setMaximum(Canvas.ZoomedWidth / spacing);
    {
        ProgressSteps progress(ProgressBar1);
        aids::drawCmGrid(Image_mannnequin->Canvas(), GridStep(), RulerZoom(), Canvas.ZoomedWidth, Canvas.ZoomedHeight,
                         ColorToRGB(clScrollBar), [&progress] { progress.step(); });
    }
    ProgressBar1->hide();
    Image_mannnequin->Refresh();
}

void TForm1::sSpeedButton4600Click()
{
    // The layer takes the drawing's size and is wiped, which also removes
    // a grid drawn before.
    Image_mannnequin->resize(Image1->size());
    Image_mannnequin->Picture().SetSize(Image1->Picture().Width(), Image1->Picture().Height());
    Image_mannnequin->setTransparent(false);
    TCanvas& layer = Image_mannnequin->Canvas();
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.FillRect(Rect(0, 0, Canvas.ZoomedWidth, Canvas.ZoomedHeight));
    SetRulerStripSizes();
    TCanvas& strip = sImage10_grille_H->Canvas();
    strip.Brush.SetStyle(bsSolid);
    strip.Brush.SetColor(clWhite);
    strip.FillRect(Rect(0, 0, 20000, 30));
    Image1->setTransparent(true);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Canvas.ZoomFactor = 1;
    Canvas.ZoomedWidth = Canvas.DrawingWidth;
    Canvas.ZoomedHeight = Canvas.DrawingHeight;
    if (!Canvas.CmGridShown) {
        Canvas.CmGridShown = true;
        DrawCmGrid();
        layer.Pen.Width = 1;
        layer.Pen.Color = clBlack;
        layer.Brush.SetColor(clBlack);
    } else {
        ProgressBar1->hide();
        Canvas.CmGridShown = false;
    }
    Image_mannnequin->Refresh();
    DrawRulerScalesFrom(Canvas.DrawingWidth);
}

// A new step: the grid is drawn again with it (the flag is cleared first,
// so the switch draws instead of hiding).
void TForm1::RedrawCmGridWithNewStep()
{
    Canvas.CmGridShown = false;
    sSpeedButton4600Click();
}

void TForm1::sRadioButton33Click() { RedrawCmGridWithNewStep(); }
void TForm1::sRadioButton4Click() { RedrawCmGridWithNewStep(); }
void TForm1::sRadioButton5Click() { RedrawCmGridWithNewStep(); }
