// The colour pictures of the colours pane and the colour memo: a press on
// a picture takes its colour as the drawing colour; the colour pick tool
// keeps the drawing's colours in a memo of 35, drawn as a 6 x 6 strip.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/colour_pictures.h"
#include "platform/delay.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace {

TColor memoEntry(int i)
{
    return RGB(Canvas.ColourMemoRed[i] & 0xFF, Canvas.ColourMemoGreen[i] & 0xFF, Canvas.ColourMemoBlue[i] & 0xFF);
}

// How long the duplicate notice stays.
constexpr int DuplicateNoticeMs = 5000;

} // namespace

void TForm1::ConnectColourMemo()
{
    whenFormWired(FormId::sPanel81_couleur, [this] {
        Image11001->setPicture(canvas::hueFieldPicture());
        Image11002->setPicture(canvas::colourSquaresPicture());
        // The pictures and the memo strip fill their controls; a press still
        // reads the picture's own pixel at the control point.
        for (TImage* picture : {Image11001, Image11002, Image_memo_couleurs})
            picture->setStretch(true);
        // Nothing taken yet: the start colour, black, and nothing to memorise.
        SetColourToMemorise(Canvas.ColourToMemorise);
        sSpeedButton102->setEnabled(false);
        // The memorising button has no handler of its own in the control table
        // (its name is taken by the left pane's button).
        connect(sSpeedButton102, &TSpeedButton::OnClick, this, &TForm1::MemorizeShownColour);
    });
}

void TForm1::Image11001MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    ColourPicturePress(Image11001, false, X, Y);
}

void TForm1::Image11002MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    ColourPicturePress(Image11002, true, X, Y);
}

void TForm1::FillUnderlayWithColour(TColor colour, bool fromCorner, int X, int Y)
{
    Image1->setTransparent(true);
    Image1->repaint();
    TCanvas& layer = Image_mannnequin->Canvas();
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.FillRect(Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight));
    layer.Brush.SetColor(colour);
    const TColor surface = fromCorner ? layer.Pixels(0, 0) : layer.Pixels(20, 20);
    if (fromCorner)
        layer.FloodFill(0, 0, surface, fsSurface);
    else
        layer.FloodFill(X, Y, surface, fsSurface);
    Image_mannnequin->Refresh();
    if (UnderlayKeepImage)
        UnderlayKeepImage->Picture() = Image_mannnequin->Picture();
    Canvas.UnderlayTarget = true;
}

void TForm1::ColourPicturePress(TImage* picture, bool fromCorner, int X, int Y)
{
    // The picture's own pixel at the control point (the view is stretched;
    // the read is not scaled back).
    const TColor colour = picture->Canvas().Pixels(X, Y);
    if (sCheckBox14->isChecked() && sRadioButton20->isChecked())
        FillUnderlayWithColour(colour, fromCorner, X, Y);
    if (sCheckBox15->isChecked() && sRadioButton22->isChecked())
        FillUnderlayWithColour(colour, fromCorner, X, Y);
    SetColourToMemorise(colour);
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (Canvas.ToolCode == tool::MultiZonePick && ZonePickCount > 0) {
        Shape10->setBrushColor(colour);
        ShowModificationColour(colour);
        PaintSelectedZones();
    }
    SetDrawingColour(colour);
    sSpeedButton102->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The colour pick tool

void TForm1::ColourPickPress(int X, int Y)
{
    // The drawing's own colour under the pointer, as the move showed it: it
    // becomes the drawing colour and goes into the memo.
    const TColor picked = Image1->Canvas().Pixels(X, Y);
    SetColourToMemorise(picked);
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    SetDrawingColour(picked);
    MemorizePickedColour();
}

void TForm1::ColourPickMove(int X, int Y)
{
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    SetDrawingColour(Image1->Canvas().Pixels(X, Y), ColourChoice::CurrentOnly);
    Shape1->setBrushColor(Canvas.CurrentColour);
    Shape11->setBrushColor(Canvas.CurrentColour);
}

// ---------------------------------------------------------------------------
// The memo

void TForm1::MemorizePickedColour() { MemorizeColour(Image1->Canvas().Pixels(Canvas.LastPointX, Canvas.LastPointY)); }

void TForm1::MemorizeShownColour() { MemorizeColour(Canvas.ColourToMemorise); }

void TForm1::SetColourToMemorise(TColor colour)
{
    Canvas.ColourToMemorise = colour;
    if (formBuilt(FormId::sPanel81_couleur))
        Shape6->setBrushColor(colour);
}

void TForm1::MemorizeColour(TColor colour)
{
    MemoModified = 0;
    SpeedButton171->setEnabled(true);
    sTrackBar1->setPosition(0);
    sPanel53->hide();
    if (Canvas.ColourMemoCount >= ColourMemoCapacity) {
        ShowColourMemoFull();
        DrawColourMemo();
        return;
    }
    const TColor c = colour & 0xFFFFFF;
    for (int i = 0; i <= ColourMemoCapacity; ++i) {
        if (memoEntry(i) != c)
            continue;
        QPalette palette = Label180->palette();
        palette.setColor(QPalette::WindowText, toQColor(clRed));
        Label180->setPalette(palette);
        Label180->show();
        Label180->repaint();
        platform::delay(DuplicateNoticeMs);
        Label180->hide();
        DrawColourMemo();
        return;
    }
    const int n = ++Canvas.ColourMemoCount;
    Canvas.ColourMemoRed[n] = GetRValue(c);
    Canvas.ColourMemoGreen[n] = GetGValue(c);
    Canvas.ColourMemoBlue[n] = GetBValue(c);
    DrawColourMemo();
}

void TForm1::ShowColourMemoFull()
{
    translations::ShowKeyedBox("canvas.colour_memo_full");
}

void TForm1::DrawColourMemo()
{
    TCanvas& c = Image_memo_couleurs->Canvas();
    c.Brush.SetColor(clBlack);
    c.Pen.Color = clBlack;
    for (int i = 1; i <= ColourMemoCapacity + 1; ++i) {
        const TColor colour = memoEntry(i);
        c.Brush.SetColor(colour);
        c.Pen.Color = colour;
        const QRect square = canvas::colourMemoSquare(i);
        c.Rectangle(square.left(), square.top(), square.left() + square.width(), square.top() + square.height());
    }
    Image_memo_couleurs->Refresh();
}
