// The project recall panel (the floating PageControl1): the drawings of the
// collection folder with a filter by model category, browsed one at a time
// in a preview; "Rappel" recalls the shown drawing with its mannequin and
// memo history, "Détruire" deletes it with its memo files. Browsing shows a
// drawing without making it the current project: only the recall does.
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
#include "platform/tupdown.h"
#include "projects/collections.h"
#include "projects/project_browser.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "projects/recall_filter.h"
#include "shell/shell_state.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

using project_steps::dataRoot;
using project_steps::fillWhite;

// ---- the openers

void TForm1::SpeedButton1304Click()
{
    // Records the active browser tab and the collection row at opening. The recall's early return
    // and its normal path compare ListBox3's row with RecallPanelCollectionIndex to decide whether
    // the browser must be reloaded.
    BrowserTabCode = ActiveBrowserTabCode();
    RecallPanelCollectionIndex = ListBox3->currentRow();
    ApplyCollectionSelection();
}

// These two buttons and the Homme opener take the same opening steps.
void TForm1::SpeedButton1300Click() { SpeedButton1304Click(); }
void TForm1::SpeedButton1301Click() { SpeedButton1304Click(); }
void TForm1::OpenRecallPanelHomme() { SpeedButton1304Click(); }

// ---- the list and its browsing

void TForm1::ShowRecallPreview(const QString& name)
{
    // The name is matched case-insensitively inside the collection folder. A name that is not a
    // regular file leaves the previous preview on screen.
    const QString path = platform::findCaseInsensitive(CollectionFolderPath(false) + QLatin1Char('/') + name);
    if (!QFileInfo(path).isFile())
        return;
    // A drawing that cannot be read shows a blank preview.
    const QImage picture = platform::loadPicture(path);
    sImage1->setPicture(picture.isNull() ? TBitmap(sImage1->width(), sImage1->height()) : TBitmap(picture));
}

