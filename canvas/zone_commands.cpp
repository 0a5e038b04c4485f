// The commands that act on a selected zone: the free-hand zone's delete,
// copy and cut, the marquee's cut, duplicate and move, the quarter turns,
// the zone panel that resizes a zone by tenths, the horizontal mirrors,
// the clearing of the enlarged canvas's extension and the full-page
// preview.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/zone_operations.h"
#include "effects/effect_state.h"
#include "platform/beep.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/mouse_forwarder.h"
#include "platform/pointer.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/designed_layout.h"
#include "shell/panel_size.h"
#include "translations/keyed_box.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Cursors of the drawing while a zone command waits for its area.
constexpr int MoveZoneCursor = 23;
// ArmZoneCopy picks this cursor or MoveZoneCursor from its duplicate flag and also stores the
// choice in Canvas.CurrentCursorId.
constexpr int DuplicateZoneCursor = 24;
// Set by SpeedButton9711Click when the zone panel arms the rectangular zone, and likewise stored
// in Canvas.CurrentCursorId.
constexpr int ZonePanelCursor = 28;

// Where the smallest column of a free-hand zone's scan starts: the copies
// and the mirror.
constexpr int LassoCopyMinXStart = 1200;
// SpeedButton85Click passes this to canvas::scanLassoOutline; RunLassoCommand passes
// LassoCopyMinXStart instead.
constexpr int LassoMirrorMinXStart = 800;

// Sets the brush before filling, so the canvas is left with a solid white brush after the call.
void fillWhite(TCanvas& canvas, const TRect& area)
{
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect(area);
}

} // namespace

// designedLayoutShift adds the offset between Image1's designed and actual placement, and
// mapToGlobal turns the widget point into the screen point that setCursorPos needs; RotateZone
// uses it to put the pointer over the turned zone.
void TForm1::MovePointerInWindow(int x, int y)
{
    // (x, y) is a point of the designed window: the pointer goes to the
    // same place relative to the drawing.
    const QPoint screen = mapToGlobal(QPoint(x, y) + designedLayoutShift(this, Image1));
    platform::setCursorPos(screen.x(), screen.y());
}

// ArmZoneCopy calls this before arming the marquee, so a placed selection reaches the full-size
// copy before the page changes.
void TForm1::CommitSelectionAndZone()
{
    CommitPendingPlacement();
}

// ---------------------------------------------------------------------------
// The free-hand zone

void TForm1::RunLassoCommand(bool copy, bool whiten)
{
    // The outline is scanned before the undo copy and before any whitening, so the bounds describe
    // the zone as drawn.
    const canvas::LassoBounds bounds =
        canvas::scanLassoOutline(Image1->Picture().image(), Effects, LassoCopyMinXStart);
    copyPicture(Image1, UndoImage);
    QImage& page = Image1->Picture().writableImage();
    // With copy false the zone is whitened whatever the whiten flag says; whiten matters only for
    // the copy path below.
    if (!copy) {
        canvas::whitenLassoZone(page, Effects);
    } else {
        // Without an outline on the page there is nothing to copy, and the
        // clipboard keeps what it held.
        const QImage zone = canvas::copyLassoZone(page, Effects, bounds, whiten);
        if (!zone.isNull() && SelectionImage) {
            SelectionImage->Picture() = TBitmap(zone);
            // ScratchBitmap is pointed at the selection picture again after each assignment, here
            // as in the marquee cut, the turns and the scaling.
            ScratchBitmap = &SelectionImage->Picture();
            platform::setClipboardBitmap(zone);
        }
    }
    Image1->Refresh();
    // The tool drops to none with the arrow cursor in every case, even when no zone was found.
    selectTool(tool::None);
    SetDrawingCursor(platform::crArrow);
}

// The flags are (copy, whiten): delete (false, true), copy (true, false), cut (true, true).
void TForm1::DeleteLassoZone() { RunLassoCommand(false, true); }
void TForm1::CopyLassoZone() { RunLassoCommand(true, false); }
void TForm1::CutLassoZone() { RunLassoCommand(true, true); }

// ---------------------------------------------------------------------------
// The marquee

