// Taking colours out of the drawing and changing the colour of picked
// zones: the pipette, the colour-zone extraction, the complete extraction
// into the colour memo, the memo and picker presses, and the colour
// modification with its track bars, Apply, Cancel and Erase.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/colour_modification.h"
#include "platform/cursors.h"
#include "platform/delay.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "platform/ttrackbar.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>

namespace {

// Each component is cut to its low byte before the colour is built.
TColor workColour()
{
    return RGB(Canvas.WorkRgb[0] & 0xFF, Canvas.WorkRgb[1] & 0xFF, Canvas.WorkRgb[2] & 0xFF);
}

// Points into the memo arrays and count held in Canvas, so the extraction writes the memo in
// place.
canvas::ColourMemoView memoView()
{
    canvas::ColourMemoView memo;
    memo.count = &Canvas.ColourMemoCount;
    memo.red = Canvas.ColourMemoRed;
    memo.green = Canvas.ColourMemoGreen;
    memo.blue = Canvas.ColourMemoBlue;
    memo.capacity = ColourMemoCapacity;
    return memo;
}

// Key releases and focus changes of the modification's track bars, which
// have no signal of their own.
class TrackBarKeys : public QObject {
public:
    using QObject::QObject;

    // Watches the bars, the light bar among them. The light bar is kept as
    // an object: the filter also sees the bars' focus changes while the
    // window is being destroyed.
    void watch(std::initializer_list<QObject*> bars, const QObject* lightBar)
    {
        lightBar_ = lightBar;
        for (QObject* bar : bars)
            bar->installEventFilter(this);
    }

protected:
    // Always returns false, so the bars still receive every event. A key release on any bar clears
    // ColourTrackActive. Focus-in or a key release on the light bar sets LightTrackFocused, and
    // focus-out clears it. While the flag is set, ComponentChange ignores the component bars.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool light = watched == lightBar_;
        switch (event->type()) {
        case QEvent::KeyRelease:
            Canvas.ColourTrackActive = false;
            if (light)
                Canvas.LightTrackFocused = true;
            break;
        case QEvent::FocusIn:
            if (light)
                Canvas.LightTrackFocused = true;
            break;
        case QEvent::FocusOut:
            if (light)
                Canvas.LightTrackFocused = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Only compared by address, never dereferenced.
    const QObject* lightBar_ = nullptr;
};

} // namespace

// The filter is parented to the form, so Qt deletes it with the form. It is made once, outside the
// wiring callbacks.
void TForm1::ConnectColourModification()
{
    // The ranges and start values of the bars and settings of the colour
    // and drawing panes.
    auto* keys = new TrackBarKeys(this);
    whenFormWired(FormId::sPanel81_couleur, [this, keys] {
        // Signals are blocked so that setting the ranges calls no change handler. The light bar
        // runs from 1 to 100 and the component bars from 1 to 250.
        for (TTrackBar* bar : {TrackBar11, TrackBar12, TrackBar13, TrackBar14}) {
            const QSignalBlocker block(bar);
            bar->setMin(1);
            bar->setMax(bar == TrackBar14 ? 100 : 250);
        }
        {
            // The same 1 to 9 range that cleanAllButOutline clamps its step to; it starts at 3.
            const QSignalBlocker blockSampling(sDecimalSpinEdit5);
            sDecimalSpinEdit5->setMinValue(1);
            sDecimalSpinEdit5->setMaxValue(9);
            sDecimalSpinEdit5->setValue(3);
        }
        keys->watch({TrackBar11, TrackBar12, TrackBar13, TrackBar14}, TrackBar14);
        // The pickers report the point under the pointer: connected here
        // because the handlers take it.
        connect(Image11001, &TImage::MouseMove, this,
                [this](Qt::KeyboardModifiers, int x, int y) { PickerHover(Image11001, x, y); });
        connect(Image11002, &TImage::MouseMove, this,
                [this](Qt::KeyboardModifiers, int x, int y) { PickerHover(Image11002, x, y); });
    });
    // Outline thickness runs from 1 to 3, starting at 1. The every-pixel box starts checked, so
    // "Nettoyage" scans the full width by default.
    whenFormWired(FormId::sPanel81, [this] {
        {
            const QSignalBlocker blockThickness(sDecimalSpinEdit6);
            const QSignalBlocker blockInner(sCheckBox6);
            sDecimalSpinEdit6->setMinValue(1);
            sDecimalSpinEdit6->setMaxValue(3);
            sDecimalSpinEdit6->setValue(1);
            sCheckBox6->setChecked(true);
        }
        // "Tout" and "Zone" of the drawing pane are one group, "Tout" down.
        constexpr int ScanRangeGroup = 125;
        // A shared group index makes the two buttons exclusive, so only one of them is down at a
        // time.
        sSpeedButton125->setGroupIndex(ScanRangeGroup);
        sSpeedButton117->setGroupIndex(ScanRangeGroup);
        sSpeedButton125->setDown(true);
    });
}

// ---------------------------------------------------------------------------
// Pipette and extractions

void TForm1::ExtractionduneCouleur1Click()
{
    // A shown marquee is removed by restoring the page from the clean copy before the tool
    // changes.
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown) {
        copyPicture(Image1, CleanCopyImage);
        Canvas.MarqueeShown = false;
        Canvas.MarqueeRect = TRect{};
        Image1->Refresh();
    }
    CommitPendingPlacement();
    HideFormFrame();
    CloseTextEditor();
    // PipettePress goes back to this tool and to the saved cursor after one pick.
    Canvas.ToolBeforePipette = Canvas.ToolCode;
    selectTool(tool::Pipette);
    Canvas.CurrentCursorId = Canvas.DrawingCursorId;
    SetDrawingCursor(platform::crDrag);
}

