// The canvas engine: what a press, a move and a release on the drawing do
// for every tool, in order. The tools' own branches live with their tools
// (freehand.cpp for the pencil, the airbrushes and the colour eraser).
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// The tool panes' "Restitution de l'image" and "Annulation de la dernière
// modification" buttons that a press on the drawing switches.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        if (w)
            w->setEnabled(enabled);
}

void assignPicture(TImage* target, const TImage* source)
{
    if (target && source)
        target->Picture() = source->Picture();
}

} // namespace

void TForm1::ConnectCanvas()
{
    // The mannequin layer lies beneath the drawing.
    Image1->raise();
    // The drawing and the pictures that share its handlers: connected here
    // because the handlers take the picture and the held button as well.
    const auto drawsLikeTheDrawing = [this](TImage* image) {
        if (!image)
            return;
        connect(image, &TImage::MouseDown, this,
                [this, image](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    if (button == Qt::LeftButton)
                        Canvas.Press.leftPressed();
                    Image1MouseDown(image, button, shift, x, y);
                });
        connect(image, &TImage::MouseMove, this, [this, image](Qt::KeyboardModifiers shift, int x, int y) {
            Image1MouseMove(image, Canvas.Press.LeftButtonHeld() ? Qt::LeftButton : Qt::NoButton, shift, x, y);
        });
        connect(image, &TImage::MouseUp, this,
                [this, image](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    if (button == Qt::LeftButton)
                        Canvas.Press.leftReleased();
                    Image1MouseUp(image, button, shift, x, y);
                });
    };
    for (TImage* image : {Image1, Image_mannnequin})
        drawsLikeTheDrawing(image);
    // The memo page's two previews are connected with their page.
    whenFormWired(FormId::PageControl4, [this, drawsLikeTheDrawing] {
        for (TImage* image : {Image5, Image13})
            drawsLikeTheDrawing(image);
    });
    ConnectZoom();
    ConnectPencilTools();
    ConnectShapeTools();
    ConnectFillTools();
    ConnectColours();
    ConnectPageHistory();
    ConnectSelections();
    ConnectDrawingAids();
}

// ---------------------------------------------------------------------------
// Press

