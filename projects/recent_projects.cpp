// The fifteen recent projects: the ring in the settings record, the menu
// items of both menu bars, and the loading of a recent project's drawing.
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "memos/memo_state.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "projects/recent_projects.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

using project_steps::dataRoot;
using project_steps::fillWhite;

namespace {

// The drawing a recent entry names: a full path, or a name in the
// collection folder.
QString recentDrawingPath(const QString& entry, const QString& collectionFolder)
{
    // The name is matched case-insensitively on disk.
    return platform::findCaseInsensitive(QDir::isAbsolutePath(entry) ? entry
                                                                     : collectionFolder + QLatin1Char('/') + entry);
}

} // namespace

// ---- the ring and its menu items

void TForm1::UpdateRecentProjects()
{
    // The settings slots are copied into a list and updated by recordRecentProject. Only the one
    // changed slot is written back and added to the menus, and -1 changes nothing.
    QStringList paths;
    for (const NameSlot& slot : Shell.RecentProjectPaths)
        paths << SlotText(slot);
    // Collection index 0 counts as no collection, so the path then has no collection folder.
    const QString collection = ComboBox5->currentIndex() > 0 ? ComboBox5->currentText() : QString();
    const QString fullPath =
        projects::recentProjectPath(dataRoot(), Shell.WorkYear, collection, Projects.ProjectFile);
    const int position = projects::recordRecentProject(paths, Shell.Settings.RecentRingIndex,
                                                       Shell.Settings.RecentProjectSlot, Projects.ProjectFile,
                                                       fullPath);
    if (position < 0)
        return;
    SetSlot(Shell.RecentProjectPaths[position], paths[position]);
    AppendRecentProjectItems(position);
}

void TForm1::BuildRecentProjectMenus()
{
    // Menu items are appended in slot order 0 to RecentRingSize-1, skipping empty slots.
    for (int position = 0; position < projects::RecentRingSize; ++position)
        if (!SlotText(Shell.RecentProjectPaths[position]).isEmpty())
            AppendRecentProjectItems(position);
}

void TForm1::RecentProjectItemClick(int position)
{
    // A position outside the ring is ignored.
    if (position < 0 || position >= projects::RecentRingSize)
        return;
    const QString entry = SlotText(Shell.RecentProjectPaths[position]);
    // A project whose drawing is gone is told, and the page stays.
    const QString drawing = recentDrawingPath(entry, CollectionFolderPath(false));
    // Only entries of five or more characters are checked on disk; shorter ones go straight to the
    // switch.
    if (entry.size() >= 5 && !QFileInfo(drawing).isFile()) {
        TellProjectDrawingMissing(drawing);
        return;
    }
    // The chosen slot is remembered before the save question is asked.
    Shell.Settings.RecentProjectSlot = position;
    SaveBeforeProjectSwitch();
    // An entry too short to name a drawing (older records hold "0" for a
    // page that had no name) opens nothing: the page is left without a
    // project file.
    if (entry.size() >= 5)
        setProjectFile(entry);
    else
        clearProjectFile();
    OpenRecentProject();
}

void TForm1::TellProjectDrawingMissing(const QString& path)
{
    // A path that exists but is not a regular file gets its own message.
    if (projects::isNonRegularFile(path)) {
        TellNotARegularFile(path);
        return;
    }
    project_texts::showBoxWith("projects.missing_drawing", "projects.title", path, MB_OK | MB_ICONWARNING);
}

void TForm1::TellNotARegularFile(const QString& path)
{
    project_texts::showBoxWith("projects.not_regular_file", "projects.title", path, MB_OK | MB_ICONWARNING);
}

void TForm1::SaveBeforeProjectSwitch()
{
    // The data root is made current, pending marks are closed, and then the save question is
    // asked.
    platform::setCurrentFolder(dataRoot());
    project_steps::closePendingMarks(*this);
    project_steps::askToSaveModifiedProject(*this);
}

// ---- opening a recent project

void TForm1::OpenRecentProject()
{
    // The grid and the symmetry target are taken off and the page is whitened. Only after that
    // does a ProjectFile shorter than five characters stop, leaving a blank page.
    if (Canvas.GridShown)
        SpeedButton154Click();
    if (Canvas.SymmetryTargetShown)
        EraseSymmetryTarget();
    platform::setCurrentFolder(YearFolderPath());
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    ScrollBar1->hide();
    ScrollBar2->hide();
    Canvas.AutoScrollEnabled = true;
    SpeedButton6900Click();
    fillWhite(Image1, width(), height());
    Image1->Refresh();
    if (Projects.ProjectFile.size() < 5)
        return;

    platform::setCurrentFolder(dataRoot());
    // OpenedImageFile carries the entry into LoadRecentProjectDrawing, which makes it ProjectFile
    // again after ResetProjectSession.
    Projects.OpenedImageFile = Projects.ProjectFile;
    ShowProjectFileLine("projects.file_line.last", Projects.ProjectFile);
    LoadRecentProjectDrawing();

    // The modified flag is cleared even when LoadRecentProjectDrawing could not read the drawing.
    clearProjectModified();
    Canvas.MannequinNumber = 0;
    SetSlot(Projects.MannequinSourceName, Projects.ProjectFile);
    RecallProjectMannequin();
    Canvas.MannequinNumber = CurrentFileNumber();
    // Only numbers from 100 to 400 count as the project's mannequin. A number of 250 is kept,
    // while 50 or 401 give 0, which disables the underlay box.
    Canvas.ProjectMannequinNumber =
        Canvas.MannequinNumber < 100 || Canvas.MannequinNumber > 400 ? 0 : Canvas.MannequinNumber;

    project_steps::showMannequinUnderPage(*this, Canvas.DrawingWidth, Canvas.DrawingHeight,
                                          Projects.ProjectFile);
    // The lesson panel is reset for the newly opened project.
    ResetLessonPanel();
    if (Canvas.ProjectMannequinNumber < 1)
        CheckBox4->setEnabled(false);
    Projects.ScratchName.clear();
}

