// The canvas's stand-ins record their calls as the shell's do, and the
// record keeps only the latest calls (some stand-ins run at every move).
#include "drawing_fixture.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "platform/tspeedbutton.h"

#include <QCheckBox>

using qztest::DrawingTest;

TEST_F(DrawingTest, CanvasStandInsRecordTheirCallsInOrder)
{
    // A shape with automatic memos on: the release memorises the page
    // through the memo commands, whose work comes later.
    Canvas.ToolCode = tool::RectangleOutline;
    form->CheckBox7->setChecked(true);
    form->PendingServiceCalls.clear();
    stroke({QPoint(50, 50), QPoint(80, 90)});
    EXPECT_EQ(form->PendingServiceCalls, QStringList{QStringLiteral("SpeedButton152Click")});

    // A return from zoom 2 to zoom 1 redraws the ruler scales on the
    // horizontal strip.
    form->CheckBox7->setChecked(false);
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    form->PendingServiceCalls.clear();
    form->SpeedButton84Click();
    EXPECT_TRUE(form->PendingServiceCalls.isEmpty());
    // Maroon ticks one step (5 cm) apart.
    TCanvas& strip = form->sImage10_grille_H->Canvas();
    int first = 0;
    while (first < 100 && TColor(strip.Pixels(first, 12)) != aids::RulerMaroon)
        ++first;
    ASSERT_LT(first, 100);
    EXPECT_EQ(TColor(strip.Pixels(first + aids::stepSpacing(5, 1), 12)), aids::RulerMaroon);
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