void TForm1::CutMarqueeZone()
{
    // Only a shown marquee can be cut; the flag is cleared at once, so a second call returns here.
    if (!Canvas.MarqueeShown)
        return;
    Canvas.MarqueeShown = false;
    // The page is put back from the clean copy before the area is read from it.
    copyPicture(Image1, CleanCopyImage);
    // If the drag went up or left, Width or Height is negative: anchor (100, 80) and last point
    // (60, 120) give width -40, which std::max turns into a bitmap 0 pixels wide.
    const TRect area = Rect(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, Canvas.LastPointX, Canvas.LastPointY);
    Canvas.MarqueeRect = area;
    if (SelectionImage) {
        TBitmap picture(std::max(area.Width(), 0), std::max(area.Height(), 0));
        picture.Canvas().CopyRect(Rect(0, 0, area.Width(), area.Height()), Image1->Picture(), area);
        SelectionImage->Picture() = picture;
        ScratchBitmap = &SelectionImage->Picture();
        Image1->Refresh();
        platform::setClipboardBitmap(picture);
    }
    // The cut area is filled with whatever brush the page canvas currently holds.
    Image1->Canvas().FillRect(area);
    Image1->Refresh();
    // MarqueeRect holds the area only while the cut runs.
    Canvas.MarqueeRect = TRect{};
    selectTool(tool::None);
    SetDrawingCursor(platform::crArrow);
}

void TForm1::ArmZoneCopy(bool duplicate)
{
    sPanel91->hide();
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    Canvas.DragSelectionCentred = false;
    // The zoom is reset only on a canvas that is not enlarged.
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    Canvas.MarqueeAction = marquee_action::CopyToSelection;
    EndShownMarquee();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid | PrologueText);
    // A move keeps the page in UndoImage; a duplicate keeps no undo copy here.
    if (!duplicate)
        copyPicture(UndoImage, Image1);
    CommitSelectionAndZone();
    HideFormFrame();
    CloseTextEditor();
    const int cursor = duplicate ? DuplicateZoneCursor : MoveZoneCursor;
    SetDrawingCursor(cursor);
    Canvas.CurrentCursorId = cursor;
    ClearSelectionPicture();
    // The clean copy is taken after the selection picture is cleared, just before the marquee is
    // armed.
    copyPicture(CleanCopyImage, Image1);
    ArmMarquee(marquee_action::CopyToSelection);
    // ZoneDuplicate is set after ArmMarquee, keeping the duplicate-or-move choice for the
    // marquee's release.
    Canvas.ZoneDuplicate = duplicate;
}

void TForm1::Dupliquerlecontenudelazonerectangulaire1Click() { ArmZoneCopy(true); }
void TForm1::Dplacerlasontenudelazonerectangulaire1Click() { ArmZoneCopy(false); }

// ---------------------------------------------------------------------------
// Quarter turns of the rectangular zone

