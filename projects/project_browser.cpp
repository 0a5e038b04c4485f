// The project browser of the right-hand pane: one tab per model category,
// each a column of thumbnails of the collection folder's drawings. The
// thumbnails of the first screen are built at once; the rest are built
// after the window has painted, a few at a time, so the window stays
// responsive with a large collection.
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "banks/bank_scan.h"
#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "projects/project_browser.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <utility>

using project_steps::dataRoot;
using project_steps::fillWhite;

namespace {

using namespace projects;

// The thumbnails of one build lie on a sheet of their own in the tab's
// column; a cleared build's sheet is renamed until it is deleted.
const QString ThumbnailSheetName = QStringLiteral("ThumbnailSheet");
const QString RetiredSheetName = QStringLiteral("RetiredThumbnailSheet");
// Thumbnails built per step once the first screen is shown.
constexpr int ThumbnailsPerStep = 4;

// The drawing of a thumbnail, stretched over (0, 0)-(250, 343).
QImage thumbnailDrawing(const QString& path)
{
    return platform::loadPictureScaled(path, QSize(ThumbnailWidth, ThumbnailStretchHeight));
}

} // namespace

// ---- tabs

QScrollArea* TForm1::ActiveBrowserScrollBox() const
{
    switch (ActiveBrowserTabCode()) {
    case browser_tab::Man:
        return ScrollBox1;
    case browser_tab::Woman:
        return ScrollBox3;
    case browser_tab::Child:
        return ScrollBox2;
    default:
        return ScrollBox4;
    }
}

void TForm1::PageControl15Change()
{
    ReloadProjectBrowser();
    const bool noModel = ActiveBrowserTabCode() == browser_tab::NoModel;
    if (noModel) {
        const QSignalBlocker quiet(CheckBox14);   // the tab is rebuilt already
        CheckBox14->setChecked(false);
    }
    CheckBox14->setEnabled(!noModel);
}

namespace {

void activateQuietly(QTabWidget* tabs, QWidget* sheet)
{
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentWidget(sheet);
}

} // namespace

void TForm1::SpeedButton400Click()
{
    CheckBox14->setEnabled(true);
    activateQuietly(PageControl15, TabSheet18);
    ReloadProjectBrowser();
}

void TForm1::SpeedButton300Click()
{
    CheckBox14->setEnabled(true);
    activateQuietly(PageControl15, TabSheet19);
    ReloadProjectBrowser();
}

void TForm1::SpeedButton200Click()
{
    CheckBox14->setEnabled(true);
    activateQuietly(PageControl15, TabSheet20);
    ReloadProjectBrowser();
}

void TForm1::SpeedButton100Click()
{
    {
        const QSignalBlocker quiet(CheckBox14);
        CheckBox14->setChecked(false);
    }
    CheckBox14->setEnabled(false);
    activateQuietly(PageControl15, TabSheet21);
    ReloadProjectBrowser();
}

void TForm1::SelectBrowserTabForMannequin()
{
    const int32_t n = Canvas.ProjectMannequinNumber;
    int code = browser_tab::None;
    if (n >= 300 && n <= 399) {
        activateQuietly(PageControl15, TabSheet20);
        code = browser_tab::Child;
    } else if (n >= 200 && n <= 299) {
        activateQuietly(PageControl15, TabSheet19);
        code = browser_tab::Woman;
    } else if (n >= 100 && n <= 199) {
        activateQuietly(PageControl15, TabSheet18);
        code = browser_tab::Man;
    } else if (n == 0 || n > 400) {
        activateQuietly(PageControl15, TabSheet21);
        code = browser_tab::NoModel;
    }
    if (code != BrowserTabCode)
        ReloadProjectBrowser();
}

// ---- listing and building

