// Undo of the last modification and its restitution from the "Actions"
// menu, erasing the whole drawing, and the commits of pending placements
// that commands run before they change the tool.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "translations/language_tables.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QAction>
#include <QScrollBar>

// ---------------------------------------------------------------------------
// Pending placements

void TForm1::CommitPendingPlacement(bool placementOnly)
{
    if (Canvas.SelectionPlacePending) {
        if (FullSizeImage && SelectionImage)
            FullSizeImage->Canvas().Draw(Canvas.ViewOffsetX + Canvas.LastPointX, Canvas.ViewOffsetY + Canvas.LastPointY,
                                         SelectionImage->Picture());
        Canvas.SelectionPlacePending = false;
    }
    if (placementOnly)
        return;
    if (Canvas.ToolCode == tool::RectZone && FullSizeImage && SelectionImage)
        FullSizeImage->Canvas().Draw(Canvas.ShapeAnchor.X + Canvas.ViewOffsetX, Canvas.ShapeAnchor.Y + Canvas.ViewOffsetY,
                                     SelectionImage->Picture());
}

void TForm1::CommitPendingOverlays()
{
    SpeedButton114->setEnabled(true);
    SpeedButton49->setEnabled(true);
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
}

// ---------------------------------------------------------------------------
// Undo and restitution

// The first steps of every undo: keep the page for the restitution, drop the
// form frame, forget a pending placement (and, when asked, a pending floating
// picture) and close the text-zone editor.
void TForm1::KeepRedoPageAndCloseMarks(bool dropFloatingPicture)
{
    copyPicture(RedoImage, Image1);
    Canvas.RestoreAvailable = true;
    HideFormFrame();
    if (dropFloatingPicture)
        Canvas.FloatingImagePending = false;
    Canvas.SelectionPlacePending = false;
    CloseTextEditor();
}

// The whole 1:1 copy follows the page that an undo or a restitution put
// back, so that a later zoom change does not bring the undone page back.
void TForm1::RefreshFullSizeFrom(const TBitmap& page)
{
    Canvas.WorkCopyDestRect = Rect(Canvas.ViewOffsetX, Canvas.ViewOffsetY, Canvas.ViewOffsetX + 540, Canvas.ViewOffsetY + 430);
    if (FullSizeImage)
        FullSizeImage->Picture() = page;
}

void TForm1::Effacerladerniermodification1Click()
{
    // Nothing to undo on an unmodified project.
    if (!Projects.ProjectModified)
        return;
    // A selection put down but not committed stays on Image1 only.
    KeepRedoPageAndCloseMarks(false);
    // What comes back depends on the tool. The zone's selection (whose picture is also the work bitmap) starts
    // empty again.
    auto clearSelection = [this] {
        if (SelectionImage)
            SelectionImage->Picture() = TBitmap();
    };
    if (Canvas.ToolCode == tool::Marquee) {
        copyPicture(Image1, ZoneBackupImage);
        selectTool(tool::None);
        SetDrawingCursor(platform::crHandPoint);
    } else if (Canvas.ToolCode == tool::RectZone && Canvas.ZoneUndoArmed) {
        copyPicture(Image1, RectZoneBackupImage);
        Canvas.ZoneUndoArmed = false;
    } else if (Canvas.ToolCode == tool::RectZone && !Canvas.RotationPending && !Canvas.ZoneUndoStep) {
        TCanvas& c = Image1->Canvas();
        c.Brush.SetColor(clWhite);
        const PlacedItemFrame& item = Canvas.PlacedItemRect;
        c.FillRect(Rect(item.Left - 92, item.Top, item.Right - 92, item.Bottom));
        RefreshFullSizeFrom(Image1->Picture());
        clearSelection();
        Canvas.FormFrameShown = false;
        Canvas.ZoneUndoStep = true;
    } else if (Canvas.ToolCode == tool::RectZone && !Canvas.RotationPending) {
        copyPicture(Image1, UndoImage);
        RefreshFullSizeFrom(Image1->Picture());
        Canvas.ZoneUndoStep = false;
        clearSelection();
        selectTool(tool::None);
        SetDrawingCursor(platform::crHandPoint);
    } else {
        copyPicture(Image1, UndoImage);
        copyPicture(CleanCopyImage, UndoImage);
        RefreshFullSizeFrom(Image1->Picture());
    }
    Image1->Refresh();
}

void TForm1::RestitutiondelEffacement1Click()
{
    if (!Canvas.RestoreAvailable)
        return;
    if (Canvas.PageFormatKind == page_kind::Page458x430)
        copyPicture(UndoImage, Image1);
    copyPicture(Image1, RedoImage);
    copyPicture(CleanCopyImage, RedoImage);
    if (RedoImage)
        RefreshFullSizeFrom(RedoImage->Picture());
    Canvas.RestoreAvailable = false;
    Image1->Refresh();
}

// ---------------------------------------------------------------------------
// Erasing the whole drawing

void TForm1::EffacementdetoutelImage1Click()
{
    // The page as it is goes into the overlay, the tool becomes the
    // placement-done marker and whatever is pending is committed first.
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (OverlayImage)
        OverlayImage->Picture() = Image1->Picture();
    selectTool(tool::PlacementDone);
    CommitAndRedrawText();
    CommitPendingPlacement(true);
    HideFormFrame();
    // The question comes only when the memo is not saved without asking.
    if (SaveMemoWithoutAsking == 1) {
        EraseWholeDrawing(false);
        return;
    }
    if (translations::ShowKeyedBox("canvas.erase_window_question", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // English erases the window with its own variant.
    EraseWholeDrawing(Shell.LanguageId == translations::Language::English);
}

void TForm1::EraseWholeDrawing(bool englishVariant)
{
    // The drawing colour stays the brush colour afterwards.
    const TColor keep = Canvas.PenColour;
    const TRect page = Rect(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    markProjectModified();
    TCanvas& c = Image1->Canvas();
    if (!englishVariant)
        c.Brush.SetStyle(bsSolid);
    c.Brush.SetColor(clWhite);
    c.FillRect(page);
    if (!englishVariant && Image10)
        Image10->Canvas().FillRect(page);
    c.Brush.SetColor(keep);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(UndoImage, Image1);
    if (!englishVariant) {
        SpeedButton64->setEnabled(false);
        SpeedButton144->setEnabled(false);
    }
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    if (englishVariant && Canvas.ProjectMannequinNumber > 0 && MannequinPicture)
        Image1->Picture() = MannequinPicture->Picture();
    if (FullSizeImage) {
        TCanvas& f = FullSizeImage->Canvas();
        f.Brush.SetColor(clWhite);
        f.FillRect(page);
        f.Brush.SetColor(keep);
    }
    if (englishVariant)
        Canvas.FillHatchStyle = 0;
    Image1->Refresh();
    if (Image10)
        Image10->Refresh();
}
