// The ruler scales on the two strip pictures and the read-out of a bar.
#include "canvas/rulers.h"

#include <cmath>

namespace aids {

namespace {

// A major tick from (a, 5) to (a, 15) along the strip, 2 wide, maroon; the
// strip's orientation decides which coordinate `a` is.
void majorTick(TCanvas& canvas, bool horizontal, int a)
{
    canvas.Pen.Width = 2;
    canvas.Pen.Color = RulerMaroon;
    canvas.Brush.SetColor(RulerMaroon);
    if (horizontal) {
        canvas.MoveTo(a, 5);
        canvas.LineTo(a, 15);
    } else {
        canvas.MoveTo(5, a);
        canvas.LineTo(15, a);
    }
}

void minorTick(TCanvas& canvas, bool horizontal, int a)
{
    canvas.Pen.Width = 1;
    if (horizontal) {
        canvas.MoveTo(a, 10);
        canvas.LineTo(a, 15);
    } else {
        canvas.MoveTo(5, a);
        canvas.LineTo(15, a);
    }
}

// The smallest type a scale label may take to stand whole on its strip.
constexpr int LeastLabelSize = 5;

// A label at (x, y); with a `room` (pixels from x to the strip's far edge)
// the type is made smaller, as far as needed, for the whole number to stand
// on the strip ("100" on the narrow vertical strip).
void label(TCanvas& canvas, int x, int y, const QString& text, int room = 0)
{
    canvas.Brush.SetColor(clWhite);
    canvas.Pen.Color = RGB(128, 255, 255);
    const int size = canvas.Font.Size;
    while (room > 0 && canvas.Font.Size > LeastLabelSize && canvas.TextWidth(text) > room)
        --canvas.Font.Size;
    canvas.TextOut(x, y, text);
    canvas.Font.Size = size;
}

void blackPenAndBrush(TCanvas& canvas)
{
    canvas.Brush.SetColor(clBlack);
    canvas.Pen.Color = clBlack;
}

void whiteGround(TCanvas& canvas, const TRect& r)
{
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(r);
}

} // namespace

void drawRulerScales(TCanvas& horizontal, TCanvas& vertical, int gridStep, int rulerZoom, int originWidth,
                     int zoomedWidth, int zoomedHeight)
{
    const int spacing = stepSpacing(gridStep, rulerZoom);
    const int half = spacing / 2;
    // A zero spacing would never leave the loops: nothing but the ground.
    whiteGround(horizontal, Rect(0, 0, 20000, 30));
    const int x0 = scaleOrigin(originWidth, rulerZoom);
    if (spacing > 0) {
        int value = 0;
        for (int x = x0; x < zoomedWidth - 5; x += spacing, value += gridStep) {
            majorTick(horizontal, true, x);
            minorTick(horizontal, true, x + half);
            label(horizontal, x + 5, 5, QString::number(value));
            blackPenAndBrush(horizontal);
        }
        value = 0;
        for (int x = x0; x > 0; x -= spacing, value += gridStep) {
            majorTick(horizontal, true, x);
            minorTick(horizontal, true, x - half);
            label(horizontal, x + 5, 5, QStringLiteral("-") + QString::number(value));
            blackPenAndBrush(horizontal);
        }
    }
    whiteGround(vertical, Rect(0, 0, 30, 80000));
    if (spacing > 0) {
        // The vertical strip is narrow: its labels keep a free column at its edge.
        const int room = vertical.bitmap() ? vertical.bitmap()->Width() - 2 : 0;
        int value = 0;
        for (int y = -25; y < zoomedHeight - 5; y += spacing, value += gridStep) {
            majorTick(vertical, false, y);
            minorTick(vertical, false, y + half);
            label(vertical, 1, y + 5, QString::number(value), room);
            blackPenAndBrush(vertical);
        }
    }
}

double centimetres(int pixels, int rulerZoom)
{
    return rulerZoom > 0 ? pixels * 10.0 / (rulerZoom * PixelsPer10Cm) : 0.0;
}

double distanceFromPrevious(double position, int previousEntry, int rulerZoom)
{
    const double previous = centimetres(previousEntry, rulerZoom);
    return previous < 1.0 ? 0.0 : position - previous;
}

QString readoutText(double value)
{
    return QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
}

} // namespace aids