void TForm1::ReloadProjectBrowser()
{
    for (QLabel* counter : {Label36, Label7, Label40, Label45, Label56})
        counter->setText(QStringLiteral("00"));
    Label45->show();
    for (QLabel* name : {Label38, Label34, Label48, Label42})
        name->setText(QStringLiteral("..."));
    Label44->show();
    Label63->show();
    platform::setCurrentFolder(CollectionFolderPath(false));
    ClearProjectThumbnails();
    ListProjectsByCategory();
    Label45->setText(QString::number(Shell.NoModelProjectCount));
    BuildProjectThumbnails();
    BrowserTabCode = ActiveBrowserTabCode();
}

void TForm1::ListProjectsByCategory()
{
    platform::setCurrentFolder(dataRoot());
    for (int32_t& count : Shell.CategoryCounts)
        count = 0;
    Shell.NoModelProjectCount = 0;
    ShownMannequinNumber = 0;
    ProjectBrowserFiles.clear();

    const int tab = ActiveBrowserTabCode();
    QString pattern = QStringLiteral("*");
    QCheckBox* const filters[] = {CheckBox13, CheckBox11, CheckBox12};
    if (tab >= browser_tab::Man && tab <= browser_tab::Child && filters[tab - browser_tab::Man]->isChecked() &&
        browserTabOfNumber(Canvas.ProjectMannequinNumber) == tab)
        pattern = mannequinFilterPattern(Canvas.ProjectMannequinNumber);

    const QString folder = CollectionFolderPath(false);
    const BrowserListing listing =
        listBrowserDrawings(platform::listFolder(folder, pattern, platform::ListKind::Both), tab);
    // A folder that cannot be read lists nothing, and a drawing whose name
    // is not UTF-8 cannot be listed: the one is told, the others are named
    // once the build is done.
    TellUnreadableBankFolder(platform::findCaseInsensitive(folder));
    ThumbnailsUnlisted = listBrowserDrawings(platform::undecodableNames(folder, pattern), tab).files;
    ProjectBrowserFiles = listing.files;
    for (int k = 0; k < 3; ++k)
        Shell.CategoryCounts[k] = listing.categoryCounts[k];
    Shell.NoModelProjectCount = listing.noModelCount;
    Label36->setText(QString::number(Shell.CategoryCounts[0]));
    Label7->setText(QString::number(Shell.CategoryCounts[1]));
    Label40->setText(QString::number(Shell.CategoryCounts[2]));
    Label45->setText(QString::number(Shell.NoModelProjectCount));
    platform::setCurrentFolder(folder);
}

void TForm1::ClearProjectThumbnails()
{
    ++ThumbnailGeneration;   // a build under way stops
    if (ProjectThumbnails.isEmpty())
        return;
    // The thumbnails leave the screen at once and are deleted once the
    // program waits again: a new first screen does not wait for hundreds of
    // them to be freed. A sheet leaves the screen in one step, shrunk to
    // nothing (a hide would visit every thumbnail on it), and takes its
    // thumbnails along when it is deleted.
    QList<QPointer<QWidget>> sheets;
    QList<QPointer<TImage>> loose;
    for (TImage* thumbnail : std::as_const(ProjectThumbnails)) {
        QWidget* parent = thumbnail->parentWidget();
        if (parent && parent->objectName() == ThumbnailSheetName) {
            parent->setGeometry(0, 0, 0, 0);
            parent->setObjectName(RetiredSheetName);
            sheets << parent;
        } else if (!parent || parent->objectName() != RetiredSheetName) {
            thumbnail->hide();
            loose << thumbnail;
        }
    }
    ProjectThumbnails.clear();
    QTimer::singleShot(0, this, [sheets, loose] {
        for (const QPointer<QWidget>& sheet : sheets)
            delete sheet.data();
        for (const QPointer<TImage>& thumbnail : loose)
            delete thumbnail.data();
    });
}