void TForm1::Image1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    // Every press takes the keyboard focus to the drawing, makes the
    // erase-all button available and marks the memo as changed.
    ScrollBox5->setFocus();
    SpeedButton64->setEnabled(true);
    // The airbrush's panel is open without a pattern chosen: the press only
    // says what to choose.
    if (AirbrushPatternMissing())
        return;
    MemoModified = 1;
    // The zone traces (a zone to inflate, the free-hand zone) handle the
    // press themselves.
    if (Canvas.ToolCode == tool::InflationTrace || Canvas.ToolCode == tool::LassoZone) {
        ZoneTracePress(X, Y);
        return;
    }
    // The solid fill is one flood at the press.
    if (Canvas.ToolCode == tool::SolidFill) {
        SolidFillPress(X, Y);
        return;
    }
    // The pen is on the drawing now; a shown marquee ends.
    Canvas.Press.penDown();
    if (Canvas.MarqueeShown == 1) {
        Canvas.MarqueeShown = 0;
        assignPicture(Image1, CleanCopyImage);
        Image1->Refresh();
        Canvas.MarqueeRect = TRect{};
    }
    // The colour eraser does all its work at the press.
    if (Canvas.ToolCode == tool::ColourPick && Canvas.ToolSubMode == sub_mode::ColourEraser) {
        ColourEraserPress(X, Y);
        return;
    }
    // The colour pick takes the colour picture's pixel and memorises the
    // drawing's.
    if (Canvas.ToolCode == tool::ColourPick)
        ColourPickPress(X, Y);
    // The page as the press finds it, for the undo and the rubber bands,
    // and the fill layer's working copy. With automatic memos on, a full
    // memo list is refused before anything is drawn.
    assignPicture(UndoImage, Image1);
    assignPicture(CleanCopyImage, Image1);
    assignPicture(FillWorkImage2, FillLayerImage);
    if (CheckBox7->isChecked())
        CheckMemoSlotsFree();
    // A ruler bar under the pointer is picked up.
    PickUpRulerBar();
    // The undo state of the tool panes: undo available, restitution not.
    SpeedButton12->setEnabled(false);
    enableAll({SpeedButton64, SpeedButton144}, true);
    enableAll({SpeedButton114, SpeedButton49, SpeedButton45, SpeedButton67, SpeedButton69, SpeedButton31,
                SpeedButton109, SpeedButton124},
               false);
    enableAll({SpeedButton50, SpeedButton18, SpeedButton125, SpeedButton110, SpeedButton29, SpeedButton66,
                SpeedButton68, SpeedButton70},
               true);
    MemoModified = 1;
    // The page is never smaller than the mannequin layer.
    if (Canvas.MannequinKind > 0) {
        TBitmap& page = Image1->Picture();
        const TBitmap& layer = Image_mannnequin->Picture();
        page.SetSize(std::max(page.Width(), layer.Width()), std::max(page.Height(), layer.Height()));
    }
    // A new modification: no rotation or zone undo step is pending any more,
    // and the drawing counts as edited unless no tool is chosen.
    Canvas.RotationPending = 0;
    Canvas.ZoneUndoStep = 0;
    if (Canvas.ToolCode != tool::None)
        Canvas.DrawingEdited = 1;
    if (Canvas.ToolCode == tool::ZoneClosedTest)
        CheckZoneClosed(Button, X, Y, Shift);
    MemoModified = 1;
    // The press point; the restitution cannot bring back an older page.
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    Canvas.RestoreAvailable = 0;
    // The frame on the window ends; the rotated selection is put down.
    if (Canvas.ToolSubMode == sub_mode::FormRubberBand)
        FormFramePress();
    if (Canvas.ToolSubMode == sub_mode::PlaceRotated)
        RotatedSelectionPress(X, Y);
    // A press while the text editor is open only closes it.
    if (CloseTextEditor()) {
        SetDrawingCursor(platform::crHandPoint);
        return;
    }
    // The press is taken; with a tool it modifies the project.
    Canvas.Press.pressTaken();
    if (Canvas.ToolCode != tool::None) {
        markProjectModified();
        Canvas.DrawingEdited = 1;
    }
    // The pipette takes the drawing's colour and gives the tool back; the
    // multi-zone pick keeps the point for the colour modification.
    if (Canvas.ToolCode == tool::Pipette)
        PipettePress(X, Y);
    if (Canvas.ToolCode == tool::MultiZonePick)
        MultiZonePickPress(X, Y);
    // The sweep transfer starts from the colour under the pointer; the fill
    // transfer needs nothing more from the press.
    if (Canvas.ToolCode == tool::CanvasSweepTransfer)
        Canvas.CurrentColour = Image1->Canvas().Pixels(X, Y);
    if (Canvas.ToolCode == tool::CanvasFillTransfer) {
        CanvasFillTransferPress(X, Y);
        return;
    }
    // The rectangular zone, and a marquee armed by a zone command, keep
    // what their undo needs.
    if (Canvas.ToolCode == tool::RectZone)
        RectZonePress();
    if (Canvas.ToolCode == tool::Marquee && Canvas.ZoneBackupPending == 1)
        MarqueeBackupPress();
    // The undo copy, and the top-left of the page into the 1:1 copy (not
    // for the placements and the text zone, which keep their own).
    if (Canvas.ToolCode != tool::PlacePastedPicture && Canvas.ToolCode != tool::PlaceImportedPicture &&
        Canvas.ToolCode != tool::TextZone) {
        assignPicture(UndoImage, Image1);
        Canvas.WorkCopyDestRect = Rect(0, 0, 1200, 1200);
        copyIntoFullSize(FullSizeImage, Image1, Canvas.WorkCopyDestRect);
    }
    // The fills that paint at the press: the fabric and the colour-zone mark.
    if (Canvas.ToolCode == tool::FabricFill)
        FabricFillPress(X, Y);
    if (Canvas.ToolCode == tool::ColourZoneExtraction)
        ColourZoneFillPress(X, Y);
    if (Canvas.ToolCode == tool::GradientFill)
        GradientFillPress(X, Y);
    // The pencil starts its stroke at the press point.
    if (Canvas.ToolCode == tool::Pencil) {
        PencilPress(X, Y);
        return;
    }
    // Every other tool anchors its rubber band at the press point; an
    // airbrush puts its stamp down there.
    Canvas.ShapeAnchor = Point(X, Y);
    if (Canvas.ToolCode == tool::Line)
        LinePress();
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (Canvas.ToolCode == tool::AirbrushType2 || Canvas.ToolCode == tool::AirbrushType1)
        AirbrushStamp();
    assignPicture(CleanCopyImage, Image1);
}

