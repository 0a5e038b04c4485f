// The main window's own events: create, show, resize, minimise, dropped
// files, and the shut-down sequence with the two exit commands.
#include "shell/TForm1.h"

#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/dropped_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

void TForm1::FormCreate()
{
    setAcceptDrops(true);
    platform::registerCursors();
}

void TForm1::FormShow()
{
    // The wheel scrolls the project browser of the active tab.
    QWidget* const page = PageControl15->currentWidget();
    QScrollArea* box = nullptr;
    if (page == TabSheet18)
        box = ScrollBox1;
    else if (page == TabSheet19)
        box = ScrollBox3;
    else if (page == TabSheet20)
        box = ScrollBox2;
    else if (page == TabSheet21)
        box = ScrollBox4;
    if (box)
        box->setFocus();
    BringRestoredPanelsBesideThePage();
}

void TForm1::FormResize()
{
    // The group goes to the middle of the top bar; on a narrow window it
    // stays in the room between the switch buttons and the next group.
    const int centred = sPanel21->width() / 2 - sPanel13->width() / 2;
    const int least = 210 + sPanel20->width();
    const int most = std::max(least, sPanel39->x() - sPanel13->width());
    sPanel13->move(std::clamp(centred, least, most), sPanel13->y());
    sPanel20->move(210, sPanel20->y());
    FitPanesToSidePanes();
    // The lesson panel keeps to the drawing area's right side (once built).
    const int lessonLeft = ScrollBox5->width() - 230;
    whenFormWired(FormId::sPanel16, [this, lessonLeft] { sPanel16->move(lessonLeft, 50); });
    Timer5->start();
}

namespace {

// The project browser as laid out for the pane's least height: the panel of
// tab buttons at this top, this far above the pane's bottom and this far
// below the tabs.
constexpr int BrowserButtonsLeastTop = 488;
constexpr int BrowserButtonsBottomMargin = 14;
constexpr int BrowserButtonsGap = 4;

// The browser follows the pane's height: the panel of tab buttons keeps to
// the pane's bottom, the tabs reach down to it, and each tab's column of
// thumbnails grows with them.
void fitBrowserToPane(QWidget* pane, QTabWidget* tabs, QWidget* buttons, std::initializer_list<QWidget*> columns)
{
    const int buttonsTop =
        std::max(BrowserButtonsLeastTop, pane->height() - BrowserButtonsBottomMargin - buttons->height());
    const int grow = buttonsTop - BrowserButtonsGap - (tabs->y() + tabs->height());
    if (grow == 0)
        return;
    buttons->move(buttons->x(), buttonsTop);
    tabs->resize(tabs->width(), tabs->height() + grow);
    for (QWidget* column : columns)
        column->resize(column->width(), column->height() + grow);
}

} // namespace

void TForm1::FitPanesToSidePanes()
{
    // Panes not built yet take the height when they are.
    const int height = sPanel11->height();
    for (qz::FormControl<QFrame> TForm1::*pane :
         {&TForm1::sPanel8, &TForm1::sPanel81_couleur, &TForm1::sPanel26, &TForm1::sPanel25, &TForm1::sPanel24,
          &TForm1::sPanel23, &TForm1::sPanel22, &TForm1::sPanel82})
        whenBuilt(this->*pane, [height](QFrame* side) { side->resize(side->width(), height); });
    Panel1->resize(Panel1->width(), sPanel14->height());
    fitBrowserToPane(Panel1, PageControl15, sPanel43, {ScrollBox1, ScrollBox2, ScrollBox3, ScrollBox4});
}