void TForm1::BuildProjectThumbnails()
{
    ClearProjectThumbnails();
    // The listing: each thumbnail that is kept takes its file into
    // ProjectBrowserFiles, so thumbnail i always opens file i.
    ThumbnailFiles = ProjectBrowserFiles;
    ProjectBrowserFiles.clear();
    ThumbnailFolder = CollectionFolderPath(false);
    ThumbnailsWithMannequin = CheckBox14->isChecked();
    // A build tells the damaged files of its own listing, once it is done: a
    // build cleared before its end tells nothing and leaves no count behind.
    Projects.IncompatibleFileCount = 0;
    ProgressBar4->setValue(0);
    ProgressBar4->setMaximum(int(ThumbnailFiles.size()));
    // The labels paint with the first screen, which follows at once.
    Label133->show();
    Label45->setText(QString::number(Shell.NoModelProjectCount));
    BuildThumbnailsFrom(0, ThumbnailGeneration);
}

bool TForm1::DrawThumbnail(TImage* thumbnail, const QString& name)
{
    const QString path = platform::findCaseInsensitive(ThumbnailFolder + QLatin1Char('/') + name);
    const QImage drawing = thumbnailDrawing(path);
    thumbnail->setPicture(TBitmap(ThumbnailWidth, ThumbnailHeight));
    if (drawing.isNull())
        return false;
    TCanvas& canvas = thumbnail->Canvas();
    // The project's mannequin under its drawing: the numbers are this
    // thumbnail's own; the open project keeps its own.
    const int32_t number = drawingFileNumber(name);
    const auto mannequin = ThumbnailsWithMannequin && number > 80 ? mannequinFileName(number) : std::nullopt;
    const QString mannequinPath = mannequin
        ? platform::findCaseInsensitive(dataRoot() + QStringLiteral("/Mannequins/") + *mannequin)
        : QString();
    const QImage under = mannequin && QFileInfo(mannequinPath).isFile()
        ? platform::loadPictureScaled(mannequinPath, QSize(ThumbnailWidth, ThumbnailStretchHeight))
        : QImage();
    if (!under.isNull()) {
        canvas.StretchDraw(Rect(0, 0, ThumbnailWidth, ThumbnailStretchHeight), TBitmap(under));
        TBitmap over(drawing);
        over.Transparent = true;
        canvas.Draw(0, 0, over);
    } else {
        canvas.StretchDraw(Rect(0, 0, ThumbnailWidth, ThumbnailStretchHeight), TBitmap(drawing));
    }
    return true;
}

void TForm1::KeepThumbnailsNearView()
{
    if (ProjectThumbnails.isEmpty())
        return;
    QScrollArea* box = ActiveBrowserScrollBox();
    const int view = std::max(box->viewport()->height(), ThumbnailHeight);
    const int top = box->verticalScrollBar()->value();
    // The screen shown, and one screen above and below it.
    const int nearTop = top - view;
    const int nearBottom = top + 2 * view;
    for (qsizetype k = 0; k < ProjectThumbnails.size() && k < ProjectBrowserFiles.size(); ++k) {
        TImage* thumbnail = ProjectThumbnails[k];
        const int y = thumbnailTop(int(k));
        const bool near = y + ThumbnailHeight > nearTop && y < nearBottom;
        const bool holdsPixels = !thumbnail->Picture().Empty();
        if (near && !holdsPixels) {
            DrawThumbnail(thumbnail, ProjectBrowserFiles[k]);
            thumbnail->update();
        } else if (!near && holdsPixels) {
            thumbnail->setPicture(TBitmap());
        }
    }
}

