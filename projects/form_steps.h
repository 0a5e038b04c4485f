#pragma once
// Small steps that several project commands take in the same words.

#include "banks/bank_pictures.h"
#include "canvas/canvas_state.h"
#include "platform/tcolor.h"
#include "platform/timage.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QScrollBar>

namespace project_steps {

inline QString dataRoot()
{
    return SlotText(Shell.DataRootPath);
}

// Paints a picture white over (0, 0)-(width, height); nothing without one.
// A fabric's pattern left on the page's brush by the fabric fill goes.
inline void fillWhite(TImage* image, int width, int height)
{
    if (image)
        banks::fillWhite(image->Picture(), width, height);
}

// A drawn page makes the project modified; a modified project gets the
// save question, whose Cancel ends the command.
inline void askToSaveModifiedProject(TForm1& form)
{
    if (Canvas.DrawingEdited)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified == 1)
        form.SaveProjectIfModified();
}

// "Mannequin" enabled, and ticked when the mannequin was extracted.
inline void enableMannequinBox(TForm1& form)
{
    form.CheckBox4->setEnabled(true);
    if (form.MannequinExtracted == 1)
        form.CheckBox4->setChecked(true);
}

// Zoom 1, the grid and the symmetry target hidden.
inline void leaveZoomAndDrawingAids(TForm1& form)
{
    if (Canvas.ZoomFactor > 1)
        form.ResetZoom();
    if (Canvas.GridShown == 1)
        form.SpeedButton154Click();
    if (Canvas.SymmetryTargetShown == 1)
        form.EraseSymmetryTarget();
}

// The frame drawn on the window erased, the text-zone editor closed onto
// the page, a pending floating picture laid down.
inline void closePendingMarks(TForm1& form)
{
    if (Canvas.FormFrameShown == 1) {
        Canvas.FormFrameShown = 0;
        form.update();
    }
    form.CloseTextZoneEditor();
    if (Canvas.FloatingPending == 1)
        form.CommitPendingOverlays();
}

// A page just loaded: seen from its top left, nothing pending on it.
inline void showLoadedPageFromTopLeft(TForm1& form)
{
    form.ScrollBar1->setValue(0);
    form.ScrollBar2->setValue(0);
    Canvas.MagnifierOrigin = {};
    Canvas.ViewOffsetX = Canvas.ViewOffsetY = 0;
    Canvas.FloatingImagePending = 0;
    Canvas.SelectionPlacePending = 0;
    Canvas.FloatingPending = 0;
}

} // namespace project_steps
