// Choosing the drawing colour without drawing: the swatch strips of the
// pencil panel, the sixteen-colour grid and its family palette, the colour
// dialog and the seventeen named pencil colours.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/colour_pictures.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/tcolorgrid.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "shell/shell_state.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The tools that draw in the drawing colour: a palette choice gives it to
// the drawing only while one of them is active.
bool isColourTool(tool::Code code)
{
    switch (code) {
    case tool::SolidFill:
    case tool::SixthRoundRect:
    case tool::RoundRectOutline:
    case tool::RectangleOutline:
    case tool::FilledRoundRect:
    case tool::Pencil:
    case tool::Line:
        return true;
    default:
        return false;
    }
}

} // namespace

void TForm1::ConnectColourSwatches()
{
    // The strips report where they were pressed: connected here because
    // they share one handler, which takes the strip and the point.
    whenFormWired(FormId::Panel13, [this] {
        TImage* const strips[canvas::SwatchStripCount] = {Image1120, Image1130, Image1140, Image1150, Image1160,
                                                          Image1170, Image1180, Image1190, Image1200};
        for (int i = 0; i < canvas::SwatchStripCount; ++i) {
            TImage* strip = strips[i];
            strip->setPicture(canvas::swatchStrip(i));
            strip->resize(canvas::SwatchStripWidth, canvas::SwatchStripHeight);
            connect(strip, &TImage::MouseDown, this,
                    [this, strip, i](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                        SwatchPress(strip, x, y);
                    });
        }
    });
    whenFormWired(FormId::PageControl9, [this] {
        Image8->setPicture(canvas::startPalettePicture());
        Image8->resize(canvas::PaletteWidth, canvas::PaletteHeight);
    });
}

// Every strip makes the colour under the pointer the drawing colour: the
// pencil, the shapes and the fills take it alike.
void TForm1::SwatchPress(TImage* strip, int X, int Y)
{
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    SetDrawingColour(strip->Canvas().Pixels(X, Y));
}

// A new colour for an airbrush: the stamp's drawn pixels take it.
void TForm1::RecolourAirbrushStamp(TColor colour)
{
    if (Canvas.ToolCode == tool::AirbrushType1)
        Canvas.BrushType1Colour = colour;
    else if (Canvas.ToolCode == tool::AirbrushType2)
        Canvas.BrushType2Colour = colour;
    else
        return;
    if (!SelectionImage)
        return;
    QImage& stamp = SelectionImage->Picture().writableImage();
    const QRgb value = toQRgb(colour) | 0xFF000000u;
    for (int y = 0; y < std::min(32, stamp.height()); ++y) {
        auto* line = reinterpret_cast<QRgb*>(stamp.scanLine(y));
        for (int x = 0; x < std::min(32, stamp.width()); ++x)
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu)
                line[x] = value;
    }
}

void TForm1::CColorGrid1Change()
{
    const QString root = SlotText(Shell.DataRootPath);
    platform::setCurrentFolder(root);
    const TColor colour = CColorGrid1->ForegroundColor();
    if (isColourTool(Canvas.ToolCode))
        SetDrawingColour(colour, ColourChoice::PenOnly);
    RecolourAirbrushStamp(colour);
    // The family palette, made in the data root the first time it is asked for.
    const int index = CColorGrid1->ForegroundIndex();
    const QString name = canvas::paletteFamilyFile(index);
    if (name.isEmpty())
        return;
    QString path = platform::findCaseInsensitive(QDir(root).filePath(name));
    if (!QFileInfo::exists(path)) {
        path = QDir(root).filePath(name);
        if (!platform::saveBmp(canvas::paletteFamilyPicture(index), path))
            return;
    }
    const QImage family = platform::loadPicture(path);
    if (family.isNull())
        return;
    Image8->setPicture(family);
    Image8->resize(family.size());
}

void TForm1::Image8MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    // The family palette's colour is the pencil colour, which its squares
    // show, whatever the tool; an airbrush's stamp takes it too.
    const TColor colour = Image8->Canvas().Pixels(X, Y);
    SetDrawingColour(colour);
    RecolourAirbrushStamp(colour);
}

void TForm1::SpeedButton151Click() { RunColourDialogCommand(); }

// ---------------------------------------------------------------------------
// Named pencil colours

void TForm1::NamedPencilColour(TColor colour)
{
    CommitPendingPlacement();
    SetDrawingCursor(Canvas.PenCursorId);
    HideFormFrame();
    CloseTextEditor();
    // The named colour is the pencil colour from now on: the fills and the
    // next pencil diameter take it too.
    SetDrawingColour(colour);
    selectTool(tool::Pencil);
}

void TForm1::Noir1Click() { NamedPencilColour(RGB(0, 0, 0)); }
void TForm1::Grisfonc1Click() { NamedPencilColour(RGB(96, 96, 96)); }
void TForm1::Grisclair1Click() { NamedPencilColour(RGB(208, 208, 208)); }
void TForm1::Gristrsclair1Click() { NamedPencilColour(RGB(240, 240, 240)); }
void TForm1::Blanc1Click() { NamedPencilColour(RGB(255, 255, 255)); }
void TForm1::Bordeau1Click() { NamedPencilColour(RGB(128, 0, 0)); }
void TForm1::Rouge1Click() { NamedPencilColour(RGB(255, 31, 31)); }
void TForm1::Rose1Click() { NamedPencilColour(RGB(255, 111, 111)); }
void TForm1::Bleumarine1Click() { NamedPencilColour(RGB(0, 0, 255)); }
void TForm1::Bleumoyen1Click() { NamedPencilColour(RGB(95, 95, 255)); }
void TForm1::Bleuclair1Click() { NamedPencilColour(RGB(0, 255, 255)); }
void TForm1::Violet1Click() { NamedPencilColour(RGB(128, 0, 128)); }
void TForm1::Violerclair1Click() { NamedPencilColour(RGB(208, 0, 208)); }
void TForm1::Violettrsclair1Click() { NamedPencilColour(RGB(255, 159, 255)); }
void TForm1::Jaunefonc1Click() { NamedPencilColour(RGB(128, 128, 0)); }
void TForm1::Jauneclair1Click() { NamedPencilColour(RGB(223, 223, 0)); }
void TForm1::Jaunetrsclair1Click() { NamedPencilColour(RGB(255, 255, 143)); }