void TForm1::RotateZone(bool left)
{
    // Pending text is committed even when the command then refuses for lack of a zone.
    CommitAndRedrawText();
    if (Canvas.ToolCode != tool::RectZone) {
        translations::ShowKeyedBox("canvas.rotation_no_zone");
        return;
    }
    if (!RectZoneBackupImage)
        ResetImage470x650();
    // The page goes into RectZoneBackupImage, and ZoneUndoArmed makes the next undo put Image1
    // back from that backup.
    copyPicture(RectZoneBackupImage, Image1);
    Canvas.ZoneUndoArmed = true;
    if (Canvas.ToolCode != tool::RectZone || !SelectionImage)
        return;
    const TBitmap& zone = SelectionImage->Picture();
    // w and h are the unturned size; the turned picture is h wide and w tall, which is why the
    // centre and the frame below swap them (100×40 becomes 40×100).
    const int w = zone.Width();
    const int h = zone.Height();
    TBitmap turned(canvas::rotateQuarter(zone.image(), left));
    turned.Transparent = true;
    // The zone's place is cleared and the turned picture drawn over it,
    // centred on the same point.
    fillWhite(Image1->Canvas(), Rect(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, Canvas.ShapeAnchor.X + w,
                                      Canvas.ShapeAnchor.Y + h));
    const int d = canvas::rotationShift(w, h);
    SelectionImage->Picture() = turned;
    ScratchBitmap = &SelectionImage->Picture();
    // The clean copy gets the page with the zone's place whitened but without the turned picture.
    copyPicture(CleanCopyImage, Image1);
    Image1->Canvas().Draw(Canvas.ShapeAnchor.X - d, Canvas.ShapeAnchor.Y + d, turned);
    Image1->Refresh();
    Canvas.ViewBuildExtent.CentreX = h / 2;
    Canvas.ViewBuildExtent.CentreY = w / 2;
    // k is added to the frame's horizontal edges; the undo's whitening branch subtracts 92 from
    // the frame.
    const int k = left ? 210 : 92;
    PlacedItemFrame& frame = Canvas.PlacedItemRect;
    // Left is computed from the anchor before it shifts and Right after, so both rest on anchor.X
    // - d: anchor 200, d 30, k 92 give Left 262 and Right h + 262.
    frame.Left = Canvas.ShapeAnchor.X - d + k;
    Canvas.ShapeAnchor.X -= d;
    frame.Right = h + Canvas.ShapeAnchor.X + k;
    Canvas.ShapeAnchor.Y += d;
    frame.Top = Canvas.ShapeAnchor.Y;
    frame.Bottom = w + Canvas.ShapeAnchor.Y;
    Canvas.GatherFrameDragging = false;
    Canvas.FrameCrossShown = false;
    Canvas.ToolSubMode = sub_mode::PlaceRotated;
    // The pointer offset uses the unturned w and h.
    MovePointerInWindow(frame.Left + w / 2, frame.Top + h / 2);
    SetDrawingCursor(platform::crSizeAll);
    Canvas.MarqueeRect = TRect{};
    Canvas.FormFrameShown = false;
    update();
    // Set last; while RotationPending is true the undo skips its rectangular-zone branches.
    Canvas.RotationPending = true;
}

void TForm1::Rotationparlagauchede901Click() { RotateZone(true); }
void TForm1::Rotationparladroitede901Click() { RotateZone(false); }

// ---------------------------------------------------------------------------
// The zone panel

void TForm1::SpeedButton88Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (!ZoneBackupImage)
        ResetImage620x650();
    // The backup takes the page as the panel opens; cancelling with CloseZonePanel(false) puts
    // Image1 back from it.
    ZoneBackupImage->Picture() = TBitmap(platform::copyPicture(Image1->Picture().image()));
    ZoneBackupBitmap = &ZoneBackupImage->Picture();
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    Image10->resize(w, h);
    // Image10 is sized to the drawing first, then it and UndoImage both take the page.
    copyPicture(Image10, Image1);
    copyPicture(UndoImage, Image1);
    if (Image12) {
        Image12->Picture() = TBitmap(w, h);
        Image12->resize(w, h);
    }
    // As wide as designed and as tall as its controls.
    sPanel53->setGeometry(QRect(QPoint(24, 408), sizeHoldingControls(sPanel53, QSize(185, 0))));
    // The same button shows the panel in front or hides it; the track bar is reset either way.
    if (sPanel53->isHidden())
        ShowPanelInFront(sPanel53);
    else
        sPanel53->hide();
    sTrackBar1->setPosition(0);
}

void TForm1::SpeedButton9711Click()
{
    // Auto-scroll is turned off before SpeedButton6900Click; CloseZonePanel calls that handler
    // again only while auto-scroll is on.
    Canvas.AutoScrollEnabled = false;
    SpeedButton6900Click();
    copyPicture(Image10, Image1);
    // Without a clean copy, the undo copy is taken from the page itself.
    copyPicture(UndoImage, CleanCopyImage ? CleanCopyImage : Image1);
    SetDrawingCursor(ZonePanelCursor);
    Canvas.CurrentCursorId = ZonePanelCursor;
    ClearSelectionPicture();
    copyPicture(CleanCopyImage, Image1);
    Canvas.ToolSubMode = sub_mode::None;
    Canvas.GatherFrameShown = false;
    Canvas.FormRubberBandShown = false;
    update();
    // The step count restarts at zero, matching the 100 shown in Label39, so ScaleZone's steps
    // count from the zone's selected size.
    Canvas.ZoneScaleStep = 0;
    Canvas.ZoneDuplicate = false;
    // ScaleZone refuses unless this tool is selected.
    selectTool(tool::RectZone);
    Canvas.ZoneUndoStep = false;
    {
        // The draping option is only shown; its handler has nothing to do.
        const QSignalBlocker quiet(RadioButton12);
        RadioButton12->setChecked(true);
    }
    Label39->setText(QStringLiteral("100"));
    UpDown4->setPosition(0);
    Canvas.FrameCrossShown = false;
    Canvas.MarqueeAction = marquee_action::KeepShown;
    Canvas.SelectionTransparent = true;
    Canvas.MarqueeShown = true;
}

