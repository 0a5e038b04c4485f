// Stand-ins of the shell: functions that the shell, the launchers and the
// help commands call and whose full work belongs to parts of the program
// that come later (projects, memos, banks, zoom, relief effect, tool
// configuration, layered-file import, help window, About box). Each does
// the least its callers need and records its call in PendingServiceCalls;
// when the real function lands in its own file, its definition moves out of
// here.
#include "shell/TForm1.h"

#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>

namespace {

void note(TForm1* form, const char* name)
{
    form->RecordStandInCall(QString::fromLatin1(name));
}

QString dataRoot()
{
    return SlotText(Shell.DataRootPath);
}

} // namespace

void TForm1::RecordStandInCall(const QString& call)
{
    // Some stand-ins run at every pointer move: only the latest calls are
    // kept.
    if (PendingServiceCalls.size() >= 2 * StandInCallsKept)
        PendingServiceCalls.remove(0, PendingServiceCalls.size() - StandInCallsKept);
    PendingServiceCalls << call;
}

// ---- projects

void TForm1::ListCollectionDrawingsIntoComboBox2() { note(this, "ListCollectionDrawingsIntoComboBox2"); }

// ---- banks

void TForm1::FillBanksAtStartUp() { note(this, "FillBanksAtStartUp"); }
void TForm1::FillCanvasBankAtStartUp() { note(this, "FillCanvasBankAtStartUp"); }
void TForm1::ListFolderJpegs() { note(this, "ListFolderJpegs"); }
void TForm1::CheckBox3Click() { note(this, "CheckBox3Click"); }

void TForm1::DropFilesImport(const QStringList& paths)
{
    RecordStandInCall(QStringLiteral("DropFilesImport:%1").arg(paths.join(QLatin1Char('|'))));
}

// ---- zoom and page size

void TForm1::PageSizeRestoreStep()
{
    note(this, "PageSizeRestoreStep");
    const QString text = Shell.LanguageId == 0
        ? QString::fromUtf8("Les dimensions de l'image ont été modifiées!\nUn clic sur OK et elles seront rétablies.\n")
        : QStringLiteral("The image dimensions have been changed !\nOne click on OK and they will be restored\n");
    platform::messageBox(text, QStringLiteral("Information de COUTURALINE"), MB_OK | MB_ICONINFORMATION);
    Canvas.CanvasEnlarged = 0;
}

void TForm1::Proportion1501Click()
{
    note(this, "Proportion1501Click");
    Shell.PrintScaleX = 6;
    Shell.PrintScaleY = 6;
}

// ---- drawing aids and text

void TForm1::CommitAndRedrawText() { note(this, "CommitAndRedrawText"); }

void TForm1::SpeedButton154Click()
{
    note(this, "SpeedButton154Click");
    Canvas.GridShown = Canvas.GridShown ? 0 : 1;
}

void TForm1::SpeedButton157Click()
{
    note(this, "SpeedButton157Click");
    Canvas.SymmetryTargetShown = Canvas.SymmetryTargetShown ? 0 : 1;
}

void TForm1::SpeedButton142Click()
{
    note(this, "SpeedButton142Click");
}

// ---- relief effect

void TForm1::SpeedButton188Click()
{
    note(this, "SpeedButton188Click");
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
}

void TForm1::sSpeedButton120Click()
{
    note(this, "sSpeedButton120Click");
    ShowWorkspacePane({sPanel82, 7, 20, true, false});
}

void TForm1::sRadioButton17Click() { note(this, "sRadioButton17Click"); }

void TForm1::DrawEllipseTarget()
{
    note(this, "DrawEllipseTarget");
    Shell.TargetShown = Shell.TargetShown ? 0 : 1;
}

void TForm1::BeginInflationPath()
{
    note(this, "BeginInflationPath");
    ResetZoom();
    Canvas.ToolCode = tool::None;
}

void TForm1::ClearVolumeTraceTables() { note(this, "ClearVolumeTraceTables"); }

// ---- commands reached by the keyboard shortcuts

void TForm1::CopyLassoZone() { note(this, "CopyLassoZone"); }
void TForm1::DeleteLassoZone() { note(this, "DeleteLassoZone"); }
void TForm1::CutLassoZone() { note(this, "CutLassoZone"); }
void TForm1::CutMarqueeZone() { note(this, "CutMarqueeZone"); }
void TForm1::Rceptionetformatagedupressepapier1Click() { note(this, "Rceptionetformatagedupressepapier1Click"); }
void TForm1::SpeedButton743Click() { note(this, "SpeedButton743Click"); }
void TForm1::SpeedButton5Click() { note(this, "SpeedButton5Click"); }
void TForm1::SpeedButton30Click() { note(this, "SpeedButton30Click"); }

// Memo browsing: the memo commands show the memo of sUpDown1's position.
void TForm1::sUpDown1Click(int button)
{
    RecordStandInCall(QStringLiteral("sUpDown1Click:%1").arg(button));
}

// ---- tool configuration, layered-file import, help window, About box

void TForm1::Configuration1Click() { note(this, "Configuration1Click"); }
void TForm1::I2Click() { note(this, "I2Click"); }
void TForm1::ShowHelpWindow() { note(this, "ShowHelpWindow"); }
void TForm1::ShowAboutBox() { note(this, "ShowAboutBox"); }
