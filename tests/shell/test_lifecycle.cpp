// The main window's life cycle: closing with and without a modified project,
// the records written at close, zoom and pending placement at close,
// minimising, the exit commands and dropped files.

#include "shell/main_window_fixture.h"

#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;
using qztest::showNormalAt;

using Lifecycle = MainWindowTest;

namespace {

// Returns -1 for a missing file, so a record that close never wrote fails the size checks below
// with a value no real file can have.
qint64 fileSize(const QString& path)
{
    return QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
}

} // namespace

// Close with no project change: no message box may appear, and each record written at close must
// have exactly its fixed size. A missing file would read as -1.
TEST_F(Lifecycle, CloseWithoutChangesWritesTheThreeRecordsAndAsksNothing)
{
    TForm1* form = build();
    form->show();
    ScriptedBoxes boxes;   // no box expected
    EXPECT_TRUE(form->close());
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(fileSize(home_.file(QStringLiteral("Documents/para_windows_2.bin"))), 28528);
    EXPECT_EQ(fileSize(dataFile(QStringLiteral("prog.inf"))), 2872);
    EXPECT_EQ(fileSize(dataFile(QStringLiteral("stat7.fig"))), 460);
    // The close made the data root current.
    EXPECT_EQ(QFileInfo(platform::currentFolder()).canonicalFilePath(),
              QFileInfo(dataFile(QString())).canonicalFilePath());
}

// Cancel at the save question makes close() return false and keeps the window. No at the same
// question lets the next close succeed with just one box.
TEST_F(Lifecycle, SaveQuestionCancelKeepsTheWindowAndNoClosesIt)
{
    TForm1* form = build();
    form->show();
    Projects.ProjectFile = QStringLiteral("Robe_d_ete_201.jpg");
    Canvas.DrawingEdited = true;   // folded into ProjectModified by the close
    {
        ScriptedBoxes boxes;
        boxes.answer(IDCANCEL);
        // The edited drawing was folded into ProjectModified before the question, so after Cancel
        // ProjectModified stays true (checked below).
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
        EXPECT_EQ(boxes.last().title, Projects.ProjectFile);
        EXPECT_EQ(boxes.last().buttons, MB_YESNOCANCEL);
    }
    // The records were written before the question.
    EXPECT_EQ(fileSize(dataFile(QStringLiteral("stat7.fig"))), 460);
    EXPECT_TRUE(Projects.ProjectModified);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(boxes.count(), 1u);
    }
}

// The zoom is read inside the responder, at the moment the question is shown. Checking it only
// after close would not show whether the reset to 1 came before the question or after it.
TEST_F(Lifecycle, ClosingWhileZoomedReturnsToZoomOneBeforeTheSaveQuestion)
{
    TForm1* form = build();
    form->show();
    form->sTrackBar9->setPosition(2);
    Canvas.ZoomFactor = 2;
    Projects.ProjectModified = true;
    // A named project: the save question, titled with its file name.
    Projects.ProjectFile = QStringLiteral("robe.jpg");
    int zoomWhenAsked = 0;
    // The responder returned earlier is put back after close, so the next tests get it again and
    // not this one, which always answers No.
    const auto previous = platform::setMessageBoxResponder([&](const platform::MessageBoxRequest&) {
        zoomWhenAsked = Canvas.ZoomFactor;
        return IDNO;
    });
    EXPECT_TRUE(form->close());
    platform::setMessageBoxResponder(previous);
    EXPECT_EQ(zoomWhenAsked, 1);
}

// The pending 4 x 3 red selection goes to LastPointX/Y = (100, 50). It should then cover x
// 100..103 and y 50..52. The probes check (100,50) and (103,52) inside, and (104,52) and (99,50)
// just outside, still white. After close the pending flag is cleared.
TEST_F(Lifecycle, PendingPlacementIsDrawnIntoTheFullSizeCopyAtClose)
{
    TForm1* form = build();
    form->show();
    TBitmap red(4, 3);
    red.Canvas().Brush.SetColor(clRed);
    red.Canvas().FillRect(Rect(0, 0, 4, 3));
    form->SelectionImage->setPicture(red);
    Canvas.SelectionPlacePending = true;
    Canvas.LastPointX = 100;
    Canvas.LastPointY = 50;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(Canvas.SelectionPlacePending);
    TCanvas& copy = form->FullSizeImage->Canvas();
    EXPECT_EQ(TColor(copy.Pixels(100, 50)), clRed);
    EXPECT_EQ(TColor(copy.Pixels(103, 52)), clRed);
    EXPECT_EQ(TColor(copy.Pixels(104, 52)), clWhite);
    EXPECT_EQ(TColor(copy.Pixels(99, 50)), clWhite);
}

