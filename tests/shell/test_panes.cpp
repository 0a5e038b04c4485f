// The frame around the drawing: workspace switches, the retractable left
// pane, the right pane, the common prologue, the Basic Drawing detection,
// the floating-panel drag and the scroll wheels.

#include "shell/main_window_fixture.h"

#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "support/painted_regions.h"
#include "support/scripted_dialogs.h"

#include <QCursor>
#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QScrollArea>
#include <QTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWheelEvent>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;

using Panes = MainWindowTest;

namespace {

std::vector<QFrame*> toolPanes(TForm1* f)
{
    return {f->sPanel8,  f->sPanel81_couleur, f->sPanel25, f->sPanel24, f->sPanel23, f->sPanel22,
            f->sPanel26, f->sPanel70,         f->sPanel71, f->sPanel81, f->sPanel82, f->sPanel69};
}

std::vector<bool> flags()
{
    return std::vector<bool>(std::begin(Shell.OpenPaneFlags), std::end(Shell.OpenPaneFlags));
}

std::vector<bool> oneHot(int index)
{
    std::vector<bool> v(OpenPaneFlagCount, false);
    if (index >= 0)
        v[index] = true;
    return v;
}

} // namespace

TEST_F(Panes, EachSwitchShowsOnlyItsPaneAndSetsItsFlag)
{
    TForm1* form = build();
    form->show();
    struct Case {
        TSpeedButton* button;
        QFrame* pane;
        int flag;
    };
    const Case cases[] = {
        {form->sSpeedButton52, form->sPanel8, 5},   {form->sSpeedButton93001, form->sPanel81_couleur, -1},
        {form->sSpeedButton49, form->sPanel25, 1},  {form->tissus, form->sPanel24, 2},
        {form->sSpeedButton50, form->sPanel23, 3},  {form->sSpeedButton48, form->sPanel22, 4},
        {form->sSpeedButton2800, form->sPanel26, 0}, {form->sSpeedButton93, form->sPanel70, 7},
        {form->sSpeedButton107, form->sPanel71, -1}, {form->sSpeedButton109, form->sPanel81, 7},
        {form->sSpeedButton52, form->sPanel8, 5},
    };
    ScriptedBoxes boxes;
    boxes.answer(IDOK);   // the Basic Drawing switch finds no drawing on the blank page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane->objectName().toStdString());
        QTest::mouseClick(c.button, Qt::LeftButton);
        for (QFrame* pane : toolPanes(form))
            EXPECT_EQ(pane->isHidden(), pane != c.pane) << pane->objectName().toStdString();
        EXPECT_EQ(c.pane->pos(), QPoint(0, 0));
        EXPECT_EQ(flags(), oneHot(c.flag));
        EXPECT_EQ(c.pane->height(), form->sPanel11->height());
    }
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(form->CheckBox3->isChecked());   // set by the accessories switch

    // The button between the accessories and the shapes opens the mannequin
    // chooser and leaves the left pane as it is.
    qztest::ScriptedDialogs dialogs;
    dialogs.modal(mrCancel);
    QTest::mouseClick(form->sSpeedButton54, Qt::LeftButton);
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Donemannequin"));
    EXPECT_EQ(flags(), oneHot(5));
}

TEST_F(Panes, SwitchAgainOnTheShownPaneSlidesItInAgain)
{
    TForm1* form = build();
    form->show();
    form->tissusClick();
    platform::resetRequestedDelay();
    form->tissusClick();
    EXPECT_FALSE(form->sPanel24->isHidden());
    EXPECT_EQ(flags(), oneHot(2));
    // Eleven steps of 20 px for this pane, each a frame of the slide.
    EXPECT_GT(platform::requestedDelayMs(), 0);
    const qint64 common = platform::requestedDelayMs();
    platform::resetRequestedDelay();
    form->sSpeedButton9300Click();   // the views pane slides 3 px at a time: 70 frames
    EXPECT_EQ(platform::requestedDelayMs(), common * 70 / 11);
}

