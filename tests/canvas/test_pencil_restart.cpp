// The pencil after a restart in the same home: when the window layout
// reopens the pencil panels the pencil draws at once, in the pencil colour
// that its colour squares show; with the panels closed no tool is active, as
// at the first start, and choosing the pencil once draws.
#include "canvas/canvas_state.h"
#include "platform/canvas.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/main_window_fixture.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"

#include <QTest>

using qztest::MainWindowTest;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

class PencilRestart : public MainWindowTest {
protected:
    // Starts the program in the home of the test (the previous window, if
    // any, was closed the way the user closes it).
    TForm1* start()
    {
        Canvas = CanvasState{};
        TForm1* form = build();
        form->show();
        return form;
    }

    void closeWindow(TForm1* form)
    {
        qztest::ScriptedBoxes boxes;
        qztest::ScriptedDialogs dialogs;
        const bool modified = Canvas.DrawingEdited || Projects.ProjectModified;
        if (modified && Projects.ProjectFile.isEmpty()) {   // saved, then the save-as of a drawing without a name
            boxes.answer(IDYES);
            dialogs.file(dataFile(QStringLiteral("Images/%1/pagecrayon%2.jpg").arg(Shell.WorkYear).arg(++saves_)));
        } else if (modified) {
            boxes.answer(IDNO);   // the save question
        }
        form->close();
        ASSERT_FALSE(form->isVisible());
    }

    int saves_ = 0;

    static TColor stroke(TForm1* form, int y)
    {
        QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(100, y));
        QTest::mouseMove(form->Image1, QPoint(200, y));
        QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(200, y));
        return form->Image1->Canvas().Pixels(150, y);
    }
};

} // namespace

TEST_F(PencilRestart, ReopenedPencilPanelsDrawAtOnceAndClosedOnesLeaveNoTool)
{
    TForm1* form = start();
    EXPECT_EQ(Canvas.ToolCode, tool::None);   // the first start: no tool
    form->SpeedButton83->Click();   // the pencil, its panels open
    ASSERT_TRUE(form->Panel13->isVisible() && form->sPanel59->isVisible());
    EXPECT_EQ(stroke(form, 100), Black);
    closeWindow(form);

    // Second start: the panels are back and the pencil draws in the colour
    // its squares show, without being chosen again.
    form = start();
    ASSERT_TRUE(form->Panel13->isVisible() && form->sPanel59->isVisible());
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    EXPECT_EQ(form->Shape2->BrushColor(), Canvas.CurrentColour);
    EXPECT_EQ(form->Shape5->BrushColor(), Canvas.CurrentColour);
    EXPECT_NE(Canvas.CurrentColour, White);
    EXPECT_EQ(stroke(form, 300), Canvas.CurrentColour);
    EXPECT_EQ(stroke(form, 900), Black);

    // Closed with the pencil panels shut: the next start has no tool, and
    // choosing the pencil once draws and opens its panels.
    form->SpeedButton83->Click();
    ASSERT_TRUE(form->Panel13->isHidden() && form->sPanel59->isHidden());
    closeWindow(form);
    form = start();
    EXPECT_TRUE(form->Panel13->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(stroke(form, 500), White);
    EXPECT_EQ(form->Shape2->BrushColor(), Black);
    form->SpeedButton83->Click();
    EXPECT_TRUE(form->sPanel59->isVisible());
    EXPECT_EQ(stroke(form, 600), Black);
}