void TForm1::ScaleZone(int delta)
{
    const bool zoneSelected = Canvas.ToolCode == tool::RectZone;
    if (!zoneSelected) {
        translations::ShowKeyedBox("canvas.zone_panel_no_zone");
        return;
    }
    if (zoneSelected) {
        CommitPendingPlacement(true);
        // The step is added before the size check, so a refused shrink still leaves the counter
        // changed.
        Canvas.ZoneScaleStep += delta;
        Label107->setText(QString::number(Canvas.ZoneScaleStep));
        const QSize selected(ZoneWorkBitmap ? ZoneWorkBitmap->Width() : 0,
                             ZoneWorkBitmap ? ZoneWorkBitmap->Height() : 0);
        const QSize size = canvas::scaledZoneSize(
            selected, QSize(Canvas.ZoneScaleUnit.cx, Canvas.ZoneScaleUnit.cy), Canvas.ZoneScaleStep);
        // Shrinking stops with a beep once either side would fall under 10 pixels; growing has no
        // limit here.
        if (delta < 0 && (size.width() < 10 || size.height() < 10)) {
            platform::beep();
            return;
        }
        // The page is put back from the clean copy before the scaled zone is drawn.
        copyPicture(Image1, CleanCopyImage);
        TBitmap zone(std::max(size.width(), 0), std::max(size.height(), 0));
        // Every step stretches the zone from ZoneWorkImage, not from the last scaled picture, so
        // repeated steps do not compound.
        if (ZoneWorkImage)
            zone.Canvas().StretchDraw(Rect(0, 0, size.width(), size.height()), ZoneWorkImage->Picture());
        if (SelectionImage) {
            SelectionImage->Picture() = zone;
            ScratchBitmap = &SelectionImage->Picture();
        }
        // The frame keeps its top-left corner and takes the new size.
        Canvas.PlacedItemRect.Right = size.width() + Canvas.PlacedItemRect.Left;
        Canvas.PlacedItemRect.Bottom = size.height() + Canvas.PlacedItemRect.Top;
        // On a shrink the last zone's rectangle is filled first, so the larger previous picture
        // does not remain around the smaller one.
        if (delta < 0)
            Image1->Canvas().FillRect(Canvas.LastZoneRect);
        Image1->Canvas().Draw(Canvas.ShapeAnchor.X, Canvas.ShapeAnchor.Y, zone);
        Image1->Refresh();
        Canvas.MarqueeRect = TRect{};
        Canvas.FormFrameShown = false;
        update();
        Canvas.WorkCopyDestRect = Rect(0, 0, 600, 600);
    } else {
        // Without a zone, the languages without a box only commit the
        // placed selection and renew the clean copy.
        CommitPendingPlacement(true);
    }
    // The clean copy now holds the page with the scaled zone drawn.
    copyPicture(CleanCopyImage, Image1);
}

void TForm1::SpeedButton9911Click() { ScaleZone(-1); }
void TForm1::SpeedButton97111Click() { ScaleZone(+1); }

void TForm1::CloseZonePanel(bool keep)
{
    if (Canvas.AutoScrollEnabled)
        SpeedButton6900Click();
    // Keeping marks the memo modified; cancelling clears the mark and puts the page back from the
    // backup taken when the panel opened. The project is marked modified in both cases.
    if (keep) {
        MemoModified = 1;
        sPanel53->hide();
    } else {
        MemoModified = 0;
        SpeedButton171->setEnabled(true);
        copyPicture(Image1, ZoneBackupImage);
        Image1->Refresh();
    }
    SetDrawingCursor(platform::crDefault);
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = TRect{};
    Canvas.FormFrameShown = false;
    update();
    markProjectModified();
    if (!keep)
        sPanel53->hide();
}

