// The canvas engine: what a press, a move and a release on the drawing do
// for every tool, in order, asking the current tool object (canvas/tools/)
// at each point where tools differ.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/tools/tool_registry.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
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

// The steps of a press that come before any tool is asked: the keyboard
// focus goes to the drawing, the erase-all button is available and the memo
// counts as changed. False when the press goes no further: the airbrush's
// panel is open without a pattern chosen, and the press only says what to
// choose.
bool pressReachesTool(TForm1& form)
{
    form.ScrollBox5->setFocus();
    form.SpeedButton64->setEnabled(true);
    if (form.AirbrushPatternMissing())
        return false;
    form.MemoModified = 1;
    return true;
}

// The pen is on the drawing now; a shown marquee ends.
void putPenOnPage(TForm1& form)
{
    Canvas.Press.penDown();
    if (Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        copyPicture(form.Image1, form.CleanCopyImage);
        form.Image1->Refresh();
        Canvas.MarqueeRect = TRect{};
    }
}

// The page as the press finds it, for the undo and the rubber bands, and
// the fill layer's working copy; the tool panes' undo state; a new
// modification begins.
void keepPageAtPress(TForm1& form)
{
    copyPicture(form.UndoImage, form.Image1);
    copyPicture(form.CleanCopyImage, form.Image1);
    copyPicture(form.FillWorkImage2, form.FillLayerImage);
    // With automatic memos on, a full memo list is refused before anything
    // is drawn.
    if (form.CheckBox7->isChecked())
        form.CheckMemoSlotsFree();
    // A ruler bar under the pointer is picked up.
    form.PickUpRulerBar();
    // The undo state of the tool panes: undo available, restitution not.
    form.SpeedButton12->setEnabled(false);
    enableAll({form.SpeedButton64, form.SpeedButton144}, true);
    enableAll({form.SpeedButton114, form.SpeedButton49, form.SpeedButton45, form.SpeedButton67, form.SpeedButton69,
                form.SpeedButton31, form.SpeedButton109, form.SpeedButton124},
               false);
    enableAll({form.SpeedButton50, form.SpeedButton18, form.SpeedButton125, form.SpeedButton110, form.SpeedButton29,
                form.SpeedButton66, form.SpeedButton68, form.SpeedButton70},
               true);
    form.MemoModified = 1;
    // The page is never smaller than the mannequin layer.
    if (Canvas.MannequinKind > 0) {
        TBitmap& page = form.Image1->Picture();
        const TBitmap& layer = form.Image_mannnequin->Picture();
        page.SetSize(std::max(page.Width(), layer.Width()), std::max(page.Height(), layer.Height()));
    }
    // A new modification: no rotation or zone undo step is pending any more,
    // and the drawing counts as edited unless no tool is chosen.
    Canvas.RotationPending = false;
    Canvas.ZoneUndoStep = false;
    if (form.Tools().current().editsDrawing())
        Canvas.DrawingEdited = true;
}

// The press point is kept, the frame on the window ends and the rotated
// selection is put down. False when the press only closed the open text
// editor; otherwise the press is taken and, with a tool, modifies the
// project.
bool takePress(TForm1& form, int X, int Y)
{
    form.MemoModified = 1;
    // The restitution cannot bring back an older page.
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    Canvas.RestoreAvailable = false;
    if (Canvas.ToolSubMode == sub_mode::FormRubberBand)
        form.FormFramePress();
    if (Canvas.ToolSubMode == sub_mode::PlaceRotated)
        form.RotatedSelectionPress(X, Y);
    if (form.CloseTextEditor()) {
        form.SetDrawingCursor(platform::crHandPoint);
        return false;
    }
    Canvas.Press.pressTaken();
    if (form.Tools().current().editsDrawing()) {
        markProjectModified();
        Canvas.DrawingEdited = true;
    }
    return true;
}

// The undo copy, and the top-left of the page into the 1:1 copy.
void keepUndoCopyAtPress(TForm1& form)
{
    copyPicture(form.UndoImage, form.Image1);
    Canvas.WorkCopyDestRect = Rect(0, 0, 1200, 1200);
    copyIntoFullSize(form.FullSizeImage, form.Image1, Canvas.WorkCopyDestRect);
}

// The rubber band (and an airbrush's stamp) is anchored at the press point.
void anchorAtPress(int X, int Y)
{
    Canvas.ShapeAnchor = Point(X, Y);
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
}

