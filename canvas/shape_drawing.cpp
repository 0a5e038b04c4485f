// The shapes of the drawing on a picture: the rubber band of the shape
// tools, the marquee's frame and the copy of an area between pictures.
#include "canvas/shapes.h"

#include "canvas/tool_codes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace canvas {

TRect normalisedRect(TPoint anchor, int x, int y)
{
    return TRect{std::min(anchor.X, x), std::min(anchor.Y, y), std::max(anchor.X, x), std::max(anchor.Y, y)};
}

void applyLineStyle(TPen& pen, int itemIndex)
{
    static const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot};
    if (itemIndex >= 0 && itemIndex < int(std::size(styles)))
        pen.Style = styles[itemIndex];
}

bool frameMarquee(TCanvas& canvas, const TRect& r, int pictureHeight)
{
    if (r.Bottom >= pictureHeight - 5)
        return false;
    canvas.FrameRect(r);
    return true;
}

namespace {

// The box of x1..x2 by y1..y2 in either order, grown by `margin` on every
// side: the pixels a shape with that box and a pen of about `margin` wide
// can reach.
QRect reach(int x1, int y1, int x2, int y2, int margin)
{
    return QRect(QPoint(std::min(x1, x2) - margin, std::min(y1, y2) - margin),
                 QPoint(std::max(x1, x2) + margin, std::max(y1, y2) + margin));
}

QRect frameReach(const TRect& r) { return reach(r.Left, r.Top, r.Right, r.Bottom, 1); }

} // namespace

QRect drawRubberBand(TCanvas& c, tool::Code toolCode, TPoint anchor, int x, int y, const ShapeSettings& s,
                     int pictureHeight)
{
    const bool blackBand = toolCode == tool::Marquee || toolCode == tool::RectZone;
    const TColor colour = blackBand ? clBlack : s.colour;
    c.Brush.SetColor(colour);
    c.Pen.Color = colour;
    applyLineStyle(c.Pen, s.penStyleIndex);
    c.Pen.Width = s.penWidth;
    const TRect r = normalisedRect(anchor, x, y);
    const int ax = anchor.X, ay = anchor.Y;
    // Wide enough for the pen's half width on each side and its round ends.
    auto penReach = [&c](int x1, int y1, int x2, int y2) { return reach(x1, y1, x2, y2, c.Pen.Width + 2); };

    QRect touched;
    switch (toolCode) {
    case tool::Line:
        c.Pen.Width = s.lineWidth;
        c.MoveTo(ax, ay);
        c.LineTo(x, y);
        touched = penReach(ax, ay, x, y);
        break;
    case tool::RectangleOutline:
    case tool::TextZone:
        c.FrameRect(r);
        touched = frameReach(r);
        break;
    case tool::FilledRoundRect:
        c.Rectangle(ax, ay, x, y);
        touched = penReach(ax, ay, x, y);
        break;
    case tool::SixthRoundRect:
    case tool::RoundRectOutline:
        c.Brush.SetStyle(toolCode == tool::SixthRoundRect ? s.roundBrushStyle : bsClear);
        c.Pen.Width = s.roundPenWidth;
        // Corners of a sixth of the sides, the divisions truncated toward zero.
        c.RoundRect(ax, ay, x, y, (ax - x) / 6, (ay - y) / 6);
        touched = penReach(ax, ay, x, y);
        break;
    case tool::Circle:
        // The height follows the width; the pointer's row is not used.
        c.Brush.SetStyle(bsClear);
        c.Ellipse(ax, ay, x, ay + x - ax);
        touched = penReach(ax, ay, x, ay + x - ax);
        break;
    case tool::Ellipse:
        c.Brush.SetStyle(bsClear);
        c.Ellipse(ax, ay, x, y);
        touched = penReach(ax, ay, x, y);
        break;
    case tool::Marquee:
    case tool::RectZone:
        if (frameMarquee(c, r, pictureHeight))
            touched = frameReach(r);
        break;
    default:
        break;
    }
    return touched;
}

void copyArea(QImage& target, const QImage& source, const QRect& area)
{
    const QRect a = area & target.rect() & source.rect();
    if (a.isEmpty() || target.format() != source.format() || target.depth() != 32)
        return;
    const size_t bytes = size_t(a.width()) * 4;
    for (int y = a.top(); y <= a.bottom(); ++y)
        std::memcpy(target.scanLine(y) + size_t(a.left()) * 4, source.constScanLine(y) + size_t(a.left()) * 4, bytes);
}

} // namespace canvas
