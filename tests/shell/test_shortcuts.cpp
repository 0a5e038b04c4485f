// The shortcut poller: its key table and order of rows, one command per key
// press, the switching on and off, and the shortcut reference card.
#include "canvas/drawing_fixture.h"

#include "platform/process.h"
#include "platform/clipboard.h"
#include "platform/key_tracker.h"
#include "platform/pointer.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using qztest::ScriptedBoxes;

namespace {

class Shortcuts : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        form->ConnectShortcutsAndTimers();
        platform::KeyTracker::instance().reset();
        form->StatusPanel(4)->clear();
    }
    void TearDown() override { platform::KeyTracker::instance().reset(); }

    // One press and release of `key` with Ctrl held around it.
    void ctrlTap(Qt::Key key)
    {
        QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(form, key, Qt::ControlModifier);
        QTest::keyRelease(form, Qt::Key_Control);
    }
    void tap(Qt::Key key) { QTest::keyClick(form, key); }
    // One key event as the window system sends it, nothing added.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form, &event);
    }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(form, &event);
    }
    // One poll. A run of the save command shows the file line of the status
    // bar, which the poll counts and takes back.
    void poll()
    {
        form->Timer5Timer();
        if (form->StatusPanel(4)->text().startsWith(QStringLiteral("Fichier-> "))) {
            ++saveRuns_;
            form->StatusPanel(4)->clear();
        }
    }
    int saves() const { return saveRuns_; }

    ScriptedBoxes boxes_;   // no box unless a test scripts one
    int saveRuns_ = 0;
};

