// The shape tools on the drawing: the press of the line, the rubber band
// that follows the pointer while the button is held and stays at the
// release, and the rubber band on the memo comparison view. The drawing on
// a picture lies in free functions (shape_drawing.cpp).
#include "canvas/shapes.h"

#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"

#include <QComboBox>

#include <algorithm>

// ---------------------------------------------------------------------------

canvas::ShapeSettings TForm1::CurrentShapeSettings() const
{
    canvas::ShapeSettings s;
    s.colour = Canvas.PenColour;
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
    const TColor colour = Canvas.PenColour;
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
    const TColor colour = Canvas.ToolCode == tool::MemoViewBand ? clBlack : Canvas.PenColour;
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
