// The switches of the dot grid and the symmetry target, the symmetry
// construction, the fly-outs of the drawing-tools pane and two small checks
// of the drawing: the reserved filling yellow and the outline colour of the
// canvas transfer.
#include "shell/TForm1.h"

#include "canvas/aid_points.h"
#include "canvas/canvas_state.h"
#include "canvas/symmetry.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QFrame>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>

namespace {

// The yellow that the zone fills reserve for themselves.
constexpr TColor ReservedFillYellow = RGB(255, 255, 202);

} // namespace

void TForm1::SpeedButton154Click()
{
    if (Canvas.CanvasEnlarged)
        PageSizeRestoreStep();
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (!Canvas.GridShown) {
        Canvas.GridShown = true;
        return;
    }
    Canvas.GridShown = false;
    aids::eraseGridDots(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight, false);
    Image1->Refresh();
}

void TForm1::ClearGridPoints()
{
    aids::eraseGridDots(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight, true);
    Image1->Refresh();
    Canvas.GridShown = true;
}

void TForm1::SpeedButton157Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.CanvasEnlarged)
        PageSizeRestoreStep();
    if (!Canvas.SymmetryTargetShown) {
        Canvas.SymmetryTargetShown = true;
        return;
    }
    EraseSymmetryTarget();
}

void TForm1::EraseSymmetryTarget()
{
    aids::eraseSymmetryTarget(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->Refresh();
    Canvas.SymmetryTargetShown = false;
}

void TForm1::SpeedButton156Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndShownMarquee();
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    // The target and the dot grid are taken out of the drawing so that they
    // are not mirrored into it; they show again once it is mirrored.
    const bool targetShown = Canvas.SymmetryTargetShown;
    const bool gridShown = Canvas.GridShown;
    if (targetShown)
        SpeedButton157Click();
    if (gridShown)
        SpeedButton154Click();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // Undo and restore both bring back the drawing as it was before.
    copyPicture(UndoImage, Image1);
    markProjectModified();
    copyPicture(RedoImage, Image1);
    Canvas.RestoreAvailable = true;
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingHeight));
    ProgressBar1->show();
    // Without the rulers the axis is the page's usual middle; with them, the
    // vertical bar laid as the axis ("Modif Axe" lays one), else that middle
    // too.
    const bool rulersShown = !sPanel560->isHidden();
    if (!rulersShown)
        Canvas.RulerBarX[1] = aids::UsualSymmetryAxis;
    const int axis = aids::symmetryAxis(rulersShown, Canvas.RulerBarX, Canvas.RulerBarVertical, Canvas.RulerBarCount);
    const aids::MirrorBase base = sRadioButton15->isChecked() ? aids::MirrorBase::Right : aids::MirrorBase::Left;
    const int columns = aids::mirrorAboutAxis(Image1->Picture(), axis, base, Canvas.DrawingWidth, Canvas.DrawingHeight);
    ProgressBar1->setValue(std::min(columns, ProgressBar1->maximum()));
    ProgressBar1->hide();
    // The 1:1 copy follows the mirrored page, as after a stroke.
    copyPicture(FullSizeImage, Image1);
    Canvas.SymmetryTargetShown = targetShown;
    Canvas.GridShown = gridShown;
    Image1->Refresh();
}

void TForm1::SpeedButton205MouseMove() { ShowFlyOut(sPanel87, 43, 140, 110, 92); }
void TForm1::SpeedButton156MouseMove() { sPanel87->hide(); }
void TForm1::SpeedButton206MouseMove() { ShowFlyOut(sPanel84, 36, 235, 53, 93); }
void TForm1::SpeedButton1871MouseMove() { ShowFlyOut(sPanel76, 90, 268, 109, 125); }

void TForm1::CheckReservedFillColour()
{
    const TColor corner = Image1->Canvas().Pixels(10, 10);
    WorkRgb[0] = GetRValue(corner);
    WorkRgb[1] = GetGValue(corner);
    WorkRgb[2] = GetBValue(corner);
    if (RGB(WorkRgb[0], WorkRgb[1], WorkRgb[2]) == ReservedFillYellow)
        translations::ShowKeyedBox("canvas.reserved_yellow");
}

void TForm1::CheckBox8Click()
{
    // The same words as the language pass gives the box.
    const bool any = CheckBox8->isChecked();
    CheckBox8->setText(translations::Message(any ? "CheckBox8.any" : "CheckBox8.selected"));
    Shape4->setEnabled(!any);
    SpeedButton32->setEnabled(!any);
}
