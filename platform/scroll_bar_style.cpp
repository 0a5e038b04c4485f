/*
 * Draws scroll bars as flat rectangles over a base style, and gives the application that style.
 * installProgramStyle records the name of the application's style before replacing it, and
 * newProgramStyle builds a fresh base from that recorded name for each new ScrollBarStyle, so
 * installProgramStyle has to run first. drawComplexControl paints the groove, any pressed page
 * area, the handle and then the two line buttons, in that order. It takes every part's rectangle
 * from the proxy, so the base style's layout is kept. Every other control goes to the base style
 * unchanged.
 */
#include "platform/scroll_bar_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace platform {

namespace {

// The name of the machine's own style, taken before the program's replaced it.
QString& machineStyleName()
{
    // A function-local static, so the name lives for the whole program and holds nothing until
    // installProgramStyle stores it.
    static QString name;
    return name;
}

QPalette::ColorGroup groupOf(const QStyleOption& option)
{
    // Disabled bars take the palette's disabled colours, and every enabled state uses the Active
    // group.
    return option.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
}

// `rect` filled with `fill` inside a one-pixel `outline`.
void outlinedRect(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& outline)
{
    // The outline fills the whole rectangle, then the fill covers all of it but a one-pixel
    // border; a 10x10 rectangle gets an 8x8 fill at (1,1).
    painter->fillRect(rect, outline);
    painter->fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

} // namespace

ScrollBarStyle::ScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

QColor ScrollBarStyle::grooveColour(const QStyleOption& option)
{
    // darker(106) divides the window colour's value by 1.06, so the groove sits just below the
    // window background.
    return option.palette.color(groupOf(option), QPalette::Window).darker(106);
}

QColor ScrollBarStyle::handleColour(const QStyleOption& option, bool pressed, bool hovered)
{
    const QColor button = option.palette.color(groupOf(option), QPalette::Button);
    // Pressed wins over hovered: a pressed part is darkened by 112 whatever the hover state, and a
    // hovered one is lightened by 104.
    if (pressed)
        return button.darker(112);
    return hovered ? button.lighter(104) : button;
}

QColor ScrollBarStyle::outlineColour(const QStyleOption& option)
{
    return option.palette.color(groupOf(option), QPalette::Mid);
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    // The cast gives null for options that are not slider options, and those go to the base style
    // too.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool sunken = bar->state & State_Sunken;
    const bool hovered = bar->state & State_MouseOver;
    // Hover and press shading applies only to parts listed as active, not to the whole bar.
    const auto active = [bar](SubControl part) { return (bar->activeSubControls & part) != 0; };
    // Rectangles are asked of proxy(), so a style layered over this one can still move the parts.
    const auto place = [&](SubControl part) { return proxy()->subControlRect(control, bar, part, widget); };

    painter->fillRect(bar->rect, grooveColour(*bar));
    // A page area is darkened only while the bar is sunken and that page is the active part.
    for (SubControl page : {SC_ScrollBarAddPage, SC_ScrollBarSubPage})
        if (sunken && active(page))
            painter->fillRect(place(page), grooveColour(*bar).darker(110));

    const QColor outline = outlineColour(*bar);
    const QRect handle = place(SC_ScrollBarSlider);
    // The handle is skipped when the range is empty (minimum equal to maximum) or the layout gives
    // no valid rectangle.
    if ((bar->subControls & SC_ScrollBarSlider) && handle.isValid() && bar->minimum != bar->maximum)
        outlinedRect(painter, handle,
                     handleColour(*bar, sunken && active(SC_ScrollBarSlider), hovered && active(SC_ScrollBarSlider)),
                     outline);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        PrimitiveElement arrow;
    } buttons[] = {
        {SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
        {SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown},
    };
    for (const auto& button : buttons) {
        const QRect rect = place(button.part);
        if (!(bar->subControls & button.part) || !rect.isValid())
            continue;
        // Buttons pass false for hover, so they never take the hover colour, only the pressed one.
        outlinedRect(painter, rect, handleColour(*bar, sunken && active(button.part), false), outline);
        // The arrow reuses the bar's option, so palette and state carry over; only its rectangle
        // is inset by two pixels on each side.
        QStyleOption arrow(*bar);
        arrow.rect = rect.adjusted(2, 2, -2, -2);
        proxy()->drawPrimitive(button.arrow, &arrow, painter, widget);
    }
}

QStyle* newProgramStyle()
{
    return new ScrollBarStyle(QStyleFactory::create(machineStyleName()));
}

void installProgramStyle()
{
    // The name must be read before setStyle replaces the application's style.
    machineStyleName() = QApplication::style()->name();
    // The application takes ownership of the style passed to setStyle.
    QApplication::setStyle(newProgramStyle());
}

} // namespace platform
