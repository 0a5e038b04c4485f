// The page history (a ring of ten pages browsed with sUpDown4) and the
// one-level undo and restore of the tool panes.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "projects/project_state.h"
#include "platform/bitmap.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

namespace {

void enable(std::initializer_list<TSpeedButton*> buttons, bool on)
{
    for (TSpeedButton* b : buttons)
        if (b)
            b->setEnabled(on);
}

} // namespace

void TForm1::ConnectPageHistory()
{
    sUpDown4->setOrientation(Qt::Horizontal);
    sUpDown4->setMin(1);
    sUpDown4->setMax(10);
    sUpDown4->setWrap(false);
    sUpDown4->setPosition(1);
    Label185->setText(QStringLiteral("0"));
    Label187->setText(QStringLiteral("0"));
    // The redo buttons that start disabled, each with its pane.
    whenFormWired(FormId::sPanel23, [this] { SpeedButton67->setEnabled(false); });
    whenFormWired(FormId::sPanel22, [this] { SpeedButton45->setEnabled(false); });
    whenFormWired(FormId::sPanel69, [this] { SpeedButton109->setEnabled(false); });
    whenFormWired(FormId::sPanel81, [this] { SpeedButton175->setEnabled(false); });
    whenFormWired(FormId::sPanel70, [this] { SpeedButton117->setEnabled(false); });
    whenFormWired(FormId::Panel13, [this] { SpeedButton31->setEnabled(false); });
    // The memo pane is connected with the history it feeds.
    ConnectMemoList();
}

// ---------------------------------------------------------------------------
// Page history

void TForm1::PushPageHistory()
{
    const int p = sUpDown4->Position();
    if (p >= 1 && p <= 10) {
        // The slot keeps the page's pixels as they are now; the page keeps
        // its own.
        PageHistoryImages.store(p, Image1->Picture());
        if (p == 10) {
            sUpDown4->setPosition(1);
            Label185->setText(QStringLiteral("1"));
        } else {
            sUpDown4->setPosition(p + 1);
        }
        PageHistoryCount = std::max(PageHistoryCount, p);
    }
    Label187->setText(QString::number(PageHistoryCount));
}

void TForm1::RestartPageHistory()
{
    sUpDown4->setPosition(1);
    PageHistoryImages.store(1, Image1->Picture());
    Label185->setText(QStringLiteral("0"));
    Label187->setText(QStringLiteral("0"));
    PageHistoryCount = 0;
}

void TForm1::sUpDown4Click()
{
    if (PageHistoryCount == 0)
        return;
    MemoModified = 1;
    if (sUpDown4->Position() > PageHistoryCount)
        sUpDown4->setPosition(1);
    else if (sUpDown4->Position() < 1)
        sUpDown4->setPosition(PageHistoryCount);
    const int p = sUpDown4->Position();
    if (PageHistoryImages.restore(p, Image1->Picture()))
        Image1->Refresh();
    Label185->setText(QString::number(p));
}

// ---------------------------------------------------------------------------
// Undo and restore

void TForm1::SwitchMainPairs(bool towardsRedo)
{
    enable({SpeedButton114, SpeedButton49, SpeedButton45, SpeedButton67, SpeedButton69, SpeedButton31}, towardsRedo);
    enable({SpeedButton18, SpeedButton50, SpeedButton66, SpeedButton68, SpeedButton70, SpeedButton29}, !towardsRedo);
}

void TForm1::UndoOrRestoreShortcut()
{
    if (SpeedButton114->isEnabled())
        SpeedButton114Click();
    else if (SpeedButton18->isEnabled())
        SpeedButton18Click();
}

void TForm1::StartUndoFromPage()
{
    if (!UndoImage)
        UndoImage = NewWorkImage(0, 0, false);
    UndoImage->resize(Image1->Picture().Width(), Image1->Picture().Height());
    UndoImage->setPicture(Image1->Picture());
    // The page and its undo copy hold pixels of their own from the page's
    // set-up on, a white page's too: a press shares the page with the undo
    // copy and the page draws on in the buffer the copy gives back, so that
    // no stroke, the first included, waits for a fresh page buffer.
    TBitmap& undo = UndoImage->Picture();
    if (!undo.Empty()) {
        undo.writableImage();
        Image1->Picture().writableImage();
    }
}