TEST_F(Panes, SwitchOnAWindowNotShownYetPutsThePaneInPlaceWithoutWaiting)
{
    // The start opens the drawing-tools pane before the window is shown:
    // nobody sees the slide, so nothing waits for its frames.
    TForm1* form = build();
    ASSERT_FALSE(form->isVisible());
    form->sPanel24->move(17, 9);
    platform::resetRequestedDelay();
    form->tissusClick();
    form->sSpeedButton9300Click();
    EXPECT_EQ(platform::requestedDelayMs(), 0);
    EXPECT_EQ(form->sPanel70->pos(), QPoint(0, 0));
    EXPECT_TRUE(form->sPanel24->isHidden());
    EXPECT_EQ(flags(), oneHot(7));
    // Once shown, the same switch slides again, frame by frame.
    form->show();
    form->tissusClick();
    EXPECT_GT(platform::requestedDelayMs(), 0);
    EXPECT_EQ(form->sPanel24->pos(), QPoint(0, 0));
    EXPECT_EQ(flags(), oneHot(2));
}

TEST_F(Panes, RetractedLeftPaneOpensAndMovesTheDrawingLeft)
{
    TForm1* form = build();
    form->show();
    QApplication::processEvents();
    const int before = form->Image1->x();
    TForm1::SetPaneWidth(form->sPanel11, 0);
    form->sSpeedButton50Click();
    EXPECT_EQ(form->sPanel11->width(), 210);
    EXPECT_EQ(form->Image1->x(), before - 210);
    EXPECT_EQ(form->Image_mannnequin->x(), form->Image1->x());
}

TEST_F(Panes, AutomaticRetractionInRetractableMode)
{
    TForm1* form = build();
    form->show();
    QApplication::processEvents();
    const int start = form->Image1->x();
    form->sSpeedButton104->Click();
    EXPECT_TRUE(Shell.LeftPaneRetractable);
    Shell.CursorScreenPos = {600, 100};
    form->PaneAutoSlide();
    EXPECT_EQ(form->sPanel11->width(), 0);
    EXPECT_EQ(form->Image1->x(), start + 210);
    Shell.CursorScreenPos = {100, 100};
    form->PaneAutoSlide();
    EXPECT_EQ(form->sPanel11->width(), 210);
    EXPECT_EQ(form->Image1->x(), start);
}

// In retractable mode a workspace switch clicked on the top bar shows its
// pane: the pointer on the bars has not left the pane for the drawing. Once
// it goes over the drawing the pane retracts, and the next switch shows its
// pane again.
TEST_F(Panes, SwitchesShowTheirPaneInRetractableMode)
{
    TForm1* form = build();
    form->show();
    QApplication::processEvents();
    form->sSpeedButton104->Click();
    ASSERT_TRUE(Shell.LeftPaneRetractable);
    auto pointerAt = [](QWidget* widget, QPoint at) {
        const QPoint global = widget->mapToGlobal(at);
        Shell.CursorScreenPos = {global.x(), global.y()};
    };
    const struct {
        TSpeedButton* button;
        QFrame* pane;
    } switches[] = {{form->sSpeedButton93001, form->sPanel81_couleur}, {form->sSpeedButton49, form->sPanel25},
                    {form->tissus, form->sPanel24}, {form->sSpeedButton52, form->sPanel8}};
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.button->objectName().toStdString());
        ASSERT_GT(sw.button->mapToGlobal(QPoint(0, 0)).x(), 230);   // right of the pane
        pointerAt(sw.button, sw.button->rect().center());
        sw.button->Click();
        for (int tick = 0; tick < 3; ++tick)
            form->PaneAutoSlide();
        EXPECT_EQ(form->sPanel11->width(), 210);
        EXPECT_TRUE(sw.pane->isVisible());
        EXPECT_EQ(sw.pane->pos(), QPoint(0, 0));
        // Over the drawing the pane retracts as before.
        pointerAt(form->ScrollBox5, QPoint(400, 300));
        form->PaneAutoSlide();
        EXPECT_EQ(form->sPanel11->width(), 0);
    }
}