TEST_F(Shortcuts, CtrlSReachesTheSaveCommandOncePerPress)
{
    ctrlTap(Qt::Key_S);
    poll();
    EXPECT_EQ(saves(), 1);
    poll();
    EXPECT_EQ(saves(), 1);

    // Held across several polls: still one save.
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(form, Qt::Key_S, Qt::ControlModifier);
    poll();
    poll();
    poll();
    EXPECT_EQ(saves(), 2);
    QTest::keyRelease(form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(form, Qt::Key_Control);

    // S without Ctrl, and Ctrl alone, do nothing.
    tap(Qt::Key_S);
    poll();
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    poll();
    QTest::keyRelease(form, Qt::Key_Control);
    EXPECT_EQ(saves(), 2);

    // A modified project gets the save question.
    Projects.ProjectFile = QStringLiteral("Robe.jpg");
    Projects.ProjectModified = true;
    boxes_.answer(IDNO);
    ctrlTap(Qt::Key_S);
    poll();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
}

// A quick chord falls between two polls as it may: Ctrl went down before a
// poll and both keys came up before the next, or the whole chord came and
// went between two polls. Each such Ctrl+S saves once, at the next poll; a
// Ctrl and an S that were never down together save nothing.
TEST_F(Shortcuts, AChordPressedBetweenTwoPollsIsHandledAtTheNextPoll)
{
    struct Case {
        const char* name;
        std::function<void()> keys;   // what happens between the polls
        int saves;
    };
    const Case cases[] = {
        {"Ctrl down before the poll, S and Ctrl up before the next",
         [this] {
             press(Qt::Key_Control, Qt::ControlModifier);
             poll();
             press(Qt::Key_S, Qt::ControlModifier);
             release(Qt::Key_S, Qt::ControlModifier);
             release(Qt::Key_Control);
         },
         1},
        {"the whole chord between two polls",
         [this] {
             press(Qt::Key_Control, Qt::ControlModifier);
             press(Qt::Key_S, Qt::ControlModifier);
             release(Qt::Key_Control, Qt::NoModifier);
             release(Qt::Key_S);
         },
         1},
        {"S down, then Ctrl, both released",
         [this] {
             press(Qt::Key_S);
             press(Qt::Key_Control, Qt::ControlModifier);
             release(Qt::Key_S, Qt::ControlModifier);
             release(Qt::Key_Control);
         },
         1},
        {"Ctrl tapped, then S alone",
         [this] {
             press(Qt::Key_Control, Qt::ControlModifier);
             release(Qt::Key_Control);
             press(Qt::Key_S);
             release(Qt::Key_S);
         },
         0},
        {"S alone, then Ctrl tapped",
         [this] {
             press(Qt::Key_S);
             release(Qt::Key_S);
             press(Qt::Key_Control, Qt::ControlModifier);
             release(Qt::Key_Control);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::KeyTracker::instance().reset();
        poll();
        saveRuns_ = 0;
        c.keys();
        poll();
        EXPECT_EQ(saves(), c.saves);
        poll();
        EXPECT_EQ(saves(), c.saves);   // once
    }
}

TEST_F(Shortcuts, CtrlZAlternatesUndoAndRestoreAndEndsThePollOnlyWhenOneRan)
{
    chooseColour(clBlack);
    form->Diamtre2mm1Click();
    stroke({QPoint(100, 600), QPoint(300, 600)});
    ASSERT_EQ(pixel(200, 600), clBlack);

    ctrlTap(Qt::Key_Z);
    poll();
    EXPECT_EQ(pixel(200, 600), clWhite);
    EXPECT_TRUE(form->SpeedButton114->isEnabled());

    // Both enabled: the restore wins; the next press then undoes.
    form->SpeedButton18->setEnabled(true);
    ctrlTap(Qt::Key_Z);
    poll();
    EXPECT_EQ(pixel(200, 600), clBlack);
    EXPECT_FALSE(form->SpeedButton114->isEnabled());
    ctrlTap(Qt::Key_Z);
    poll();
    EXPECT_EQ(pixel(200, 600), clWhite);

    // A Ctrl+Z that ran a command ends the poll: Ctrl+S in it is not seen.
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(form, Qt::Key_Control);
    poll();
    EXPECT_EQ(saves(), 0);

    // Neither button enabled: the poll goes on to Ctrl+S.
    Projects.ProjectModified = false;
    form->SpeedButton114->setEnabled(false);
    form->SpeedButton18->setEnabled(false);
    const TColor before = pixel(200, 600);
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(form, Qt::Key_Control);
    poll();
    EXPECT_EQ(pixel(200, 600), before);
    EXPECT_EQ(saves(), 1);
}

TEST_F(Shortcuts, EscapeRunsTheCloseSequenceWhoseCancelKeepsTheWindow)
{
    Projects.ProjectFile = QStringLiteral("Robe.jpg");
    Projects.ProjectModified = true;
    boxes_.answer(IDCANCEL);
    tap(Qt::Key_Escape);
    poll();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(QFileInfo(dataFile(QStringLiteral("stat7.fig"))).size(), 460);

    Projects.ProjectModified = false;
    tap(Qt::Key_Escape);
    poll();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST_F(Shortcuts, NoKeyIsHandledWhileTheWindowIsLowerThan100)
{
    form->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    form->setMinimumSize(0, 0);
    form->resize(form->width(), 80);
    ASSERT_LT(form->height(), 100);
    tap(Qt::Key_Escape);
    ctrlTap(Qt::Key_S);
    poll();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(saves(), 0);
    // The presses are spent: they do not fire once the window is tall again.
    form->resize(form->width(), 900);
    poll();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(saves(), 0);
}

TEST_F(Shortcuts, Timer11SwitchesThePollerOffAndAMoveOverTheDrawingOn)
{
    form->Timer5->start();
    Canvas.Timer11Armed = true;
    form->Timer11Timer();
    EXPECT_FALSE(form->Timer5->isActive());
    EXPECT_FALSE(Canvas.Timer11Armed);

    // Keys typed while the poller is off are forgotten when it comes back.
    tap(Qt::Key_Escape);
    move(50, 50);
    EXPECT_TRUE(form->Timer5->isActive());
    EXPECT_TRUE(Canvas.Timer11Armed);
    poll();
    EXPECT_TRUE(form->isVisible());

    // Keys typed after it came back work.
    ctrlTap(Qt::Key_S);
    poll();
    EXPECT_EQ(saves(), 1);

    // A move over the status bar switches it off again.
    QMouseEvent overStatusBar(QEvent::MouseMove, QPointF(10, 5), QPointF(10, 5), QPointF(10, 5), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->sStatusBar1, &overStatusBar);
    EXPECT_FALSE(form->Timer5->isActive());
}

TEST_F(Shortcuts, DeleteClearsTheMarqueeAreaAndCtrlCThenCopiesIt)
{
    // Delete with no marquee and no free-hand zone does nothing.
    Canvas.ToolCode = tool::None;
    form->Image1->Canvas().Pixels(20, 20) = clRed;
    tap(Qt::Key_Delete);
    poll();
    EXPECT_EQ(pixel(20, 20), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(form->ZoneClearedByDel, 0);

    // Ctrl+C without a marquee: the whole drawing.
    ctrlTap(Qt::Key_C);
    poll();
    EXPECT_EQ(platform::clipboardBitmap().size(), QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));

    // A marquee dragged up and to the left, then Delete.
    Canvas.MarqueeShown = true;
    Canvas.ShapeAnchor = {40, 50};
    Canvas.LastPointX = 10;
    Canvas.LastPointY = 20;
    form->Image1->Canvas().Pixels(39, 49) = clRed;
    tap(Qt::Key_Delete);
    poll();
    EXPECT_EQ(pixel(20, 20), clWhite);
    EXPECT_EQ(pixel(39, 49), clWhite);
    EXPECT_EQ(Canvas.ToolCode, tool::Marquee);
    EXPECT_EQ(Canvas.MarqueeAction, marquee_action::KeepShown);
    EXPECT_EQ(form->ZoneClearedByDel, 1);
    EXPECT_TRUE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.MarqueeRect, (TRect{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(form->CleanCopyImage, 20, 20), clWhite);

    ctrlTap(Qt::Key_C);
    poll();
    const QImage copied = platform::clipboardBitmap();
    EXPECT_EQ(copied.size(), QSize(30, 30));
    EXPECT_EQ(copied.pixelColor(29, 29), QColor(Qt::white));
    EXPECT_EQ(Canvas.MarqueeRect, (TRect{10, 20, 40, 50}));
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(Canvas.MarqueeAction, marquee_action::None);
}

TEST_F(Shortcuts, KeysReachTheirCommands)
{
    struct Case {
        tool::Code toolCode;
        bool ctrl;
        Qt::Key key;
        const char* command;
        // What the command leaves: the free-hand zone's dot, the clipboard's
        // picture.
        std::optional<TColor> dot;
        QSize clipboard;
    };
    // The free-hand zone's delete, copy and cut and the marquee's cut act on
    // the outlined zone (or the 10 x 10 marquee area): each ends with no tool
    // (the marquee's cut ends the shown marquee).
    const QSize zone(99, 50);
    const Case zoneCases[] = {
        {tool::LassoZone, true, Qt::Key_C, "CopyLassoZone", clBlack, zone},
        {tool::LassoZone, false, Qt::Key_Delete, "DeleteLassoZone", clWhite, QSize(0, 0)},
        {tool::LassoZone, true, Qt::Key_X, "CutLassoZone", clWhite, zone},
        {tool::Marquee, true, Qt::Key_X, "CutMarqueeZone", std::nullopt, QSize(10, 10)},
    };
    for (const Case& c : zoneCases) {
        SCOPED_TRACE(c.command);
        outlineLassoZone();
        platform::clearClipboard();
        Canvas.ToolCode = c.toolCode;
        Canvas.MarqueeShown = c.toolCode == tool::Marquee;
        Canvas.ShapeAnchor = {10, 10};
        Canvas.LastPointX = 20;
        Canvas.LastPointY = 20;
        if (c.ctrl)
            ctrlTap(c.key);
        else
            tap(c.key);
        poll();
        EXPECT_EQ(Canvas.ToolCode, tool::None);
        if (c.dot) {
            EXPECT_EQ(pixel(1050, 120), *c.dot);
        }
        EXPECT_EQ(platform::clipboardBitmap().size(), c.clipboard);
    }
    EXPECT_FALSE(Canvas.MarqueeShown);
    EXPECT_EQ(platform::clipboardBitmap().size(), QSize(10, 10));

    // Ctrl+M opens the mannequin chooser.
    form->sCheckBox7->setChecked(true);   // the pointer stays where it is
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.modal(mrCancel);
        Canvas.ToolCode = tool::None;
        ctrlTap(Qt::Key_M);
        poll();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Donemannequin"));
    }
    // Ctrl+V pastes the clipboard's picture (the marquee's cut above) for
    // the mouse to place.
    Canvas.ToolCode = tool::None;
    ctrlTap(Qt::Key_V);
    poll();
    EXPECT_EQ(Canvas.ToolCode, tool::PlaceFloatingPicture);
    EXPECT_EQ(form->SelectionImage->Picture().Width(), 10);

    // Ctrl+D opens the models panel, Ctrl+E the accessory chooser.
    Canvas.ToolCode = tool::None;
    ctrlTap(Qt::Key_D);
    poll();
    EXPECT_FALSE(form->sPanel9->isHidden());
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.modal(mrCancel);
        ctrlTap(Qt::Key_E);
        poll();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Doneaccessoires"));
    }

    // Ctrl+I opens the fabric chooser.
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.modal(mrCancel);
        Canvas.ToolCode = tool::None;
        ctrlTap(Qt::Key_I);
        poll();
        ASSERT_EQ(dialogs.modals().size(), 1u);
        EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("Donetissu"));
    }

    // F1 opens the help's index page.
    QStringList opened;
    platform::setUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });
    Canvas.ToolCode = tool::None;
    tap(Qt::Key_F1);
    poll();
    platform::setUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/aide/index.html"))) << opened.first().toStdString();

    // Ctrl+V keeps the page for undo and marks the memo; in a text zone it
    // stops there.
    form->MemoModified = 0;
    Canvas.ToolCode = tool::TextZone;
    form->SelectionImage->Picture() = TBitmap(3, 3);
    form->UndoImage->Picture() = TBitmap(1, 1);
    ctrlTap(Qt::Key_V);
    poll();
    EXPECT_EQ(form->MemoModified, 1);
    EXPECT_EQ(form->UndoImage->Picture().Width(), image->Picture().Width());
    EXPECT_EQ(Canvas.ToolCode, tool::TextZone);
    EXPECT_EQ(form->SelectionImage->Picture().Width(), 3);
}