void TForm1::ScrollBox5Resize()
{
    // The ruler strips follow the drawing area and the page; strips not
    // built yet take the sizes of this moment when they are.
    const int areaWidth = ScrollBox5->width();
    const int areaHeight = ScrollBox5->height();
    const int rulerWidth = std::max(0, Image1->width() - 20);
    const int rulerHeight = std::max(0, Image1->height() - 20);
    whenFormWired(FormId::sPanel550, [this, areaWidth, rulerWidth] {
        sPanel550->resize(areaWidth - 20, sPanel550->height());
        sImage10_grille_H->resize(rulerWidth, sImage10_grille_H->height());
        sImage10_grille_H->Picture().SetSize(rulerWidth, sImage10_grille_H->Picture().Height());
    });
    whenFormWired(FormId::sPanel560, [this, areaHeight, rulerHeight] {
        sPanel560->resize(sPanel560->width(), areaHeight - 40);
        sImage10_grille_V->resize(sImage10_grille_V->width(), rulerHeight);
        sImage10_grille_V->Picture().SetSize(sImage10_grille_V->Picture().Width(), rulerHeight);
    });
}

void TForm1::ApplicationMinimised()
{
    Timer5->stop();
}

void TForm1::FilesDropped(const QStringList& paths)
{
    DropFilesImport(paths);
}

void TForm1::FormClose()
{
    Shell.WindowWasMaximised = isMaximized();
    // A placement pending on the drawing goes into the 1:1 copy.
    if (Canvas.SelectionPlacePending) {
        if (FullSizeImage)
            FullSizeImage->Canvas().Draw(Canvas.LastPointX, Canvas.LastPointY, SelectionImage->Picture());
        Canvas.SelectionPlacePending = false;
    }
    SetSlot(Shell.DataRootPath, platform::dataRootPath());
    SetSlot(Shell.DataRootPath, platform::findCaseInsensitive(SlotText(Shell.DataRootPath)));
    WriteRecordsAtClose();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        SaveProjectIfModified();   // Cancel raises the silent abort
}

void TForm1::WriteRecordsAtClose()
{
    // Every record that cannot be written is told in the same box.
    RecordWriteBatch batch;
    const bool inDataRoot = platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    WriteSettings();
    if (inDataRoot) {
        WriteProgInf();
        SaveWindowLayout();
    } else {
        // The data root is gone: the launch table and the layout are not
        // written into whatever folder happens to be current.
        for (const char* name : {ProgInfFileName, WindowLayoutFileName})
            ReportRecordWriteFailure(platform::FileFailure::system(
                ENOENT, platform::FileAction::Write,
                SlotText(Shell.DataRootPath) + QLatin1Char('/') + QLatin1String(name)));
    }
}

void TForm1::SpeedButton111Click()
{
    if (Canvas.CanvasEnlarged)
        PageSizeRestoreStep();
    OfferKeep3DEffect();
    if (sTrackBar9->Position() > 1) {
        sTrackBar9->setPosition(1);
        Loupe_Normale();
    }
    if (Effects.TargetShown)
        DrawEllipseTarget();
    sPanel83->hide();
    if (Canvas.ToolCode == tool::InflationTrace)
        BeginInflationPath();
    auto endShownMarquee = [this] {
        if (Canvas.MarqueeShown && CleanCopyImage)
            Image1->setPicture(CleanCopyImage->Picture());
        Canvas.MarqueeShown = false;
        Canvas.MarqueeRect = {};
    };
    const bool marqueeFirst = Canvas.ToolCode == tool::Marquee;
    if (marqueeFirst)
        endShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (!marqueeFirst)
        endShownMarquee();
    close();
}

void TForm1::SortiedeCOUTURALINE1Click()
{
    // The layout is written again by the close: a failure is told once.
    // It goes into the data root only, never into whatever folder a command
    // left current.
    RecordWriteBatch batch;
    if (platform::setCurrentFolder(SlotText(Shell.DataRootPath)))
        SaveWindowLayout();
    close();
}

// ---------------------------------------------------------------------------
// Qt events

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!Constructed) {   // a window of forms only keeps no state
        event->accept();
        return;
    }
    try {
        FormClose();
    } catch (const platform::EAbort&) {
        event->ignore();   // the user kept the program open
        return;
    }
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (Constructed)
        FormResize();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (Constructed && !event->spontaneous())
        FormShow();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        ApplicationMinimised();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (platform::dragCarriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList paths = platform::droppedFilePaths(event);
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    FilesDropped(paths);
}