// The housekeeping tick reads the pointer itself: moved away from the left
// pane it retracts it, moved back near the left edge it reopens it.
TEST_F(Panes, HousekeepingTickFollowsThePointer)
{
    TForm1* form = build();
    form->show();
    QApplication::processEvents();
    form->sSpeedButton104->Click();
    QCursor::setPos(form->mapToGlobal(QPoint(600, 100)));
    form->cTimer();
    EXPECT_EQ(Shell.CursorScreenPos, (TPoint{600, 100}));
    EXPECT_EQ(form->sPanel11->width(), 0);
    QCursor::setPos(form->mapToGlobal(QPoint(100, 100)));
    form->cTimer();
    EXPECT_EQ(form->sPanel11->width(), 210);
}

TEST_F(Panes, RightPaneReopensNearTheEdgeOnlyInRetractableMode)
{
    TForm1* form = build();
    form->show();
    QApplication::processEvents();
    const int edge = form->ScrollBox5->width();
    for (bool retractable : {false, true}) {
        SCOPED_TRACE(retractable);
        Shell.LeftPaneRetractable = retractable;
        TForm1::SetPaneWidth(form->sPanel14, 0);
        Shell.CursorScreenPos = {edge - 100, 900};   // low, so the left pane stays
        form->PaneAutoSlide();
        EXPECT_EQ(form->sPanel14->width(), retractable ? 317 : 0);
        Shell.CursorScreenPos = {edge + 5, 900};
        form->PaneAutoSlide();
        EXPECT_EQ(form->sPanel14->width(), 317);
    }
}

TEST_F(Panes, RightPaneToggleKeepsAndPutsBackTheFloatingPanels)
{
    TForm1* form = build();
    form->sPanel14->hide();
    form->sPanel59->move(700, 40);
    form->sPanel15->move(710, 50);
    form->sPanel12->move(720, 60);
    form->sSpeedButton026Click();
    EXPECT_FALSE(form->sPanel14->isHidden());
    EXPECT_EQ(form->sPanel14->width(), 317);
    EXPECT_EQ(form->sPanel59->x(), 948);
    EXPECT_EQ(form->sPanel15->x(), 1042);
    EXPECT_EQ(form->sPanel12->x(), 1000);
    EXPECT_EQ(form->PageControl4->x(), 1104);
    form->sSpeedButton026Click();
    EXPECT_TRUE(form->sPanel14->isHidden());
    EXPECT_EQ(form->sPanel59->x(), 700);
    EXPECT_EQ(form->sPanel15->x(), 710);
    EXPECT_EQ(form->sPanel12->x(), 720);
}

TEST_F(Panes, PendingEffectIsAskedOnceByTheViewsSwitch)
{
    TForm1* form = build();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Effects.ZoneOutlineShown = true;
        // "BASE" puts the drawing before the effect back on the page.
        form->Image1->Canvas().Pixels(30, 30) = clWhite;
        form->SavedBaseImage->Picture() = form->Image1->Picture();
        form->SavedBaseImage->Canvas().Pixels(30, 30) = clBlue;
        ScriptedBoxes boxes;
        boxes.answer(answer);
        form->sSpeedButton9300Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
        EXPECT_EQ(TColor(form->Image1->Canvas().Pixels(30, 30)) == clBlue, answer == IDNO);
        EXPECT_FALSE(Effects.ZoneOutlineShown);
        EXPECT_FALSE(Effects.ZoneTracePending);
    }
}

