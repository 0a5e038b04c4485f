#pragma once
// The program's look: the machine's own style, with scroll bars drawn flat.
//
// A scroll bar is painted again whenever its range or value moves, so at
// every zoom step and every scroll of the page. The usual style shades its
// groove and handle with gradients, painted a row at a time (a page-high
// bar is a thousand rows, which Qt's painter may even hand to other
// threads), and a page's two bars came to cost more than the page's own
// paint. Here they are plain rectangles in the palette's colours, with the
// style's own arrows: the same parts, in the same places, in a few fills.

#include <QProxyStyle>

namespace platform {

class ScrollBarStyle : public QProxyStyle {
public:
    // Over `base`, or over the machine's own style when none is given.
    explicit ScrollBarStyle(QStyle* base = nullptr);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The colours of a bar's parts, as drawn for `option`.
    static QColor grooveColour(const QStyleOption& option);
    static QColor handleColour(const QStyleOption& option, bool pressed, bool hovered);
    static QColor outlineColour(const QStyleOption& option);
};

// A new style for a control that needs a style of its own over the
// program's: the program's style, made afresh (the application owns its
// own). The caller owns it.
QStyle* newProgramStyle();

// Gives the application the program's style. Called once, at start.
void installProgramStyle();

} // namespace platform
