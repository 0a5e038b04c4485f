/*
 * Tests the platform message box in two ways. Under ScriptedBoxes, each requested box is recorded
 * and answered from a queue, in order. Under ScreenDialogs, a real QMessageBox is shown and driven
 * from a zero-delay timer. The scripted tests check the recorded text, title, buttons, icon and
 * default button. They also check that the script itself reports unexpected boxes, answers that
 * are not buttons of the box, and unused answers. The on-screen test checks what the box shows and
 * the identifier it returns.
 */
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/scripted_boxes.h"
#include "support/test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

using platform::MsgDlgType;

TEST(MessageBox, ScriptedBoxesRecordEachBoxAndAnswerInTurn)
{
    qztest::ScriptedBoxes boxes;
    // Answers are taken in the order the boxes appear: the first box gets IDCANCEL, the second
    // IDYES.
    boxes.answer(IDCANCEL).answer(IDYES);
    EXPECT_EQ(platform::messageBox("Voulez vous enregistrer la modification du projet ?", "robe.jpg",
                                   MB_YESNOCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    EXPECT_EQ(platform::messageBox("Question", "Message de Couturaline", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDYES);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Voulez vous enregistrer la modification du projet ?"));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("robe.jpg"));
    // The flags are recorded split apart: MB_YESNOCANCEL | MB_ICONQUESTION gives buttons
    // MB_YESNOCANCEL and, separately, icon MB_ICONQUESTION.
    EXPECT_EQ(boxes.boxes()[0].buttons, MB_YESNOCANCEL);
    EXPECT_EQ(boxes.boxes()[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    // MB_DEFBUTTON2 is recorded as index 1, counting buttons from zero.
    EXPECT_EQ(boxes.last().defaultButton, 1u);
}

TEST(MessageBox, ScriptFailsOnUnexpectedBoxWrongButtonOrUnusedAnswer)
{
    EXPECT_NONFATAL_FAILURE(
        {
            qztest::ScriptedBoxes boxes;
            EXPECT_EQ(platform::messageBox("Surprise", "Information", MB_OK), IDCANCEL);
        },
        "unexpected message box");
    EXPECT_NONFATAL_FAILURE(
        {
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDCANCEL);
            platform::messageBox("Oui ou non", "Information", MB_YESNO);
        },
        "is not a button of the box");
    // The temporary script is destroyed at the end of the statement with its answer still queued,
    // which raises the failure.
    EXPECT_NONFATAL_FAILURE({ qztest::ScriptedBoxes().answer(IDOK); }, "left unused");
    // With no script at all, the box fails the test instead of waiting.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform::messageBox("Personne", "Information", MB_YESNO), IDCANCEL),
                            "unanswered message box");
}

TEST(MessageBox, OfferedButtonsPerKind)
{
    struct Case {
        unsigned flags;
        QList<int> results;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL | MB_ICONWARNING, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO | MB_ICONERROR, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    for (const Case& c : cases) {
        qztest::ScriptedBoxes boxes;
        // The last expected result is always a button of the box, so the script accepts it as an
        // answer.
        boxes.answer(c.results.last());
        platform::messageBox("t", "x", c.flags);
        // offeredResults must list the buttons in their order on the box, as each case's list
        // gives them.
        EXPECT_EQ(platform::offeredResults(boxes.last()), c.results) << c.flags;
    }
}

TEST(MessageBox, MessageDialogsAndPlainMessages)
{
    platform::setApplicationTitle("COUTURALINE 2024");
    qztest::ScriptedBoxes boxes;
    // messageDlg answers with mr values, while showMessage, which goes through the plain box, is
    // answered with IDOK.
    boxes.answer(mrOk).answer(mrNo).answer(IDOK);
    EXPECT_EQ(platform::messageDlg("You have not selected a frame.", MsgDlgType::Error, platform::mbOK), mrOk);
    EXPECT_EQ(platform::messageDlg("Continue?", MsgDlgType::Confirmation, platform::mbYes | platform::mbNo), mrNo);
    platform::showMessage("Fini");
    ASSERT_EQ(boxes.count(), 3u);
    // Without a title of its own, the dialog takes its type's name as title; showMessage takes the
    // application title and no icon.
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.boxes()[0].icon, MB_ICONERROR);
    EXPECT_EQ(platform::offeredResults(boxes.boxes()[1]), (QList<int>{mrYes, mrNo}));
    EXPECT_EQ(boxes.boxes()[1].icon, MB_ICONQUESTION);
    EXPECT_EQ(boxes.last().title, QStringLiteral("COUTURALINE 2024"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Fini"));
    EXPECT_EQ(boxes.last().icon, 0u);
}

// The box on screen: title, text, icon, buttons and the default button,
// answered by clicking a button or closing it.
TEST(MessageBox, OnScreenBoxShowsTheRequestAndReturnsTheButtonPressed)
{
    qztest::ScreenDialogs screen;
    struct Case {
        unsigned flags;
        QMessageBox::StandardButton click;   // NoButton: press Escape
        int expected;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::NoButton, IDCANCEL},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, IDOK},
        {MB_RETRYCANCEL | MB_ICONWARNING, QMessageBox::Retry, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        bool seen = false;
        // The timer fires inside the modal loop that messageBox runs, so the box is already
        // active; seen proves the callback ran.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Titre"));
            EXPECT_EQ(box->text(), QStringLiteral("Texte"));
            // MB_DEFMASK keeps only the default-button bits of the flags.
            if ((c.flags & MB_DEFMASK) == MB_DEFBUTTON2) {
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            }
            // reject() stands in for Escape, which the cases expect to yield IDCANCEL.
            if (c.click == QMessageBox::NoButton)
                box->reject();
            else
                box->button(c.click)->click();
        });
        EXPECT_EQ(platform::messageBox("Texte", "Titre", c.flags), c.expected);
        EXPECT_TRUE(seen);
    }
}