void TForm1::LoadRecentProjectDrawing()
{
    project_steps::enableMannequinBox(*this);
    platform::setCurrentFolder(dataRoot());
    project_steps::askToSaveModifiedProject(*this);
    ResetProjectSession();
    // ProjectFile is set from OpenedImageFile after ResetProjectSession, and both file dialogs are
    // given that name.
    setProjectFile(Projects.OpenedImageFile);
    OpenPictureDialog1->FileName = Projects.ProjectFile;
    OpenDialog->FileName = Projects.ProjectFile;

    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    ScrollBar1->hide();
    ScrollBar2->hide();
    // The four layers are whitened at 2000 by 2000, and the undo image copies the blank full-size
    // page before the drawing is read.
    for (TImage* layer : std::initializer_list<TImage*>{Image1, FullSizeImage, Image_mannnequin, Shell.FloatingImage})
        fillWhite(layer, 2000, 2000);
    RecreateWorkImage(UndoImage, 0, 0)->setPicture(FullSizeImage->Picture());

    const QString collectionFolder = CollectionFolderPath(false);
    platform::setCurrentFolder(collectionFolder);
    const QString drawing = recentDrawingPath(Projects.ProjectFile, collectionFolder);
    // A missing drawing leaves the whitened page. Otherwise OpenDialog is given the full path
    // before OpenImageFile is called.
    if (!QFileInfo(drawing).isFile()) {
        platform::setCurrentFolder(dataRoot());
        return;
    }
    OpenDialog->FileName = drawing;
    platform::FileFailure error;
    if (!OpenImageFile(&error)) {
        TellPictureOpenFailure(error);
        platform::setCurrentFolder(dataRoot());
        return;
    }

    RecalRemoveMannequin1->setEnabled(false);
    RecallMannequin1->setEnabled(false);
    Canvas.MannequinNumber = 0;
    SetSlot(Projects.MannequinSourceName, Projects.ProjectFile);
    Canvas.MannequinNumber = CurrentFileNumber();
    Canvas.ProjectMannequinNumber = Canvas.MannequinNumber;
    // Without a mannequin number the underlay box is disabled.
    if (Canvas.ProjectMannequinNumber < 1)
        CheckBox4->setEnabled(false);

    platform::setCurrentFolder(dataRoot());
    // The page size returned here is the area that memo slot 0's picture is stretched over.
    const QSize page = project_steps::showLoadedPage(*this);

    PageControl1->hide();
    const QString mannequinFile = BuildMannequinFileName();
    Label100->setText(Canvas.MannequinNumber > 0 ? mannequinFile.left(mannequinFile.size() - 4)
                                                 : translations::Message("projects.no_mannequin"));
    // The extracted-mannequin state and its tooltip are set only when the drawing has a mannequin
    // number.
    if (Canvas.MannequinNumber > 0) {
        RecreateWorkImage(RecalledMannequinImage, 0, 0)->setPicture(Image1->Picture());
        RecalRemoveMannequin1->setEnabled(true);
        SpeedButton20->setEnabled(true);
        SpeedButton20->setToolTip(translations::Message("SpeedButton20.extracted"));
        MannequinExtracted = 1;
    }

    // Memo slot 0 takes the drawing as it was opened.
    platform::setCurrentFolder(collectionFolder);
    RecreateWorkImage(MemoThumbImage, 0, 0);
    // LoadPictureCopy reads the drawing again into MemoThumbImage, which is then drawn
    // transparently, stretched over the whole page.
    if (QFileInfo(drawing).isFile())
        LoadPictureCopy();
    if (!MemoThumbImage->Picture().Empty()) {
        MemoThumbImage->Picture().Transparent = true;
        Image1->Canvas().StretchDraw(Rect(0, 0, page.width(), page.height()), MemoThumbImage->Picture());
    }
    Image1->Refresh();
    RecreateWorkImage(LastMemoImage, 0, 0)->setPicture(Image1->Picture());
    StoreBaseMemo();
    // The page is marked as a recalled project, with the data root made current again.
    Shell.ProjectRecalled = true;
    platform::setCurrentFolder(dataRoot());
    if (Canvas.MannequinNumber > 0)
        CheckBox4->setChecked(true);
}

void TForm1::LoadPictureCopy()
{
    // OpenedImageFile becomes the dialog's full path. An unreadable file leaves MemoThumbImage as
    // it was just recreated.
    Projects.OpenedImageFile = OpenDialog->FileName;
    const QImage picture = platform::loadPicture(Projects.OpenedImageFile);
    if (!picture.isNull())
        MemoThumbImage->setPicture(picture);
}