void TForm1::ShowWholeRecallList(const QStringList& drawings)
{
    // RecallDrawingNames is the list that UpDown9Click, ComboBox2Change, the recall and the
    // destroy index by position, and Label68 shows its count.
    RecallDrawingNames = drawings;
    Label68->setText(QString::number(drawings.size()));
    {
        // The blocker keeps clear and addItems from firing ComboBox2Change while the combo and
        // RecallDrawingNames are being made to match.
        const QSignalBlocker quiet(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(drawings);
        // Index -1 leaves an empty combo with no selection.
        ComboBox2->setCurrentIndex(drawings.isEmpty() ? -1 : 0);
    }
    if (drawings.isEmpty()) {
        // Nothing of another folder, or of a drawing that is gone, is shown.
        RecallShownFile.clear();
        Label69->clear();
        Label71->setText(QStringLiteral("0"));
        sImage1->setPicture(TBitmap(sImage1->width(), sImage1->height()));
        return;
    }
    // A non-empty list enables destroy and recall and shows its first drawing at position 1,
    // because Label71 counts from one.
    SpeedButton22->setEnabled(true);
    SpeedButton33->setEnabled(true);
    Label69->setText(projects::shortenedName(drawings.first(), 17, 14));
    ShowRecallPreview(drawings.first());
    Label71->setText(QStringLiteral("1"));
    RecallShownFile = drawings.first();
    // The preview was read from the collection folder; the data root is made current again
    // afterwards.
    platform::setCurrentFolder(dataRoot());
}

// Counters and the destroy button are reset before the check. A refused check therefore leaves
// zero shown and leaves RecallDrawingNames as it was.
void TForm1::ComboBox1Change()
{
    SpeedButton22->setEnabled(false);
    Label68->setText(QStringLiteral("0"));
    Label71->setText(QStringLiteral("0"));
    // When CheckMannequinKindCount refuses, nothing is relisted and Label31 is not updated.
    if (!CheckMannequinKindCount(ComboBox3->currentIndex(), false))
        return;
    {
        const QSignalBlocker quiet(ComboBox2);
        ComboBox2->setCurrentIndex(-1);
    }
    // Browsing restarts at position 0 for the new list.
    UpDown9->setPosition(0);
    const QString folder = CollectionFolderPath(false);
    // The collection folder is made current for the listing.
    platform::setCurrentFolder(folder);
    const QStringList drawings = projects::listCollectionDrawings(folder);

    const int item = ComboBox1->currentIndex();
    // All goes through ShowWholeRecallList and items 1 to 4 filter by mannequin number. Any other
    // index relists nothing and only updates Label31.
    if (item == projects::recall_filter::All) {
        ShowWholeRecallList(drawings);
    } else if (item >= projects::recall_filter::Man && item <= projects::recall_filter::WithoutMannequin) {
        const QStringList kept = projects::filterRecallDrawings(drawings, item);
        {
            const QSignalBlocker quiet(ComboBox2);
            ComboBox2->clear();
            ComboBox2->addItems(kept);
        }
        Label68->setText(QString::number(kept.size()));
        // An empty result clears the browsing list and disables destroy, but Label69, the preview
        // and RecallShownFile keep the last drawing.
        if (kept.isEmpty()) {
            RecallDrawingNames.clear();
            SpeedButton22->setEnabled(false);
        } else {
            SpeedButton33->setEnabled(true);
            SpeedButton22->setEnabled(true);
            // Here the first name is shown without its extension rather than shortened as in
            // ShowWholeRecallList.
            Label69->setText(projects::withoutExtension(kept.first()));
            RecallDrawingNames = kept;
            ShowRecallPreview(kept.first());
            Label71->setText(QStringLiteral("1"));
            platform::setCurrentFolder(dataRoot());
            UpDown9->setPosition(0);
            {
                const QSignalBlocker quiet(ComboBox2);
                ComboBox2->setCurrentIndex(0);
            }
            RecallShownFile = kept.first();
        }
    }
    // Label31 repeats the filter's text whenever the check passed.
    Label31->setText(ComboBox1->currentText());
}

void TForm1::ComboBox2Change()
{
    // Choosing a name moves UpDown9 to the same index, and recall and destroy read that index. Any
    // index outside RecallDrawingNames, such as -1 after a clear, does nothing.
    const int position = ComboBox2->currentIndex();
    if (position < 0 || position >= RecallDrawingNames.size())
        return;
    UpDown9->setPosition(position);
    SpeedButton33->setEnabled(true);
    const QString name = RecallDrawingNames[position];
    Label69->setText(projects::withoutExtension(name));
    ShowRecallPreview(name);
    Label71->setText(QString::number(position + 1));
    RecallShownFile = name;
    platform::setCurrentFolder(dataRoot());
}

// An empty list ignores the click; otherwise the position wraps. With 5 drawings, position 5
// becomes 0 and -1 becomes 4.
void TForm1::UpDown9Click()
{
    const int count = int(RecallDrawingNames.size());
    if (count == 0)
        return;
    int position = UpDown9->Position();
    if (position >= count)
        position = 0;
    else if (position < 0)
        position = count - 1;
    UpDown9->setPosition(position);
    // The work year is taken from ComboBox6 before the collection folder is made current.
    Shell.WorkYear = ComboBox6->currentText();
    platform::setCurrentFolder(CollectionFolderPath(false));
    SpeedButton33->setEnabled(true);
    const QString name = RecallDrawingNames[position];
    // An empty entry stops after the position is set, leaving the preview and RecallShownFile on
    // the previous drawing.
    if (name.isEmpty())
        return;
    Label69->setText(projects::shortenedName(name, 35, 30));
    ShowRecallPreview(name);
    Label71->setText(QString::number(position + 1));
    platform::setCurrentFolder(dataRoot());
    RecallShownFile = name;
}

// ---- "Rappel"

void TForm1::SpeedButton33Click()
{
    // Clearing the flag means a recall alone does not make Sortir reload the browser.
    BrowserNeedsRefresh = 0;
    // RecallShownFile is the fallback when the up-down position names no file.
    const QString chosen = RecallShownFile;
    // The mannequin box of the accessory bank's pane is set when that pane
    // is built (any use of the pane builds it, these settings first).
    whenBuilt(CheckBox4, [](QCheckBox* box) { box->setEnabled(false); });

    platform::setCurrentFolder(dataRoot());
    // The recall takes the work year from ComboBox7, unlike browsing, and Label3 shows it.
    Shell.WorkYear = ComboBox7->currentText();
    Label3->setText(Shell.WorkYear);
    const QString folder = CollectionFolderPath(false);
    platform::setCurrentFolder(folder);
    const QString collection = ComboBox5->currentText();
    Label76->setText(projects::recallPanelLabel(collection));
    Label76->setToolTip(collection);
    Label74->setText(collection);

    // The name at the up-down position wins when it is a file in the collection folder; otherwise
    // the last shown name is used.
    const int position = UpDown9->Position();
    QString file = chosen;
    if (position >= 0 && position < RecallDrawingNames.size() &&
        QFileInfo(platform::findCaseInsensitive(folder + QLatin1Char('/') + RecallDrawingNames[position])).isFile())
        file = RecallDrawingNames[position];
    const QString path = platform::findCaseInsensitive(folder + QLatin1Char('/') + file);
    // With no drawing to recall, the panel closes and the browser tab and collection are restored
    // as after a recall, without touching the page.
    if (file.isEmpty() || !QFileInfo(path).isFile()) {
        platform::setCurrentFolder(dataRoot());
        PageControl1->hide();
        SelectBrowserTabForMannequin();
        if (ListBox3->currentRow() != RecallPanelCollectionIndex)
            ReloadProjectBrowser();
        // The next opening records its own collection row.
        RecallPanelCollectionIndex = 0;
        return;
    }

    // A modified project gets the save question, as every opener asks it.
    project_steps::askToSaveModifiedProject(*this);
    // The drawing is read before the page changes: one that cannot be read
    // leaves the page as it is and is named.
    platform::FileFailure error;
    const QImage drawing = platform::loadPicture(path, &error);
    if (drawing.isNull()) {
        TellPictureOpenFailure(error);
        platform::setCurrentFolder(dataRoot());
        return;
    }

    // Past this point the drawing has been read, so each change to the page comes from this file.
    Projects.OpenedImageFile = file;
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    ScrollBar1->hide();
    ScrollBar2->hide();
    RecalRemoveMannequin1->setEnabled(false);
    RecallMannequin1->setEnabled(false);
    whenBuilt(CheckBox4, [](QCheckBox* box) { box->setChecked(false); });
    Projects.ScratchName.clear();
    // MannequinNumber is zeroed and the source name set before CurrentFileNumber is asked. Both
    // numbers are asked again after RecallProjectMannequin.
    setProjectFile(file);
    Canvas.MannequinNumber = 0;
    SetSlot(Projects.MannequinSourceName, file);
    Canvas.MannequinNumber = CurrentFileNumber();
    Canvas.ProjectMannequinNumber = Canvas.MannequinNumber;
    // The three counters start from zero for the recalled project.
    for (QLabel* counter : {Label7, Label36, Label40})
        counter->setText(QStringLiteral("0"));
    SelectBrowserTabForMannequin();
    if (ListBox3->currentRow() != RecallPanelCollectionIndex)
        ReloadProjectBrowser();
    // The recalled project starts unmodified; the save question was already asked before the read.
    clearProjectModified();

    // LoadedDrawingImage is created on first use and then holds the drawing as it was read.
    if (!LoadedDrawingImage)
        LoadedDrawingImage = NewWorkImage(0, 0, false);
    LoadedDrawingImage->setPicture(drawing);
    FullSizeImage->setPicture(drawing);
    const int w = drawing.width();
    const int h = drawing.height();
    // Image1 takes the drawing's own pixel size and shows FullSizeImage's copy.
    Image1->resize(w, h);
    Image1->setPicture(FullSizeImage->Picture());
    // RecallProjectMannequin runs with the source name set to the drawing again, and the mannequin
    // numbers are read again after it.
    SetSlot(Projects.MannequinSourceName, file);
    RecallProjectMannequin();
    Canvas.MannequinNumber = CurrentFileNumber();
    Canvas.ProjectMannequinNumber = Canvas.MannequinNumber;
    project_steps::showMannequinUnderPage(*this, w, h, file);
    // Without a mannequin number the underlay box stays disabled; with one it is checked further
    // down.
    if (Canvas.ProjectMannequinNumber < 1)
        whenBuilt(CheckBox4, [](QCheckBox* box) { box->setEnabled(false); });

    // The page takes the drawing's size and kind.
    platform::setCurrentFolder(dataRoot());
    Canvas.DrawingWidth = w;
    Canvas.DrawingHeight = h;
    // pageKindForSize chooses the page format from the pixel size alone.
    Canvas.PageFormatKind = projects::pageKindForSize(w, h);
    Canvas.RestoreAvailable = false;
    Memos.MemoStoredFlag = false;
    setWindowTitle(file);
    project_steps::showLoadedPageFromTopLeft(*this);
    StartUndoFromPage();
    ShowPageSizeLabels();
    // Only the vertical scroll bar comes back, and only when the drawing is taller than 655
    // pixels.
    ScrollBar1->setVisible(h > 655);
    PageControl1->hide();

    // Label100 shows the mannequin file name without its last four characters, dropping a ".bmp"
    // such as the one in "man_<n>.bmp".
    const QString mannequinFile = BuildMannequinFileName();
    Label100->setText(Canvas.MannequinNumber > 0 ? mannequinFile.left(mannequinFile.size() - 4)
                                                 : translations::Message("projects.no_mannequin"));
    // The ring records Projects.ProjectFile, which was set to this drawing above.
    UpdateRecentProjects();
    // RecalledMannequinImage keeps the page as recalled, with its mannequin.
    RecreateWorkImage(RecalledMannequinImage, 0, 0)->setPicture(Image1->Picture());
    RecalRemoveMannequin1->setEnabled(true);
    SpeedButton20->setEnabled(true);
    // MannequinExtracted is set whether or not the drawing has a mannequin number.
    MannequinExtracted = 1;
    if (Canvas.MannequinNumber > 0)
        whenBuilt(CheckBox4, [](QCheckBox* box) { box->setChecked(true); });

    // LastMemoImage holds the page while StoreBaseMemo runs and is whitened only afterwards,
    // before this project's memo history is loaded under its file name.
    RecreateWorkImage(LastMemoImage, 0, 0)->setPicture(Image1->Picture());
    StoreBaseMemo();
    Memos.MemoProjectName = file;
    ResetMemoLists("V");
    fillWhite(LastMemoImage, 5000, 5000);
    LoadMemoHistory(Memos.MemoProjectName);
    // The status line names the recalled file.
    ShowProjectFileLine("projects.file_line", file);
}

// ---- "Détruire" and "Sortie"

void TForm1::SpeedButton22Click()
{
    // Destroy acts on the name at the up-down position, after a yes to the question whose title is
    // that name.
    if (RecallDrawingNames.isEmpty())
        return;
    BrowserNeedsRefresh = 0;
    const int position = UpDown9->Position();
    if (position < 0)
        return;
    // A position past the list gives an empty name, which skips the question but still relists the
    // panel.
    const QString name = position < RecallDrawingNames.size() ? RecallDrawingNames[position] : QString();
    bool destroyed = false;
    if (!name.isEmpty() &&
        platform::messageBox(translations::Message("projects.recall.destroy_question"), name,
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
        const QString folder = CollectionFolderPath(false);
        const QString drawing = platform::findCaseInsensitive(folder + QLatin1Char('/') + name);
        // Memo files are removed only when the drawing was found. Their folder is the drawing's
        // name without its extension, in the same collection folder.
        if (QFileInfo(drawing).isFile()) {
            QFile::remove(drawing);
            // AfterDestroy tells the browser which tab to show once it is reloaded.
            BrowserTabCode = projects::browser_tab::AfterDestroy;
            projects::removeProjectMemoFiles(
                platform::findCaseInsensitive(folder + QLatin1Char('/') + projects::withoutExtension(name)));
            destroyed = true;
        }
        platform::setCurrentFolder(dataRoot());
    }
    {
        // The filter returns to All without firing its handler, and ComboBox1Change then runs once
        // directly.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    SpeedButton22->setEnabled(false);
    ComboBox1Change();
    // The listing stops early when the dialog's mannequin kind is full; a
    // destroyed drawing still leaves the panel.
    if (destroyed && RecallDrawingNames.contains(name))
        ShowWholeRecallList(projects::listCollectionDrawings(CollectionFolderPath(false)));
    // Setting the flag to 1 makes Sortir reload the project browser when the panel is closed.
    UpDown9->setPosition(0);
    BrowserNeedsRefresh = 1;
}

void TForm1::Sortir()
{
    // The browser is reloaded only when a destroy set the flag; the flag is cleared either way.
    PageControl1->hide();
    if (BrowserNeedsRefresh == 1)
        SpeedButton1305Click();
    BrowserNeedsRefresh = 0;
}

// ---- moving the panel by its preview

void TForm1::sImage1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // Only a left press holds the preview for dragging, and StartPanelDrag is given the press
    // point.
    RecallPreviewHeld = button == Qt::LeftButton;
    StartPanelDrag(x, y);
}

void TForm1::sImage1MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    // FollowPanelDrag decides from the held flag whether the panel moves, and Shell.DragDelta is
    // then added to its position.
    if (!FollowPanelDrag(RecallPreviewHeld, x, y))
        return;
    // A coordinate that would become exactly 0 stays where it is.
    const int left = PageControl1->x() + Shell.DragDelta.X;
    const int top = PageControl1->y() + Shell.DragDelta.Y;
    PageControl1->move(left == 0 ? PageControl1->x() : left, top == 0 ? PageControl1->y() : top);
}

void TForm1::sImage1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    RecallPreviewHeld = false;
    // When Shell.PanelDragMoved is not set at release, the panel hides, so a plain click on the
    // preview closes it.
    if (!Shell.PanelDragMoved)
        PageControl1->hide();
}
