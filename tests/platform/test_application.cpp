/*
 * Checks how the program's application object handles exceptions that leave event handlers. A
 * thrown error is shown in an error box titled with the application title, and the event loop goes
 * on. platform::Abort ends a handler without a box, and in a close handler it leaves the window
 * open. runGuarded turns a start-up failure into StartUpFailed. The tests use
 * qztest::ScriptedBoxes to record the boxes shown and to give their answers, and TitleScope to fix
 * the title.
 */
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/scripted_boxes.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A window whose close handler raises the silent abort (like a Cancel in
// the save question at close).
class RefusingWindow : public QWidget {
public:
    // refuse decides whether closeEvent aborts before accepting; closeRequests counts every call,
    // so the test can check that both close attempts reached the handler.
    bool refuse = true;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        // With refuse set, Abort leaves the handler before event->accept(), so the close is not
        // accepted and close() returns false.
        if (refuse)
            platform::Abort();
        event->accept();
    }
};

class TitleScope {
public:
    // Saves the current title and sets a known one for the box titles to be compared against; the
    // destructor puts the old title back even when an ASSERT returns early.
    TitleScope() : old_(platform::applicationTitle()) { platform::setApplicationTitle("COUTURALINE 2024"); }
    ~TitleScope() { platform::setApplicationTitle(old_); }

private:
    QString old_;
};

} // namespace

TEST(Application, TestsRunUnderTheProgramsApplicationObject)
{
    EXPECT_NE(qobject_cast<QzApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(Application, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    TitleScope title;
    qztest::ScriptedBoxes boxes;
    // One answer is queued for each of the two boxes the two clicks raise.
    boxes.answer(IDOK).answer(IDOK);
    QPushButton button("Go");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw std::runtime_error("Invalid graphic format");
        // Not derived from std::exception, so the box is expected to read "Unknown exception".
        throw 42;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Invalid graphic format"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("COUTURALINE 2024"));
    EXPECT_EQ(boxes.boxes()[0].buttons, MB_OK);
    EXPECT_EQ(boxes.boxes()[0].icon, MB_ICONERROR);
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Unknown exception"));
    // The window still works afterwards.
    EXPECT_TRUE(button.isVisible());
}

TEST(Application, SilentAbortShowsNothingAndEndsTheHandler)
{
    qztest::ScriptedBoxes boxes;   // any box fails the test
    int reached = 0;
    QTimer::singleShot(0, [&] {
        platform::Abort();
        ++reached;
    });
    // Both zero-delay timers fire in order, so reached ends at 1 only if Abort stopped the first
    // lambda before its increment and the second lambda still ran.
    QTimer::singleShot(0, [&] { ++reached; });   // the next handler still runs
    QTest::qWait(20);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(Application, AbortInACloseHandlerKeepsTheWindowOpen)
{
    qztest::ScriptedBoxes boxes;
    RefusingWindow window;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    window.refuse = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.closeRequests, 2);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(Application, ProgramsOwnExceptionShowsItsMessage)
{
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    QTimer::singleShot(0, [] { throw platform::Exception(QStringLiteral("Imprimante non prête à l'écriture")); });
    QTest::qWait(20);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Imprimante non prête à l'écriture"));
}

TEST(Application, StartUpExceptionIsShownAndEndsTheProgram)
{
    TitleScope title;
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    bool created = false;
    // A callable that returns gives 0, while a thrown error or an Abort gives StartUpFailed.
    EXPECT_EQ(QzApplication::runGuarded([&] { created = true; }), 0);
    EXPECT_TRUE(created);
    EXPECT_EQ(QzApplication::runGuarded([] { throw std::runtime_error("Cannot create window"); }),
              QzApplication::StartUpFailed);
    EXPECT_EQ(QzApplication::runGuarded([] { platform::Abort(); }), QzApplication::StartUpFailed);
    ASSERT_EQ(boxes.count(), 1u);   // the silent abort showed nothing
    EXPECT_EQ(boxes.last().text, QStringLiteral("Cannot create window"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("COUTURALINE 2024"));
}
