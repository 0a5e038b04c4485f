// Pictures exchanged with the clipboard: copy the page (or the rectangular
// zone), copy the selected memo, paste into the page and paste as memo 1.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/message_boxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// Where a pasted picture waits to be placed: right of the tool panes.
constexpr int PlacedItemLeft = 264;

// What is pending closes before a paste (the rectangular zone goes onto
// the page first when asked), and the undo and overlay copies take the page.
void prepareForPaste(TForm1& form, bool commitZone)
{
    // Pending text, the zone when asked, the form frame and the text editor are all closed before
    // the undo and overlay images are replaced with new page copies.
    form.CommitAndRedrawText();
    if (commitZone)
        form.CommitRectZone();
    form.EndFormFrame();
    form.CloseTextEditorForClipboard();
    // The old images are deleted before their pointers are replaced, since the form owns both.
    delete form.UndoImage;
    form.UndoImage = form.NewPageCopyImage();
    delete form.OverlayImage;
    form.OverlayImage = form.NewPageCopyImage();
}

} // namespace

// ---------------------------------------------------------------------------
// Shared steps

void TForm1::CloseTextEditorForClipboard()
{
    // Only a visible editor is closed. Closing also drops the current tool, marks the text zone
    // closed and redraws the text overlay.
    if (edit->isVisible()) {
        edit->hide();
        selectTool(tool::None);
        Canvas.TextZoneOpen = false;
        RenderTextOverlay();
    }
}

void TForm1::CommitRectZone()
{
    // The selection is drawn onto the 1:1 copy at the shape anchor only while the rectangular-zone
    // tool is active and the selection is not empty.
    if (Canvas.ToolCode == tool::RectZone && FullSizeImage && SelectionImage && !SelectionImage->Picture().Empty())
        FullSizeImage->Canvas().Draw(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, SelectionImage->Picture());
}

