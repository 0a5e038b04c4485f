// The free-hand tools on the drawing: the pencil and eraser strokes, the
// airbrush stamps and the colour eraser.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/freehand.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

void TForm1::RefreshStroke(int ax, int ay, int bx, int by, int w)
{
    // The repainted box is the segment's bounding box grown by half the pen width plus 2: w = 5
    // gives m = 4, so a stroke from (10, 20) to (30, 15) repaints (6, 11) to (34, 24).
    const int m = w / 2 + 2;
    Image1->RefreshRect(QRect(QPoint(std::min(ax, bx) - m, std::min(ay, by) - m),
                              QPoint(std::max(ax, bx) + m, std::max(ay, by) + m)));
}

// ---- pencil and eraser

void TForm1::PencilPress(int X, int Y)
{
    const TColor colour = Canvas.PenColour;
    // The page and the 1:1 copy each get the pen colour, brush colour, width and start point; a
    // copy that does not exist yet is skipped.
    for (TImage* image : std::initializer_list<TImage*>{Image1, FullSizeImage}) {
        if (!image)
            continue;
        TCanvas& canvas = image->Canvas();
        canvas.Pen.Color = colour;
        canvas.Brush.SetColor(colour);
        canvas.Pen.Width = Canvas.PenWidth;
        canvas.MoveTo(X, Y);
    }
}

void TForm1::PencilMove(int X, int Y)
{
    // The point is stored before the pen test, so it moves even when no line is drawn;
    // AirbrushStamp draws at this point.
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    Canvas.Press.strokeDrawing();
    if (!Canvas.Press.PenDownOnCanvas())
        return;
    TCanvas& canvas = Image1->Canvas();
    // The old pen position is read before LineTo, which moves the pen to (X, Y), so the repaint
    // covers the whole new segment.
    const TPoint from = canvas.PenPos();
    canvas.LineTo(X, Y);
    RefreshStroke(from.X, from.Y, X, Y, canvas.Pen.Width);
}

// ---- airbrushes

void TForm1::AirbrushStamp()
{
    // With no selection picture there is no stamp, and nothing is drawn.
    if (!SelectionImage)
        return;
    const TBitmap& stamp = SelectionImage->Picture();
    // The stamp's top-left corner lies on the last pointer point, and only the rectangle of the
    // stamp's size there is repainted.
    Image1->Canvas().Draw(Canvas.LastPointX, Canvas.LastPointY, stamp);
    Image1->RefreshRect(QRect(Canvas.LastPointX, Canvas.LastPointY, stamp.Width(), stamp.Height()));
}

// ---- colour eraser

void TForm1::ColourEraserPress(int X, int Y)
{
    ProgressBar5->setValue(0);
    ProgressBar5->setMaximum(Image1->Picture().Width());
    ProgressBar5->show();
    Label191->show();
    Label181->repaint();
    Label192->show();
    Label192->repaint();

    if (UndoImage)
        UndoImage->Picture() = Image1->Picture();

    // A band starting below row 500 starts again at the top of the page.
    if (Canvas.ScanRange.Top > 500)
        Canvas.ScanRange.Top = 0;
    // A band that ends too high reaches the bottom of the page.
    if (Canvas.ScanRange.Bottom < 100)
        Canvas.ScanRange.Bottom = Image1->Picture().Height();
    // The bar counts two steps per row of the band, at least 1: a band from 0 to 650 gives 1300.
    // It jumps to full after the single pass below.
    ProgressBar5->setMaximum(std::max(1, (Canvas.ScanRange.Bottom - Canvas.ScanRange.Top) * 2));

    // The colour under the press becomes the current colour, and that colour is the one whitened
    // in the band.
    SetDrawingColour(Image1->Canvas().Pixels(X, Y), ColourChoice::CurrentOnly);
    canvas::EraseColourInBand(Image1->Picture(), Canvas.CurrentColour, Canvas.ScanRange.Top, Canvas.ScanRange.Bottom,
                              Canvas.DrawingWidth);
    ProgressBar5->setValue(ProgressBar5->maximum());

    ProgressBar5->hide();
    // After one pass the tool is dropped and the cursor returns to the default, so each colour
    // erase needs a new arming; the result goes into the page history.
    selectTool(tool::None);
    Canvas.ToolSubMode = sub_mode::None;
    Label191->hide();
    Label192->hide();
    Label181->repaint();
    Label192->repaint();
    SetDrawingCursor(platform::crDefault);
    Image1->Refresh();
    PushPageHistory();
}
