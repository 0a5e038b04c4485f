// The save of a project: "Sauver" (Ctrl+S), "Sauver sous?", the save
// question of a modified project, the save-as dialog with its name rules,
// the page writer and the names of projects and mannequins.
//
// A save writes the memos, their history copies and the project record
// first and the drawing last; every file is written whole beside its target
// and renamed, so a failed save leaves the previous files as they were.
// A failed save says which file failed, keeps the project modified and stops
// the command that asked for it (a close, a switch of project), as Cancel
// does.
#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "projects/collections.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "effects/effect_state.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

using namespace project_texts;

namespace {

// The scratch name: a page kept under it has no project name of its own,
// and its save goes to the save-as.
bool isScratchName(const QString& name)
{
    return name == QLatin1String("provisoire.bmp");
}

// A bare name resolved in the current folder (the existing file whatever
// the case of its letters); a full path stays as it is.
QString inCurrentFolder(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return memo_files::entryPath(platform::currentFolder(), name);
}

// The project's files written into `batch` take their names; false after a
// failure, which the box tells.
bool commitProjectFiles(TForm1& form, platform::WriteBatch& batch)
{
    const platform::WriteResult committed = batch.commit();
    if (!committed.ok())
        form.TellProjectWriteFailure(committed.failure.naming(batch.failedPath()));
    return committed.ok();
}

// Bitmaps of a collection folder listed after a save-as, at most this many.
constexpr int ListedBitmapsShown = 500;

} // namespace

// ---------------------------------------------------------------------------
// Folders, dialogs and the status line