void TForm1::BuildThumbnailsFrom(int first, quint64 generation)
{
    if (generation != ThumbnailGeneration)
        return;   // cleared or rebuilt since
    QScrollArea* box = ActiveBrowserScrollBox();
    QWidget* column = box->widget() ? box->widget() : box;
    // A scroll of the column brings its thumbnails' pixels near the view.
    connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, &TForm1::KeepThumbnailsNearView,
            Qt::UniqueConnection);
    const int firstScreen = thumbnailsOnFirstScreen(box->viewport()->height());
    const int last = first == 0 ? firstScreen : first + ThumbnailsPerStep;
    auto* sheet = column->findChild<QWidget*>(ThumbnailSheetName, Qt::FindDirectChildrenOnly);
    if (!sheet) {
        sheet = new QWidget(column);
        sheet->setObjectName(ThumbnailSheetName);
        sheet->show();
    }

    int index = first;
    for (; index < ThumbnailFiles.size() && index < last; ++index) {
        const QString name = ThumbnailFiles[index];
        Label56->setText(QString::number(index + 1));
        const QString path = platform::findCaseInsensitive(ThumbnailFolder + QLatin1Char('/') + name);
        if (!QFileInfo(path).isFile())
            continue;   // gone since the listing: no thumbnail
        auto* thumbnail = new TImage(sheet);
        thumbnail->setObjectName(QStringLiteral("Thumbnail"));
        thumbnail->setStretch(true);
        thumbnail->setCursor(platform::cursorForId(platform::crHandPoint));
        thumbnail->setGeometry(ThumbnailLeft, thumbnailTop(int(ProjectThumbnails.size())), ThumbnailWidth,
                               ThumbnailHeight);
        connect(thumbnail, &TImage::Click, this, [this, thumbnail] { ShowThumbnailName(thumbnail); });
        connect(thumbnail, &TImage::DblClick, this, [this, thumbnail] { OpenListedProject(thumbnail); });
        // Every listed drawing is read once, so that the damaged ones are
        // counted; the pixels of those far from the view go again below.
        if (!DrawThumbnail(thumbnail, name))
            ++Projects.IncompatibleFileCount;
        thumbnail->show();
        ProjectThumbnails << thumbnail;
        ProjectBrowserFiles << name;
        ProgressBar4->setValue(ProgressBar4->value() + 1);
    }
    column->setMinimumHeight(thumbnailTop(int(ProjectThumbnails.size())));
    sheet->setGeometry(0, 0, std::max(column->width(), ThumbnailLeft + ThumbnailWidth + ThumbnailGap),
                       thumbnailTop(int(ProjectThumbnails.size())));
    KeepThumbnailsNearView();

    if (index < ThumbnailFiles.size()) {
        // The bar shows with the first screen: shown before it, every value
        // set would repaint it at once.
        ProgressBar4->show();
        // The rest after the window has painted what it has.
        QTimer::singleShot(0, this, [this, index, generation] { BuildThumbnailsFrom(index, generation); });
        return;
    }
    ProgressBar4->hide();
    Label133->hide();
    ProgressBar4->setValue(0);
    if (Projects.IncompatibleFileCount > 0) {
        const int count = Projects.IncompatibleFileCount;
        Projects.IncompatibleFileCount = 0;
        platform::messageBox(translations::Message("projects.browser.incompatible_files"),
                             translations::Message("projects.browser.incompatible_files.title").arg(count),
                             MB_OK | MB_ICONINFORMATION);
    }
    if (!ThumbnailsUnlisted.isEmpty())
        project_texts::showBoxWith("projects.browser.unlisted_names", "projects.title",
                                   std::exchange(ThumbnailsUnlisted, {}).join(QLatin1Char('\n')));
}

void TForm1::ShowThumbnailName(TImage* thumbnail)
{
    QScrollArea* box = ActiveBrowserScrollBox();
    box->setFocus();
    const qsizetype index = ProjectThumbnails.indexOf(thumbnail);
    if (index < 0 || index >= ProjectBrowserFiles.size())
        return;
    const QString name = ProjectBrowserFiles[index];
    const QString shown = thumbnailHeaderName(name);
    const Qt::Alignment alignment = (shown == name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    for (QLabel* label : {Label48, Label42, Label34, Label38})
        label->setAlignment(alignment);
    QLabel* const labels[] = {Label38, Label34, Label42, Label48};
    labels[ActiveBrowserTabCode() - browser_tab::Man]->setText(shown);
    box->setFocus();
}
