// The canvas's stand-ins record their calls as the shell's do, and the
// record keeps only the latest calls (some stand-ins run at every move).
#include "drawing_fixture.h"

#include "canvas/canvas_state.h"
#include "platform/tspeedbutton.h"

using qztest::DrawingTest;

TEST_F(DrawingTest, CanvasStandInsRecordTheirCallsInOrder)
{
    // A shape: its rubber band is drawn by the shapes themselves; the
    // release checks the reserved fill colours, whose work comes later.
    Canvas.ToolCode = tool::RectangleOutline;
    form->PendingServiceCalls.clear();
    stroke({QPoint(50, 50), QPoint(80, 90)});
    EXPECT_EQ(form->PendingServiceCalls, QStringList{QStringLiteral("CheckReservedFillColour")});

    // A return from zoom 2 to zoom 1 redraws the ruler scales.
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    form->PendingServiceCalls.clear();
    form->SpeedButton84Click();
    EXPECT_EQ(form->PendingServiceCalls, QStringList{QStringLiteral("DrawRulerScales")});
}

TEST_F(DrawingTest, StandInRecordKeepsTheLatestCalls)
{
    form->PendingServiceCalls.clear();
    for (qsizetype k = 0; k < 5 * TForm1::StandInCallsKept; ++k)
        form->RecordStandInCall(QString::number(k));
    form->RecordStandInCall(QStringLiteral("last"));
    const QStringList& calls = form->PendingServiceCalls;
    EXPECT_GE(calls.size(), TForm1::StandInCallsKept);
    EXPECT_LE(calls.size(), 2 * TForm1::StandInCallsKept);
    EXPECT_EQ(calls.last(), QStringLiteral("last"));
    EXPECT_EQ(calls[calls.size() - 2], QString::number(5 * TForm1::StandInCallsKept - 1));
}