TEST_F(Panes, PrologueClosesWhatIsPendingInOrder)
{
    TForm1* form = build();
    form->show();
    setInterfaceLanguage(translations::Language::English);
    Canvas.CanvasEnlarged = true;
    Canvas.MarqueeShown = true;
    Canvas.MarqueeRect = Rect(5, 5, 50, 50);
    Canvas.GridShown = true;
    Canvas.SymmetryTargetShown = true;
    Effects.ZoneTracePending = true;
    form->Image1->Canvas().Pixels(3, 3) = clBlack;
    // A text zone being written.
    Canvas.ToolCode = tool::TextZone;
    Canvas.TextZoneOpen = true;
    form->edit->show();
    ScriptedBoxes boxes;
    boxes.answer(IDYES).answer(IDOK);
    form->RunCommonPrologue();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Do you want to save the applied 3D effect\non the current drawing?\n"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Message of Couturaline"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("The image dimensions have been changed !\nOne click on OK and they will be restored\n"));
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Information of COUTURALINE"));
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.MarqueeRect, TRect{});
    EXPECT_EQ(TColor(form->Image1->Canvas().Pixels(3, 3)), clWhite);
    EXPECT_FALSE(Canvas.GridShown);
    EXPECT_FALSE(Canvas.SymmetryTargetShown);
    // The page is back to its size before the target and the grid went.
    EXPECT_FALSE(Canvas.CanvasEnlarged);
    EXPECT_EQ(form->Image1->Picture().Width(), Canvas.DrawingWidth);
    // The text editor is closed last: its text drawn, no tool.
    EXPECT_TRUE(form->edit->isHidden());
    EXPECT_FALSE(Canvas.TextZoneOpen);
    EXPECT_EQ(Canvas.ToolCode, tool::None);

    // Only the steps asked for run.
    Canvas.GridShown = true;
    Canvas.MarqueeShown = true;
    form->RunCommonPrologue(TForm1::PrologueGrid);
    EXPECT_FALSE(Canvas.GridShown);
    EXPECT_TRUE(Canvas.MarqueeShown);
}

TEST_F(Panes, BasicDrawingDetectionScansInsideTheMargin)
{
    TForm1* form = build();
    struct Case {
        const char* name;
        int width;
        int height;
        int x;
        int y;
        bool found;
    };
    const Case cases[] = {
        {"blank", 827, 1170, -1, -1, false},
        {"left margin", 827, 1170, 4, 600, false},
        {"right of 821", 827, 1170, 822, 600, false},
        {"below 1164", 827, 1170, 400, 1165, false},
        {"last column", 827, 1170, 821, 300, true},
        {"inside", 827, 1170, 400, 1164, true},
        // A3: the scan stays within the A4 area.
        {"A3 right of 821", 1169, 1654, 900, 600, false},
        {"A3 below 1164", 1169, 1654, 400, 1300, false},
        {"A3 inside", 1169, 1654, 821, 1164, true},
        // A smaller page is scanned to its last pixel, nothing beyond.
        {"blank mannequin page", 470, 650, -1, -1, false},
        {"mannequin page corner", 470, 650, 469, 649, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Image1->setPicture(TBitmap(c.width, c.height));
        if (c.x >= 0)
            form->Image1->Canvas().Pixels(c.x, c.y) = clBlack;
        Canvas.ScanRange.Top = 350;
        Canvas.ScanRange.Bottom = 460;
        ScriptedBoxes boxes;
        if (!c.found)
            boxes.answer(IDOK);
        form->sSpeedButton109Click();
        if (c.found) {
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_EQ(Canvas.ScanRange.Top, std::min(350, c.y));
            EXPECT_EQ(Canvas.ScanRange.Bottom, std::max(460, c.y));
        } else {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8("Aucun dessin détecté !"));
            EXPECT_EQ(Canvas.ScanRange.Top, 350);
            EXPECT_EQ(Canvas.ScanRange.Bottom, 460);
        }
        EXPECT_FALSE(form->sPanel81->isHidden());
        EXPECT_TRUE(form->sSpeedButton110->isEnabled());
        EXPECT_TRUE(form->Label198->isHidden());
    }
}

