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

void TForm1::BuildRecentProjectMenus() { note(this, "BuildRecentProjectMenus"); }

// ---- relief effect

void TForm1::sRadioButton17Click() { note(this, "sRadioButton17Click"); }

// ---- openers of the secondary windows whose full work belongs to the
// other banks and the collections

void TForm1::SpeedButton74Click()
{
    note(this, "SpeedButton74Click");
    OpenWorkbookBrowser();
}
