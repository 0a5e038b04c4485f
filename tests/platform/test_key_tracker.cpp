#include "platform/key_tracker.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using platform::KeyTracker;

class KeyTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracker.reset();
        edit.show();
        edit.setFocus();
    }
    // A key event as the window system delivers it to the focus widget.
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&edit, &event);
    }
    KeyTracker& tracker = KeyTracker::instance();
    QLineEdit edit;
};

TEST_F(KeyTrackerTest, PressedSinceLastPollIsConsumedByTheQuery)
{
    QTest::keyClick(&edit, Qt::Key_S);
    EXPECT_FALSE(tracker.isDown(Qt::Key_S));
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_S));
    EXPECT_FALSE(tracker.wasPressedSinceLastPoll(Qt::Key_S));   // cleared by the query
    EXPECT_FALSE(tracker.wasPressedSinceLastPoll(Qt::Key_T));   // never pressed
}

TEST_F(KeyTrackerTest, HeldKeysAndModifiersAreDownUntilReleased)
{
    QTest::keyPress(&edit, Qt::Key_C, Qt::ControlModifier);   // Ctrl, then C
    EXPECT_TRUE(tracker.isDown(Qt::Key_Control));
    EXPECT_TRUE(tracker.isDown(Qt::Key_C));
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_C));
    EXPECT_TRUE(tracker.isDown(Qt::Key_C));   // a query leaves it down
    send(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(tracker.isDown(Qt::Key_C));
    EXPECT_TRUE(tracker.isDown(Qt::Key_Control));
    QTest::keyRelease(&edit, Qt::Key_Control);
    EXPECT_FALSE(tracker.isDown(Qt::Key_Control));
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_Control));

    // Auto-repeat releases do not lift a held key; repeats count as presses.
    send(QEvent::KeyPress, Qt::Key_Right);
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_Right));
    send(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
    send(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    EXPECT_TRUE(tracker.isDown(Qt::Key_Right));
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_Right));
    send(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_FALSE(tracker.isDown(Qt::Key_Right));

    // A modifier seen only in another key's event counts as pressed too, and
    // as released once a key event comes without it.
    send(QEvent::KeyPress, Qt::Key_V, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_Shift));
    EXPECT_TRUE(tracker.isDown(Qt::Key_Alt));
    QTest::keyClick(&edit, Qt::Key_W);
    EXPECT_FALSE(tracker.isDown(Qt::Key_Shift));
    EXPECT_FALSE(tracker.isDown(Qt::Key_Alt));
}

TEST_F(KeyTrackerTest, AsyncKeyStateOfVirtualKeys)
{
    QTest::keyPress(&edit, Qt::Key_S, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(tracker.asyncKeyState('S'), 1);           // pressed, now up
    EXPECT_EQ(tracker.asyncKeyState('S'), 0);
    EXPECT_EQ(tracker.asyncKeyState(17), 0x8001);       // Ctrl held
    EXPECT_EQ(tracker.asyncKeyState(17), 0x8000);
    EXPECT_EQ(tracker.asyncKeyState(46), 1);            // Delete
    EXPECT_EQ(tracker.asyncKeyState(27), 0);            // Escape never pressed
    EXPECT_EQ(tracker.asyncKeyState(0xE5), 0);          // a key we do not map
    QTest::keyRelease(&edit, Qt::Key_Control);

    struct Case {
        int vk;
        int key;
    } cases[] = {{'A', Qt::Key_A}, {'9', Qt::Key_9}, {27, Qt::Key_Escape}, {37, Qt::Key_Left},
                 {39, Qt::Key_Right}, {46, Qt::Key_Delete}, {112, Qt::Key_F1}, {17, Qt::Key_Control}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyTracker::qtKeyFromVirtualKey(c.vk), c.key) << c.vk;
}

// A chord is a modifier and a key down together at some moment since the
// last poll, whatever came up before the poll; it is read once.
TEST_F(KeyTrackerTest, AChordIsRememberedUntilItsKeyIsPolled)
{
    using Step = std::pair<QEvent::Type, int>;
    constexpr auto Press = QEvent::KeyPress;
    constexpr auto Release = QEvent::KeyRelease;
    const struct {
        const char* name;
        std::vector<Step> steps;
        Qt::KeyboardModifiers chord;
    } cases[] = {
        {"S pressed while Ctrl is held, both released",
         {{Press, Qt::Key_Control}, {Press, Qt::Key_S}, {Release, Qt::Key_S}, {Release, Qt::Key_Control}},
         Qt::ControlModifier},
        {"Ctrl released before S", {{Press, Qt::Key_Control}, {Press, Qt::Key_S}, {Release, Qt::Key_Control},
                                    {Release, Qt::Key_S}},
         Qt::ControlModifier},
        {"Shift pressed while S is down", {{Press, Qt::Key_S}, {Press, Qt::Key_Shift}, {Release, Qt::Key_S},
                                           {Release, Qt::Key_Shift}},
         Qt::ShiftModifier},
        {"Ctrl tapped before S", {{Press, Qt::Key_Control}, {Release, Qt::Key_Control}, {Press, Qt::Key_S},
                                  {Release, Qt::Key_S}},
         Qt::NoModifier},
        {"Alt tapped after S", {{Press, Qt::Key_S}, {Release, Qt::Key_S}, {Press, Qt::Key_Alt},
                                {Release, Qt::Key_Alt}},
         Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.reset();
        // Each event carries the modifiers held as it happens, as the window
        // system sends them.
        Qt::KeyboardModifiers held;
        for (const auto& [type, key] : c.steps) {
            const Qt::KeyboardModifiers flag = key == Qt::Key_Control ? Qt::ControlModifier
                : key == Qt::Key_Shift                                ? Qt::ShiftModifier
                : key == Qt::Key_Alt                                  ? Qt::AltModifier
                                                                      : Qt::NoModifier;
            if (type == Press)
                held |= flag;
            else
                held &= ~flag;
            send(type, key, held);
        }
        const KeyTracker::PolledKey first = tracker.pollKey(Qt::Key_S);
        EXPECT_TRUE(first.pressed);
        EXPECT_FALSE(first.down);
        EXPECT_EQ(first.chordedWith, c.chord);
        const KeyTracker::PolledKey second = tracker.pollKey(Qt::Key_S);
        EXPECT_FALSE(second.pressed);
        EXPECT_EQ(second.chordedWith, Qt::NoModifier);
    }
}

// Escape that closes a menu and the arrows that walk it are the menu's keys,
// as are the keys typed into a modal window: the shortcuts never see them
// (Escape would close the main window).
TEST_F(KeyTrackerTest, KeysOfAMenuOrAModalWindowAreNotTheShortcuts)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Nouveau"));
    menu.addAction(QStringLiteral("Ouvrir"));
    menu.popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    QTest::keyClick(&menu, Qt::Key_Right);
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(tracker.wasPressedSinceLastPoll(Qt::Key_Right));
    EXPECT_FALSE(tracker.wasPressedSinceLastPoll(Qt::Key_Escape));

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Delete);
    EXPECT_FALSE(tracker.wasPressedSinceLastPoll(Qt::Key_Delete));
    dialog.hide();

    // Back on the window, the same keys count again.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_TRUE(tracker.wasPressedSinceLastPoll(Qt::Key_Escape));
}