void TForm1::PipettePress(int X, int Y)
{
    SetDrawingColour(Image1->Canvas().Pixels(X, Y));
    SetTransferOutlineColour(Canvas.CurrentColour);
    SetDrawingCursor(Canvas.CurrentCursorId);
    selectTool(Canvas.ToolBeforePipette);
}

// The same restore as "Nettoyage": the page comes back from the undo picture, then the clean and
// redo copies take it.
void TForm1::PrepareColourToolPage()
{
    markProjectModified();
    copyPicture(Image1, UndoImage);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(RedoImage, Image1);
    Image1->Refresh();
    Shape11->show();
}

void TForm1::sSpeedButton115Click()
{
    PrepareColourToolPage();
    SetDrawingCursor(cursor_id::PaintPot);
    selectTool(tool::ColourZoneExtraction);
    Image1->Canvas().Brush.SetStyle(bsSolid);
    Canvas.FillHatchStyle = 0;
}

// Any answer but Yes empties the memo first, so Yes adds to the colours already held. A false
// result means the memo filled, and a box reports it. The full bar stays shown for 2000 ms before
// it is hidden.
void TForm1::sSpeedButton105Click()
{
    const int answer = translations::ShowKeyedBox("canvas.add_colours_question", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        ClearColourMemo();
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingWidth));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const bool room = canvas::extractColours(Image1->Picture().image(), Canvas.DrawingWidth, Canvas.DrawingHeight,
                                             memoView(), [this](int column) { ProgressBar1->setValue(column); });
    if (!room)
        ShowColourMemoFull();
    DrawColourMemo();
    ProgressBar1->setValue(ProgressBar1->maximum());
    platform::delay(2000);
    ProgressBar1->hide();
    SpeedButton171->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The memo and the pickers

void TForm1::ClearColourMemo()
{
    // Resets count and entries 0 to 49. The memo fills from index 1, so entry 0 stays black.
    Canvas.ColourMemoCount = 0;
    for (int i = 0; i < 50; ++i) {
        Canvas.ColourMemoRed[i] = 0;
        Canvas.ColourMemoGreen[i] = 0;
        Canvas.ColourMemoBlue[i] = 0;
    }
}

void TForm1::SpeedButton171Click()
{
    ClearColourMemo();
    DrawColourMemo();
    // MemorizeColour enables the button again.
    SpeedButton171->setEnabled(false);
}

void TForm1::SpeedButton172Click()
{
    SetDrawingCursor(cursor_id::PaintPot);
    selectTool(tool::ColourPick);
}

// Exactly one of the two pictures is visible afterwards, whatever was shown before.
void TForm1::sSpeedButton126_coulClick()
{
    // The pictures' own shown state, whether or not the pane is on screen.
    const bool hueFieldShown = !Image11001->isHidden();
    Image11001->setVisible(!hueFieldShown);
    Image11002->setVisible(hueFieldShown);
}

