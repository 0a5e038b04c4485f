// The copies kept before modification: the "Sauvegarde (N-1)" page of the
// new-project dialog lists the data root's old folder, previews a copy and
// opens it as an unnamed modified page; the reminder menus reload the memos
// from the project's Historique copies.
#include "projects/backup_copies.h"

#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "projects/form_steps.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

namespace {

QString oldFolder()
{
    return platform::findCaseInsensitive(DataRootFolder() + QStringLiteral("/old"));
}

constexpr qint64 SizeWarningThousands = 6000;
constexpr int NarrowDialogWidth = 410;
constexpr int WideDialogWidth = 617;

void showSizeWarning()
{
    project_texts::showBox("projects.size_warning", "projects.information_title.upper");
}

} // namespace

QStringList ListBackupCopies(const QString& folder)
{
    QStringList copies;
    for (const QString& name : platform::listFolder(folder, QStringLiteral("*"), platform::ListKind::Files)) {
        if (name == QLatin1String("prov.bmp") || name == QLatin1String("temp.bmp"))
            continue;
        copies << name;
        if (copies.size() == BackupCopyCapacity)
            break;
    }
    return copies;
}

QImage LoadPictureByName(const QString& path, platform::FileFailure* error)
{
    const QString name = QFileInfo(path).fileName();
    if (name.toLower().contains(QLatin1String("bmp")))
        return platform::loadPicture(path, error);
    // The format is told by the file's own name: a full stop in a folder
    // name plays no part.
    const platform::PictureFormat format = platform::formatFromLetters(platform::lettersAfterFirstDot(name));
    if (format == platform::PictureFormat::Unknown) {
        if (error)
            *error = platform::FileFailure::of(platform::FailureKind::NoFormatForName, platform::FileAction::Read, path);
        return {};
    }
    platform::PictureImage codec;
    if (!codec.Load(path, format)) {
        if (error)
            *error = codec.GetLastError();
        return {};
    }
    return codec.MakeBitmap();
}

bool NeedsSizeWarning(qint64 bytes)
{
    return bytes / 1000 > SizeWarningThousands;
}

// ---- the page "Sauvegarde (N-1)"

void TForm1::SetUpBackupCopies()
{
    whenFormWired(FormId::PageControl3, [this] {
        Image9->setGeometry(416, 40, 161, 257);
        Image9->setStretch(true);
        rappel_memo->setEnabled(false);
    });
    // The reminder menus stay hidden and disabled until a project is opened
    // from the project browser.
    const auto hideReminder = [](QAction* item) {
        item->setVisible(false);
        item->setEnabled(false);
    };
    hideReminder(Sauvegardeautomatique3);
    whenFormWired(FormId::MainMenu2, [this, hideReminder] { hideReminder(S3); });
}

void TForm1::PageControl3Change()
{
    const QStringList copies = ListBackupCopies(oldFolder());
    qsizetype shown = copies.size();
    if (shown > BackupCopiesShown - 1) {
        project_texts::showBoxWith("projects.backups.too_many", "projects.information",
                                   QString::number(BackupCopiesShown));
        shown = BackupCopiesShown;
    }
    sListBox2->clear();
    sListBox2->addItems(copies.mid(0, shown));
    platform::setCurrentFolder(DataRootFolder());
}

void TForm1::sListBox2Click()
{
    // The selected copy is kept apart: the current project stays what it
    // was until the copy is opened.
    const QListWidgetItem* item = sListBox2->currentItem();
    if (!item)
        return;
    SelectedBackupCopy = item->text();
    const QString path = platform::findCaseInsensitive(oldFolder() + QLatin1Char('/') + SelectedBackupCopy);
    if (!QFileInfo(path).isFile())
        return;
    rappel_memo->setEnabled(true);
    const QImage picture = LoadPictureByName(path);
    if (!picture.isNull())
        Image9->setPicture(picture);
    Image9->Refresh();
}

