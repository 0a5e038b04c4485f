// Pictures taken from the clipboard and laid over the drawing for the mouse
// to place: the transparent paste, the accessory paste, the conversion
// into 480 x 650, and the page-setup panel beside them.
#include "shell/TForm1.h"

#include "banks/bank_state.h"
#include "canvas/canvas_state.h"
#include "canvas/clipboard_reception.h"
#include "memos/memo_state.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/picture_budget.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

namespace {

void showEmptyClipboardBox()
{
    translations::ShowKeyedBox("canvas.clipboard_empty");
}

bool askToReduce()
{
    return translations::ShowKeyedBox("canvas.clipboard_reduce_question", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool askToEnlarge()
{
    return translations::ShowKeyedBox("canvas.clipboard_grow_question", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// ---------------------------------------------------------------------------
// Steps shared by the pastes

void TForm1::EnablePasteUndoButtons()
{
    for (TSpeedButton* b : {SpeedButton18, SpeedButton50, SpeedButton125, SpeedButton49})
        b->setEnabled(true);
    for (TSpeedButton* b : {SpeedButton114, SpeedButton124})
        b->setEnabled(false);
}

bool TForm1::ReadClipboardPicture(QImage& received)
{
    // A picture beyond the picture budget is refused like an empty
    // clipboard, so that growing the page to it cannot exhaust memory.
    received = platform::clipboardHasBitmap() ? platform::clipboardBitmap() : QImage();
    if (received.isNull() || !platform::pictureWithinBudget(received.width(), received.height())) {
        received = QImage();
        if (!Canvas.TextZoneOpen)
            showEmptyClipboardBox();
        return false;
    }
    const platform::DibSizes sizes = platform::dibSizes(received);
    Canvas.PastedDibInfo = DibInfo{sizes.headerSize, sizes.imageSize, sizes.width, sizes.height};
    Canvas.PlacedItemRect = PlacedItemFrame{264 + received.width(), received.height(), 264, 0};
    return true;
}

// The text editor and the frame on the window close; the page is kept for
// the undo and in the overlay.
void TForm1::ClosePasteMarks()
{
    CommitAndRedrawText();
    HideFormFrame();
    CloseTextEditor();
}

bool TForm1::BeginClipboardPaste(QImage& received, bool withProgress)
{
    Canvas.PasteReduced = false;
    EnablePasteUndoButtons();
    CommitAndRedrawText();
    if (Canvas.ToolCode == tool::RectZone && FullSizeImage && SelectionHasPicture())
        FullSizeImage->Canvas().Draw(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, SelectionImage->Picture());
    HideFormFrame();
    CloseTextEditor();
    KeepPageForPaste();
    if (withProgress) {
        ProgressBar1->setMaximum(2);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    }
    if (!ReadClipboardPicture(received)) {
        if (withProgress)
            ProgressBar1->hide();
        return false;
    }
    return true;
}

void TForm1::KeepPageForPaste()
{
    copyPicture(UndoImage, Image1);
    if (!OverlayImage)
        ResetCanvasImage();
    copyPicture(OverlayImage, Image1);
}

// The received picture squeezed or fitted into `target` of a white
// overlay of the page's size; the floating picture holds the received one.
void TForm1::AdaptPastedPicture(const QImage& received, const TRect& target)
{
    Canvas.PasteReduced = true;
    Canvas.PageFormatKind = page_kind::ClipboardPicture;
    KeepPageForPaste();
    Shell.FloatingImage->Picture() = TBitmap(received);
    Canvas.StretchRect = target;
    OverlayImage->Picture() = TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight);
    OverlayImage->Canvas().StretchDraw(target, TBitmap(received));
}

// The page before the paste for the undo of the placement.
void TForm1::KeepFullPageForPlacementUndo()
{
    if (!ZoneBackupImage)
        ResetImage620x650();
    copyPicture(ZoneBackupImage, FullSizeImage);
    EnablePasteUndoButtons();
}

// The floating picture over the page at (0, 0), and the received picture
// as the selection that the mouse places.
void TForm1::LayFloatingPicture()
{
    TBitmap& floating = Shell.FloatingImage->Picture();
    floating.Transparent = true;
    Shell.FloatingImage->setTransparent(true);
    Image1->Canvas().Draw(0, 0, floating);
    Image1->Refresh();
}

void TForm1::TakeReceivedAsSelection(const QImage& received)
{
    ClearSelectionPicture();
    copyPicture(CleanCopyImage, Image1);
    Canvas.ZoneDuplicate = false;
    Canvas.SelectionTransparent = false;
    if (!SelectionImage)
        return;
    TBitmap picture(received);
    picture.Transparent = true;
    SelectionImage->Picture() = picture;
    ScratchBitmap = &SelectionImage->Picture();
}

void TForm1::StartPastePlacement(const QImage& received)
{
    markProjectModified();
    Canvas.FloatingBounds = TSize{received.width(), received.height()};
    Canvas.FloatingMoved = false;
    SetDrawingCursor(platform::crHandPoint);
    Canvas.ToolSubMode = sub_mode::None;
    copyPicture(UndoImage, Image1);
}

// ---------------------------------------------------------------------------
// The accessory paste

void TForm1::PasteClipboardAsFloating()
{
    QImage received;
    if (!BeginClipboardPaste(received, false))
        return;
    const TBitmap& page = Image1->Picture();
    if ((received.width() > page.Width() || received.height() > page.Height()) && askToReduce())
        AdaptPastedPicture(received, Rect(0, 0, 470, 650));
    StartPastePlacement(received);
    if (Canvas.PageFormatKind != page_kind::Mannequin470x650)
        KeepFullPageForPlacementUndo();
    Shell.FloatingImage->Picture() =
        !Canvas.PasteReduced ? TBitmap(received) : TBitmap(OverlayImage->Picture());
    LayFloatingPicture();
    const TBitmap& floating = Shell.FloatingImage->Picture();
    MovePointerInWindow(floating.Width() / 2 + 210, floating.Height() / 2 + 20);
    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    TakeReceivedAsSelection(received);
    SetDrawingCursor(platform::crHandPoint);
    selectTool(tool::PlacePastedPicture);
}

// ---------------------------------------------------------------------------
// The conversion into 480 x 650

void TForm1::ReceiveClipboardPicture()
{
    QImage received;
    if (!BeginClipboardPaste(received, true))
        return;
    ProgressBar1->setValue(1);
    const QSize fitted = canvas::fitToConversionPage(received.size());
    AdaptPastedPicture(received, Rect(0, 0, fitted.width(), fitted.height()));
    ProgressBar1->setValue(2);
    StartPastePlacement(received);
    KeepFullPageForPlacementUndo();
    Shell.FloatingImage->Picture() = TBitmap(OverlayImage->Picture());
    LayFloatingPicture();
    Canvas.PageFormatKind = page_kind::Mannequin470x650;
    TakeReceivedAsSelection(received);
    SetDrawingCursor(platform::crHandPoint);
    MovePointerInWindow(512, 370);
    ProgressBar1->hide();
    selectTool(tool::PlaceFloatingPicture);
}

// The four entries are named after the programs whose pictures they are
// meant for; all run the same conversion.
void TForm1::RceptionIllustratorA41Click() { ReceiveClipboardPicture(); }
void TForm1::RceptionIllustratorA31Click() { ReceiveClipboardPicture(); }
void TForm1::RceptionPhotoshopA41Click() { ReceiveClipboardPicture(); }
void TForm1::RceptionPhotoshopA31Click() { ReceiveClipboardPicture(); }

// ---------------------------------------------------------------------------
// The transparent paste

void TForm1::Rceptionetformatagedupressepapier1Click()
{
    sPanel91->hide();
    // Its handler runs only when the box changes.
    sCheckBox7->setChecked(true);
    if (height() <= 50)
        return;
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    Canvas.PasteReduced = false;
    markProjectModified();
    MemoModified = 1;
    for (TSpeedButton* b : {SpeedButton125, SpeedButton18, SpeedButton50, SpeedButton114, SpeedButton49})
        b->setEnabled(true);
    SpeedButton124->setEnabled(false);
    ClosePasteMarks();
    KeepPageForPaste();
    copyPicture(CleanCopyImage, Image1);
    QImage received;
    if (!ReadClipboardPicture(received))
        return;
    selectTool(tool::PlaceFloatingPicture);
    const QSize size = received.size();
    if (canvas::pasteOutgrowsPage(size, QSize(Canvas.DrawingWidth, Canvas.DrawingHeight)) && askToEnlarge()) {
        // The page and the mannequin layer grow to the picture; the 1:1
        // copy keeps its size.
        const bool wider = size.width() > Canvas.DrawingWidth;
        const bool taller = size.height() > Canvas.DrawingHeight;
        for (TImage* layer : {Image1, Image_mannnequin}) {
            TBitmap& bitmap = layer->Picture();
            bitmap.SetSize(wider ? size.width() : bitmap.Width(), taller ? size.height() : bitmap.Height());
            layer->resize(wider ? size.width() : layer->width(), taller ? size.height() : layer->height());
        }
        Canvas.DrawingWidth = Image1->width();
        Canvas.DrawingHeight = Image1->height();
        Label4->setText(QString::number(Canvas.DrawingWidth));
        Label5->setText(QString::number(Canvas.DrawingHeight));
        selectTool(tool::None);
    }
    Banks.LastAppliedItemFile = Banks.SelectedItemFile;
    SetDrawingCursor(platform::crHandPoint);
    Canvas.CurrentCursorId = platform::crHandPoint;
    const bool transparent = Memos.PasteTransparent;
    TBitmap picture(received);
    picture.Transparent = transparent;
    Shell.FloatingImage->Picture() = picture;
    Shell.FloatingImage->setTransparent(transparent);
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    if (SelectionImage) {
        SelectionImage->Picture() = picture;
        SelectionImage->setTransparent(transparent);
        ScratchBitmap = &SelectionImage->Picture();
    }
    Image1->Canvas().Draw(0, 0, TBitmap(received));
    Image1->Refresh();
    if (canvas::pasteStaysInPlace(size, QSize(Canvas.DrawingWidth, Canvas.DrawingHeight)))
        selectTool(tool::None);
}