void TForm1::PickerHover(TImage* picker, int X, int Y)
{
    platform::setCurrentFolder(SlotText(Shell.DataRootPath));
    SetDrawingColour(picker->Canvas().Pixels(X, Y), ColourChoice::CurrentOnly);
    Shape1->setBrushColor(Canvas.CurrentColour);
}

void TForm1::ShowModificationColour(TColor colour)
{
    TrackBar11->setPosition(GetRValue(colour));
    Label176->setText(QString::number(GetRValue(colour)));
    TrackBar12->setPosition(GetGValue(colour));
    Label177->setText(QString::number(GetGValue(colour)));
    TrackBar13->setPosition(GetBValue(colour));
    Label178->setText(QString::number(GetBValue(colour)));
    Shape10->setBrushColor(colour);
}

// LastPointX and LastPointY now hold a point of the memo picture, not of the drawing. With zones
// picked, the bars take the colour and the zones are repainted.
void TForm1::Image_memo_couleursMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    const TColor p = Image_memo_couleurs->Canvas().Pixels(X, Y);
    SetColourToMemorise(p);
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (Canvas.ToolCode == tool::MultiZonePick && ZonePickCount > 0) {
        ShowModificationColour(p);
        PaintSelectedZones();
    }
    SetDrawingColour(p);
}

// ---------------------------------------------------------------------------
// The colour modification