// Minimising must stop Timer5. Restoring the window state alone is not checked: it is the resize
// that follows which must start the timer again.
TEST_F(Lifecycle, MinimisingStopsTheShortcutPollerAndTheNextResizeStartsIt)
{
    TForm1* form = build();
    form->show();
    form->resize(1500, 900);
    EXPECT_TRUE(form->Timer5->isActive());
    form->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(form->Timer5->isActive());
    form->setWindowState(Qt::WindowNoState);
    form->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_TRUE(form->Timer5->isActive());
}

// sPanel13 must be centred in sPanel21. For example, a bar 1000 wide and a group 200 wide give x =
// 500 - 100 = 400. sPanel16 must sit 230 pixels in from ScrollBox5's right edge.
TEST_F(Lifecycle, ResizeLaysOutTheFrame)
{
    TForm1* form = build();
    form->show();
    showNormalAt(form, QSize(1600, 900));
    EXPECT_EQ(form->sPanel13->x(), form->sPanel21->width() / 2 - form->sPanel13->width() / 2);
    EXPECT_EQ(form->sPanel20->x(), 210);
    EXPECT_EQ(form->sPanel16->x(), form->ScrollBox5->width() - 230);
    EXPECT_EQ(form->sPanel16->y(), 50);
    EXPECT_EQ(form->sPanel8->height(), form->sPanel11->height());
    EXPECT_EQ(form->sPanel550->width(), form->ScrollBox5->width() - 20);
    EXPECT_EQ(form->sImage10_grille_H->Picture().Width(), form->Image1->width() - 20);
}

// On the default window and on a 1280 x 800 screen the top bar's groups lie
// side by side, the zoom bar can be taken at its highest level and the
// right pane is whole in the window.
TEST_F(Lifecycle, TheTopBarAndThePanesFitTheDefaultAndANarrowWindow)
{
    // A new form is built for each size, so the second window does not keep the layout state of
    // the first one.
    for (const QSize size : {QSize(1600, 900), QSize(1280, 800)}) {
        TForm1* form = build();
        form->show();
        showNormalAt(form, size);
        const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height());
        ASSERT_EQ(form->size(), size) << at;
        QList<QFrame*> groups;
        // Only direct children that are visible count. Hidden groups and nested frames would
        // change the count of five and the overlap checks.
        for (QFrame* group : form->sPanel21->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (group->isVisible())
                groups << group;
        ASSERT_EQ(groups.size(), 5) << at;
        // Each group must lie inside the bar and must not meet any other group. Each pair is
        // checked from both sides, and a group is never compared with itself.
        for (QFrame* group : groups) {
            EXPECT_TRUE(form->sPanel21->rect().contains(group->geometry())) << group->objectName().toStdString() << at;
            for (QFrame* other : groups)
                EXPECT_TRUE(other == group || !group->geometry().intersects(other->geometry()))
                    << group->objectName().toStdString() << " overlaps " << other->objectName().toStdString() << at;
        }
        // Nothing lies over the zoom bar at level 4, where its handle is at
        // the right end.
        for (int step = 0; step < 3; ++step)
            form->sSpeedButton126_zoomplus->Click();
        QApplication::processEvents();
        TTrackBar* bar = form->sTrackBar9;
        ASSERT_EQ(Canvas.ZoomFactor, 4) << at;
        ASSERT_EQ(bar->Position(), bar->Max()) << at;
        // childAt at the left end, the middle and the right end must each return the bar itself.
        // That shows no other widget covers it while its handle is at Max.
        for (const int x : {1, bar->width() / 2, bar->width() - 2})
            EXPECT_EQ(form->childAt(bar->mapTo(form, QPoint(x, bar->height() / 2))), bar) << x << " on the bar, " << at;
        // The right pane is mapped into the form's coordinates so it can be checked against
        // form->rect(). A pane cut off at the right or bottom would fail.
        const QRect rightPane(form->sPanel14->mapTo(form, QPoint(0, 0)), form->sPanel14->size());
        EXPECT_TRUE(form->rect().contains(rightPane)) << at;
        EXPECT_EQ(form->sPanel14->width(), 327) << at;
    }
}

