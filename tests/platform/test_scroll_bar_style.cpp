// The program's scroll bars: flat, with the handle and the buttons where the
// style's hit test finds them.
#include "platform/scroll_bar_style.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A scroll bar whose style option (its range, value and state) the test can read.
class ShownBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    using QScrollBar::initStyleOption;
};

// A 400 by 16 bar (16 by 400 when vertical) with range 0 to 1000 and page step 250, shown so that
// grab() paints it as it appears on screen.
struct Bar {
    ShownBar bar;
    explicit Bar(Qt::Orientation orientation, int value = 0) : bar(orientation)
    {
        bar.resize(orientation == Qt::Horizontal ? QSize(400, 16) : QSize(16, 400));
        bar.setRange(0, 1000);
        bar.setPageStep(250);
        bar.setValue(value);
        bar.show();
    }
    // The option is rebuilt on every call, so it carries the bar's current value, range, press and
    // enabled state rather than those at construction.
    QStyleOptionSlider option() const
    {
        QStyleOptionSlider option;
        bar.initStyleOption(&option);
        return option;
    }
    // Asks the bar's own style for a sub-control's rectangle from a fresh option, the same
    // geometry its hit test and painting use.
    QRect part(QStyle::SubControl control) const
    {
        const QStyleOptionSlider o = option();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, control, &bar);
    }
    // RGB32 pixels are always opaque, so they compare equal to QColor::rgb(), which also returns
    // an opaque value.
    QImage shown() { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

QRgb rgb(const QColor& colour)
{
    return colour.rgb();
}

// The pixels along the middle of `rect`, across the bar's length.
std::vector<QRgb> middleLine(const QImage& image, const QRect& rect, Qt::Orientation orientation)
{
    // The loop bounds are inclusive because QRect::right() is left() + width() - 1; a rect at x 16
    // with width 368 gives 368 pixels, all at the centre row.
    std::vector<QRgb> line;
    const QPoint centre = rect.center();
    if (orientation == Qt::Horizontal)
        for (int x = rect.left(); x <= rect.right(); ++x)
            line.push_back(image.pixel(x, centre.y()));
    else
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            line.push_back(image.pixel(centre.x(), y));
    return line;
}

} // namespace

TEST(ScrollBarStyle, EveryScrollBarOfTheProgramIsDrawnFlatWithItsHandleWhereTheHitTestFindsIt)
{
    // The colour helpers below describe ScrollBarStyle only, so the checks would mean nothing if
    // the application ran another style.
    ASSERT_NE(dynamic_cast<platform::ScrollBarStyle*>(QApplication::style()), nullptr);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // 0, 400 and 1000 put the handle at the start, inside and at the end of the groove, so one
        // page beside it can be empty, which the loop at 96 skips.
        for (const int value : {0, 400, 1000}) {
            SCOPED_TRACE(::testing::Message() << (orientation == Qt::Horizontal ? "horizontal" : "vertical")
                                              << " at " << value);
            Bar bar(orientation, value);
            const QStyleOptionSlider option = bar.option();
            const QImage image = bar.shown();
            const QRect handle = bar.part(QStyle::SC_ScrollBarSlider);
            ASSERT_TRUE(handle.isValid());
            // A press in the handle's middle takes the handle, as drawn.
            EXPECT_EQ(bar.bar.style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, handle.center(),
                                                              &bar.bar),
                      QStyle::SC_ScrollBarSlider);
            // The first flag is the pressed one (the second test passes true after a press); both
            // false gives the resting handle.
            const QRgb handleColour = rgb(platform::ScrollBarStyle::handleColour(option, false, false));
            const QRgb outline = rgb(platform::ScrollBarStyle::outlineColour(option));
            const QRgb groove = rgb(platform::ScrollBarStyle::grooveColour(option));
            // Without this difference, the pixel checks at 90 and 99 could not tell the handle
            // from the groove.
            EXPECT_NE(handleColour, groove);
            EXPECT_EQ(image.pixel(handle.center()), handleColour);
            // Both corners carry the outline, so the border is painted on the handle rectangle's
            // own edge pixels.
            EXPECT_EQ(image.pixel(handle.topLeft()), outline);
            EXPECT_EQ(image.pixel(handle.bottomRight()), outline);
            // Each page beside the handle is one colour from end to end.
            for (const QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
                const QRect rect = bar.part(page);
                if (!rect.isValid())
                    continue;
                for (const QRgb pixel : middleLine(image, rect, orientation))
                    ASSERT_EQ(pixel, groove);
            }
            // The arrow buttons are drawn at the ends, an arrow in each.
            for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
                const QRect rect = bar.part(button);
                ASSERT_TRUE(rect.isValid());
                EXPECT_EQ(image.pixel(rect.topLeft()), outline);
                // Shrinking by one pixel on each side skips the outline; a pixel other than the
                // handle colour on the middle line shows the button is not a plain handle-coloured
                // fill.
                const std::vector<QRgb> line = middleLine(image, rect.adjusted(1, 1, -1, -1), orientation);
                EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](QRgb p) { return p != handleColour; }))
                    << "no arrow";
            }
        }
    }
}

TEST(ScrollBarStyle, TheHandleShowsAPressAndADisabledBarOrOneWithNothingToScrollShowsSo)
{
    Bar pressed(Qt::Vertical, 300);
    const QRect handle = pressed.part(QStyle::SC_ScrollBarSlider);
    // A real press through QTest lets the bar record the pressed sub-control, so the option read
    // next describes a pressed handle.
    QTest::mousePress(&pressed.bar, Qt::LeftButton, Qt::NoModifier, handle.center());
    const QStyleOptionSlider pressedOption = pressed.option();
    EXPECT_EQ(pressed.shown().pixel(handle.center()),
              rgb(platform::ScrollBarStyle::handleColour(pressedOption, true, false)));
    // If pressed and resting colours were equal, the check at 120 would pass without the press
    // showing.
    EXPECT_NE(platform::ScrollBarStyle::handleColour(pressedOption, true, false),
              platform::ScrollBarStyle::handleColour(pressedOption, false, false));
    QTest::mouseRelease(&pressed.bar, Qt::LeftButton, Qt::NoModifier, handle.center());
    // The same pressed option with both flags false must give the released colour, so after the
    // release the flags, not the option, decide how the handle is painted.
    EXPECT_EQ(pressed.shown().pixel(handle.center()),
              rgb(platform::ScrollBarStyle::handleColour(pressedOption, false, false)));

    Bar disabled(Qt::Horizontal, 500);
    disabled.bar.setEnabled(false);
    const QStyleOptionSlider disabledOption = disabled.option();
    // Guards that setEnabled(false) reached the option; otherwise the next check would only repeat
    // the enabled case.
    ASSERT_FALSE(disabledOption.state & QStyle::State_Enabled);
    const QRect disabledHandle = disabled.part(QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(disabled.shown().pixel(disabledHandle.center()),
              rgb(platform::ScrollBarStyle::handleColour(disabledOption, false, false)));

    // A bar with nothing to scroll shows its groove alone between its buttons.
    Bar empty(Qt::Horizontal);
    // With range 0 to 0 the value is clamped to 0 and there is nothing to scroll; the groove's
    // middle line must then be groove colour from end to end, so no handle is drawn.
    empty.bar.setRange(0, 0);
    const QStyleOptionSlider emptyOption = empty.option();
    const QRect groove = empty.part(QStyle::SC_ScrollBarGroove);
    for (const QRgb pixel : middleLine(empty.shown(), groove, Qt::Horizontal))
        ASSERT_EQ(pixel, rgb(platform::ScrollBarStyle::grooveColour(emptyOption)));
}