// ---------------------------------------------------------------------------
// Move

void TForm1::Image1MouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    // A move over the drawing switches the shortcut poller back on.
    if (Canvas.Timer11Armed == 0) {
        Timer5->start();
        Canvas.Timer11Armed = 1;
    }
    // The pointer position; the fly-outs over the drawing close.
    Canvas.PointerY = Y;
    Canvas.PointerX = X;
    sPanel76->hide();
    sPanel84->hide();
    // The colour pick shows the colour under the pointer.
    if (Canvas.ToolCode == tool::ColourPick && Canvas.ToolSubMode != sub_mode::ColourEraser)
        ColourPickMove(X, Y);
    // A zone trace being drawn takes the move for itself.
    if ((Canvas.ToolCode == tool::InflationTrace || Canvas.ToolCode == tool::LassoZone) &&
        Canvas.Press.StrokeInProgress() == 1) {
        ZoneTraceMove(X, Y);
        return;
    }
    // Near the edges of the view the drawing scrolls.
    if (Canvas.AutoScrollEnabled == 1) {
        auto* sender = qobject_cast<QWidget*>(Sender);
        QPoint p(X, Y);
        if (sender && ScrollBox5->viewport()->isAncestorOf(sender))
            p = sender->mapTo(ScrollBox5->viewport(), p);
        AutoScrollDrawing(p.x(), p.y());
    }
    // Ruler bars being placed: a placed bar under the pointer, the new bar
    // following it.
    if (Canvas.RulerBarMode == ruler_bars::Horizontal || Canvas.RulerBarMode == ruler_bars::Vertical) {
        ArmRulerBarUnderPointer();
        if (Canvas.RulerBarArmed == 1)
            FollowRulerBar(X, Y);
    }
    // A floating picture follows the pointer, and that is all the move does.
    if (Canvas.ToolCode == tool::PlaceFloatingPicture) {
        FloatingPictureMove(X, Y);
        return;
    }
    // A moved background follows the pointer under the drawing, and that is
    // all the move does.
    if (BackgroundDragActive()) {
        DragBackground(X, Y);
        return;
    }
    // The rotated selection, the dragged pasted picture and the marquee's
    // copy follow the pointer.
    if (Canvas.ToolSubMode == sub_mode::PlaceRotated || Canvas.ToolCode == tool::PlacePastedPicture ||
        (Canvas.ToolCode == tool::Marquee && Canvas.ToolSubMode == sub_mode::None))
        PlacementDrag(X, Y);
    // Only a drag with the left button draws: the pencil its segment, an
    // airbrush its stamp, a shape its rubber band.
    if (!(Buttons & Qt::LeftButton))
        return;
    if (Canvas.ToolCode == tool::SolidFill)
        return;
    if (Canvas.ToolCode == tool::Pencil) {
        PencilMove(X, Y);
        return;
    }
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (Canvas.ToolCode == tool::AirbrushType2 || Canvas.ToolCode == tool::AirbrushType1) {
        AirbrushStamp();
        assignPicture(CleanCopyImage, Image1);
        return;
    }
    if (Canvas.ToolCode == tool::CanvasSweepTransfer) {
        SweepTransferMove(X, Y);
        return;
    }
    if (Canvas.ToolCode == tool::None)
        return;
    PreviewShape(X, Y);
}

