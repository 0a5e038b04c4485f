// The fill tools on the drawing: the solid fill, the fabric fill, the
// colour-zone marking, the zone-closed test and the two transfers of a
// canvas picture into a zone. The work on pixels lies in free functions of
// a picture (zone_fills.cpp); the methods wire them to the page and its
// copies.
#include "canvas/fills.h"

#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/message_box.h"
#include "platform/progress_steps.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>

// ---------------------------------------------------------------------------
// The engine's fill branches

void TForm1::SolidFillPress(int X, int Y)
{
    copyPicture(UndoImage, Image1);
    TCanvas& c = Image1->Canvas();
    c.FloodFill(X, Y, c.Pixels(X, Y), fsSurface);
    Image1->Refresh();
}

void TForm1::ColourZoneFillPress(int X, int Y)
{
    copyPicture(UndoImage, Image1);
    Image1->Canvas().Brush.SetColor(canvas::ColourZoneMark);
    canvas::fillZoneSolid(Image1->Picture(), X, Y, canvas::ColourZoneMark);
    Image1->Refresh();
}

void TForm1::FabricFillPress(int X, int Y)
{
    copyPicture(UndoImage, Image1);
    Canvas.WorkCopyDestRect = Rect(0, 0, 620, 526);
    copyIntoFullSize(FullSizeImage, Image1, Canvas.WorkCopyDestRect);
    TCanvas& c = Image1->Canvas();
    c.Brush.Assign(FabricBrush);
    c.FloodFill(X, Y, c.Pixels(X, Y), fsSurface);
    Image1->Refresh();
}

void TForm1::FabricFillRelease()
{
    // The part of the page that the window shows goes into the 1:1 copy.
    Canvas.WorkCopyDestRect = Rect(0, 0, std::max(0, width() - 167), height());
    copyIntoFullSize(FullSizeImage, Image1, Canvas.WorkCopyDestRect);
}

void TForm1::CheckZoneClosed(Qt::MouseButton Button, int X, int Y, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Image1->Canvas().Brush.SetColor(canvas::ZoneTestColour);
    const bool closed = canvas::testZoneClosed(Image1->Picture(), X, Y);
    Image1->Refresh();
    if (closed) {
        SpeedButton104->setEnabled(true);
        return;
    }
    translations::ShowKeyedBox("canvas.zone_not_closed");
    copyPicture(Image1, UndoImage);
    Image1->Refresh();
    SpeedButton104->setEnabled(false);
}

void TForm1::CanvasFillTransferPress(int X, int Y)
{
    copyPicture(UndoImage, Image1);
    Canvas.WorkCopyDestRect = Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight);
    copyIntoFullSize(FullSizeImage, Image1, Canvas.WorkCopyDestRect);
    SetDrawingColour(Image1->Canvas().Pixels(X, Y), ColourChoice::CurrentOnly);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingHeight));
    ProgressBar1->show();
    const QImage source = OverlayImage ? OverlayImage->Picture().image() : QImage();
    {
        ProgressSteps progress(ProgressBar1);
        canvas::transferByFilling(Image1->Picture().writableImage(), source, X, Y,
                                  {Canvas.DrawingWidth, Canvas.DrawingHeight, CheckBox6->isChecked()},
                                  [&progress] { progress.step(); });
    }
    copyPicture(CleanCopyImage, Image1);
    ProgressBar1->setMaximum(250);
    ProgressBar1->hide();
    Image1->Refresh();
}