TEST_F(Panes, FloatingPanelHidesOnAClickAndStaysAfterADrag)
{
    TForm1* form = build();
    form->show();
    form->Panel12->move(300, 200);
    form->Panel12->show();
    form->Panel12->raise();
    QApplication::processEvents();

    // A drag of 30, 20 px moves the panel with the pointer.
    const QPoint grip(5, 5);
    QTest::mousePress(form->Panel12, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)), form->Panel12->mapToGlobal(QPointF(grip + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Panel12, &move);
    EXPECT_EQ(form->Panel12->pos(), QPoint(330, 220));
    EXPECT_TRUE(Shell.PanelDragMoved);
    QTest::mouseRelease(form->Panel12, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_FALSE(form->Panel12->isHidden());

    // A click without a move hides it.
    Canvas.Press.penDown();
    QTest::mousePress(form->Panel12, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_FALSE(Canvas.Press.PenDownOnCanvas());
    QTest::mouseRelease(form->Panel12, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_TRUE(form->Panel12->isHidden());

    // The memo history never hides on a click.
    form->PageControl4->show();
    QTest::mouseClick(form->PageControl4, Qt::LeftButton, Qt::NoModifier, QPoint(170, 600));
    EXPECT_FALSE(form->PageControl4->isHidden());
}

// The memo comparison page moves with a drag on its page.
TEST_F(Panes, TheMemoComparisonPageMovesWithADragOnItsPage)
{
    TForm1* form = build();
    form->show();
    form->PageControl5->move(300, 100);
    form->PageControl5->show();
    form->PageControl5->raise();
    QApplication::processEvents();

    Canvas.Press.penDown();
    const QPoint grip(5, 5);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), form->TabSheet6->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(form->TabSheet6, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(Canvas.Press.PenDownOnCanvas());
    send(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form->PageControl5->pos(), QPoint(330, 120));
    EXPECT_TRUE(Shell.PanelDragMoved);
    send(QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form->PageControl5->isHidden());
}

TEST_F(Panes, HiddenPanelKeepsItsSavedPositionInTheLayoutRecord)
{
    WindowLayoutRecord saved{};
    saved.PanelVisible[1] = 1;   // sPanel12
    saved.PanelLeft[1] = 640;
    saved.PanelTop[1] = 77;
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("stat7.fig")),
                                  QByteArray(reinterpret_cast<const char*>(&saved), sizeof saved)));
    TForm1* form = build();
    EXPECT_FALSE(form->sPanel12->isHidden());
    EXPECT_EQ(form->sPanel12->pos(), QPoint(640, 77));
    form->sPanel12->move(10, 10);
    form->sPanel12->hide();
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));   // where the close writes it
    form->SaveWindowLayout();
    const QByteArray bytes = qztest::readFile(SlotText(Shell.DataRootPath) + QStringLiteral("/stat7.fig"));
    ASSERT_EQ(bytes.size(), 460);
    const auto* record = reinterpret_cast<const WindowLayoutRecord*>(bytes.constData());
    EXPECT_EQ(record->PanelVisible[1], 0);
    EXPECT_EQ(record->PanelLeft[1], 640);
    EXPECT_EQ(record->PanelTop[1], 77);
}

