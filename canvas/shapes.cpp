// The shape tools on the drawing: the press of the line, the rubber band
// that follows the pointer while the button is held and stays at the
// release, and the rubber band on the memo comparison view.
#include "canvas/shapes.h"

#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspinedit.h"
#include "shell/Qz6.h"

#include <QComboBox>

#include <algorithm>
#include <cstring>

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

// ---------------------------------------------------------------------------

canvas::ShapeSettings TForm1::CurrentShapeSettings() const
{
    canvas::ShapeSettings s;
    s.colour = fromQColor(ColorDialog1->Color);
    s.penStyleIndex = sComboBox1->currentIndex();
    s.penWidth = int(sDecimalSpinEdit4->value());
    s.lineWidth = Canvas.LineToolWidth;
    s.roundBrushStyle = TBrushStyle(Canvas.RoundShapeBrushStyle);
    s.roundPenWidth = Canvas.RoundShapePenWidth;
    return s;
}

void TForm1::LinePress()
{
    TCanvas& c = Image1->Canvas();
    const TColor colour = fromQColor(ColorDialog1->Color);
    c.Pen.Color = colour;
    c.Brush.SetColor(colour);
    c.Pen.Width = Canvas.PenWidth;
    c.MoveTo(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y);
}

QRect TForm1::RestorePageFromCleanCopy()
{
    // Only what the last rubber band drew goes back, as long as neither
    // the page nor the clean copy changed since: a full copy of a large
    // page at every move would cost far more than the band itself.
    TBitmap& page = Image1->Picture();
    const TBitmap& clean = CleanCopyImage->Picture();
    const QImage& pageImage = std::as_const(page).image();
    const QImage& cleanImage = clean.image();
    const ShapePreviewTrail trail = PreviewTrail;
    PreviewTrail = {};
    if (pageImage.cacheKey() == cleanImage.cacheKey())
        return trail.valid ? trail.drawn : QRect();
    if (trail.valid && pageImage.cacheKey() == trail.pageKey && cleanImage.cacheKey() == trail.cleanKey &&
        pageImage.size() == cleanImage.size()) {
        canvas::copyArea(page.writableImage(), cleanImage, trail.drawn);
        return trail.drawn;
    }
    page = clean;
    return page.image().rect();
}

void TForm1::PreviewShape(int X, int Y)
{
    markProjectModified();
    QRect repaint;
    if (CleanCopyImage)
        repaint = RestorePageFromCleanCopy();
    const QRect drawn = canvas::drawRubberBand(Image1->Canvas(), Canvas.ToolCode, Canvas.ShapeAnchor, X, Y,
                                               CurrentShapeSettings(), Image1->Picture().Height()) &
                        Image1->Picture().image().rect();
    if (CleanCopyImage) {
        PreviewTrail.drawn = drawn;
        PreviewTrail.pageKey = std::as_const(Image1->Picture()).image().cacheKey();
        PreviewTrail.cleanKey = CleanCopyImage->Picture().image().cacheKey();
        PreviewTrail.valid = true;
    }
    repaint |= drawn;
    if (!repaint.isEmpty())
        Image1->RefreshRect(repaint);
}

void TForm1::PreviewShapeOnMemoView(int X, int Y)
{
    markProjectModified();
    if (CleanCopyImage)
        Image10->Picture() = CleanCopyImage->Picture();
    TCanvas& c = Image10->Canvas();
    const TColor colour = Canvas.ToolCode == tool::MemoViewBand ? clBlack : fromQColor(ColorDialog1->Color);
    c.Brush.SetColor(colour);
    c.Pen.Color = colour;
    canvas::applyLineStyle(c.Pen, sComboBox1->currentIndex());
    c.Pen.Width = 1;
    const TRect r = canvas::normalisedRect(Canvas.ShapeAnchor, X, Y);
    Canvas.MemoViewSelectionRect = r;
    if (Canvas.ToolCode == tool::MemoViewBand)
        canvas::frameMarquee(c, r, Image10->Picture().Height());
    Image10->Refresh();
}