void TForm1::SpeedButton320Click()
{
    // Starts a fresh pick. The undo and clean copies both take the current page, which Cancel and
    // the end of the modification use later.
    selectTool(tool::MultiZonePick);
    ZonePickCount = 0;
    Canvas.LightReference = 0;
    copyPicture(UndoImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    SelectionImage->setPicture(canvas::pickedPointMarker());
    SelectionImage->setTransparent(true);
    SetDrawingCursor(cursor_id::PaintPot);
    Canvas.CurrentCursorId = cursor_id::PaintPot;
    Image1->setTransparent(true);
}

void TForm1::sSpeedButton106Click() { SpeedButton320Click(); }

// Enables Apply, Erase and Cancel. WorkRgb and its saved copy take the colour under the point, and
// the bars then change WorkRgb.
void TForm1::MultiZonePickPress(int X, int Y)
{
    for (TSpeedButton* button : {SpeedButton170, SpeedButton169, SpeedButton167})
        button->setEnabled(true);
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    // Points past the tables' end are not kept.
    if (ZonePickCount < ZonePickCapacity) {
        ZonePickX[ZonePickCount] = X;
        ZonePickY[ZonePickCount] = Y;
        ++ZonePickCount;
    }
    const TColor p = Image1->Canvas().Pixels(X, Y);
    Shape1->setBrushColor(p);
    Canvas.WorkRgb[0] = GetRValue(p);
    Canvas.WorkRgb[1] = GetGValue(p);
    Canvas.WorkRgb[2] = GetBValue(p);
    for (int i = 0; i < 3; ++i)
        Canvas.SavedWorkRgb[i] = Canvas.WorkRgb[i];
}

// Ignored while the light bar holds the flag, which TrackBar14Change sets while it moves these
// bars. Light channels 1 to 3 map to bars 11 to 13, and the light bar takes that bar's position.
void TForm1::ComponentChange(int component, TTrackBar* bar, QLabel* label)
{
    if (Canvas.LightTrackFocused)
        return;
    Canvas.WorkRgb[component] = bar->Position();
    Shape10->setBrushColor(workColour());
    label->setText(QString::number(Canvas.WorkRgb[component]));
    Canvas.ColourTrackActive = true;
    Canvas.LightChannel = canvas::lightChannelAfter(Canvas.WorkRgb, Canvas.LightChannel);
    TTrackBar* const bars[] = {TrackBar11, TrackBar12, TrackBar13};
    if (Canvas.LightChannel >= 1 && Canvas.LightChannel <= 3)
        TrackBar14->setPosition(bars[Canvas.LightChannel - 1]->Position());
    PaintSelectedZones();
}

void TForm1::TrackBar11Change() { ComponentChange(0, TrackBar11, Label176); }
void TForm1::TrackBar12Change() { ComponentChange(1, TrackBar12, Label177); }
void TForm1::TrackBar13Change() { ComponentChange(2, TrackBar13, Label178); }

// lightStep rewrites WorkRgb from the light position and the previous reference, and the zones are
// repainted with the result. The flag is set around the component bars' moves so that
// ComponentChange does nothing, then put back as it was.
void TForm1::TrackBar14Change()
{
    Shape10->setBrushColor(workColour());
    const int position = TrackBar14->Position();
    const int32_t reference = canvas::lightStep(Canvas.WorkRgb, position, Canvas.LightReference);
    PaintSelectedZones();
    // The component bars follow without acting.
    const bool focused = Canvas.LightTrackFocused;
    Canvas.LightTrackFocused = true;
    const TColor now = workColour();
    TrackBar11->setPosition(Canvas.WorkRgb[0]);
    TrackBar12->setPosition(Canvas.WorkRgb[1]);
    TrackBar13->setPosition(Canvas.WorkRgb[2]);
    Canvas.LightTrackFocused = focused;
    Label176->setText(QString::number(Canvas.WorkRgb[0]));
    Label177->setText(QString::number(Canvas.WorkRgb[1]));
    Label178->setText(QString::number(Canvas.WorkRgb[2]));
    Shape10->setBrushColor(now);
    // Stored last so the next light step starts from it.
    Canvas.LightReference = reference;
}

// The clean copy takes the modified page, so the change is kept, and the mannequin layer is
// blanked.
void TForm1::EndColourModification()
{
    ZonePickCount = 0;
    Canvas.LightReference = 0;
    Image1->Refresh();
    copyPicture(CleanCopyImage, Image1);
    WhitenMannequinLayer();
}

void TForm1::WhitenMannequinLayer()
{
    TCanvas& layer = Image_mannnequin->Canvas();
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    // A fixed 2000 × 2000 rectangle, whatever the drawing's size.
    layer.FillRect(Rect(0, 0, 2000, 2000));
    Image_mannnequin->Refresh();
}

void TForm1::SpeedButton168Click() { EndColourModification(); }

// Cancel: the page returns to the undo picture taken when the pick began, and the clean copy takes
// it back.
void TForm1::SpeedButton167Click()
{
    ZonePickCount = 0;
    Canvas.LightReference = 0;
    copyPicture(Image1, UndoImage);
    Image1->Refresh();
    copyPicture(CleanCopyImage, Image1);
    WhitenMannequinLayer();
    SpeedButton167->setEnabled(false);
    std::fill(std::begin(ZonePickX), std::end(ZonePickX), 0);
    std::fill(std::begin(ZonePickY), std::end(ZonePickY), 0);
    SpeedButton170->setEnabled(false);
}

// The undo picture keeps the page first. Each picked zone is then flood-filled white over the
// surface of the colour at its point.
void TForm1::SpeedButton169Click()
{
    copyPicture(UndoImage, Image1);
    if (Canvas.ToolCode == tool::MultiZonePick && ZonePickCount > 0) {
        TCanvas& page = Image1->Canvas();
        const int count = std::min(ZonePickCount, ZonePickCapacity);
        for (int i = 0; i < count; ++i) {
            const int x = ZonePickX[i];
            const int y = ZonePickY[i];
            page.Brush.SetStyle(bsSolid);
            page.Brush.SetColor(clWhite);
            page.FloodFill(x, y, page.Pixels(x, y), fsSurface);
        }
    }
    EndColourModification();
    SpeedButton169->setEnabled(false);
}

// Acts only with the multi-zone pick tool. The colour at each point is read again on every call.
// After the first fill the zone already has the work colour, so a later call refills the same
// region and the zone follows the bars. The layer fill uses the layer's current brush.
void TForm1::PaintSelectedZones()
{
    if (Canvas.ToolCode != tool::MultiZonePick)
        return;
    Image1->setTransparent(false);
    const TColor colour = workColour();
    const int count = std::min(ZonePickCount, ZonePickCapacity);
    for (int i = 0; i < count; ++i) {
        const int x = ZonePickX[i];
        const int y = ZonePickY[i];
        TCanvas& page = Image1->Canvas();
        page.Brush.SetColor(colour);
        page.FloodFill(x, y, page.Pixels(x, y), fsSurface);
        Image1->Refresh();
        if (sCheckBox14->isChecked() || sCheckBox15->isChecked()) {
            TCanvas& layer = Image_mannnequin->Canvas();
            layer.FloodFill(x, y, layer.Pixels(x, y), fsSurface);
            Image_mannnequin->Refresh();
        }
    }
}