TEST_F(Panes, DisplayModesCheckTheirEntriesAndAreRestored)
{
    TForm1* form = build();
    form->ModeMenu1->trigger();
    EXPECT_TRUE(form->ModeMenu1->isChecked());
    EXPECT_TRUE(form->MenuItem30->isChecked());
    EXPECT_FALSE(form->ModeMenuImages1->isChecked());
    EXPECT_TRUE(form->Panel1->isHidden());
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    form->SaveWindowLayout();
    form_.reset();
    TForm1* again = build();
    EXPECT_TRUE(again->ModeMenu1->isChecked());
    EXPECT_TRUE(again->Panel1->isHidden());
    again->MenuItem29->trigger();
    EXPECT_TRUE(again->ModeMenuImages1->isChecked());
    EXPECT_FALSE(again->ModeMenu1->isChecked());
    EXPECT_FALSE(again->Panel1->isHidden());
    // The page keeps its size in either mode.
    EXPECT_EQ(again->Image1->size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
}

TEST_F(Panes, WheelScrollsTwiceOnTheNoModelTab)
{
    TForm1* form = build();
    form->show();
    for (QScrollArea* box : {form->ScrollBox1, form->ScrollBox4}) {
        box->widget()->resize(200, 5000);
        box->verticalScrollBar()->setRange(0, 5000);
        box->verticalScrollBar()->setValue(1000);
    }
    auto wheel = [](QScrollArea* box, int delta) {
        QWheelEvent event(QPointF(10, 10), box->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &event);
    };
    form->PageControl15->setCurrentWidget(form->TabSheet21);
    wheel(form->ScrollBox4, -120);
    EXPECT_EQ(form->ScrollBox4->verticalScrollBar()->value(), 1240);
    form->PageControl15->setCurrentWidget(form->TabSheet18);
    wheel(form->ScrollBox4, -120);
    EXPECT_EQ(form->ScrollBox4->verticalScrollBar()->value(), 1360);
    wheel(form->ScrollBox1, -120);
    EXPECT_EQ(form->ScrollBox1->verticalScrollBar()->value(), 1120);
    form->PageControl15->setCurrentWidget(form->TabSheet19);
    wheel(form->ScrollBox1, -120);
    EXPECT_EQ(form->ScrollBox1->verticalScrollBar()->value(), 1120);

    form->Timer5->start();
    wheel(form->ScrollBox5, -120);
    EXPECT_FALSE(form->Timer5->isActive());
}

TEST_F(Panes, EraserFlyOutFollowsThePointer)
{
    TForm1* form = build();
    form->show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->SpeedButton_EG, &enter);
    EXPECT_FALSE(form->sPanel41->isHidden());
    EXPECT_EQ(form->sPanel41->geometry(), QRect(79, 421, 65, 54));
    QApplication::sendEvent(form->SpeedButton17, &enter);
    EXPECT_TRUE(form->sPanel41->isHidden());
    QApplication::sendEvent(form->SpeedButton140, &enter);
    EXPECT_EQ(form->sPanel75->geometry(), QRect(37, 90, 65, 55));
    QApplication::sendEvent(form->sPanel72, &enter);
    EXPECT_TRUE(form->sPanel75->isHidden());
}

TEST_F(Panes, PointerMovingOverAFlyOutTriggerKeepsItsFlyOutOpen)
{
    TForm1* form = build();
    form->show();
    auto moveOver = [](QWidget* widget) {
        const QPointF at(widget->width() / 2, widget->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    const struct {
        TSpeedButton* trigger;
        QFrame* flyOut;
    } cases[] = {{form->SpeedButton206, form->sPanel84},
                 {form->SpeedButton205, form->sPanel87},
                 {form->SpeedButton1871, form->sPanel76}};
    for (const auto& c : cases) {
        moveOver(c.trigger);
        EXPECT_FALSE(c.flyOut->isHidden()) << c.trigger->objectName().toStdString();
    }
    // On the pane's own surface between the zone fly-out's trigger and the
    // fly-out, the way there, it stays.
    const QRect way = QRect(form->SpeedButton206->mapTo(form->sPanel8, QPoint(0, 0)), form->SpeedButton206->size()) |
                      form->sPanel84->geometry();
    QPoint onTheWay(-1, -1);
    for (int y = way.top(); y <= way.bottom() && onTheWay.x() < 0; ++y)
        for (int x = way.left(); x <= way.right() && onTheWay.x() < 0; ++x)
            if (!form->sPanel8->childAt(QPoint(x, y)))
                onTheWay = QPoint(x, y);
    ASSERT_GE(onTheWay.x(), 0);
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(onTheWay), form->sPanel8->mapToGlobal(QPointF(onTheWay)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->sPanel8, &move);
    }
    EXPECT_FALSE(form->sPanel84->isHidden());
    // The pointer over the pane's own surface elsewhere closes them.
    const QPoint empty(form->sPanel8->width() - 2, form->sPanel8->height() - 2);
    ASSERT_EQ(form->sPanel8->childAt(empty), nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(empty), form->sPanel8->mapToGlobal(QPointF(empty)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->sPanel8, &move);
    for (const auto& c : cases)
        EXPECT_TRUE(c.flyOut->isHidden()) << c.trigger->objectName().toStdString();
}

TEST_F(Panes, FlyOutStaysWhenThePointerLeavesAndClosesWhenItLosesTheFocus)
{
    TForm1* form = build();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->SpeedButton_EG, &enter);
    ASSERT_FALSE(form->sPanel41->isHidden());
    form->sDecimalSpinEdit2->setFocus();
    ASSERT_TRUE(form->sPanel41->isAncestorOf(QApplication::focusWidget()));
    // Leaving it for a control that does not close it keeps it open.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->sPanel41, &leave);
    EXPECT_FALSE(form->sPanel41->isHidden());
    // The focus moving out of it closes it.
    form->ScrollBox5->setFocus();
    EXPECT_TRUE(form->sPanel41->isHidden());
}

namespace {

// A style whose frames turn red when they have the focus.
struct FocusFrameStyle : QProxyStyle {
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_ShapedFrame && (option->state & State_HasFocus)) {
            painter->setPen(Qt::red);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
    }
};

} // namespace