// The steps of a move that come before any tool is asked: the shortcut
// poller is back on, the pointer position is kept and the fly-outs over the
// drawing close.
void notePointer(TForm1& form, int X, int Y)
{
    if (!Canvas.Timer11Armed) {
        form.Timer5->start();
        Canvas.Timer11Armed = true;
    }
    Canvas.PointerY = Y;
    Canvas.PointerX = X;
    form.sPanel76->hide();
    form.sPanel84->hide();
}

// Near the edges of the view the drawing scrolls; ruler bars being placed
// follow the pointer.
void scrollAndFollowRulers(TForm1& form, QObject* Sender, int X, int Y)
{
    if (Canvas.AutoScrollEnabled) {
        auto* sender = qobject_cast<QWidget*>(Sender);
        QPoint p(X, Y);
        if (sender && form.ScrollBox5->viewport()->isAncestorOf(sender))
            p = sender->mapTo(form.ScrollBox5->viewport(), p);
        form.AutoScrollDrawing(p.x(), p.y());
    }
    // A placed bar under the pointer, the new bar following it.
    if (Canvas.RulerBarMode == ruler_bars::Horizontal || Canvas.RulerBarMode == ruler_bars::Vertical) {
        form.ArmRulerBarUnderPointer();
        if (Canvas.RulerBarArmed)
            form.FollowRulerBar(X, Y);
    }
}

// The page as the stroke left it, kept when asked.
void keepStrokeCopy(TForm1& form)
{
    if (!Canvas.KeepStrokeCopy)
        return;
    if (!form.StrokeCopyImage)
        form.StrokeCopyImage =
            form.NewWorkImage(form.Image1->Picture().Width(), form.Image1->Picture().Height(), false);
    copyPicture(form.StrokeCopyImage, form.Image1);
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

canvas_tools::ToolRegistry& TForm1::Tools()
{
    if (!ToolObjects)
        ToolObjects = std::make_shared<canvas_tools::ToolRegistry>(*this);
    return *ToolObjects;
}

// ---------------------------------------------------------------------------
// Press

void TForm1::Image1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Sender);
    if (!pressReachesTool(*this) || Tools().current().pressBeforePen(X, Y))
        return;
    putPenOnPage(*this);
    if (Tools().current().pressOnPage(X, Y))
        return;
    keepPageAtPress(*this);
    Tools().current().checkPress(Button, Shift, X, Y);
    if (!takePress(*this, X, Y) || Tools().current().pressTaken(X, Y))
        return;
    if (!Tools().current().keepsOwnUndoCopy())
        keepUndoCopyAtPress(*this);
    if (Tools().current().paintAtPress(X, Y))
        return;
    anchorAtPress(X, Y);
    Tools().current().anchored();
    copyPicture(CleanCopyImage, Image1);
}

// ---------------------------------------------------------------------------
// Move

void TForm1::Image1MouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    notePointer(*this, X, Y);
    if (Tools().current().pointerMoved(X, Y))
        return;
    scrollAndFollowRulers(*this, Sender, X, Y);
    if (Tools().current().followPointer(X, Y))
        return;
    // A moved background follows the pointer under the drawing, and that is
    // all the move does.
    if (BackgroundDragActive()) {
        DragBackground(X, Y);
        return;
    }
    // The rotated selection and the tool's dragged placement follow the
    // pointer; only a drag with the left button draws.
    if (Canvas.ToolSubMode == sub_mode::PlaceRotated || Tools().current().dragsPlacement())
        PlacementDrag(X, Y);
    if (Buttons & Qt::LeftButton)
        Tools().current().drag(X, Y);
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
    if (Tools().current().releaseBeforeRulers(X, Y))
        return;
    // The ruler bar that followed the pointer is fixed.
    if (Canvas.RulerBarMode == ruler_bars::Horizontal || Canvas.RulerBarMode == ruler_bars::Vertical)
        FixRulerBar();
    // Any release ends the press; only the left button's goes on.
    Canvas.Press.released();
    if (Button != Qt::LeftButton)
        return;
    // The page as the stroke left it becomes the 1:1 copy.
    copyPicture(FullSizeImage, Image1);
    CheckReservedFillColour();
    FormFrameRelease(X, Y);
    PushPageHistory();
    // The tool finishes its work; the automatic memo follows an edit.
    if (Tools().current().finish(X, Y))
        keepStrokeCopy(*this);
    if (CheckBox7->isChecked() && Tools().current().editsDrawing())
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
