#pragma once
// The main window as the program starts it, with helpers that drive real
// mouse events on the drawing and read its pixels.

#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "platform/canvas.h"
#include "platform/timage.h"
#include "shell/main_window_fixture.h"

#include <QTest>

namespace qztest {

class DrawingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        Canvas = CanvasState{};
        form = build();
        form->show();
        image = form->Image1;
        // The start's new project leaves one step in the page history; the
        // drawing is checked from an empty history.
        form->RestartPageHistory();
    }

    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(image, button, {}, QPoint(x, y));
    }
    void move(int x, int y) { QTest::mouseMove(image, QPoint(x, y)); }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(image, button, {}, QPoint(x, y));
    }
    // A left-button stroke through the points.
    void stroke(std::initializer_list<QPoint> points)
    {
        const QPoint* p = points.begin();
        press(p->x(), p->y());
        for (const QPoint& q : points)
            move(q.x(), q.y());
        release(points.end()[-1].x(), points.end()[-1].y());
    }

    TColor pixel(int x, int y) const { return image->Canvas().Pixels(x, y); }
    static TColor pixelOf(TImage* picture, int x, int y) { return picture->Canvas().Pixels(x, y); }

    // Number of pixels of `colour` in the column x between rows y0 and y1.
    int runInColumn(TImage* picture, int x, int y0, int y1, TColor colour) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += pixelOf(picture, x, y) == colour;
        return n;
    }

    // Sets the drawing colour as a colour command does.
    void chooseColour(TColor colour) { form->SetDrawingColour(colour); }

    // A white page in Image1 and its copies.
    void blankPage()
    {
        const TBitmap white(form->Image1->Picture().Width(), form->Image1->Picture().Height());
        form->Image1->Picture() = white;
        form->FullSizeImage->Picture() = white;
    }

    // A free-hand zone ready for its commands: a magenta outline around a
    // zone holding a black dot at (1050, 120), traced right of column 839 on
    // an A4 page at 300 dpi, with the free-hand zone tool chosen.
    void outlineLassoZone()
    {
        const TBitmap page(2480, 3508);
        image->Picture() = page;
        image->Canvas().Pixels(1050, 120) = clBlack;
        form->UndoImage->Picture() = image->Picture();
        TCanvas& c = image->Canvas();
        c.Brush.SetStyle(bsClear);
        c.Pen.Color = TColor(0xFF00FF);
        c.Pen.Width = 1;
        for (int inset = 0; inset < 2; ++inset)
            c.Rectangle(1000 + inset, 100 + inset, 1101 - inset, 151 - inset);
        Effects.TraceMinRow = 100;
        Effects.TraceMaxRow = 150;
        Canvas.ToolCode = tool::LassoZone;
    }

    TForm1* form = nullptr;
    TImage* image = nullptr;
};

} // namespace qztest
