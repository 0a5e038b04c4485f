// The pencil, eraser and airbrush commands: pencil diameters, the small and
// big erasers, the pencil selection, the airbrush and motif stamps, the
// width boxes and the quick tool palette. A command only prepares the tool;
// the canvas engine draws.
#include "shell/TForm1.h"

#include "platform/mouse_forwarder.h"

#include "canvas/canvas_state.h"
#include "canvas/freehand.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

// A tool command gives the drawing its cursor: the airbrushes' panel no
// longer waits for a pattern then.
void TForm1::SetDrawingCursor(int id)
{
    Canvas.AirbrushPatternAwaited = false;
    Canvas.DrawingCursorId = id;
    Image1->setCursor(platform::cursorForId(id));
}

void TForm1::SetDrawingColour(TColor colour, ColourChoice choice)
{
    if (choice != ColourChoice::PenOnly)
        Canvas.CurrentColour = colour;
    if (choice == ColourChoice::CurrentOnly)
        return;
    Canvas.PenColour = colour;
    Canvas.PenColourChosen = true;
    TCanvas& canvas = Image1->Canvas();
    canvas.Pen.Color = colour;
    canvas.Brush.SetColor(colour);
    // A square whose panel is not built yet shows it when the panel is.
    if (formBuilt(FormId::sPanel59))
        Shape2->setBrushColor(colour);
    if (formBuilt(FormId::Panel13))
        Shape5->setBrushColor(colour);
}

// The pencil takes the colour chosen last, or the one from before the
// eraser when that was white.
void TForm1::PencilColourRestore()
{
    SetDrawingColour(Canvas.CurrentColour == clWhite ? Canvas.ColourBeforeEraser : Canvas.CurrentColour);
}

// ---------------------------------------------------------------------------
// Pencil diameters

void TForm1::ApplyPencilDiameter(const PencilDiameter& d)
{
    if (d.colour == PencilColourStep::Restore)
        PencilColourRestore();
    else if (d.colour == PencilColourStep::PenOnly)
        SetDrawingColour(Canvas.CurrentColour, ColourChoice::PenOnly);
    CommitPendingPlacement();
    SetDrawingCursor(d.cursor);
    Canvas.PenCursorId = d.cursor;
    CommitAndRedrawText();
    Canvas.PenWidth = d.width;
    selectTool(tool::Pencil);
    if (d.setsWidthBoxes) {
        sDecimalSpinEdit2->setValue(d.width);
        sDecimalSpinEdit3->setValue(d.width);
    }
}

void TForm1::Diamtre1mm1Click() { ApplyPencilDiameter({1, 10, PencilColourStep::Restore, true}); }
void TForm1::Diamtre2mm1Click() { ApplyPencilDiameter({2, 11, PencilColourStep::Restore, true}); }
void TForm1::Diamtre3mm1Click() { ApplyPencilDiameter({3, 12, PencilColourStep::PenOnly, true}); }
void TForm1::SpeedButton24Click() { ApplyPencilDiameter({4, 11, PencilColourStep::Restore, true}); }
void TForm1::SpeedButton43Click() { ApplyPencilDiameter({5, 11, PencilColourStep::Restore, true}); }
void TForm1::SpeedButton44Click() { ApplyPencilDiameter({6, 11, PencilColourStep::Restore, true}); }
void TForm1::Diamtre5mm1Click() { ApplyPencilDiameter({5, 12, PencilColourStep::Keep, false}); }
void TForm1::Diamtre6mm1Click() { ApplyPencilDiameter({6, 12, PencilColourStep::Keep, false}); }
void TForm1::Diamtre7mm1Click() { ApplyPencilDiameter({7, 13, PencilColourStep::Keep, false}); }
void TForm1::Diamtre1mm2Click() { ApplyPencilDiameter({1, 10, PencilColourStep::Keep, false}); }
void TForm1::SpeedButton25Click() { ApplyPencilDiameter({5, 12, PencilColourStep::Keep, false}); }
void TForm1::SpeedButton26Click() { ApplyPencilDiameter({6, 12, PencilColourStep::Keep, false}); }
void TForm1::SpeedButton28Click() { ApplyPencilDiameter({7, 13, PencilColourStep::Keep, false}); }