void TForm1::sSpeedButton16000Click() { CloseZonePanel(true); }
void TForm1::sSpeedButton28000Click() { CloseZonePanel(false); }

void TForm1::ConnectSelections()
{
    // The zone panel's mouse events have no signal: a forwarder reports
    // them, with the panel as the source.
    auto* panelMouse = new MouseForwarder(
        this, {[this](QWidget* source, Qt::MouseButton, QPoint at) { sPanel53MouseDown(source, at.x(), at.y()); },
               [this](QWidget* source, Qt::MouseButtons held, QPoint at) {
                   sPanel53MouseMove(source, held, at.x(), at.y());
               },
               {},
               {}});
    // The forwarder starts watching only once sPanel53 has been wired.
    whenFormWired(FormId::sPanel53, [this, panelMouse] { panelMouse->watch(sPanel53); });
    // The page-setup button's handler has no event in its name, so the
    // control table cannot connect it.
}

// The panel's press and move go to the shared tool-panel handlers, with the panel passed as the
// source.
void TForm1::sPanel53MouseDown(QWidget* source, int x, int y) { ToolPanelMouseDown(source, x, y); }
void TForm1::sPanel53MouseMove(QWidget* source, Qt::MouseButtons buttons, int x, int y)
{
    ToolPanelMouseMove(source, buttons, x, y);
}

// ---------------------------------------------------------------------------
// Horizontal mirror

void TForm1::SpeedButton85Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    SpeedButton18->setEnabled(true);
    SpeedButton114->setEnabled(false);
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    markProjectModified();
    Canvas.RestoreAvailable = true;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The drawing height is only the default maximum; the zone branches replace it with their
    // zone's height.
    ProgressBar1->setMaximum(Canvas.DrawingHeight);
    // ZoneWorkImage is created from the first zone's size only, and later zones are assigned into
    // it.
    auto keepZone = [this](const QImage& zone) {
        ZoneWorkBitmap = std::make_unique<TBitmap>(zone);
        if (!ZoneWorkImage)
            ZoneWorkImage = NewWorkImage(zone.width(), zone.height(), false);
        ZoneWorkImage->Picture() = *ZoneWorkBitmap;
    };
    if (Canvas.ToolCode == tool::LassoZone) {
        ProgressBar1->setMaximum(Canvas.LastZoneRect.Height());
        const canvas::LassoBounds bounds =
            canvas::scanLassoOutline(Image1->Picture().image(), Effects, LassoMirrorMinXStart);
        // The mirror is read from this undo copy, because DeleteLassoZone below whitens the zone
        // on the page.
        copyPicture(Image1, UndoImage);
        const QImage zone = canvas::mirroredLassoZone(UndoImage ? UndoImage->Picture().image() : QImage(),
                                                      Effects, bounds);
        Image1->Refresh();
        selectTool(tool::None);
        Canvas.MarqueeAction = marquee_action::None;
        MemoModified = 1;
        // DeleteLassoZone also drops the tool to none and sets the arrow cursor, then the mirrored
        // zone is drawn transparent at the scanned bounds.
        DeleteLassoZone();
        if (!zone.isNull()) {
            keepZone(zone);
            ZoneWorkImage->Picture().Transparent = true;
            Image1->Canvas().Draw(bounds.minX, bounds.minRow, ZoneWorkImage->Picture());
            Image1->Refresh();
        }
    } else if (Canvas.ToolCode == tool::Marquee) {
        // The marquee's area is mirrored in place and drawn back at its top-left corner, with no
        // undo copy taken here.
        const TRect area = Canvas.LastZoneRect;
        ProgressBar1->setMaximum(area.Height());
        keepZone(canvas::mirroredArea(Image1->Picture().image(), area));
        selectTool(tool::None);
        Canvas.MarqueeAction = marquee_action::None;
        MemoModified = 1;
        Image1->Canvas().Draw(area.Left, area.Top, ZoneWorkImage->Picture());
        Image1->Refresh();
    } else if (Canvas.ToolCode == tool::None) {
        Canvas.MarqueeAction = marquee_action::None;
        copyPicture(UndoImage, Image1);
        keepZone(canvas::mirroredArea(Image1->Picture().image(),
                                      Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight)));
        Image1->Picture() = ZoneWorkImage->Picture();
        Image1->Refresh();
    }
    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->hide();
}