QString TForm1::CollectionFolderPath(bool viaListBox3) const
{
    const QString root = SlotText(Shell.DataRootPath);
    const QString year =
        platform::findCaseInsensitive(root + QStringLiteral("/Images/") + Shell.WorkYear);
    const int index = viaListBox3 ? ListBox3->currentRow() : ComboBox5->currentIndex();
    const QString collection = !viaListBox3 ? ComboBox5->currentText()
        : index >= 0 && ListBox3->item(index) ? ListBox3->item(index)->text() : QString();
    if (index > 0 && !collection.isEmpty()) {
        const QString folder = platform::findCaseInsensitive(year + QLatin1Char('/') + collection);
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QFileInfo(year).isDir() ? year : root;
}

void TForm1::EnterCollectionFolderViaComboBox5()
{
    Edit1->setText(ComboBox5->currentText());
    platform::setCurrentFolder(CollectionFolderPath(false));
}

void TForm1::ShowProjectFileLine(const char* prefix, const QString& file)
{
    StatusPanel(4)->setText(translations::Message(prefix) + file);
}

bool TForm1::ExecuteFileDialog(TDialogComponent* component, bool save, const QString& initialDir,
                               bool confirmOverwrite)
{
    platform::FileDialog dialog(save ? platform::FileDialog::Mode::Save : platform::FileDialog::Mode::Open);
    dialog.title = component->Title;
    dialog.filter = component->Filter;
    dialog.defaultExt = component->DefaultExt;
    dialog.initialDir = initialDir;
    dialog.fileName = component->FileName;
    dialog.confirmOverwrite = confirmOverwrite;
    if (!dialog.execute())
        return false;
    component->FileName = dialog.fileName;
    return true;
}

void TForm1::TellProjectWriteFailure(const platform::FileFailure& error)
{
    project_texts::tellFileFailure("projects.not_saved", error);
}

// ---------------------------------------------------------------------------
// Names

int32_t TForm1::CurrentFileNumber()
{
    Canvas.MannequinNumber = 0;
    Projects.ScratchName.clear();
    return projects::drawingFileNumber(Projects.ProjectFile);
}

QString TForm1::BuildMannequinFileName()
{
    const int32_t n = Canvas.MannequinNumber;
    Edit1->setText(QString::number(n));
    if (const auto name = projects::mannequinFileName(n))
        SetSlot(Projects.MannequinSourceName, *name);
    return SlotText(Projects.MannequinSourceName);
}

// ---------------------------------------------------------------------------
// The page writer

bool TForm1::SavePageToFile(platform::FileFailure* error)
{
    const QString target = inCurrentFolder(Projects.SavePageTarget);
    const QString name = projects::fileNamePart(Projects.SavePageTarget).toLower();
    const QImage& page = Image1->Picture().image();
    platform::FileFailure reason;
    bool written = false;
    if (name.contains(QLatin1String("jpg"))) {
        written = platform::saveJpeg(page, target, MemoJpegQuality, &reason);
    } else if (name.contains(QLatin1String("bmp"))) {
        written = platform::saveBmp(page, target, &reason);
    } else {
        // The format of the letters after the file name's first full stop.
        const platform::PictureFormat format =
            projects::pictureFormatOfName(target);
        platform::PictureImage codec;
        if (!platform::canWriteFormat(format))
            reason = platform::FileFailure::of(platform::FailureKind::NoFormatForName, platform::FileAction::Write, target);
        else if (codec.CreateFromBitmap(Image1->Picture()) && codec.Save(target, format))
            written = true;
        else
            reason = codec.GetLastError().naming(target);
        ShowProjectFileLine("projects.file_line", Projects.SavePageTarget);
    }
    if (!written) {
        if (error)
            *error = reason;
        else
            platform::messageBox(translations::Failure(reason), translations::Message("projects.error_title"),
                                 MB_OK | MB_ICONERROR);
    }
    return written;
}

// ---------------------------------------------------------------------------
// The save

bool TForm1::SaveProjectFiles(const QString& drawingFile)
{
    // The project's files are written as one batch: they take their names
    // together once all of them are on the disk. The folders the save makes
    // go again when it fails (after the batch has dropped its files).
    memo_files::MadeFolders made;
    platform::WriteBatch batch;
    const QString base = projects::fileNamePart(drawingFile);
    Memos.MemoProjectName = projects::withoutExtension(base);
    platform::FileFailure error;
    if (!SaveMemos(Memos.MemoProjectName, &error, &made)) {
        TellProjectWriteFailure(error);
        return false;
    }
    const auto committed = [&] {
        const bool ok = commitProjectFiles(*this, batch);
        if (ok)
            made.keep();
        return ok;
    };
    const int kind = Canvas.PageFormatKind;
    if (kind == page_kind::ClipboardPicture)
        return committed();   // a picture received from the clipboard has no drawing file

    // In English a bitmap copy of the page goes into an "old" folder first:
    // the collection's for the mannequin format, the one of Images for the
    // others.
    const bool englishBitmapBackup = Shell.LanguageId == translations::Language::English;
    if (englishBitmapBackup) {
        const QString backupFolder = kind == page_kind::Mannequin470x650
            ? memo_files::ensureFolder(CollectionFolderPath(false), QStringLiteral("old"), &made)
            : memo_files::ensureFolder(
                  platform::findCaseInsensitive(SlotText(Shell.DataRootPath) + QStringLiteral("/Images")),
                  QStringLiteral("old"), &made);
        Projects.SavePageTarget = memo_files::entryPath(backupFolder, Memos.MemoProjectName + QStringLiteral(".BMP"));
        if (!SavePageToFile(&error)) {
            TellProjectWriteFailure(error);
            return false;
        }
    }
    EnterCollectionFolderViaComboBox5();
    Projects.SavePageTarget = drawingFile;
    if (!SavePageToFile(&error)) {
        TellProjectWriteFailure(error);
        return false;
    }
    return committed();
}


void TForm1::Sauver1Click()
{
    RunSaveCommand(UnnamedDrawing::SaveAs);
}

void TForm1::SaveBeforeLeaving()
{
    RunSaveCommand(UnnamedDrawing::AskFirst);
}

void TForm1::RunSaveCommand(UnnamedDrawing unnamed)
{
    RunCommonPrologue(PrologueEffect | ProloguePageSize);
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
    if (Effects.TargetShown)
        DrawEllipseTarget();
    if (Canvas.ToolCode == tool::InflationTrace)
        SpeedButton188Click();
    RunCommonPrologue(PrologueZoom | PrologueMarquee | PrologueSymmetry | PrologueGrid);
    if (Canvas.GridShown)
        SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        EraseSymmetryTarget();

    if (MannequinEditMode == 1)
        SaveMannequinIfModified();
    if (RadioButton4->isChecked() && Projects.ProjectModified)
        SaveNewMannequin();
    else if (Projects.ProjectModified)
        SaveProjectIfModified(unnamed);
    ShowProjectFileLine("projects.file_line", Projects.ProjectFile);
}

void TForm1::SauverSous1Click()
{
    // A mannequin opened for modification is kept in the bank, never
    // dropped with its name.
    if (MannequinEditMode == 1) {
        SaveMannequinAsNew();
        return;
    }
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    clearProjectFile();
    markProjectModified();
    Sauver1Click();
}

// Closes the text-zone editor, drawing its text onto the page.
void TForm1::CloseTextZoneEditor()
{
    if (!edit->isVisible())
        return;
    edit->hide();
    selectTool(tool::None);
    Canvas.TextZoneOpen = false;
    RenderTextOverlay();
}

void TForm1::SaveProjectIfModified(UnnamedDrawing unnamed)
{
    if (Canvas.GridShown)
        ClearGridPoints();
    if (isScratchName(Projects.ProjectFile))
        clearProjectFile();
    if (MannequinEditMode == 1) {
        SaveMannequinIfModified();
        return;
    }
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    HideFormFrame();
    CloseTextZoneEditor();
    EnterCollectionFolderViaComboBox5();
    MannequinExtracted = 0;

    if (hasProjectFile() && Projects.ProjectModified) {
        if (!AskSaveQuestion(Projects.ProjectFile))
            return;
        selectTool(tool::None);
        const bool saved = SaveProjectFiles(Projects.ProjectFile);
        platform::setCurrentFolder(SlotText(Shell.DataRootPath));
        if (!saved)
            platform::Abort();
        clearProjectModified();
        Canvas.DrawingEdited = false;
    }
    if (!hasProjectFile() && Projects.ProjectModified) {
        if (RadioButton4->isChecked())
            SaveNewMannequin();
        else if (unnamed == UnnamedDrawing::SaveAs
                 || AskSaveQuestion(translations::Message("projects.unnamed_drawing")))
            SaveDrawingAsJpeg();
    }
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

bool TForm1::AskSaveQuestion(const QString& title)
{
    const int answer = platform::messageBox(translations::Message("projects.save_question"), title,
                                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        platform::Abort();
    if (answer == IDNO) {
        clearProjectModified();
        Canvas.DrawingEdited = false;
        return false;
    }
    return true;
}

void TForm1::SaveDrawingAsJpeg()
{
    Timer5->stop();
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    if (Canvas.GridShown)
        SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        EraseSymmetryTarget();
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    HideFormFrame();
    CloseTextZoneEditor();
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));

    // The dialog opens in the collection folder; the project goes where the
    // user confirms, a bare name in the collection folder.
    EnterCollectionFolder();
    const QString collection = CollectionFolderPath(true);

    const QString previousName = Projects.ProjectFile;
    const QString previousTitle = windowTitle();
    bool failed = false;
    bool saved = false;
    while (!saved && !failed) {
        SavePictureDialog1->DefaultExt = QStringLiteral("bmp");
        SavePictureDialog1->Filter = translations::Message("files.filter.drawings");
        SavePictureDialog1->FileName.clear();
        // The program asks its own question about an existing project.
        if (!ExecuteFileDialog(SavePictureDialog1, true, collection, false))
            break;
        QString chosen = SavePictureDialog1->FileName;
        if (!QDir::isAbsolutePath(chosen))
            chosen = collection + QLatin1Char('/') + chosen;
        chosen = QDir::cleanPath(chosen);
        // A name without an extension is a JPEG drawing's.
        setProjectFile(projects::fileNamePart(chosen).contains(QLatin1Char('.')) ? chosen
                                                                                  : chosen + QStringLiteral(".jpg"));
        OpenPictureDialog1->FileName = chosen;

        const QString candidate = projects::withoutExtension(projects::fileNamePart(chosen));
        if (const auto fault = projects::checkProjectBaseName(candidate); fault != projects::BaseNameFault::None) {
            showBox(NameRuleText(fault), NameRuleTitle(fault));
            continue;
        }
        // A project never goes inside another project's folder.
        const QString folder = QFileInfo(platform::findCaseInsensitive(chosen)).absolutePath();
        if (projects::insideProjectFolder(folder)) {
            showBoxWith("projects.inside_project_folder", "projects.title", folder);
            continue;
        }
        setWindowTitle(Projects.ProjectFile);

        // The mannequin number joins the name.
        QString stem = projects::withoutExtension(Projects.ProjectFile);
        const int32_t chooserCode = Projects.MannequinChooserCode;
        if (Canvas.MannequinNumber != 0 || Canvas.ProjectMannequinNumber != 0) {
            const int32_t n = Canvas.MannequinNumber != 0 ? Canvas.MannequinNumber : Canvas.ProjectMannequinNumber;
            Canvas.MannequinNumber = n;
            Edit1->setText(QString::number(n));
            stem += QLatin1Char('_') + Edit1->text();
            Canvas.ProjectMannequinNumber = 0;
        } else if (!SpeedButton21->isEnabled() && chooserCode > 0) {
            Canvas.MannequinNumber = chooserCode;
            Edit1->setText(QString::number(chooserCode));
            stem += QLatin1Char('_') + Edit1->text();
            Canvas.ProjectMannequinNumber = 0;
        }
        const QString base = projects::fileNamePart(stem);

        // An existing drawing or project folder of that name is only
        // replaced when the user says so, and nothing is written before. The
        // drawing keeps the existing file's name, whatever the case of its
        // letters.
        const QString drawing = memo_files::entryPath(folder, base + QStringLiteral(".jpg"));
        const QString projectFolder = memo_files::existingEntry(folder, base);
        // A folder of that name that is no project's (a collection) never
        // takes the project's memos.
        if (!projectFolder.isEmpty() && !projects::isProjectFolder(projectFolder)
            && !QDir(projectFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            showBoxWith("projects.folder_in_the_way", "projects.title", projectFolder);
            continue;
        }
        if (QFileInfo::exists(drawing) || !projectFolder.isEmpty()) {
            if (showBox("projects.overwrite_question", "projects.title.spaced", MB_YESNO | MB_ICONQUESTION) == IDYES)
                continue;
        }
        const QString file = QFileInfo(drawing).fileName();
        const bool inCollection = QFileInfo(folder).canonicalFilePath() == QFileInfo(collection).canonicalFilePath();
        // The name the project keeps: bare in the collection folder, whole
        // elsewhere; the memos go beside the drawing.
        setProjectFile(inCollection ? file : drawing);

        Memos.MemoProjectName = base;
        platform::FileFailure error;
        memo_files::MadeFolders made;
        platform::WriteBatch batch;
        if (!SaveMemos(base, &error, &made)) {
            TellProjectWriteFailure(error);
            failed = true;
            break;
        }
        Projects.SavePageTarget = drawing;
        if (!SavePageToFile(&error)) {
            TellProjectWriteFailure(error);
            failed = true;
            break;
        }
        if (!commitProjectFiles(*this, batch)) {
            failed = true;
            break;
        }
        made.keep();
        setWindowTitle(file);
        clearProjectModified();
        Canvas.DrawingEdited = false;
        saved = true;
        ListSavedCollectionBitmaps();
    }
    // A cancelled or failed save-as leaves the project as it was: its name,
    // and its changes still to be saved; it stops the command that asked for
    // it (a close, a new project, a switch of project), as Cancel in the save
    // question does.
    if (!saved) {
        setProjectFile(previousName);
        setWindowTitle(previousTitle);
    }
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    update();
    Timer5->start();
    if (!saved)
        platform::Abort();
}

// The bitmaps of the collection folder after a save-as, in the hidden list
// ListBox4.
void TForm1::ListSavedCollectionBitmaps()
{
    // The bank's lister makes the data root current when it is done.
    const QString folder = platform::currentFolder();
    ListFolderBitmaps(folder);
    QStringList names;
    for (const QString& name : platform::listFolder(folder, QStringLiteral("*.bmp")))
        if (name.compare(QLatin1String("prov.bmp"), Qt::CaseInsensitive) != 0)
            names << name;
    if (names.size() > ListedBitmapsShown) {
        showBox("projects.too_many_bitmaps", "projects.information");
        names = names.mid(0, ListedBitmapsShown - 1);
    }
    ListBox4->clear();
    ListBox4->addItems(names);
}