bool TForm1::OpenBackupImage()
{
    const QString path = platform::findCaseInsensitive(oldFolder() + QLatin1Char('/') + SelectedBackupCopy);
    if (NeedsSizeWarning(QFileInfo(path).size()))
        showSizeWarning();
    platform::FileFailure error;
    const QImage picture = LoadPictureByName(path, &error);
    if (picture.isNull()) {
        platform::messageBox(translations::Message("projects.backups.not_opened")
                                 .arg(SelectedBackupCopy, translations::FailureReason(error)),
                             translations::Message("projects.information"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The page takes the copy's size, BMP files included; the mannequin
    // layer is cleared to white at that size.
    Canvas.DrawingWidth = picture.width();
    Canvas.DrawingHeight = picture.height();
    Image1->setPicture(picture);
    Image1->resize(picture.size());
    Image_mannnequin->setPicture(TBitmap(picture.width(), picture.height()));
    Image_mannnequin->resize(picture.size());
    if (FullSizeImage) {
        FullSizeImage->setPicture(Image1->Picture());
        FullSizeImage->resize(picture.size());
    }
    Image1->Refresh();
    return true;
}

void TForm1::rappel_memoClick()
{
    const QString path = platform::findCaseInsensitive(oldFolder() + QLatin1Char('/') + SelectedBackupCopy);
    if (SelectedBackupCopy.isEmpty() || !QFileInfo(path).isFile() || !OpenBackupImage())
        return;
    StatusPanel(4)->setText(translations::Message("projects.file_line.copy") + SelectedBackupCopy);
    // The copy becomes a page without a file name, to be saved under a new
    // one.
    clearProjectFile();
    SelectedBackupCopy.clear();
    markProjectModified();
    PageControl3->hide();
}

void TForm1::SpeedButton56Click()
{
    PageControl3->resize(PageControl3->width() == WideDialogWidth ? NarrowDialogWidth : WideDialogWidth,
                         PageControl3->height());
    // The wider dialog stays whole in the view.
    ShowPanelInFront(PageControl3);
}

// ---- the memos of the last save

void TForm1::R3Click() { ReloadMemosFromHistory(); }
void TForm1::R2Click() { ReloadMemosFromHistory(); }

void TForm1::ReloadMemosFromHistory()
{
    // Both items ask, in the interface language: the reload replaces the memos.
    if (project_texts::showBox("projects.backups.reload_question", "projects.title_from", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;

    // The memo list starts afresh: the first entry locked, the others free.
    Shell.ProjectRecalled = false;
    CheckListBox6->clear();
    CheckListBox6->addItem(QStringLiteral("Premier / First"));
    ShowMemoIndex();
    sListBox3->clear();
    sListBox3->addItem(QStringLiteral("V"));
    CheckBox5->setChecked(false);
    sListBox4->clear();
    markProjectModified();
    for (auto& state : MemoStateTable)
        state[0] = '\0';
    MemoStateTable[0][0] = 'V';
    MemoStateTable[0][1] = '\0';
    if (LastMemoImage) {
        LastMemoImage->Canvas().Brush.SetColor(clWhite);
        LastMemoImage->Canvas().FillRect(TRect{0, 0, 5000, 5000});
    }

    // The volume-effect traces and the scenario being built are emptied.
    sUpDown3->setPosition(0);
    ClearVolumeTraceTables();
    ComboBox10->clear();
    Label221->setText(QStringLiteral("0"));
    sUpDown1->setPosition(0);
    Label116->setText(QStringLiteral("0"));
    sUpDown9->setPosition(0);
    sUpDown9->setMax(0);
    sPanel91->hide();
    sPanel92->hide();

    LoadMemoHistory(Memos.MemoProjectName);
    if (!Image13->Picture().Empty()) {
        Image13->Canvas().Brush.SetColor(clWhite);
        Image13->Canvas().FillRect(TRect{0, 0, 650, 650});
        Image13->Refresh();
    }
    sSpeedButton78->setEnabled(false);
    StatusPanel(4)->setText(translations::Message("projects.file_line") + Projects.ProjectFile);
    // The reduction to 470 x 650 serves drawings without a standard model.
    SpeedButton151->setEnabled(Canvas.ProjectMannequinNumber < 100 || Canvas.ProjectMannequinNumber > 400);
    project_steps::startLockReminder(*this);
    PushPageHistory();
    if (CheckListBox6->currentRow() < 0 && CheckListBox6->count() > 0)
        CheckListBox6->setCurrentRow(0);
    for (TImage* copy : {UndoImage, CleanCopyImage, ZoneBackupImage, LastMemoImage, PageBackupImage, BaseImage,
                         SavedBaseImage})
        copyPicture(copy, Image1);
    sUpDown1->setPosition(1);
    Label116->setText(QStringLiteral("1"));
}
