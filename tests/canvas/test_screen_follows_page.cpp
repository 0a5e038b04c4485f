// What the window shows after each action of a designer's session is what a
// whole fresh paint of it shows: no part of the drawing area is left as an
// earlier action painted it, whatever the page, the zoom, the layers under
// the page or the memo shown.
#include "drawing_fixture.h"

#include "canvas/tool_codes.h"
#include "memos/memo_state.h"
#include "support/painted_regions.h"
#include "support/scripted_boxes.h"

#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

using qztest::DrawingTest;

namespace {

class ScreenFollowsPage : public DrawingTest {
protected:
    // The window as it is on the screen.
    QImage onScreen() const { return qztest::shownOnScreen(form); }
    // The window painted afresh, every control from scratch.
    QImage freshPaint() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where the two first differ, or an empty text when they agree.
    // The screen may show only the part of the area that lies on it.
    static QString firstDifference(const QImage& shown, const QImage& wholeFresh)
    {
        // A null screen image, or one larger than the fresh paint, cannot be compared pixel by
        // pixel. The sizes are reported instead, and that non-empty text fails the test.
        if (shown.isNull() || shown.width() > wholeFresh.width() || shown.height() > wholeFresh.height())
            return QStringLiteral("sizes %1x%2 and %3x%4")
                .arg(shown.width()).arg(shown.height()).arg(wholeFresh.width()).arg(wholeFresh.height());
        // Crops the fresh paint to the shown rectangle from the top-left corner, since the screen
        // may show only part of the area.
        const QImage fresh = wholeFresh.copy(shown.rect());
        int count = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if ((a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu) && count++ == 0)
                    first = QPoint(x, y);
        }
        // An empty text means the two images agree; the session compares the result with
        // QString().
        if (count == 0)
            return {};
        // Colours are printed as six zero-padded hex digits; for example, pure red prints as
        // ff0000.
        return QStringLiteral("%1 pixels differ, the first at (%2, %3): shown %4, fresh %5")
            .arg(count).arg(first.x()).arg(first.y())
            .arg(shown.pixel(first) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
            .arg(fresh.pixel(first) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    }

    // Each call clicks the button once, so the "two zoom outs" step calls it twice.
    void zoom(int delta)
    {
        (delta > 0 ? form->sSpeedButton126_zoomplus : form->sSpeedButton129zoommoins)->Click();
    }
    void patternFill(TColor colour, QPoint at)
    {
        // An 8 x 8 tile filled with the colour becomes the fabric brush, chosen through the fabric
        // bank command. A press and release at the point then apply it.
        auto fabric = std::make_shared<TBitmap>(8, 8);
        fabric->Canvas().Brush.SetColor(colour);
        fabric->Canvas().FillRect(Rect(0, 0, 8, 8));
        form->AccsbanquedesTissus1Click();
        form->FabricBrush.SetBitmap(fabric);
        press(at.x(), at.y());
        release(at.x(), at.y());
    }
    void a4Page()
    {
        // The questions about the modified project and its memos: neither kept.
        qztest::ScriptedBoxes boxes;
        // Two NO answers, one for each question the new-page command asks, in the order they come.
        boxes.answer(IDNO).answer(IDNO);
        form->sSpeedButton47->Click();
        form->RadioButton3->click();
        form->RadioButton7->click();
        form->ComboBox8->setCurrentIndex(0);
        // The radio buttons and the first combo item pick the page that the session later calls
        // A4; this button confirms the choice.
        form->SpeedButton23->Click();
    }
};

} // namespace

TEST_F(ScreenFollowsPage, EveryActionOfASessionLeavesTheScreenAsAFreshPaint)
{
    // Waits until the window is exposed, so the screen capture reads painted pixels and not an
    // empty surface.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QScrollBar* vertical = form->ScrollBox5->verticalScrollBar();
    // The actions run in order, each on the state the earlier ones left. For example, "the view
    // undone" undoes the 45 degree view of the step before, and the marquee is put down by the
    // step after the one that moved it.
    const std::pair<const char*, std::function<void()>> session[] = {
        {"a pencil stroke", [&] {
             chooseColour(clBlack);
             form->Diamtre2mm1Click();
             stroke({{40, 60}, {300, 200}, {120, 380}});
         }},
        {"a zoom in", [&] { zoom(+1); }},
        {"a stroke at zoom 2", [&] {
             form->Diamtre2mm1Click();
             stroke({{100, 100}, {500, 300}});
         }},
        {"a second zoom in", [&] { zoom(+1); }},
        {"the page scrolled down", [&] { vertical->setValue(vertical->maximum() / 2); }},
        {"the page scrolled back", [&] { vertical->setValue(0); }},
        {"two zoom outs", [&] { zoom(-1); zoom(-1); }},
        {"the undo", [&] { form->Effacerladerniermodification1Click(); }},
        {"the restitution", [&] { form->RestitutiondelEffacement1Click(); }},
        {"the mannequin underlay shown", [&] { form->SpeedButton120Click(); }},
        {"a stroke over the underlay", [&] {
             form->Diamtre2mm1Click();
             stroke({{60, 420}, {420, 60}});
         }},
        {"the mannequin underlay hidden", [&] { form->SpeedButton120Click(); }},
        {"a 45 degree view framed by the window's tick", [&] {
             form->sSpeedButton10Click();
             // The tick is run by hand, so the frame the timer draws is on the screen before the
             // comparison.
             form->cTimer();
         }},
        {"the view undone, its frame gone", [&] {
             form->Effacerladerniermodification1Click();
             form->cTimer();
         }},
        {"a second 45 degree view", [&] {
             form->sSpeedButton10Click();
             form->cTimer();
         }},
        {"the return to the page", [&] { form->sSpeedButton96Click(); }},
        {"the dot grid and the symmetry target shown", [&] {
             form->SpeedButton154Click();
             form->SpeedButton157Click();
             // One tick is run so that whatever the timer draws for the grid and the target is
             // present when the screens are compared.
             form->Timer3Timer();
         }},
        {"the dot grid and the symmetry target hidden", [&] {
             form->SpeedButton154Click();
             form->SpeedButton157Click();
         }},
        {"a marquee area moved", [&] {
             form->Dplacerlasontenudelazonerectangulaire1Click();
             stroke({{40, 60}, {200, 220}});
             // The stroke selects the area from (40, 60) to (200, 220). The move then drags the
             // copy without releasing, and the next step's single click puts it down.
             move(400, 420);
         }},
        {"the marquee area put down", [&] { stroke({{400, 420}}); }},
        {"the page memorised", [&] { form->SpeedButton152Click(); }},
        {"a pattern fill", [&] { patternFill(RGB(0xC0, 0x20, 0x40), QPoint(500, 500)); }},
        {"the first memo shown", [&] {
             form->sListBox3->setCurrentRow(1);
             // The list's click handler is called directly after the row is set.
             form->sListBox3Click();
         }},
        {"an A4 page", [&] { a4Page(); }},
        {"a stroke on the A4 page", [&] {
             form->Diamtre2mm1Click();
             stroke({{50, 50}, {600, 400}});
         }},
        {"a zoom in on the A4 page", [&] { zoom(+1); }},
        {"a zoom out on the A4 page", [&] { zoom(-1); }},
    };
    for (const auto& [name, action] : session) {
        // Names the action in any failure message, next to the count and first pixel that
        // firstDifference reports.
        SCOPED_TRACE(name);
        action();
        const QImage shown = onScreen();
        EXPECT_EQ(firstDifference(shown, freshPaint()), QString());
    }
    // The comparison sees a page changed behind the window's back.
    const TBitmap red = [&] {
        TBitmap b(image->Picture().Width(), image->Picture().Height());
        b.Canvas().Brush.SetColor(clRed);
        b.Canvas().FillRect(Rect(0, 0, b.Width(), b.Height()));
        return b;
    }();
    // Replaces the picture without any paint of the window, so the screen keeps the old pixels.
    image->Picture() = red;
    // This must differ; otherwise a passing session would prove nothing about the comparison.
    EXPECT_NE(firstDifference(onScreen(), freshPaint()), QString());
}