TEST_F(Shortcuts, CtrlVMovesThePointerAsideUnlessItStays)
{
    // A picture to paste, so that the paste asks nothing.
    platform::setClipboardBitmap(TBitmap(10, 10));
    QList<QPoint> moves;
    platform::setPointerMover([&](QPoint p) { moves << p; });
    Canvas.ToolCode = tool::None;
    form->sCheckBox7->setChecked(false);
    ctrlTap(Qt::Key_V);
    poll();
    form->sCheckBox7->setChecked(true);
    Canvas.ToolCode = tool::None;
    ctrlTap(Qt::Key_V);
    poll();
    platform::setPointerMover({});
    EXPECT_EQ(moves, QList<QPoint>{QPoint(-20, 100)});
}

TEST_F(Shortcuts, PaneShortcutsRunInTableOrderWithinOnePoll)
{
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);   // typed first, runs second
    QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyRelease(form, Qt::Key_Control);
    poll();
    EXPECT_TRUE(Shell.OpenPaneFlags[3]);   // the fabric pane stays shown
    EXPECT_FALSE(Shell.OpenPaneFlags[5]);
    EXPECT_FALSE(form->sPanel25->isHidden() && form->sPanel24->isHidden() && form->sPanel23->isHidden()
                 && form->sPanel22->isHidden() && form->sPanel26->isHidden() && form->sPanel8->isHidden());

    ctrlTap(Qt::Key_L);
    poll();
    EXPECT_TRUE(Shell.OpenPaneFlags[1]);
}