// ---------------------------------------------------------------------------
// Erasers and the pencil selection

void TForm1::SmallEraser(int width)
{
    HideFormFrame();
    SetDrawingCursor(12);
    Canvas.PenCursorId = 12;
    Canvas.PenWidth = width;
    selectTool(tool::Pencil);
    sDecimalSpinEdit2->setValue(width);
    EndShownMarquee();
    SetDrawingCursor(25);
    Canvas.CurrentCursorId = 25;
    SetDrawingColour(clWhite);
}

void TForm1::Accslagommede4mm1Click() { SmallEraser(4); }
void TForm1::Accslagommede8mm1Click() { SmallEraser(8); }

void TForm1::SpeedButton17Click()
{
    EndShownMarquee();
    selectTool(tool::Pencil);
    SetDrawingCursor(25);
    Canvas.CurrentCursorId = 25;
    Canvas.ColourBeforeEraser = Canvas.CurrentColour;
    SetDrawingColour(clWhite);
}

void TForm1::SpeedButton83Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    PencilColourRestore();
    if (OverlayImage)
        OverlayImage->Picture() = Image1->Picture();
    if (UndoImage)
        UndoImage->Picture() = Image1->Picture();
    selectTool(tool::Pencil);
    SetDrawingCursor(10);
    sPanel59->resize(sPanel59->width(), 474);
    // The pencil panel keeps the height of its content (its strips stand in
    // one column under the buttons). Both open beside the page.
    if (sPanel59->isVisible()) {
        sPanel59->hide();
        Panel13->hide();
    } else {
        OpenToolPanel(sPanel59);
        OpenToolPanel(Panel13);
    }
}

// The pencil panels that the window layout reopens at start-up mean that the
// pencil was the tool in use: it is chosen again, in the pencil colour and
// at the start width, as its button leaves it but without closing the panels
// that show it. With the panels closed no tool is active, as at the first
// start. Either way the colour squares show the pencil colour, never the
// white of the form. (The colour itself is not kept between sessions.)
void TForm1::RestorePencilAtStartUp()
{
    PencilColourRestore();
    // A panel not built yet is closed.
    const bool colourPanelShown = formBuilt(FormId::Panel13) && !Panel13->isHidden();
    const bool pencilPanelShown = formBuilt(FormId::sPanel59) && !sPanel59->isHidden();
    if (!colourPanelShown && !pencilPanelShown)
        return;
    selectTool(tool::Pencil);
    SetDrawingCursor(10);
}

// ---------------------------------------------------------------------------
// Airbrushes and motifs

void TForm1::SelectAirbrush(tool::Code toolCode, int cursor, const char* stamp, TColor colour)
{
    CommitPendingPlacement();
    HideFormFrame();
    selectTool(toolCode);
    SetDrawingCursor(cursor);
    // The stamp replaces whatever the selection image held.
    if (ScratchBitmap)
        ScratchBitmap->SetSize(canvas::StampSize, canvas::StampSize);
    TBitmap& picture = SelectionImage->Picture();
    picture = TBitmap(canvas::StampSize, canvas::StampSize);
    canvas::LoadStampResource(QString::fromLatin1(stamp), picture);
    canvas::RecolourStamp(picture, colour);
    picture.Transparent = true;
    SelectionImage->setTransparent(true);
}

