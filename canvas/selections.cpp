// The canvas engine's branches of the tools that select an area and carry
// a picture over the drawing: the rectangular marquee and zone, the
// floating, dragged and rotated pictures, and the frame on the window.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_state.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QTabWidget>

#include <utility>

bool TForm1::SelectionHasPicture() const
{
    return SelectionImage && !SelectionImage->Picture().Empty();
}

void TForm1::DrawSelectionOnPage(int x, int y)
{
    if (!SelectionHasPicture())
        return;
    Image1->Canvas().Draw(x, y, SelectionImage->Picture());
}

void TForm1::ShowSelectionOverCleanCopy(int x, int y)
{
    copyPicture(Image1, CleanCopyImage);
    DrawSelectionOnPage(x, y);
    Image1->Refresh();
}

// ---------------------------------------------------------------------------
// Press

void TForm1::MarqueeBackupPress()
{
    if (!ZoneBackupImage)
        ResetImage620x650();
    copyPicture(ZoneBackupImage, Image1);
    Canvas.ZoneBackupPending = false;
}

void TForm1::RectZonePress()
{
    copyPicture(UndoImage, Image1);
    // The zone selected before goes down into the 1:1 copy.
    if (SelectionHasPicture() && FullSizeImage)
        FullSizeImage->Canvas().Draw(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, SelectionImage->Picture());
    Canvas.ZoneUndoStep = false;
}

void TForm1::FormFramePress()
{
    if (!Canvas.FormRubberBandShown || !Canvas.GatherFrameShown)
        return;
    Canvas.FormRubberBandShown = false;
    Canvas.GatherFrameShown = false;
    update();
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    if (FullSizeImage)
        FullSizeImage->Canvas().CopyRect(Rect(0, 0, 620, 526), Image1->Picture(), Rect(0, 0, 620, 526));
}

void TForm1::RotatedSelectionPress(int X, int Y)
{
    ShowSelectionOverCleanCopy(X - Canvas.ViewBuildExtent.CentreX, Y - Canvas.ViewBuildExtent.CentreY);
    Canvas.ToolSubMode = sub_mode::None;
    Canvas.FrameCrossShown = true;
}

// ---------------------------------------------------------------------------
// Move

void TForm1::FloatingPictureMove(int X, int Y)
{
    copyPicture(Image1, CleanCopyImage);
    if (SelectionImage && Memos.PasteTransparent)
        SelectionImage->Picture().Transparent = true;
    if (SelectionHasPicture()) {
        const TBitmap& picture = SelectionImage->Picture();
        DrawSelectionOnPage(X - picture.Width() / 2, Y - picture.Height() / 3);
    }
    Image1->Refresh();
}

void TForm1::PlacementDrag(int X, int Y)
{
    if (Canvas.ToolSubMode == sub_mode::PlaceRotated) {
        const PlacedItemFrame& frame = Canvas.PlacedItemRect;
        if (frame.Left - 92 < X && X < frame.Right - 92 && frame.Top < Y && Y < frame.Bottom) {
            SetDrawingCursor(platform::crHandPoint);
            Canvas.GatherFrameDragging = true;
            Canvas.FormFrameShown = false;
        }
        if (Canvas.GatherFrameDragging)
            ShowSelectionOverCleanCopy(X - Canvas.ViewBuildExtent.CentreX, Y - Canvas.ViewBuildExtent.CentreY);
        return;
    }
    if (Canvas.ToolCode == tool::PlacePastedPicture) {
        // The picture is picked up within its own size from the page's
        // corner; after that it follows anywhere left of and above 900.
        if (X >= Canvas.FloatingBounds.cx || Y >= Canvas.FloatingBounds.cy)
            return;
        HideFormFrame();
        copyPicture(Image1, UndoImage);
        DrawSelectionOnPage(X - Canvas.PastedDibInfo.Width / 2, Y - Canvas.PastedDibInfo.Height / 2);
        Image1->Refresh();
        Canvas.FloatingMoved = true;
        Canvas.LastPointX = X;
        Canvas.LastPointY = Y;
        Canvas.FloatingBounds = TSize{900, 900};
        return;
    }
    // The marquee's copy follows the pointer with its grab offset, or
    // centred on it.
    int x = X + Canvas.ShapeAnchor.X - Canvas.SelectionGrabPoint.X;
    int y = Y + Canvas.ShapeAnchor.Y - Canvas.SelectionGrabPoint.Y;
    if (Canvas.DragSelectionCentred) {
        const TPoint origin = CentredDragOrigin(X, Y);
        x = origin.X;
        y = origin.Y;
    }
    ShowSelectionOverCleanCopy(x, y);
}

TPoint TForm1::CentredDragOrigin(int X, int Y) const
{
    return TPoint{X - Image1->width() / 2, Y - Image1->height() / 2};
}

// ---------------------------------------------------------------------------
// Release

