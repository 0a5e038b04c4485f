// A scanned drawing brought onto the page: taken from the clipboard or from
// a picture file, framed and cleaned in the reception window, then laid at
// the page's top-left corner for the mouse to place.
#include "shell/TForm1.h"

#include "banks/bank_pictures.h"
#include "canvas/canvas_state.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"
#include "windows/picture_reception.h"

#include <QScrollBar>

namespace {

// The box of a clipboard without a picture, by interface language.
void showNoScanBox()
{
    translations::ShowKeyedBox("canvas.no_scan_picture");
}

} // namespace

void TForm1::KeepPageForScanImport()
{
    // The whole page before the import, which the undo of the placement
    // brings back.
    if (!ZoneBackupImage)
        ResetImage620x650();
    ZoneBackupImage->Picture() = TBitmap(platform::copyPicture(Image1->Picture().image()));
    ZoneBackupBitmap = &ZoneBackupImage->Picture();
}

bool TForm1::RunPictureReception(const QImage& received)
{
    markProjectModified();
    Canvas.FloatingBounds = TSize{received.width(), received.height()};
    Canvas.FramingSourceWidth = received.width();
    Canvas.FramingSourceHeight = received.height();
    copyPicture(UndoImage, Image1);
    Shell.FloatingImage->setPicture(received);
    Canvas.ColourTrackActive = false;
    KeepPageForScanImport();
    RunFramingWindow();
    return Canvas.ColourTrackActive;
}

// The reception window over the picture in FloatingImage; it sets
// ColourTrackActive when it is left by accepting.
void TForm1::RunFramingWindow()
{
    TForm10 window(this);
    platform::showModal(window);
}

void TForm1::PlaceAcceptedScan()
{
    SpeedButton21->setEnabled(false);
    SpeedButton12->setEnabled(false);
    ScrollBar2->setValue(0);
    const TBitmap& accepted = Shell.FloatingImage->Picture();
    Image1->Canvas().Draw(0, 0, accepted);
    if (FullSizeImage)
        FullSizeImage->Canvas().Draw(0, 0, accepted);
    markProjectModified();
    Canvas.FloatingBounds = TSize{Canvas.PastedDibInfo.Width, Canvas.PastedDibInfo.Height};
    Canvas.FloatingMoved = false;
    SetDrawingCursor(platform::crHandPoint);
    Canvas.ToolSubMode = sub_mode::None;
    selectTool(tool::PlaceImportedPicture);
    copyPicture(UndoImage, Image1);
    Image1->Canvas().Draw(0, 0, accepted);
    Image1->Refresh();
}

void TForm1::Fentredecadrage1Click()
{
    CommitAndRedrawText();
    if (CloseTextEditor())
        SetDrawingCursor(platform::crHandPoint);
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    CloseTextEditor();
    HideFormFrame();
    copyPicture(UndoImage, Image1);
    if (!OverlayImage)
        ResetCanvasImage();
    copyPicture(OverlayImage, Image1);
    const QImage received = platform::clipboardHasBitmap() ? platform::clipboardBitmap() : QImage();
    if (received.isNull() || !platform::pictureWithinBudget(received.width(), received.height())) {
        showNoScanBox();
        return;
    }
    const platform::DibSizes sizes = platform::dibSizes(received);
    Canvas.PastedDibInfo = DibInfo{sizes.headerSize, sizes.imageSize, sizes.width, sizes.height};
    // The scan leaves the clipboard once the window has it.
    platform::clearClipboard();
    if (!RunPictureReception(received))
        return;
    PlaceAcceptedScan();
}