void TForm1::SpeedButton18Click()
{
    // The page is shown as it is again whatever happens below.
    struct Repaint {
        TImage* image;
        ~Repaint() { image->Refresh(); }
    } repaint{Image1};

    // An opaque page, unless the mannequin lies under it: the figure the
    // page was begun on stays in sight; the marked background around
    // (20, 20) cleared.
    Image1->setTransparent(Projects.MannequinUnderlayShown);
    Image1->Picture().Transparent = false;
    TCanvas& canvas = Image1->Canvas();
    canvas.Brush.SetColor(0xFAFAFA);
    if (canvas.Pixels(20, 20) == TColor(0xF9F9F9))
        canvas.FloodFill(20, 20, 0xF9F9F9, fsSurface);

    // The free-hand zone and the grey scale take the page before their
    // change back at once.
    if (Canvas.ToolCode == tool::LassoZone || Canvas.ToolCode == tool::GreyScale)
        copyPicture(Image1, UndoImage);
    // The solid fill: the filled page is kept for the restitution, then the
    // page before the fill comes back, on the page and in its copies.
    if (Canvas.ToolCode == tool::SolidFill) {
        UndoSolidFill();
        return;
    }

    // The marquee and the marks on the window close; the page as it is
    // becomes the redo page.
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndShownMarquee();
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = TRect{};
    SpeedButton175->setEnabled(true);
    SpeedButton174->setEnabled(false);
    Canvas.FormFrameShown = false;
    update();
    copyPicture(RedoImage, Image1);

    if (Canvas.ToolCode == tool::None) {
        copyPicture(Image1, UndoImage);
        return;
    }
    if (Canvas.ToolCode == tool::CanvasFillTransfer || Canvas.ToolCode == tool::CanvasSweepTransfer ||
        Canvas.ToolCode == tool::FabricFill || Canvas.ToolCode == tool::RectZone ||
        Canvas.ToolCode == tool::ViewConstructionDone) {
        UndoTransferFillOrZone();
        return;
    }

    // From here on the restitution can bring the page back.
    copyPicture(RedoImage, Image1);
    Canvas.RestoreAvailable = true;
    if (tool::isGatherHandle(Canvas.ToolCode)) {
        UndoGather();
        return;
    }
    if (Canvas.ToolCode == tool::ZoneClosedTest) {
        UndoZoneClosedTest();
        return;
    }
    if (Canvas.ToolCode == tool::PlacementDone || Canvas.ToolCode == tool::PlacePastedPicture) {
        UndoPlacementDone();
        return;
    }
    if (Canvas.ToolCode == tool::FullPageView) {
        UndoFullPageView();
        return;
    }

    // The tools that draw on the page: nothing to undo on an unmodified
    // project; otherwise the page gets its layout back first.
    if (Canvas.MarqueeShown)
        EndShownMarquee();
    if (!Projects.ProjectModified)
        return;
    RestorePageLayoutForUndo();
    if (Canvas.ToolCode == tool::PlaceImportedPicture && Canvas.PageFormatKind != page_kind::Mannequin470x650) {
        UndoImportedPlacement();
        return;
    }
    KeepRedoPageAndCloseMarks(true);
    if (Canvas.ToolCode == tool::Marquee || Canvas.ToolCode == tool::PlaceFloatingPicture) {
        UndoMarqueeOrPlacement();
        return;
    }
    if (Canvas.ZoneUndoArmed) {
        UndoRotation();
        return;
    }
    // Pencils, shapes, fills and every other tool.
    copyPicture(Image1, UndoImage);
    copyPicture(CleanCopyImage, UndoImage);
    copyPicture(FullSizeImage, UndoImage);
}

void TForm1::UndoSolidFill()
{
    copyPicture(RedoImage, Image1);
    Canvas.RestoreAvailable = true;
    copyPicture(Image1, UndoImage);
    copyPicture(CleanCopyImage, UndoImage);
    copyPicture(FullSizeImage, UndoImage);
    SwitchMainPairs(true);
    SpeedButton125->setEnabled(false);
    SpeedButton124->setEnabled(true);
}

// The transfers, the fabric fill, the rectangular zone and the view
// construction: the page before them, the buttons towards the restitution,
// no tool.
void TForm1::UndoTransferFillOrZone()
{
    copyPicture(Image1, UndoImage);
    if (Canvas.ToolCode == tool::RectZone)
        copyPicture(Image1, Image10);
    SwitchMainPairs(true);
    enable({SpeedButton109, SpeedButton116}, false);
    SpeedButton117->setEnabled(true);
    Canvas.RestoreAvailable = true;
    selectTool(tool::None);
    SetDrawingCursor(platform::crDefault);
    SpeedButton125->setEnabled(false);
    SpeedButton124->setEnabled(true);
}

// The handles of the draping frame: the gather starts again from the page
// it started from, with its frame shown.
void TForm1::UndoGather()
{
    Canvas.GatherFrameShown = false;
    copyPicture(RedoImage, BaseImage);
    copyPicture(Image1, GatherStartImage);
    copyPicture(UndoImage, GatherStartImage);
    copyPicture(BaseImage, GatherStartImage);
    if (BaseImage)
        BaseImage->Refresh();
    SwitchMainPairs(true);
    SpeedButton109->setEnabled(true);
    SpeedButton110->setEnabled(false);
    Canvas.GatherFrameShown = true;
    Canvas.RestoreAvailable = true;
}