TEST_F(Shortcuts, ArrowsAndCtrlBBrowseTheMemos)
{
    for (int k = 0; k < 20; ++k)
        form->SpeedButton152Click();
    for (TUpDown* u : {form->sUpDown1, form->sUpDown2}) {
        u->setMax(20);
        u->setPosition(5);
    }
    tap(Qt::Key_Right);
    poll();
    EXPECT_EQ(form->sUpDown1->Position(), 6);
    EXPECT_EQ(form->sUpDown2->Position(), 6);
    ctrlTap(Qt::Key_B);
    poll();
    EXPECT_EQ(form->sUpDown1->Position(), 7);
    tap(Qt::Key_Left);
    poll();
    EXPECT_EQ(form->sUpDown1->Position(), 6);
    EXPECT_EQ(form->sUpDown2->Position(), 6);
    // The memo stepper ran at each key: the memo list shows position 6.
    EXPECT_EQ(form->CheckListBox6->currentRow(), 6);
    EXPECT_EQ(form->Label116->text(), QStringLiteral("6"));
}

TEST_F(Shortcuts, TheReferenceCardOpensFromBothMenusAndCloses)
{
    form->L1->trigger();
    EXPECT_FALSE(form->sPanel60->isHidden());
    EXPECT_EQ(form->sPanel60->geometry(), QRect(312, 168, 425, 449));
    QStringList texts;
    for (const QLabel* label : form->sPanel60->findChildren<QLabel*>())
        texts << label->text();
    // In the interface language.
    EXPECT_TRUE(texts.contains(QStringLiteral("Raccourcis clavier")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Enregistrer le projet en cours")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ctrl + arrow G")));

    form->sSpeedButton75->Click();
    EXPECT_TRUE(form->sPanel60->isHidden());
    form->Anglais1Click();
    form->Abridgmentskeyboard1->trigger();
    EXPECT_FALSE(form->sPanel60->isHidden());
    QStringList english;
    for (const QLabel* label : form->sPanel60->findChildren<QLabel*>())
        english << label->text();
    EXPECT_TRUE(english.contains(QStringLiteral("Abridgments keyboard")));
    EXPECT_TRUE(english.contains(QStringLiteral("Save the project in progress")));
    // Opening it again does not add its texts twice.
    EXPECT_EQ(form->sPanel60->findChildren<QLabel*>().size(), texts.size());
}

} // namespace

// The arrows step the memos; the drawing area, which takes the keyboard
// focus for the wheel, does not scroll sideways with them, and the poller
// still sees them.
TEST_F(Shortcuts, TheMemoBrowsingArrowsDoNotScrollTheDrawing)
{
    QScrollBar* bar = form->ScrollBox5->horizontalScrollBar();
    form->ScrollBox5->setFocus();
    bar->setRange(0, 500);
    bar->setValue(200);
    for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}) {
        QTest::keyClick(form->ScrollBox5, arrow);
        EXPECT_EQ(bar->value(), 200);
        EXPECT_TRUE(platform::KeyTracker::instance().wasPressedSinceLastPoll(arrow));
    }
}
