// The commands that arm the fills and the rectangular zone commands of the
// drawing: the solid fill and its seven brush styles, the colour dialog,
// the marquees that delete a zone, mark one (for later commands or for a
// bank) or pick up the whole drawing, and the contour box of the canvas
// transfer. Like the other tool commands they only prepare the engine.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>

// ---------------------------------------------------------------------------
// Solid fill and brush styles

void TForm1::RulerStripsOff()
{
    Canvas.RulersShown = false;
    sPanel550->hide();
    sPanel560->hide();
    sPanel77->hide();
    sRadioButton7->setEnabled(false);
    sRadioButton9->setEnabled(false);
    // No bar follows the pointer or lies under it any more: the next press
    // on the drawing picks none up.
    Canvas.RulerBarArmed = false;
    Canvas.RulerBarPicked = false;
    Canvas.RulerBarCount = 0;
}

void TForm1::SetFillBrushStyle(TBrushStyle style)
{
    TBrush& brush = Image1->Canvas().Brush;
    // A fabric's pattern left on the brush by the fabric fill goes: the
    // brush paints the drawing colour in the chosen style.
    if (brush.Bitmap()) {
        const TColor colour = brush.Color();
        brush.SetBitmap(nullptr);
        brush.SetColor(colour);
    }
    brush.SetStyle(style);
    Canvas.FillHatchStyle = style;
}

void TForm1::plein1Click()
{
    const bool onUnderlay = sPanel91->isHidden() && Canvas.UnderlayTarget;
    if (onUnderlay)
        Image1->setTransparent(false);
    RulerStripsOff();
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    sPanel15->resize(sPanel15->width(), 394);
    if (onUnderlay)
        sCheckBox15->setChecked(false);
    copyPicture(UndoImage, Image1);
    // A second press hides the brush styles again; they open beside the
    // page, with the colours.
    if (!sPanel15->isHidden()) {
        sPanel15->hide();
    } else {
        OpenToolPanel(sPanel15);
        OpenToolPanel(Panel13);
    }
    SetDrawingCursor(17);
    CloseTextEditor();
    SetFillBrushStyle(bsSolid);
    copyPicture(UndoImage, Image1);
    selectTool(tool::SolidFill);
}

void TForm1::SelectFillHatch(TBrushStyle style)
{
    SetFillBrushStyle(style);
    selectTool(tool::SolidFill);
}

void TForm1::sSpeedButton26Click() { SelectFillHatch(bsVertical); }
void TForm1::sSpeedButton27Click() { SelectFillHatch(bsHorizontal); }
void TForm1::sSpeedButton28Click() { SelectFillHatch(bsDiagCross); }
void TForm1::sSpeedButton31Click() { SelectFillHatch(bsCross); }
void TForm1::sSpeedButton30Click() { SelectFillHatch(bsBDiagonal); }
void TForm1::sSpeedButton29Click() { SelectFillHatch(bsFDiagonal); }
void TForm1::sSpeedButton32Click() { SelectFillHatch(bsSolid); }

// ---------------------------------------------------------------------------
// The colour dialog

void TForm1::Accslapaletteglobale1Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    RunColourDialogCommand();
}

void TForm1::RunColourDialogCommand()
{
    HideFormFrame();
    CommitPendingPlacement(true);
    CloseTextEditor();
    platform::ColorDialog dialog;
    dialog.color = Canvas.PenColour;
    if (dialog.execute())
        SetDrawingColour(dialog.color, ColourChoice::PenOnly);
}

// ---------------------------------------------------------------------------
// Zone commands

void TForm1::PrepareZoneMarquee()
{
    // The symmetry target and the grid go, and the page is kept for undo.
    if (Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if (Canvas.GridShown)
        SpeedButton154Click();
    copyPicture(UndoImage, Image1);
}

void TForm1::StartZoneMarquee()
{
    CommitPendingPlacement();
    HideFormFrame();
    CloseTextEditor();
    SetDrawingCursor(23);
    Canvas.CurrentCursorId = 23;
    ClearSelectionPicture();
    copyPicture(CleanCopyImage, Image1);
}

void TForm1::ClearSelectionPicture()
{
    if (!SelectionImage)
        return;
    SelectionImage->Picture() = TBitmap();
    ScratchBitmap = &SelectionImage->Picture();
}

void TForm1::ArmMarquee(std::uint8_t action)
{
    Canvas.ZoneBackupPending = true;
    Canvas.ZoneDuplicate = false;
    selectTool(tool::Marquee);
    Canvas.MarqueeAction = action;
    Canvas.SelectionTransparent = true;
    Canvas.ToolSubMode = sub_mode::None;
    Canvas.UnderlayDragging = false;
}

void TForm1::SpeedButton240Click()
{
    sPanel91->hide();
    Canvas.DragSelectionCentred = false;
    EndShownMarquee();
    PrepareZoneMarquee();
    StartZoneMarquee();
    ArmMarquee(marquee_action::FillWithBrush);
}

void TForm1::SpeedButton1630Click()
{
    Canvas.AutoScrollEnabled = false;
    SpeedButton6900Click();
    if (!Canvas.CanvasEnlarged)
        SpeedButton84Click();
    sSpeedButton1220->setEnabled(true);
    Canvas.DragSelectionCentred = false;
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        Canvas.MarqueeRect = TRect{};
        if (Canvas.ToolCode == tool::Marquee)
            copyPicture(Image1, CleanCopyImage);
    }
    PrepareZoneMarquee();
    if (!Canvas.CanvasEnlarged)
        CommitAndRedrawText();
    StartZoneMarquee();
    ArmMarquee(marquee_action::KeepShown);
    ZoneClearedByDel = 1;
    // The rectangle shows from the release that marks it.
    Canvas.MarqueeShown = true;
}

