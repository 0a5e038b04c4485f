// Stand-ins of the projects: functions that the save, the openers and the
// reset call and whose own work belongs to later parts of the program (the
// recent-project ring and its items, the project browser, the mannequin
// editor and chooser, the memo list's trash, the scenarios, the drawing
// aids, the picture reception window). Each does the least its callers
// need and records its call in PendingServiceCalls; when the real function
// lands in its own file, its definition moves out of here.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "projects/project_names.h"
#include "shell/Qz6.h"

#include <QDialog>

namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

} // namespace

// ---- mannequins

void TForm1::SaveMannequinIfModified() { note(this, "SaveMannequinIfModified"); }

// The mannequin laid under the drawing: the number of the drawing's name is
// kept as the one shown; the picture comes with the mannequin bank.
void TForm1::LoadMannequinUnderlay(const QString& drawingFile)
{
    RecordStandInCall(QStringLiteral("LoadMannequinUnderlay:%1").arg(drawingFile));
    const int32_t number = projects::drawingFileNumber(drawingFile);
    ShownMannequinNumber = number < 90 ? 0 : number;
}

// ---- relief effect

// "Restaurer": the page from before the last inflation, kept in UndoImage.
void TForm1::sSpeedButton12110Click()
{
    note(this, "sSpeedButton12110Click");
    if (UndoImage)
        Image1->setPicture(UndoImage->Picture());
}

// ---- banks

void TForm1::ListFolderBitmaps() { note(this, "ListFolderBitmaps"); }

// ---- memo list and scenarios

void TForm1::PageControl4Change() { note(this, "PageControl4Change"); }
void TForm1::sUpDown8Click() { note(this, "sUpDown8Click"); }

// ---- drawing aids

void TForm1::EraseSymmetryTarget()
{
    note(this, "EraseSymmetryTarget");
    Canvas.SymmetryTargetShown = 0;
}

void TForm1::ClearGridPoints()
{
    note(this, "ClearGridPoints");
    Canvas.GridShown = 1;
}

void TForm1::SpeedButton204Click()
{
    note(this, "SpeedButton204Click");
    Canvas.CanvasEnlarged = 0;
    Canvas.ZoomFactor = 1;
}

void TForm1::sSpeedButton100Click()
{
    note(this, "sSpeedButton100Click");
    sPanel80->hide();
}

// ---- the picture reception window

// The window is shown modally with the picture in FloatingImage; OK hands
// the picture back as it came.
void TForm1::RunFramingWindow()
{
    note(this, "RunFramingWindow");
    QDialog window(this);
    window.setObjectName(QStringLiteral("TForm10"));
    window.setWindowTitle(QString::fromUtf8("Réception de l'image scannée"));
    window.resize(668, 723);
    Canvas.ColourTrackActive = platform::showModal(window) == mrOk ? 1 : 0;
}