// The zone-closed test: the page from the mannequin thumbnail.
void TForm1::UndoZoneClosedTest()
{
    copyPicture(Image1, ThumbnailMannequinImage);
    enable({SpeedButton69, SpeedButton114}, true);
    enable({SpeedButton70, SpeedButton18, SpeedButton125}, false);
    SpeedButton124->setEnabled(true);
    Canvas.RestoreAvailable = true;
}

// A placement done or a pasted picture being placed: the page from the
// overlay.
void TForm1::UndoPlacementDone()
{
    copyPicture(Image1, OverlayImage);
    SwitchMainPairs(true);
    SpeedButton125->setEnabled(false);
    SpeedButton124->setEnabled(true);
    Canvas.RestoreAvailable = true;
}

// The five-second full-page view: the page and its copies at the undo
// page's size.
void TForm1::UndoFullPageView()
{
    if (UndoImage) {
        const int w = UndoImage->Picture().Width(), h = UndoImage->Picture().Height();
        for (TImage* image : {Image1, Image_mannnequin}) {
            image->resize(w, h);
            image->Picture().SetSize(w, h);
        }
    }
    copyPicture(Image1, UndoImage);
    copyPicture(CleanCopyImage, UndoImage);
    copyPicture(FullSizeImage, UndoImage);
}

// The buttons towards the restitution, the page and the mannequin layer at
// the zoomed page size, and no frame on the window.
void TForm1::RestorePageLayoutForUndo()
{
    SwitchMainPairs(true);
    SpeedButton125->setEnabled(false);
    SpeedButton124->setEnabled(true);
    const int w = Canvas.DrawingWidth * Canvas.ZoomFactor, h = Canvas.DrawingHeight * Canvas.ZoomFactor;
    for (TImage* image : {Image_mannnequin, Image1}) {
        image->resize(w, h);
        image->Picture().SetSize(w, h);
    }
    Label4->setText(QString::number(Canvas.DrawingWidth));
    Label5->setText(QString::number(Canvas.DrawingHeight));
    if (Canvas.GatherFrameShown || Canvas.FormRubberBandShown) {
        Canvas.GatherFrameShown = false;
        Canvas.FormRubberBandShown = false;
        update();
    }
}

// Placing an imported picture: the view back at the origin and the page as
// it was before the import.
void TForm1::UndoImportedPlacement()
{
    Canvas.MagnifierOrigin = {};
    Canvas.ViewOffsetX = Canvas.ViewOffsetY = 0;
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    // The importers keep the whole page before the import: it comes back
    // whole, on the page and in the 1:1 copy.
    copyPicture(FullSizeImage, ZoneBackupImage);
    copyPicture(Image1, ZoneBackupImage);
    Image1->Refresh();
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
}

// The marquee and the placements: the page kept at their first press.
void TForm1::UndoMarqueeOrPlacement()
{
    copyPicture(Image1, ZoneBackupImage);
    copyPicture(RedoImage, Image1);
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
}

// A rotation: the clean copy from the page the rotation kept, and the page
// from the clean copy.
void TForm1::UndoRotation()
{
    if (RectZoneBackupImage)
        copyPicture(CleanCopyImage, RectZoneBackupImage);
    copyPicture(Image1, CleanCopyImage);
    Canvas.ZoneUndoArmed = false;
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
}

void TForm1::RadioButton13Click() { SpeedButton114Click(); }
void TForm1::RadioButton14Click() { SpeedButton114Click(); }

void TForm1::SpeedButton114Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndShownMarquee();
    if (!Canvas.RestoreAvailable)
        return;
    copyPicture(UndoImage, Image1);
    copyPicture(Image1, RedoImage);
    copyPicture(FullSizeImage, RedoImage);
    copyPicture(CleanCopyImage, RedoImage);
    Canvas.WorkCopyDestRect = Rect(Canvas.ViewOffsetX, Canvas.ViewOffsetY, Canvas.ViewOffsetX + 540, Canvas.ViewOffsetY + 430);
    Canvas.RestoreAvailable = false;
    SwitchMainPairs(false);
    enable({SpeedButton116, SpeedButton125, SpeedButton174, SpeedButton110}, true);
    enable({SpeedButton117, SpeedButton124, SpeedButton175, SpeedButton109}, false);
    // A draping gather starts again from the page brought back.
    if (Canvas.GatherMode > 0)
        copyPicture(BaseImage, RedoImage);
    Image1->Refresh();
}