// A press in the page's box or the thumbnails' box gives it the focus: the
// page and the thumbnails inside are not painted again, and the box's frame
// only when the style shows the focus on it.
TEST_F(Panes, TheFocusMovingBetweenThePageAndTheThumbnailsPaintsOnlyAFrameThatShowsIt)
{
    TForm1* form = build();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QScrollArea* page = form->ScrollBox5;
    QScrollArea* thumbnails = form->ScrollBox4;
    // The boxes have had the focus once, as after the designer's first
    // clicks in them.
    for (QScrollArea* box : {page, thumbnails}) {
        box->setFocus();
        QCoreApplication::processEvents();
    }
    {
        // The window's own style draws these frames alike with or without
        // the focus.
        qztest::PaintedRegions paints;
        page->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(page->hasFocus());
        EXPECT_EQ(paints.area(page), 0);
        EXPECT_EQ(paints.area(thumbnails), 0);
        EXPECT_EQ(paints.area(form->Image1), 0);
    }
    FocusFrameStyle style;
    page->setStyle(&style);
    thumbnails->setFocus();
    QCoreApplication::processEvents();
    {
        qztest::PaintedRegions paints;
        page->setFocus();
        QCoreApplication::processEvents();
        const QRegion frame = QRegion(page->rect()).subtracted(page->contentsRect());
        EXPECT_EQ(paints.painted[page], frame);
        EXPECT_EQ(paints.area(form->Image1), 0);
        EXPECT_EQ(page->grab().toImage().pixelColor(0, page->height() / 2), QColor(Qt::red));
    }
    page->setStyle(nullptr);
}

TEST_F(Panes, HelpPanelCloseButtonHidesIt)
{
    TForm1* form = build();
    form->show();
    form->sPanel86->show();
    form->sPanel83->show();
    ASSERT_EQ(form->SpeedButton196->parentWidget(), form->sPanel86);
    QTest::mouseClick(form->SpeedButton196, Qt::LeftButton);
    EXPECT_TRUE(form->sPanel86->isHidden());
    EXPECT_FALSE(form->sPanel83->isHidden());   // only a click on the panel itself hides the target
}

// The volume pane's companion panel opens with its pane and goes when
// another tool pane is chosen; it comes back with the volume pane.
TEST_F(Panes, TheCompanionPanelGoesWithTheVolumePane)
{
    TForm1* form = build();
    form->show();
    ScriptedBoxes boxes;
    boxes.answer(IDOK);   // the Basic Drawing switch finds no drawing on the blank page
    for (TSpeedButton* other : {form->sSpeedButton52, form->sSpeedButton107, form->sSpeedButton109,
                                form->sSpeedButton93}) {
        SCOPED_TRACE(other->objectName().toStdString());
        form->sSpeedButton120Click();
        ASSERT_TRUE(form->sPanel82->isVisible());
        EXPECT_TRUE(form->sPanel86->isVisible());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(form->sPanel82->isHidden());
        EXPECT_TRUE(form->sPanel86->isHidden());
    }
}
