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

void TForm1::SaveBeforeProjectSwitch()
{
    note(this, "SaveBeforeProjectSwitch");
    CommitAndRedrawText();
    SaveProjectIfModified();
}

void TForm1::SpeedButton23Click()
{
    note(this, "SpeedButton23Click");
    TBitmap page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->setPicture(page);
    Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    for (TImage* copy : {FullSizeImage, CleanCopyImage, UndoImage}) {
        if (copy) {
            copy->setPicture(page);
            copy->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
        }
    }
    Canvas.CanvasEnlarged = 0;
    const int bars[8] = {0, 175, 827, 175, 0, 230, 827, 230};
    for (int k = 0; k < 4; ++k) {
        Canvas.RulerBarX[k] = bars[2 * k];
        Canvas.RulerBarY[k] = bars[2 * k + 1];
    }
    Canvas.RulerBarIndex = 4;
    Image1->Refresh();
}

void TForm1::ListBox3Click()
{
    note(this, "ListBox3Click");
    if (QListWidgetItem* item = ListBox3->currentItem())
        StatusPanel(3)->setText(item->text());
    // The collection box of the recall panel follows the collection list.
    if (ListBox3->currentRow() >= 0 && ListBox3->currentRow() < ComboBox5->count())
        ComboBox5->setCurrentIndex(ListBox3->currentRow());
}

void TForm1::ComboBox1Change() { note(this, "ComboBox1Change"); }
void TForm1::AccsbanquedesMannequins2Click() { note(this, "AccsbanquedesMannequins2Click"); }
void TForm1::ClearProjectThumbnails() { note(this, "ClearProjectThumbnails"); }
void TForm1::ListProjectsByCategory() { note(this, "ListProjectsByCategory"); }
void TForm1::BuildProjectThumbnails() { note(this, "BuildProjectThumbnails"); }
void TForm1::ListCollectionDrawingsIntoComboBox2() { note(this, "ListCollectionDrawingsIntoComboBox2"); }

// Working year and collections: the year of the layout record (today's
// year when it holds none), its folder under Images, and the collection
// list with its "Utilisateur" head item.
void TForm1::SelectYearAndCollection()
{
    note(this, "SelectYearAndCollection");
    const int thisYear = QDate::currentDate().year();
    if (Shell.WindowLayout.WorkYear <= 2000)
        Shell.WindowLayout.WorkYear = thisYear;
    const QString year = QString::number(Shell.WindowLayout.WorkYear);
    Edit14->setText(year);
    if (ComboBox7->count() == 0)
        for (int y = 2005; y <= 2035; ++y)
            ComboBox7->addItem(QString::number(y));
    const int yearIndex = ComboBox7->findText(year.left(4));
    if (yearIndex >= 0)
        ComboBox7->setCurrentIndex(yearIndex);
    Shell.WorkYear = year;
    Label3->setText(Shell.WorkYear);
    const QString images = platform::findCaseInsensitive(dataRoot() + QStringLiteral("/Images"));
    QDir().mkpath(images + QLatin1Char('/') + Shell.WorkYear);
    platform::setCurrentFolder(platform::findCaseInsensitive(images + QLatin1Char('/') + Shell.WorkYear));

    QStringList folders;
    for (const QString& name : platform::listFolder(platform::currentFolder(), QStringLiteral("*"),
                                                    platform::ListKind::Folders))
        if (!name.contains(QLatin1Char('.')) && name.compare(QStringLiteral("old"), Qt::CaseInsensitive) != 0)
            folders << name;
    ComboBox5->clear();
    ListBox3->clear();
    ComboBox5->addItem(QStringLiteral("Utilisateur"));
    ListBox3->addItem(QStringLiteral("Utilisateur"));
    ComboBox5->addItems(folders);
    ListBox3->addItems(folders);
    if (!folders.isEmpty()) {
        ComboBox5->setCurrentIndex(0);
        ListBox3->setCurrentRow(0);
    }
    ResetProjectSession();
    const int saved = Shell.WindowLayout.CollectionIndex;
    if (saved >= 0 && saved < ListBox3->count())
        ListBox3->setCurrentRow(saved);
    if (ListBox3->currentRow() == 0)
        ListBox3->setCurrentRow(ListBox3->count() > 1 ? 1 : -1);
}

// ---- banks

void TForm1::FillBanksAtStartUp() { note(this, "FillBanksAtStartUp"); }
void TForm1::BuildRecentProjectMenus() { note(this, "BuildRecentProjectMenus"); }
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

// ---- tool configuration, layered-file import, help window, About box

void TForm1::Configuration1Click() { note(this, "Configuration1Click"); }
void TForm1::I2Click() { note(this, "I2Click"); }
void TForm1::ShowHelpWindow() { note(this, "ShowHelpWindow"); }
void TForm1::ShowAboutBox() { note(this, "ShowAboutBox"); }