void TForm1::Aero131Click() { SelectAirbrush(tool::AirbrushType1, 31, "GOUTE_P", Canvas.BrushType1Colour); }
void TForm1::Aero121Click() { SelectAirbrush(tool::AirbrushType1, 30, "GOUTE_G", Canvas.BrushType1Colour); }
void TForm1::Aero31Click() { SelectAirbrush(tool::AirbrushType1, 32, "GOUTE_CAR", Canvas.BrushType1Colour); }
void TForm1::Aero41Click() { SelectAirbrush(tool::AirbrushType1, 33, "GOUTE_LD", Canvas.BrushType1Colour); }
void TForm1::Aero51Click() { SelectAirbrush(tool::AirbrushType1, 34, "GOUTE_LG", Canvas.BrushType1Colour); }
void TForm1::Aero61Click() { SelectAirbrush(tool::AirbrushType1, 36, "GOUTE_DG", Canvas.BrushType1Colour); }
void TForm1::Aero71Click() { SelectAirbrush(tool::AirbrushType1, 35, "GOUTE_DD", Canvas.BrushType1Colour); }
void TForm1::Aero81Click() { SelectAirbrush(tool::AirbrushType1, 38, "GOUTE_MO", Canvas.BrushType1Colour); }
void TForm1::Aero201Click() { SelectAirbrush(tool::AirbrushType2, 39, "AERO1", Canvas.BrushType2Colour); }
void TForm1::Aero221Click() { SelectAirbrush(tool::AirbrushType2, 40, "AERO2", Canvas.BrushType2Colour); }
void TForm1::Aero231Click() { SelectAirbrush(tool::AirbrushType2, 41, "AERO3", Canvas.BrushType2Colour); }
void TForm1::sSpeedButton38Click() { SelectAirbrush(tool::AirbrushType2, 41, "AERO4", Canvas.BrushType2Colour); }
void TForm1::sSpeedButton39Click() { SelectAirbrush(tool::AirbrushType2, 41, "AERO5", Canvas.BrushType2Colour); }
void TForm1::sSpeedButton40Click() { SelectAirbrush(tool::AirbrushType2, 41, "AERO6", Canvas.BrushType2Colour); }
void TForm1::sSpeedButton41Click() { SelectAirbrush(tool::AirbrushType2, 41, "AERO9", Canvas.BrushType2Colour); }

// ---------------------------------------------------------------------------
// Panels, width boxes, menu marks

void TForm1::SpeedButton5700Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    sPanel12->resize(sPanel12->width(), 570);
    if (!sPanel12->isHidden())
        sPanel12->hide();
    else
        OpenToolPanel(sPanel12);
    // Until a pattern is chosen, the airbrush has none to paint with (unless
    // an airbrush is the tool already).
    const bool airbrush = Canvas.ToolCode == tool::AirbrushType1 || Canvas.ToolCode == tool::AirbrushType2;
    Canvas.AirbrushPatternAwaited = !sPanel12->isHidden() && !airbrush;
    Canvas.ToolBeforeAirbrushPanel = Canvas.ToolCode;
}

bool TForm1::AirbrushPatternMissing()
{
    if (!Canvas.AirbrushPatternAwaited || sPanel12->isHidden() ||
        Canvas.ToolCode != Canvas.ToolBeforeAirbrushPanel)
        return false;
    translations::ShowKeyedBox("canvas.airbrush_pattern_first");
    return true;
}

void TForm1::SpeedButton42Click() { Panel13->hide(); }

void TForm1::SpeedButton96Click()
{
    if (sPanel59->isVisible())
        sPanel59->hide();
    else
        OpenToolPanel(sPanel59);
}

void TForm1::sDecimalSpinEdit2Change() { Canvas.PenWidth = int(sDecimalSpinEdit2->Value()); }

void TForm1::sDecimalSpinEdit3Change()
{
    Canvas.PenWidth = int(sDecimalSpinEdit3->Value());
    sDecimalSpinEdit2->setValue(Canvas.PenWidth);
}

void TForm1::Simple1Click()
{
    Simple1->setCheckable(true);
    Simple1->setChecked(true);
    Double1->setChecked(false);
    Symtrique1->setChecked(false);
}

void TForm1::SpeedButton39_paletteClick()
{
    sPanel85->setGeometry(1400, 636, 110, 220);
    sPanel85->setVisible(!sPanel85->isVisible());
    if (sPanel85->isVisible())
        sPanel85->raise();
}

void TForm1::SpeedButton194Click() { sPanel85->hide(); }

// ---------------------------------------------------------------------------
// Floating tool panels

QWidget* TForm1::ToolPanelOf(QWidget* source) const
{
    // Each panel and its grip are compared as they stand: a panel not built
    // yet cannot be the source, and asking builds none of them.
    const QObject* const object = source;
    const auto movedBy = [object](const auto& grip, const auto& panel) { return grip == object || panel == object; };
    if (movedBy(sImage4, sPanel12))
        return sPanel12;
    if (movedBy(sImage3, sPanel15))
        return sPanel15;
    if (movedBy(sImage5, sPanel59))
        return sPanel59;
    if (movedBy(sImage17, sPanel85))
        return sPanel85;
    if (sPanel53 == object)
        return sPanel53;
    return nullptr;
}