void TForm1::AutoScrollDrawing(int X, int Y)
{
    // Scrolls by 10 while the pointer lies within 40 pixels of an edge of
    // the view: down or right near the far edge, up or left near the near one.
    const QSize view = ScrollBox5->viewport()->size();
    auto step = [](QScrollBar* bar, int pos, int extent) {
        if (!bar)
            return;
        if (pos > extent - 40)
            bar->setValue(bar->value() + 10);
        else if (pos < 40)
            bar->setValue(bar->value() - 10);
    };
    step(ScrollBox5->verticalScrollBar(), Y, view.height());
    step(ScrollBox5->horizontalScrollBar(), X, view.width());
}

// ---------------------------------------------------------------------------
// Release

void TForm1::Image1MouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    // The zone traces handle their release themselves.
    if (Canvas.ToolCode == tool::InflationTrace || Canvas.ToolCode == tool::LassoZone) {
        ZoneTraceRelease(X, Y);
        return;
    }
    // The ruler bar that followed the pointer is fixed.
    if (Canvas.RulerBarMode == ruler_bars::Horizontal || Canvas.RulerBarMode == ruler_bars::Vertical)
        FixRulerBar();
    // Any release ends the press; only the left button's goes on.
    Canvas.Press.released();
    if (Button != Qt::LeftButton)
        return;
    // The page as the stroke left it becomes the 1:1 copy.
    assignPicture(FullSizeImage, Image1);
    CheckReservedFillColour();
    // A pencil stroke on a mannequin makes the mannequin recall available.
    if (Canvas.MannequinNumber > 0 && Canvas.ToolCode == tool::Pencil)
        SpeedButton20->setEnabled(true);
    FormFrameRelease(X, Y);
    PushPageHistory();
    // The solid fill and the pencil are finished: at most the automatic memo.
    if (Canvas.ToolCode == tool::SolidFill || Canvas.ToolCode == tool::Pencil) {
        if (CheckBox7->isChecked())
            SpeedButton152Click();
        return;
    }
    // Every other tool draws its finished shape, keeps a copy of the page
    // when asked, and takes the automatic memo.
    if (Canvas.ToolCode != tool::None && Canvas.ToolCode != tool::Marquee)
        PreviewShape(X, Y);
    if (Canvas.ToolCode == tool::Marquee || Canvas.ToolCode == tool::RectZone)
        FinishMarqueeArea(X, Y);
    if (Canvas.ToolCode == tool::TextZone)
        OpenTextEditor(X, Y);
    if (Canvas.ToolCode == tool::PlaceFloatingPicture)
        FinishFloatingPlacement(X, Y);
    if (Canvas.ToolCode == tool::FabricFill)
        FabricFillRelease();
    if (Canvas.ToolCode == tool::PlacePastedPicture)
        FinishDraggedPlacement(X, Y);
    if (Canvas.KeepStrokeCopy == 1) {
        if (!StrokeCopyImage)
            StrokeCopyImage = NewWorkImage(Image1->Picture().Width(), Image1->Picture().Height(), false);
        assignPicture(StrokeCopyImage, Image1);
    }
    if (CheckBox7->isChecked() && Canvas.ToolCode != tool::None)
        SpeedButton152Click();
}

// ---------------------------------------------------------------------------
// Memo capacity

void TForm1::CheckMemoSlotsFree()
{
    const int items = CheckListBox6->count();
    for (int i = 1; i < items && i < 30; ++i)
        if (std::strchr(MemoStateTable[i], 'A'))
            ++FreeMemoCount;
    if (FreeMemoCount != 0 || items < 20)
        return;
    const int answer = translations::ShowKeyedBox("canvas.all_memos_locked");
    if (answer == IDOK) {
        CheckBox7->setChecked(false);
        PageControl4->show();
    }
}
