// The automatic memo after a shape and the ruler scales after a return to
// zoom one.
#include "drawing_fixture.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "platform/tspeedbutton.h"

#include <QCheckBox>
#include <QListWidget>

using qztest::DrawingTest;

TEST_F(DrawingTest, AShapeReleaseTakesTheAutomaticMemoAndZoomOneRedrawsTheRulerScale)
{
    // A shape with automatic memos on: the release memorises the page.
    Canvas.ToolCode = tool::RectangleOutline;
    form->CheckBox7->setChecked(true);
    const int memos = form->CheckListBox6->count();
    stroke({QPoint(50, 50), QPoint(80, 90)});
    EXPECT_EQ(form->CheckListBox6->count(), memos + 1);

    // A return from zoom 2 to zoom 1 redraws the ruler scales on the
    // horizontal strip.
    form->MemoModified = 0;
    form->CheckBox7->setChecked(false);
    form->sSpeedButton126_zoomplus->Click();
    ASSERT_EQ(Canvas.ZoomFactor, 2);
    form->SpeedButton84Click();
    // Maroon ticks one step (5 cm) apart.
    TCanvas& strip = form->sImage10_grille_H->Canvas();
    int first = 0;
    while (first < 100 && TColor(strip.Pixels(first, 12)) != aids::RulerMaroon)
        ++first;
    ASSERT_LT(first, 100);
    EXPECT_EQ(TColor(strip.Pixels(first + aids::stepSpacing(5, 1), 12)), aids::RulerMaroon);
}