void TForm1::ToolPanelMouseDown(QWidget* source, int x, int y)
{
    QWidget* panel = ToolPanelOf(source);
    if (!panel)
        return;
    // A press on a tool panel lifts the pencil off the drawing; the quick
    // palette leaves it down.
    if (panel != sPanel85)
        Canvas.Press.liftPen();
    Shell.DragStart = {x, y};
    Shell.PanelDragMoved = false;
}

void TForm1::ToolPanelMouseMove(QWidget* source, Qt::MouseButtons buttons, int x, int y)
{
    QWidget* panel = ToolPanelOf(source);
    if (!panel || !(buttons & Qt::LeftButton))
        return;
    Shell.DragDelta = {x - Shell.DragStart.X, y - Shell.DragStart.Y};
    Shell.PanelDragMoved = true;
    panel->move(panel->x() + Shell.DragDelta.X, panel->y() + Shell.DragDelta.Y);
}

void TForm1::sPanel85MouseUp()
{
    if (Shell.PanelDragMoved)
        return;
    sPanel83->hide();
    Canvas.GatherFrameShown = false;
    Canvas.FormRubberBandShown = false;
    Canvas.FrameCrossShown = false;
    update();
}

// ---------------------------------------------------------------------------

void TForm1::ConnectPencilTools()
{
    // The tool panels' own mouse events have no signal: a forwarder reports
    // them.
    auto* panelMouse = new MouseForwarder(
        this, {[this](QWidget* source, Qt::MouseButton, QPoint at) { ToolPanelMouseDown(source, at.x(), at.y()); },
               [this](QWidget* source, Qt::MouseButtons held, QPoint at) {
                   ToolPanelMouseMove(source, held, at.x(), at.y());
               },
               [this](QWidget* source, Qt::MouseButton, QPoint) {
                   if (source == sPanel85 || source == sImage17)
                       sPanel85MouseUp();
               },
               {}});
    // Each panel and its grip once the panel is built.
    const auto watchOnceBuilt = [this, panelMouse](FormId form, auto panel, auto grip) {
        whenFormWired(form, [this, panelMouse, panel, grip] {
            panelMouse->watch(this->*panel);
            panelMouse->watch(this->*grip);
        });
    };
    watchOnceBuilt(FormId::sPanel12, &TForm1::sPanel12, &TForm1::sImage4);
    watchOnceBuilt(FormId::sPanel15, &TForm1::sPanel15, &TForm1::sImage3);
    watchOnceBuilt(FormId::sPanel59, &TForm1::sPanel59, &TForm1::sImage5);
    watchOnceBuilt(FormId::sPanel85, &TForm1::sPanel85, &TForm1::sImage17);

    // The colour squares of panels built after the pen took its colour.
    const auto showPenColourOnceBuilt = [this](FormId form, auto square) {
        whenFormWired(form, [this, square] {
            if (Canvas.PenColourChosen)
                (this->*square)->setBrushColor(Canvas.PenColour);
        });
    };
    showPenColourOnceBuilt(FormId::sPanel59, &TForm1::Shape2);
    showPenColourOnceBuilt(FormId::Panel13, &TForm1::Shape5);

    // The width boxes: whole values; setting their start values is no
    // change command.
    const auto setUpWidthBox = [](TDecimalSpinEdit* box, int max, int start) {
        const QSignalBlocker quiet(box);
        box->setDecimals(0);
        box->setSingleStep(1);
        box->setMinValue(1);
        box->setMaxValue(max);
        box->setValue(start);
    };
    setUpWidthBox(sDecimalSpinEdit2, 99, 1);
    whenFormWired(FormId::sPanel59, [this, setUpWidthBox] { setUpWidthBox(sDecimalSpinEdit3, 9, 1); });
    whenFormWired(FormId::sPanel81_couleur, [this, setUpWidthBox] { setUpWidthBox(sDecimalSpinEdit5, 9, 3); });
}