void TForm1::FinishMarqueeArea(int X, int Y)
{
    Canvas.SelectionGrabPoint = TPoint{X, Y};
    // A moved background goes down where the drag showed it.
    if (LayDraggedBackground(X, Y))
        return;
    if (X < Canvas.ShapeAnchor.X)
        std::swap(X, Canvas.ShapeAnchor.X);
    if (Y < Canvas.ShapeAnchor.Y)
        std::swap(Y, Canvas.ShapeAnchor.Y);
    const TPoint anchor = Canvas.ShapeAnchor;
    if (Canvas.UnderlayTarget) {
        if (SelectionHasPicture())
            Image_mannnequin->Canvas().Draw(X - 300, Y - 500, SelectionImage->Picture());
        Image_mannnequin->Refresh();
        selectTool(tool::None);
        return;
    }
    // The frame goes with the page as the press found it.
    copyPicture(Image1, UndoImage);
    const int w = X - anchor.X;
    const int h = Y - anchor.Y;
    const TRect area = Rect(anchor.X, anchor.Y, X, Y);
    Canvas.MarqueeRect = area;
    Canvas.LastZoneRect = area;
    auto copyArea = [&] {
        TBitmap picture(w, h);
        picture.Canvas().CopyRect(Rect(0, 0, w, h), Image1->Picture(), area);
        picture.Transparent = Canvas.SelectionTransparent;
        SelectionImage->Picture() = picture;
        ScratchBitmap = &SelectionImage->Picture();
    };
    if (Canvas.MarqueeAction == marquee_action::KeepShown) {
        Canvas.MarqueeShown = true;
    } else if (Canvas.MarqueeAction == marquee_action::FillWithBrush) {
        Image1->Canvas().FillRect(area);
        if (CleanCopyImage)
            CleanCopyImage->Canvas().FillRect(area);
    } else if (SelectionImage) {
        copyArea();
        // A move takes the area off the page under the dragged copy.
        if (!Canvas.ZoneDuplicate && CleanCopyImage)
            CleanCopyImage->Canvas().FillRect(area);
    }
    Image1->Refresh();
    if (Canvas.ToolCode != tool::RectZone || !SelectionImage)
        return;
    // The rectangular zone: its frame on the window, the page with the
    // zone cleared in the overlay, and the zone as selected for the
    // resizing commands.
    copyArea();
    Canvas.PlacedItemRect = PlacedItemFrame{X + 210, Y + 8, anchor.X + 210, anchor.Y + 8};
    Canvas.ViewBuildExtent.MinX = anchor.X;
    Canvas.ViewBuildExtent.MinY = anchor.Y + 16;
    copyPicture(UndoImage, Image1);
    if (!OverlayImage)
        ResetCanvasImage();
    copyPicture(OverlayImage, Image1);
    OverlayImage->Canvas().FillRect(area);
    Canvas.FormFrameShown = true;
    // The zone's own pixels, whatever the selection's transparent colour.
    ZoneWorkBitmap = std::make_unique<TBitmap>(w, h);
    ZoneWorkBitmap->Canvas().CopyRect(Rect(0, 0, w, h), SelectionImage->Picture(), Rect(0, 0, w, h));
    for (TImage** work : {&ZoneWorkImage, &ZoneWorkImage2}) {
        if (!*work)
            *work = NewWorkImage(w, h, false);
        (*work)->Picture() = *ZoneWorkBitmap;
    }
    Canvas.ZoneScaleUnit = TSize{w / 10, h / 10};
}

void TForm1::FinishFloatingPlacement(int X, int Y)
{
    copyPicture(Image1, UndoImage);
    if (SelectionHasPicture()) {
        const TBitmap& picture = SelectionImage->Picture();
        DrawSelectionOnPage(X - picture.Width() / 2, Y - picture.Height() / 3);
    }
    Image1->Refresh();
    Canvas.PointerX = X;
    Canvas.PointerY = Y;
    selectTool(tool::PlacementDone);
    markProjectModified();
}

void TForm1::FinishDraggedPlacement(int X, int Y)
{
    if (!Canvas.FloatingMoved)
        return;
    const int x = X - Canvas.PastedDibInfo.Width / 2;
    const int y = Y - Canvas.PastedDibInfo.Height / 2;
    DrawSelectionOnPage(x, y);
    Image1->Refresh();
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (FullSizeImage && SelectionHasPicture())
        FullSizeImage->Canvas().Draw(x, y, SelectionImage->Picture());
    SetDrawingCursor(platform::crHandPoint);
    selectTool(tool::PlacementDone);
    Canvas.FloatingMoved = false;
    Canvas.SelectionPlacePending = true;
}

void TForm1::FormFrameRelease(int X, int Y)
{
    if (!PageControl1->isVisible() || Canvas.ToolSubMode != sub_mode::FormRubberBand)
        return;
    ReleasePoint = TPoint{X, Y};
    Canvas.GatherFrameShown = true;
}
