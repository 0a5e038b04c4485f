#pragma once
// Small steps that several project commands take in the same words.

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/canvas_state.h"
#include "platform/tcolor.h"
#include "platform/timage.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace project_steps {

inline QString dataRoot()
{
    return DataRootFolder();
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
        markProjectModified();
    if (Projects.ProjectModified)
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
    if (Canvas.GridShown)
        form.SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        form.EraseSymmetryTarget();
}

// The frame drawn on the window erased, the text-zone editor closed onto
// the page, a pending floating picture laid down.
inline void closePendingMarks(TForm1& form)
{
    form.HideFormFrame();
    form.CloseTextZoneEditor();
    if (Canvas.FloatingPending)
        form.CommitPendingOverlays();
}

// A page just loaded: seen from its top left, nothing pending on it.
inline void showLoadedPageFromTopLeft(TForm1& form)
{
    form.ScrollBar1->setValue(0);
    form.ScrollBar2->setValue(0);
    Canvas.MagnifierOrigin = {};
    Canvas.ViewOffsetX = Canvas.ViewOffsetY = 0;
    Canvas.FloatingImagePending = false;
    Canvas.SelectionPlacePending = false;
    Canvas.FloatingPending = false;
}

// The page takes the size and the picture of the drawing loaded into
// FullSizeImage, seen from its top left with nothing pending, the undo
// copy the page itself and no restore point; the window is named after the
// project and the mannequin layer under the page is blank at the same size.
inline QSize showLoadedPage(TForm1& form)
{
    const int w = form.FullSizeImage->Picture().Width();
    const int h = form.FullSizeImage->Picture().Height();
    Canvas.DrawingWidth = w;
    Canvas.DrawingHeight = h;
    Canvas.RestoreAvailable = false;
    form.Image1->resize(w, h);
    form.Image1->setPicture(form.FullSizeImage->Picture());
    form.Image_mannnequin->resize(w, h);
    form.Image_mannnequin->setPicture(TBitmap(w, h));
    form.setWindowTitle(Projects.ProjectFile);
    showLoadedPageFromTopLeft(form);
    form.StartUndoFromPage();
    form.Label4->setText(QString::number(w));
    form.Label5->setText(QString::number(h));
    return {w, h};
}

// The mannequin of the drawing `file` under a page of w x h, which becomes
// transparent over it.
inline void showMannequinUnderPage(TForm1& form, int w, int h, const QString& file)
{
    form.Image_mannnequin->resize(w, h);
    form.Image_mannnequin->Picture().SetSize(w, h);
    fillWhite(Shell.FloatingImage, w, h);
    fillWhite(form.Image_mannnequin, w, h);
    Projects.MannequinUnderlayShown = true;
    form.Image1->setTransparent(true);
    form.LoadMannequinUnderlay(file);
}

// The lock reminder scrolls away over the memo state label, and the memo
// pages are laid out.
inline void startLockReminder(TForm1& form)
{
    form.sLabel10->setText(translations::Message("projects.lock_reminder"));
    form.sLabel9->hide();
    form.sLabel10->move(90, form.sLabel10->y());
    form.sLabel10->show();
    form.Timer9->start();
    form.PageControl4Change();
}

} // namespace project_steps