// The project browser fills the right pane's height: a whole thumbnail
// shows on a window of 1000 pixels, and on a small window the tab buttons
// stay whole below the tabs.
TEST_F(Lifecycle, TheProjectBrowserFollowsTheRightPanesHeight)
{
    // At 1024 x 600 only the order of the tabs and buttons and the column sizes are checked. The
    // check that the buttons stay inside Panel1 applies only from a height of 800.
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 800), QSize(1024, 600)}) {
        TForm1* form = build();
        form->show();
        showNormalAt(form, size);
        const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height());
        const QRect buttons = form->sPanel43->geometry();
        const QRect tabs = form->PageControl15->geometry();
        EXPECT_LE(tabs.bottom(), buttons.top()) << at;
        if (size.height() >= 800) {
            EXPECT_LE(buttons.bottom(), form->Panel1->height()) << at;
        }
        // Each browser column must end within the tab area's height and stay at least 120 pixels
        // tall, at every size.
        for (QScrollArea* column : {form->ScrollBox1, form->ScrollBox2, form->ScrollBox3, form->ScrollBox4}) {
            EXPECT_LE(column->geometry().bottom(), tabs.height()) << column->objectName().toStdString() << at;
            EXPECT_GE(column->height(), 120) << column->objectName().toStdString() << at;
        }
        if (size.height() == 1000) {
            // At a height of 1000 the last column must be at least 323 + 20 pixels tall.
            EXPECT_GE(form->ScrollBox4->height(), 323 + 20) << at;
        }
    }
}

TEST_F(Lifecycle, ExitMenuWritesTheLayoutAndCloses)
{
    TForm1* form = build();
    form->show();
    form->sPanel12->move(321, 123);
    form->sPanel12->show();
    // A command left another folder current: the layout still goes into
    // the data root only.
    const QString elsewhere = home_.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    platform::setCurrentFolder(elsewhere);
    form->SortiedeCOUTURALINE1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    const QByteArray layout = qztest::readFile(dataFile(QStringLiteral("stat7.fig")));
    ASSERT_EQ(layout.size(), 460);
    // The 460-byte layout file is read as the record's struct. Index 1 of the panel arrays holds
    // sPanel12's visibility and its position, as set above.
    const auto* record = reinterpret_cast<const WindowLayoutRecord*>(layout.constData());
    EXPECT_EQ(record->PanelVisible[1], 1);
    EXPECT_EQ(record->PanelLeft[1], 321);
    EXPECT_EQ(record->PanelTop[1], 123);
}

TEST_F(Lifecycle, ExitButtonOffersToKeepAPendingEffectAndEndsTheMarquee)
{
    TForm1* form = build();
    form->show();
    Effects.ZoneTracePending = true;
    Canvas.MarqueeShown = true;
    Canvas.MarqueeRect = Rect(1, 2, 3, 4);
    form->Image1->Canvas().Pixels(10, 10) = clBlack;   // the marquee frame
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    // Answering Yes to the 3D effect question clears the pending trace. The exit also removes the
    // marquee and restores the clean copy, so the black pixel at (10,10) is white again.
    form->SpeedButton111->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Voulez-vous sauvegarder l'effet 3D appliqué\n sur le dessin en cours ?\n"));
    EXPECT_FALSE(Effects.ZoneTracePending);
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.MarqueeRect, TRect{});
    EXPECT_EQ(TColor(form->Image1->Canvas().Pixels(10, 10)), clWhite);   // the clean copy is back
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Lifecycle, DroppedFilesGoToTheBankImport)
{
    TForm1* form = build();
    EXPECT_TRUE(form->acceptDrops());
    const QString dropped = home_.file(QStringLiteral("motif.bmp"));
    ASSERT_TRUE(qztest::writeFile(dropped, "BM"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    // The drag-enter must be accepted. Otherwise the drop that follows would not be delivered to
    // the window.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &drop);
    // The drawing-tools pane is shown at start: the picture goes to the models.
    EXPECT_EQ(qztest::readFile(dataFile(QStringLiteral("Models/motif.bmp"))), QByteArray("BM"));
    ASSERT_GE(form->ListBox9->count(), 1);
    EXPECT_EQ(form->ListBox9->item(form->ListBox9->count() - 1)->text(), QStringLiteral("motif.bmp"));
}