void TForm1::SpeedButton75Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.MarqueeShown)
        copyPicture(Image1, CleanCopyImage);
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = TRect{};
    PrepareZoneMarquee();
    CommitAndRedrawText();
    StartZoneMarquee();
    ArmMarquee(marquee_action::KeepShown);
    Canvas.MarqueeShown = true;
}

// The accessory bank's zone is marked as the object bank's is.
void TForm1::SpeedButton5800Click() { SpeedButton75Click(); }

void TForm1::SpeedButton86Click()
{
    sPanel91->hide();
    RunCommonPrologue(ProloguePageSize);
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    Canvas.MarqueeAction = marquee_action::CopyToSelection;
    // While the tools draw on the mannequin layer, that layer is the page.
    const bool onUnderlay = Canvas.UnderlayTarget;
    TImage* page = onUnderlay ? Image_mannnequin : Image1;
    if (Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        if (CleanCopyImage) {
            copyPicture(page, CleanCopyImage);
            page->Refresh();
        }
        Canvas.MarqueeRect = TRect{};
    }
    if (Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if (Canvas.GridShown)
        SpeedButton154Click();
    copyPicture(UndoImage, onUnderlay && CleanCopyImage ? Image_mannnequin : Image1);
    CommitAndRedrawText();
    CommitPendingPlacement();
    HideFormFrame();
    SetDrawingCursor(23);
    Canvas.CurrentCursorId = 23;
    ClearSelectionPicture();
    copyPicture(CleanCopyImage, page);
    ArmMarquee(marquee_action::CopyToSelection);
    Canvas.DragSelectionCentred = true;
    // The page for the undo, then the whole drawing as the selection over a
    // white page.
    if (!ZoneBackupImage)
        ResetImage620x650();
    copyPicture(ZoneBackupImage, Image1);
    Canvas.ZoneBackupPending = false;
    copyPicture(SelectionImage, Image1);
    TCanvas& c = Image1->Canvas();
    c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(clWhite);
    c.FillRect(Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight));
    Image1->Refresh();
    copyPicture(CleanCopyImage, Image1);
    Canvas.MarqueeRect = Rect(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    SetDrawingCursor(platform::crSizeAll);
    // The drawing hangs on the pointer, which moves over the middle of the
    // drawing area.
    MovePointerOverDrawing(QSize(Image1->Picture().Width(), Image1->Picture().Height()));
}

// ---------------------------------------------------------------------------
// The contour of the canvas transfer

void TForm1::CheckBox6Click()
{
    if (Canvas.ToolCode == tool::CanvasSweepTransfer) {
        // The contour takes every colour but the zone's as outline: it cannot
        // work with white in the canvas, nor with the sweep's own yellow.
        bool white = false;
        if (OverlayImage) {
            const TCanvas& overlay = OverlayImage->Canvas();
            for (int x = 10; x <= 419 && !white; ++x)
                for (int y = 10; y <= 409 && !white; ++y)
                    white = overlay.Pixels(x, y) == clWhite;
        }
        // Unticking here is no click of the user's.
        auto untick = [this] {
            const QSignalBlocker quiet(CheckBox6);
            CheckBox6->setChecked(false);
        };
        if (white) {
            translations::ShowKeyedBox("canvas.white_in_canvas");
            untick();
        }
        if (Canvas.TransferOutlineColour == clYellow) {
            translations::ShowKeyedBox("canvas.yellow_outline");
            untick();
        }
    }
    ComboBox4->setEnabled(CheckBox6->isChecked());
}

void TForm1::SetTransferOutlineColour(TColor colour)
{
    Canvas.TransferOutlineColour = colour;
    if (formBuilt(FormId::sPanel24))
        Shape4->setBrushColor(colour);
}

// The start of the canvas-transfer pane: "Total" chosen; the contour
// thickness of one pixel, available once the contour is ticked. Setting
// the start values is no click of the user's.
void TForm1::ConnectFillTools()
{
    whenFormWired(FormId::sPanel24, [this] {
        SetTransferOutlineColour(Canvas.TransferOutlineColour);
        {
            const QSignalBlocker quiet(RadioButton5);
            RadioButton5->setChecked(true);
        }
        const QSignalBlocker quiet(ComboBox4);
        ComboBox4->clear();
        ComboBox4->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        ComboBox4->setCurrentIndex(0);
        ComboBox4->setEnabled(CheckBox6->isChecked());
    });
}
