// The fills by zone and the canvas transfers as tools; the fills themselves
// are the fill steps of the main window (canvas/fills.cpp,
// canvas/gradient_tools.cpp), but for the sweep transfer's, which is the
// tool's own.
#include "canvas/tools/fill_tools.h"

#include "canvas/canvas_state.h"
#include "canvas/shapes.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <utility>

namespace canvas_tools {

bool SolidFillTool::pressBeforePen(int X, int Y)
{
    // The flood is done before the pen is on the page, and the whole press is taken.
    form.SolidFillPress(X, Y);
    return true;
}

// No rubber band and no noted point while dragging.
void SolidFillTool::drag(int, int) {}

// False: after the release at most the automatic memo follows.
bool SolidFillTool::finish(int, int) { return false; }

bool FabricFillTool::paintAtPress(int X, int Y)
{
    form.FabricFillPress(X, Y);
    return false;
}

bool FabricFillTool::finish(int X, int Y)
{
    // The common preview runs first, then the fabric fill is ended.
    CanvasTool::finish(X, Y);
    form.FabricFillRelease();
    return true;
}

bool ColourZoneFillTool::paintAtPress(int X, int Y)
{
    form.ColourZoneFillPress(X, Y);
    return false;
}

bool GradientFillTool::paintAtPress(int X, int Y)
{
    form.GradientFillPress(X, Y);
    return false;
}

void ZoneClosedTestTool::checkPress(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    form.CheckZoneClosed(Button, X, Y, Shift);
}

bool CanvasFillTransferTool::pressTaken(int X, int Y)
{
    form.CanvasFillTransferPress(X, Y);
    // True: the engine does nothing more with this press.
    return true;
}

bool CanvasSweepTransferTool::pressTaken(int X, int Y)
{
    // The zone colour for the sweep is the page pixel under the press, set as the current colour
    // only; the press continues.
    form.SetDrawingColour(form.Image1->Canvas().Pixels(X, Y), TForm1::ColourChoice::CurrentOnly);
    return false;
}

void CanvasSweepTransferTool::drag(int X, int Y)
{
    // The point is noted first, then one square is swept there.
    notePoint(X, Y);
    sweepAt(X, Y);
}

void CanvasSweepTransferTool::sweepAt(int X, int Y)
{
    canvas::SweepSettings s;
    // Every sweep reads its settings from the window's controls again, so a change takes effect at
    // the next square.
    s.zoneOnly = form.RadioButton6->isChecked();
    s.covering = form.CheckBox6->isChecked();
    s.neighbourItem = form.ComboBox4->currentIndex();
    s.anyOutline = form.CheckBox8->isChecked();
    s.outline = Canvas.TransferOutlineColour;
    s.zoneColour = Canvas.CurrentColour;
    QImage& page = form.Image1->Picture().writableImage();
    canvas::SweepBackground* background = nullptr;
    // In "Zone" mode, the background colour is read at the probe pixel, and the backdrop is
    // prepared from the page before the sweep and settled after it.
    if (s.zoneOnly) {
        Canvas.BackgroundColour = form.Image1->Canvas().Pixels(canvas::BackgroundProbe, canvas::BackgroundProbe);
        backdrop.prepare(page);
        background = &backdrop;
    }
    const QImage source = form.OverlayImage ? form.OverlayImage->Picture().image() : QImage();
    // Clipping to the page keeps the area copy and the repaint inside the picture, even when the
    // square reaches past an edge.
    const QRect changed = canvas::sweepSquare(page, source, X, Y, s, background) & page.rect();
    if (background)
        backdrop.settle(page);
    // The clean copy follows the page: only the changed part is copied once
    // it has pixels of its own.
    if (form.CleanCopyImage) {
        TBitmap& clean = form.CleanCopyImage->Picture();
        const QImage& cleanImage = std::as_const(clean).image();
        // The area is copied only into a clean copy of the same size that holds its own pixels,
        // not those of the page; any other clean copy is replaced by a full copy of the page.
        if (cleanImage.size() == page.size() && cleanImage.isDetached() && cleanImage.constBits() != page.constBits())
            canvas::copyArea(clean.writableImage(), page, changed);
        else
            clean.setImage(platform::copyPicture(page));
    }
    // Only the changed rectangle is repainted.
    form.Image1->RefreshRect(changed);
}

} // namespace canvas_tools
