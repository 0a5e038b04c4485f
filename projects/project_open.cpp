// Opening a project: the open dialog ("Ouvrir"), the last edited project
// ("Dernier projet édité") and a drawing of the project browser, with the
// loader they share, the recall of the drawing's mannequins and the
// refresh of the browser's tabs.
//
// A drawing that cannot be read (missing, damaged) leaves the page, its
// size, the project's name and the recent ring as they were, and the box
// names the file.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "platform/cursors.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "projects/form_steps.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/collections.h"
#include "projects/project_texts.h"
#include "effects/effect_state.h"
#include "shell/shell_state.h"
#include "shell/menu_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

using namespace project_texts;

namespace {


// The next position of the recent-project ring (14 is followed by 0).
int nextRingPosition(int position)
{
    // A negative stored position also restarts the ring at 0, as does one at or past the last
    // slot; 3 gives 4.
    return position >= RecentProjectCount - 1 || position < 0 ? 0 : position + 1;
}

// Both bounds are inclusive.
bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

// ---------------------------------------------------------------------------
// Helpers shared by the openers

void TForm1::AppendRecentProjectItems(int position)
{
    // The path is read from the ring slot at call time, so the caller stores it there first, as
    // OpenProject does.
    const QString path = SlotText(Shell.RecentProjectPaths[position]);
    // Either action without a submenu is skipped. Items are only ever appended, so a path opened
    // twice shows twice.
    for (QAction* menu : {Rappel1, MenuItem1}) {
        if (!menu->menu())
            continue;
        QAction* item = menu->menu()->addAction(path);
        // A handler with an argument, the item's ring position: connected
        // here rather than by the control table.
        menus::connectCommand(item, this, [this, position] { RecentProjectItemClick(position); });
    }
}

void TForm1::ResetLessonPanel()
{
    // No lesson is loaded by the reset: the controls change silently, when
    // the lesson pane is built.
    whenFormWired(FormId::sPanel16, [this] {
        // The blockers keep the checkbox and combo from running their handlers during the reset;
        // they release when the lambda ends.
        const QSignalBlocker maskBox(sCheckBox2);
        const QSignalBlocker lessons(ComboBox_lesson);
        sCheckBox2->setChecked(false);
        ComboBox_lesson->setCurrentIndex(-1);
        // An editable combo shows the placeholder as its edit text. A non-editable one shows
        // placeholderText only while its index is -1, which the line above sets.
        if (ComboBox_lesson->isEditable())
            ComboBox_lesson->setEditText(translations::Message("projects.lesson_placeholder"));
        else
            ComboBox_lesson->setPlaceholderText(translations::Message("projects.lesson_placeholder"));
        sSpeedButton17->setEnabled(false);
        sSpeedButton260->setEnabled(false);
    });
}

void TForm1::StartEmptyMemoList()
{
    // The memo lists are reset and the base memo stored before ReadProjectInfosFile is given an
    // empty name. The record it fills is then copied into the record tables.
    ResetMemoLists("V");
    StoreBaseMemo();
    ReadProjectInfosFile(QString(), ProjectInfos);
    CopyRecordToTables(ProjectInfos, RecordTables());
}

// ---------------------------------------------------------------------------
// The open dialog

void TForm1::Ouvrir1Click()
{
    // The grid and the symmetry target are turned off before the dialog, as OpenListedProject also
    // does.
    if (Canvas.GridShown)
        SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        EraseSymmetryTarget();
    AvecleModleencours1->setEnabled(false);
    OpenProject();
    RadioButton3->setChecked(true);
    RadioButton4->setChecked(false);
    // This runs whether or not OpenProject opened a file, so UndoImage takes the page as it stands
    // either way.
    copyPicture(UndoImage, Image1);
}

void TForm1::OpenProject()
{
    const QString dataRoot = SlotText(Shell.DataRootPath);
    // Every return below sets the current folder back to the data root.
    platform::setCurrentFolder(dataRoot);
    // An edited drawing is marked modified so that the save check on the next line catches it.
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();

    OpenDialog->Filter = translations::Message("files.filter.open");
    OpenDialog->DefaultExt = QStringLiteral("rtf");
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    // On cancel only the folder is restored. The dialog starts in the data root's Images folder,
    // found case-insensitively.
    if (!ExecuteFileDialog(OpenDialog, false, platform::findCaseInsensitive(dataRoot + QStringLiteral("/Images")))) {
        platform::setCurrentFolder(dataRoot);
        return;
    }
    const QString chosen = OpenDialog->FileName;

    // The picture is read first: a file that cannot be read changes nothing.
    platform::FileFailure error;
    // A folder, device or socket gets its own message here, before the missing-file test below
    // could claim it.
    if (projects::isNonRegularFile(chosen)) {
        TellNotARegularFile(chosen);
        platform::setCurrentFolder(dataRoot);
        return;
    }
    if (!QFileInfo(chosen).isFile())
        error = platform::FileFailure::of(platform::FailureKind::NoSuchFile, platform::FileAction::Open, chosen);
    // With a NoSuchFile failure already set, short-circuiting skips OpenImageFile. Either failure
    // returns before the project file or the ring change.
    if (error.failed() || !OpenImageFile(&error)) {
        TellPictureOpenFailure(error);
        platform::setCurrentFolder(dataRoot);
        return;
    }
    // The project file is set only after the picture was read.
    setProjectFile(chosen);
    ScrollBar1->hide();
    ScrollBar2->hide();
    ShowProjectFileLine("projects.file_line.open", Projects.ProjectFile);
    RecalRemoveMannequin1->setEnabled(false);
    RecallMannequin1->setEnabled(false);
    // The source name is set before the recall, which takes its stem to choose the small mannequin
    // picture.
    SetSlot(Projects.MannequinSourceName, Projects.ProjectFile);
    RecallProjectMannequin();

    project_steps::showLoadedPage(*this);

    // Every opening enters the ring, even a file listed already.
    int32_t& ring = Shell.Settings.RecentRingIndex;
    // Each opening advances the ring: from 14 the new path goes to slot 0, over the oldest entry.
    ring = nextRingPosition(ring);
    Shell.Settings.RecentProjectSlot = ring;
    SetSlot(Shell.RecentProjectPaths[ring], Projects.ProjectFile);
    AppendRecentProjectItems(ring);

    // The number is cleared after the recall, which may have set it from a one-digit stem.
    Canvas.MannequinNumber = 0;
    clearProjectModified();
    Canvas.DrawingEdited = false;
    Memos.MemoImageAvailable = true;

    // The memos and record of the project opened, from the project folder
    // beside its drawing; a picture without one starts an empty list, so the
    // memos of the project left never become this one's.
    Memos.MemoProjectName = projects::withoutExtension(projects::fileNamePart(Projects.ProjectFile));
    // The project folder is the drawing's path less its last four characters:
    // "/d/Images/abcdefgh.jpg" gives "/d/Images/abcdefgh". A path of four characters or fewer
    // gives empty, hence the test.
    const QString folder = projects::withoutExtension(Projects.ProjectFile);
    if (!folder.isEmpty() && QFileInfo(platform::findCaseInsensitive(folder)).isDir())
        LoadMemos(Memos.MemoProjectName);
    else
        StartEmptyMemoList();
    platform::setCurrentFolder(dataRoot);
}

// ---------------------------------------------------------------------------
// The last edited project

void TForm1::Dernierprojetdit1Click()
{
    if (sPanel8->isHidden())
        sSpeedButton52Click();

    // A stored slot outside 0..RecentProjectCount-1 falls back to slot 0.
    const int slot = within(Shell.Settings.RecentProjectSlot, 0, RecentProjectCount - 1)
        ? Shell.Settings.RecentProjectSlot : 0;
    const QString path = SlotText(Shell.RecentProjectPaths[slot]);
    if (path.isEmpty()) {
        // No project was edited yet: there is nothing to go back to, and the
        // page stays as it is.
        project_texts::showBox("projects.no_project_edited", "projects.title");
        return;
    }
    // A drawing that is gone is told before anything changes.
    const QString drawing = platform::findCaseInsensitive(
        QDir::isAbsolutePath(path) ? path : CollectionFolderPath(false) + QLatin1Char('/') + path);
    // isFile also rejects a folder, so a ring entry naming one is told as missing.
    if (!QFileInfo(drawing).isFile()) {
        TellProjectDrawingMissing(drawing);
        return;
    }
    // Saving happens only once the drawing is known to exist.
    SaveBeforeProjectSwitch();

    // The previous name is kept so that a failed load can restore it and the title.
    const QString previous = Projects.ProjectFile;
    setProjectFile(path);
    EnterCollectionFolderViaComboBox5();
    Effects.ZoneOutlineShown = false;
    Effects.ZoneTracePending = false;
    // The loader returns false for a missing file or an unreadable picture; it shows the box
    // itself only for an unreadable picture.
    if (!LoadProjectDrawing()) {
        setProjectFile(previous);
        setWindowTitle(previous);
        return;
    }

    // The memos come from the project's history copies.
    Memos.MemoProjectName = Projects.ProjectFile;
    LoadMemoHistory(Memos.MemoProjectName);
    SpeedButton187_dupl->setEnabled(true);
    setWindowTitle(Projects.ProjectFile);
    ShowProjectFileLine("projects.file_line.last", Projects.ProjectFile);
    // PageBackupImage takes the page as loaded.
    copyPicture(PageBackupImage, Image1);
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// ---------------------------------------------------------------------------
// A drawing of the project browser

void TForm1::OpenListedProject(TImage* thumbnail)
{
    // The applied 3D effect is dropped without a question.
    if (Effects.ZoneOutlineShown || Effects.ZoneTracePending)
        SpeedButton188Click();
    // Both counters show 0 again, together with the revolution forgotten below.
    Label256->setText(QStringLiteral("0"));
    Label277->setText(QStringLiteral("0"));
    forgetRevolution(Effects, false);
    for (QWidget* control : std::initializer_list<QWidget*>{
             sSpeedButton131, SpeedButton177_2, sSpeedButton129_vue, sRadioButton12, sRadioButton13, sRadioButton8,
             sRadioButton11, sSpeedButton128_sauv, sSpeedButton128_revolution, sSpeedButton128_creation})
        control->setEnabled(false);
    sUpDown1->setPosition(0);

    if (sPanel8->isHidden())
        sSpeedButton52Click();
    if (Canvas.CanvasEnlarged) {
        // The box comes before leaving the enlarged page in French, after it
        // in the other languages.
        if (Shell.LanguageId == translations::Language::French) {
            // Either branch calls SpeedButton204Click once, and the line after the branches calls
            // it again, so it runs twice in all. Only its place relative to PageSizeRestoreStep
            // depends on the language.
            PageSizeRestoreStep();
            SpeedButton204Click();
        } else {
            SpeedButton204Click();
            PageSizeRestoreStep();
        }
        SpeedButton204Click();
    }
    // A zoom above 1 is set back to 1, and Loupe_Normale is run to match.
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{SpeedButton195, SpeedButton1770, sComboBox3, SpeedButton197})
        control->setEnabled(false);
    sPanel86->hide();
    SaveMemoWithoutAsking = 0;

    if (Effects.TargetShown)
        DrawEllipseTarget();
    if (Canvas.ToolCode == tool::InflationTrace || Effects.ZoneOutlineShown)
        BeginInflationPath();
    sPanel83->hide();
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    sPanel89->hide();
    Image1->setTransparent(false);
    if (sPanel80->isVisible())
        sSpeedButton100Click();
    if (Canvas.GridShown)
        SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        EraseSymmetryTarget();
    SpeedButton187_dupl->setEnabled(true);

    // An edited drawing is marked modified so that the project left is offered for saving.
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();

    // The name is kept for restoring if the load fails.
    const QString previous = Projects.ProjectFile;
    // With OpeningLayeredFile set, ProjectFile is used as it stands and the thumbnail is not
    // looked up.
    if (!Projects.OpeningLayeredFile) {
        const qsizetype index = ProjectThumbnails.indexOf(thumbnail);
        // The thumbnail's index in ProjectThumbnails picks the name at the same index. An unknown
        // thumbnail, or an index past the names, returns with the project file unchanged, while
        // the resets above stay done.
        if (index < 0 || index >= ProjectBrowserFiles.size())
            return;
        setProjectFile(ProjectBrowserFiles[index]);
    }
    EnterCollectionFolderViaComboBox5();
    last_memo->hide();
    rappel_avant_last_memo->hide();
    PageControl5->hide();

    // A relative name is resolved against the current folder as EnterCollectionFolderViaComboBox5
    // just left it, case-insensitively.
    const QString drawing = platform::findCaseInsensitive(
        QDir::isAbsolutePath(Projects.ProjectFile) ? Projects.ProjectFile
                                                       : platform::currentFolder() + QLatin1Char('/') + Projects.ProjectFile);
    // The loader runs only for an existing file. The missing-file box is shown here, because the
    // loader only reports failures to read.
    const bool loaded = QFileInfo(drawing).isFile() ? LoadProjectDrawing() : false;
    if (!loaded) {
        if (!QFileInfo(drawing).isFile())
            TellProjectDrawingMissing(drawing);
        setProjectFile(previous);
        setWindowTitle(previous);
        platform::setCurrentFolder(SlotText(Shell.DataRootPath));
        return;
    }
    setWindowTitle(Projects.ProjectFile);
    // Here the memo name is the full project path less its extension, not the file-name part that
    // OpenProject uses.
    Memos.MemoProjectName = projects::withoutExtension(Projects.ProjectFile);

    // The memo lists start again from the project's files.
    ResetMemoLists("V");
    CheckBox5->setChecked(false);
    sListBox4->clear();
    for (QAction* item : {Sauvegardeautomatique3, S3}) {
        item->setEnabled(true);
        item->setVisible(true);
    }
    RunLanguageHandler(Shell.LanguageId);
    update();
    // LastMemoImage is cleared to a blank bitmap of the same size.
    if (LastMemoImage)
        LastMemoImage->setPicture(TBitmap(LastMemoImage->Picture().Width(), LastMemoImage->Picture().Height()));

    // Traces and scenarios of the project left.
    sUpDown3->setPosition(0);
    Effects.SavedTraceCount = 0;
    ComboBox10->clear();
    Label221->setText(QStringLiteral("0"));
    ClearVolumeTraceTables();
    sUpDown1->setPosition(0);
    Label116->setText(QStringLiteral("0"));
    // Every entry of the current scenario is set to 0, together with the counters and panels
    // around it.
    std::fill(std::begin(Effects.CurrentScenario), std::end(Effects.CurrentScenario), 0);
    sUpDown9->setMax(0);
    sUpDown9->setPosition(0);
    sPanel91->hide();
    sPanel92->hide();

    LoadMemos(Memos.MemoProjectName);
    ShowProjectFileLine("projects.file_line", Projects.ProjectFile);
    // SpeedButton151 is enabled only for a project number outside 100..400.
    SpeedButton151->setEnabled(!within(Canvas.ProjectMannequinNumber, 100, 400));

    project_steps::startLockReminder(*this);

    if (Image13 && !Image13->Picture().Empty())
        Image13->setPicture(TBitmap(Image13->Picture().Width(), Image13->Picture().Height()));
    sSpeedButton78->setEnabled(false);
    // The old page copy is deleted before a new transparent one replaces it.
    delete MemoViewPageCopy;
    MemoViewPageCopy = NewPageCopyImage();
    MemoViewPageCopy->setTransparent(true);
    PushPageHistory();
    if (CheckListBox6->count() > 0 && CheckListBox6->currentRow() < 0)
        CheckListBox6->setCurrentRow(0);
    // When ZoneBackupImage does not exist yet, ResetImage620x650 runs first, and then it takes the
    // page either way.
    if (ZoneBackupImage) {
        ZoneBackupImage->setPicture(Image1->Picture());
    } else {
        ResetImage620x650();
        ZoneBackupImage->setPicture(Image1->Picture());
    }
    // Every copy, undo and backup starts from the page just loaded, so none still holds the
    // project left.
    for (TImage* copy : {MemoViewPageCopy, LastMemoImage, PageBackupImage, UndoImage, CleanCopyImage, BaseImage,
                         SavedBaseImage})
        copyPicture(copy, Image1);
    // The first saved state shows as position 1.
    sUpDown1->setPosition(1);
    Label116->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// The loader

bool TForm1::LoadProjectDrawing()
{
    const QString dataRoot = SlotText(Shell.DataRootPath);
    platform::setCurrentFolder(dataRoot);
    // The opened image file follows the project file before any check, and it is not restored on
    // failure.
    Projects.OpenedImageFile = Projects.ProjectFile;
    CheckBox4->setEnabled(false);
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    ScrollBar1->hide();
    ScrollBar2->hide();

    // The collection folder is entered before a relative name is resolved against the current
    // folder.
    EnterCollectionFolderViaComboBox5();
    const QString path = platform::findCaseInsensitive(
        QDir::isAbsolutePath(Projects.ProjectFile)
            ? Projects.ProjectFile
            : platform::currentFolder() + QLatin1Char('/') + Projects.ProjectFile);
    // A missing file returns false without a box; the callers tell it themselves.
    if (!QFileInfo(path).isFile()) {
        platform::setCurrentFolder(dataRoot);
        return false;
    }
    platform::FileFailure error;
    if (!LoadDrawingImageFile(path, &error)) {
        TellPictureOpenFailure(error);
        platform::setCurrentFolder(dataRoot);
        return false;
    }
    ScrollBox5->verticalScrollBar()->setValue(0);
    CheckBox4->setChecked(false);

    // A capital D in the drawing's name locks the mannequin recall.
    MannequinRecallLocked = projects::lockedByCapitalD(Projects.ProjectFile) ? 1 : 0;
    Canvas.MannequinNumber = 0;
    SetSlot(Projects.MannequinSourceName, Projects.ProjectFile);
    RecallProjectMannequin();
    Canvas.MannequinNumber = CurrentFileNumber();
    Canvas.ProjectMannequinNumber = Canvas.MannequinNumber;
    if (Canvas.ProjectMannequinNumber > 0)
        Label100->setText(Projects.ProjectFile);
    LoadMannequinUnderlay(Projects.ProjectFile);
    // Here the button is enabled for a project number outside 100..399.
    SpeedButton151->setEnabled(!within(Canvas.ProjectMannequinNumber, 100, 399));

    Projects.MannequinUnderlayShown = false;
    // With a positive number the page turns transparent and the underlay is loaded a second time.
    if (Canvas.MannequinNumber > 0) {
        Projects.MannequinUnderlayShown = true;
        Image1->setTransparent(true);
        LoadMannequinUnderlay(Projects.ProjectFile);
    }
    // The reset waits until the lesson pane is built, through whenFormWired.
    ResetLessonPanel();
    if (Canvas.ProjectMannequinNumber < 1)
        CheckBox4->setEnabled(false);

    // The page takes the drawing's size and kind.
    platform::setCurrentFolder(dataRoot);
    const QSize page = project_steps::showLoadedPage(*this);
    // 470 x 650 gives Mannequin470x650; any unlisted size gives OtherSize.
    Canvas.PageFormatKind = projects::pageKindForSize(page.width(), page.height());
    Shell.FloatingImage->setPicture(TBitmap(page.width(), page.height()));

    PageControl1->hide();
    UpdateRecentProjects();
    // Only the working number is cleared; ProjectMannequinNumber keeps the drawing's number.
    Canvas.MannequinNumber = 0;
    for (TSpeedButton* button : {SpeedButton156, SpeedButton159, SpeedButton155})
        button->setEnabled(true);
    ResetLessonPanel();
    return true;
}

// ---------------------------------------------------------------------------
// Mannequins of the drawing

void TForm1::RecallProjectMannequin()
{
    Projects.ProjectMannequinFileName = LoadProjectMannequin();
    const QString folder =
        platform::findCaseInsensitive(SlotText(Shell.DataRootPath) + QStringLiteral("/Mannequins"));
    // "NULL" from LoadProjectMannequin becomes an empty name, so no folder lookup is made.
    const QString file = Projects.ProjectMannequinFileName == QLatin1String("NULL")
        ? QString() : memo_files::existingEntry(folder, Projects.ProjectMannequinFileName);
    if (!file.isEmpty()) {
        const QImage picture = platform::loadPicture(file);
        // A file that is missing or not decodable leaves the earlier recalled image and the menu
        // states as they were.
        if (!picture.isNull()) {
            // The earlier recalled image is deleted before the new one replaces it.
            delete RecalledMannequinImage;
            RecalledMannequinImage = NewWorkImage(0, 0, false);
            RecalledMannequinImage->setPicture(picture);
            MannequinExtracted = 0;
            RecallMannequin1->setEnabled(true);
            MannequinRecalled = 1;
            SpeedButton12->setEnabled(false);
            DernierMannequinutilis1->setEnabled(false);
            DernierMannequinutilis2->setEnabled(false);
            SpeedButton21->setEnabled(false);
        }
    }
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

QString TForm1::LoadProjectMannequin()
{
    // "abcdefgh_5.jpg" gives stem "abcdefgh_5", then "man_5.bmp", and sets the number to 5.
    // "abcdefgh_205.jpg" matches no "_n" and gives "NULL".
    const auto picture =
        projects::smallMannequinPicture(projects::withoutExtension(SlotText(Projects.MannequinSourceName)));
    if (!picture)
        return QStringLiteral("NULL");
    if (picture->setsMannequinNumber)
        Canvas.MannequinNumber = picture->number;
    // The parsed number is stored for both one- and two-digit matches; only one-digit ones change
    // MannequinNumber.
    Shell.ParsedMannequinNumber = picture->number;
    SpeedButton20->setToolTip(translations::Message("projects.drawing_mannequin_hint"));
    return picture->fileName;
}

// ---------------------------------------------------------------------------
// The project browser's tabs

void TForm1::SpeedButton1305Click()
{
    // Reloading first makes the counts current; each tab then reads as its count followed by the
    // category suffix, for example "12" and the Man suffix.
    ReloadProjectBrowser();
    using projects::BrowserTab;
    const int counts[4] = {Shell.CategoryCounts[0], Shell.CategoryCounts[1], Shell.CategoryCounts[2],
                           Shell.NoModelProjectCount};
    const BrowserTab kinds[4] = {BrowserTab::Man, BrowserTab::Woman, BrowserTab::Child, BrowserTab::NoModel};
    QWidget* const tabs[4] = {TabSheet18, TabSheet19, TabSheet20, TabSheet21};
    for (int k = 0; k < 4; ++k)
        PageControl15->setTabText(PageControl15->indexOf(tabs[k]),
                                  QString::number(counts[k]) +
                                      projects::browserTabSuffix(Shell.LanguageId, kinds[k], false));
}