void TForm1::HidePageAidsForClipboard()
{
    // Each button handler is called only while its aid is shown.
    if (Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if (Canvas.GridShown)
        SpeedButton154Click();
}

void TForm1::EndFormFrame()
{
    HideFormFrame();
}

void TForm1::RecordPastedPicture(const QImage& picture)
{
    // The DIB header size and image size are kept along with the picture's size. The placed
    // rectangle starts at PlacedItemLeft, so a 300 x 200 picture gives (264, 0, 564, 200).
    const platform::DibSizes sizes = platform::dibSizes(picture);
    Canvas.PastedDibInfo = DibInfo{sizes.headerSize, sizes.imageSize, sizes.width, sizes.height};
    Canvas.PlacedItemRect.Left = PlacedItemLeft;
    Canvas.PlacedItemRect.Top = 0;
    Canvas.PlacedItemRect.Right = PlacedItemLeft + picture.width();
    Canvas.PlacedItemRect.Bottom = picture.height();
}

// ---------------------------------------------------------------------------
// Copies

void TForm1::Copierlimagedanslepressepapier2Click()
{
    HidePageAidsForClipboard();
    CommitAndRedrawText();
    // A selection still waiting to be placed is drawn onto the 1:1 copy at the last pointer point,
    // and its pending flag is cleared whether or not it was drawn.
    if (Canvas.SelectionPlacePending) {
        if (FullSizeImage && SelectionImage && !SelectionImage->Picture().Empty())
            FullSizeImage->Canvas().Draw(Canvas.LastPointX, Canvas.LastPointY, SelectionImage->Picture());
        Canvas.SelectionPlacePending = false;
    }
    CommitRectZone();
    Canvas.FormFrameShown = false;
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    update();
    CloseTextEditorForClipboard();

    // With the rectangular-zone tool, only the selection goes to the clipboard and the tool moves
    // to PlacementDone.
    if (Canvas.ToolCode == tool::RectZone) {
        if (SelectionImage)
            platform::setClipboardBitmap(SelectionImage->Picture());
        selectTool(tool::PlacementDone);
    } else {
        // The page as it is shown, at the current zoom.
        platform::setClipboardBitmap(Image1->Picture());
    }
}

void TForm1::CopierlaMmo1danslepressepapier1Click()
{
    // The zoom is reset before a new undo copy is taken.
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    const int selected = CheckListBox6->currentRow();
    // With no list row selected, currentRow is -1 and nothing is copied. An empty memo is not
    // copied either.
    if (TImage* slot = selected >= 0 ? MemoSlot(selected) : nullptr; slot && !slot->Picture().Empty())
        platform::setClipboardBitmap(slot->Picture());
    Canvas.SelectionTransparent = true;
}

// ---------------------------------------------------------------------------
// Paste into the page

void TForm1::Rceptionducontenudupressepapier1Click()
{
    // Transparent pasting is turned off in both the check box and the memo state.
    sCheckBox7->setChecked(false);
    Memos.PasteTransparent = false;
    HidePageAidsForClipboard();
    // An enlarged canvas keeps its zoom; otherwise any zoom above 1 is reset.
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    Memos.PasteReduced = false;
    markProjectModified();
    for (TSpeedButton* button : {SpeedButton18, SpeedButton50, SpeedButton125, SpeedButton114, SpeedButton49})
        button->setEnabled(true);
    SpeedButton124->setEnabled(false);
    // Pending work is closed without committing the zone, and CleanCopyImage takes the page before
    // the clipboard is read.
    prepareForPaste(*this, false);
    copyPicture(CleanCopyImage, Image1);

    // An empty clipboard shows a message and ends the paste. A null image ends it after the same
    // copyPicture call that closes a successful paste.
    if (!platform::clipboardHasBitmap()) {
        translations::ShowMessageBox("memos.empty_clipboard_page", "memos.paste.information_title");
        return;
    }
    const QImage received = platform::clipboardBitmap();
    if (received.isNull()) {
        copyPicture(UndoImage, Image1);
        return;
    }
    RecordPastedPicture(received);
    selectTool(tool::PlaceFloatingPicture);

    // On Yes, each side takes the larger of page and picture, capped at MaxPageSide: an 827 x 1170
    // page with a 1000 x 900 picture becomes 1000 x 1170.
    if (received.width() > Canvas.DrawingWidth || received.height() > Canvas.DrawingHeight) {
        if (translations::ShowMessageBox("memos.grow_page_question", "memos.paste.title", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The page grows to the picture, never beyond the largest page.
            const int newWidth = std::min(std::max(received.width(), Canvas.DrawingWidth), MaxPageSide);
            const int newHeight = std::min(std::max(received.height(), Canvas.DrawingHeight), MaxPageSide);
            // Both page layers are resized in widget and picture alike, and the stored size and
            // its labels are then read back from Image1.
            for (TImage* layer : {Image1, Image_mannnequin}) {
                layer->resize(newWidth, newHeight);
                layer->Picture().SetSize(newWidth, newHeight);
            }
            Canvas.DrawingWidth = Image1->width();
            Label4->setText(QString::number(Canvas.DrawingWidth));
            Canvas.DrawingHeight = Image1->height();
            Label5->setText(QString::number(Canvas.DrawingHeight));
            selectTool(tool::None);
        }
    }

    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    Canvas.CurrentCursorId = platform::crHandPoint;

    // The received picture goes into two work images: FloatingImage drawn transparent and
    // SelectionImage opaque. FloatingBitmap and ScratchBitmap are pointed at the new pictures
    // after each image is recreated.
    RecreateWorkImage(Shell.FloatingImage, received.width(), received.height());
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    Shell.FloatingImage->setPicture(received);
    Shell.FloatingImage->setTransparent(true);
    Shell.FloatingImage->Picture().Transparent = true;
    RecreateWorkImage(SelectionImage, received.width(), received.height());
    ScratchBitmap = &SelectionImage->Picture();
    SelectionImage->setPicture(received);
    SelectionImage->setTransparent(false);

    // The picture at the page's top-left corner, cut at its edges.
    Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->Canvas().Draw(0, 0, SelectionImage->Picture());
    ShowPageChanged();
    // When the picture exactly matches the page's size, the placing tool is dropped.
    if (received.width() == Canvas.DrawingWidth && received.height() == Canvas.DrawingHeight)
        selectTool(tool::None);
    copyPicture(UndoImage, Image1);
}

// ---------------------------------------------------------------------------
// Paste as memo 1

void TForm1::RceptionduPPapierdansMmo11Click()
{
    // Unlike the page paste, the zone is committed here, SpeedButton114 is disabled, and no clean
    // copy is taken.
    Memos.PasteReduced = false;
    for (TSpeedButton* button : {SpeedButton18, SpeedButton50, SpeedButton125, SpeedButton49})
        button->setEnabled(true);
    SpeedButton114->setEnabled(false);
    SpeedButton124->setEnabled(false);
    prepareForPaste(*this, true);

    if (!platform::clipboardHasBitmap()) {
        // No message is shown while a text zone is open.
        if (!Canvas.TextZoneOpen)
            translations::ShowMessageBox("memos.empty_clipboard_memo", "memos.paste.information_title");
        return;
    }
    const QImage received = platform::clipboardBitmap();
    if (received.isNull())
        return;
    RecordPastedPicture(received);

    if (received.width() > Canvas.DrawingWidth || received.height() > Canvas.DrawingHeight) {
        // On Yes, the picture is stretched into an overlay of the page's exact size, so the aspect
        // ratio is not kept: a 1654 x 2340 picture on an 827 x 1170 page is drawn at half size.
        if (translations::ShowMessageBox("memos.reduce_picture_question", "memos.paste.title", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The picture is reduced to the page; the page itself is
            // unchanged, so its kind stays.
            Memos.PasteReduced = true;
            RecreateWorkImage(OverlayImage, Canvas.DrawingWidth, Canvas.DrawingHeight);
            OverlayImage->setStretch(true);
            OverlayImage->Canvas().StretchDraw(TRect{0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight},
                                               TBitmap(received));
        }
    }

    markProjectModified();
    // FloatingBounds keeps the received size even when the reduced overlay is used.
    Canvas.FloatingBounds = TSize{received.width(), received.height()};
    Canvas.FloatingMoved = false;
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    Canvas.ToolSubMode = sub_mode::None;
    // This undo copy replaces the one prepareForPaste made, taken after the overlay step.
    delete UndoImage;
    UndoImage = NewPageCopyImage();

    // Either the reduced overlay or the received picture becomes the floating picture before
    // InsertPictureAsMemo1 runs.
    if (Memos.PasteReduced)
        Shell.FloatingImage->setPicture(OverlayImage->Picture());
    else
        Shell.FloatingImage->setPicture(received);
    Shell.FloatingImage->setTransparent(true);
    InsertPictureAsMemo1();
}