// ---------------------------------------------------------------------------
// The enlarged canvas and the full-page preview

void TForm1::SpeedButton187_zoneClick()
{
    copyPicture(UndoImage, Image1);
    // The strip from one drawing width to two, over twice the drawing height, is whitened; the
    // undo copy is taken first and the clean copy after.
    fillWhite(Image1->Canvas(),
              Rect(Canvas.DrawingWidth, 0, 2 * Canvas.DrawingWidth, 2 * Canvas.DrawingHeight));
    Image1->Refresh();
    copyPicture(CleanCopyImage, Image1);
}

void TForm1::SpeedButton1550Click()
{
    Timer8Ticks = 0;
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    selectTool(tool::FullPageView);
    markProjectModified();
    Canvas.PasteReduced = true;
    // The overlay image is created on demand before the page is copied into it.
    if (!OverlayImage)
        ResetCanvasImage();
    OverlayImage->Picture() = TBitmap(platform::copyPicture(Image1->Picture().image()));
    OverlayImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    // The page as it is, for the timer to bring back whole.
    PreviewPage = PreviewedPage{true, Canvas.PageFormatKind, Image1->size()};
    ScrollBox5->resize(ScrollBox5->width(), 783);
    const TBitmap& whole = OverlayImage->Picture();
    // With 20 pixels to spare in both directions, the page is copied 1:1 into a 470×650 picture.
    if (ScrollBox5->width() - 20 > Canvas.DrawingWidth && ScrollBox5->height() - 20 > Canvas.DrawingHeight) {
        Image1->resize(470, 650);
        Image1->Picture().SetSize(470, 650);
        Label4->setText(QStringLiteral("470"));
        Label5->setText(QStringLiteral("650"));
        Canvas.PageFormatKind = page_kind::Mannequin470x650;
        const TRect page = Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight);
        fillWhite(Image1->Canvas(), page);
        Image1->Canvas().CopyRect(page, whole, page);
        Image_mannnequin->resize(470, 650);
        Image_mannnequin->Picture() = TBitmap(470, 650);
        if (Shell.FloatingImage)
            Image_mannnequin->Canvas().StretchDraw(page, Shell.FloatingImage->Picture());
        sPanel40->hide();
    } else {
        const float rx = float(Image1->Picture().Width()) / 470.0f;
        const float ry = float(Image1->Picture().Height()) / 650.0f;
        // s is the larger of the two ratios, so the page fits both ways: 1000×650 gives rx ≈ 2.13,
        // ry 1 and a 470×305 view.
        const float s = rx > ry ? rx : ry;
        const int w = int(float(whole.Width()) / s);
        const int h = int(float(whole.Height()) / s);
        Canvas.StretchRect = Rect(0, 0, w, h);
        Image1->resize(w, h);
        Image1->Picture().SetSize(w, h);
        Canvas.PageFormatKind = page_kind::Mannequin470x650;
        Label4->setText(QString::number(w));
        Label5->setText(QString::number(h));
        fillWhite(Image1->Canvas(), Rect(0, 0, 470, 650));
        Image1->Canvas().StretchDraw(Canvas.StretchRect, whole);
        Image_mannnequin->resize(w, h);
        Image_mannnequin->Picture() = TBitmap(w, h);
        markProjectModified();
    }
    Image1->Refresh();
    // Both views end with the timer, which brings the whole page back.
    Timer8->start();
}

void TForm1::EndFullPagePreview()
{
    // Only an active preview is ended; the page kind and the view size come back from PreviewPage.
    if (!PreviewPage.active)
        return;
    PreviewPage.active = false;
    Canvas.PageFormatKind = PreviewPage.pageKind;
    Image1->resize(PreviewPage.viewSize);
    Label4->setText(QString::number(Canvas.DrawingWidth));
    Label5->setText(QString::number(Canvas.DrawingHeight));
}
