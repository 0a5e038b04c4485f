// Ruler bars on the drawing: the search for a placed bar under the pointer,
// the bar that follows the pointer with its read-out in centimetres, the
// pick-up of a placed bar at the press and the fixing at the release. The
// canvas engine calls these steps while bars are being placed.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/rulers.h"
#include "platform/cursors.h"
#include "platform/mouse_forwarder.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

namespace {

// True while a bar of either orientation is being placed; picking up and fixing a moved bar act
// only then.
bool placingBars()
{
    return Canvas.RulerBarMode == ruler_bars::Horizontal || Canvas.RulerBarMode == ruler_bars::Vertical;
}

// Within 10 pixels of the pointer, bounds left out.
bool near(int pointer, int value)
{
    // With the pointer at 100, values 91 to 109 are near; 90 and 110 are not.
    return pointer - 10 < value && value < pointer + 10;
}

} // namespace

void TForm1::ConnectDrawingAids()
{
    // A button's pointer moves have no signal: a forwarder reports them.
    auto* flyOutMoves = new MouseForwarder(
        this, {{},
               [this](QWidget* source, Qt::MouseButtons, QPoint) {
                   if (source == SpeedButton205)
                       SpeedButton205MouseMove();
                   else if (source == SpeedButton156)
                       SpeedButton156MouseMove();
                   else if (source == SpeedButton206)
                       SpeedButton206MouseMove();
                   else if (source == SpeedButton1871)
                       SpeedButton1871MouseMove();
               },
               {},
               {}});
    for (TSpeedButton* button : {SpeedButton205, SpeedButton156, SpeedButton206, SpeedButton1871}) {
        // Without tracking, Qt reports moves only while a mouse button is held, so a pointer
        // hovering over these buttons would go unseen.
        button->setMouseTracking(true);
        flyOutMoves->watch(button);
    }
    // Start states: the layer pane and its mark hidden, "Sélectionner" off;
    // only the entering buttons of the enlarged canvas on. The 5 cm grid
    // step, the left base of the symmetry and the file source of the layer
    // are chosen at start.
    sImage6->hide();
    sRadioButton4->setChecked(true);
    sRadioButton14->setChecked(true);
    SpeedButton187_2->setEnabled(false);
    whenFormWired(FormId::sPanel80, [this] {
        sPanel80->hide();
        sSpeedButton99->setEnabled(false);
        sRadioButton3->setChecked(true);
    });
    whenFormWired(FormId::sPanel71, [this] {
        for (TSpeedButton* button : {SpeedButton204, SpeedButton187_zone})
            button->setEnabled(false);
    });
    whenFormWired(FormId::sPanel24, [this] {
        const QSignalBlocker quiet(CheckBox8);   // the start state is no click
        CheckBox8->setChecked(true);
    });
}

// Each bar takes two entries, so the index minus one is the end entry of the bar placed last
// (index 4 reads entries[3]). At index 0, or past RulerBarCapacity, previous falls back to 0,
// which distanceFromPrevious turns into a distance of 0.
double TForm1::RulerBarDistance(double position, const int32_t* entries) const
{
    // The end point of the bar placed last; before the first bar there is
    // none, which reads as 0.
    const int last = Canvas.RulerBarIndex - 1;
    const int previous = last >= 0 && last < RulerBarCapacity ? entries[last] : 0;
    return aids::distanceFromPrevious(position, previous, RulerZoom());
}

void TForm1::ShowRulerReadout(const QString& positionCaption, double position, const QString& distanceCaption,
                              double distance)
{
    sLabel100->setText(positionCaption);
    sLabel101->setText(aids::readoutText(position));
    sLabel105->setText(distanceCaption);
    sLabel102->setText(aids::readoutText(distance));
}

// Tests each placed bar's start entry (even indexes) against the pointer, first in x, then in y,
// scaled by the ruler zoom. A hit keeps the current cursor, marks the bar picked and returns.
// RulerBarPickedIndex is set before each test, so after a hit it names that bar for
// PickUpRulerBar. Without a hit the last bar's outcome stands: hand cursor, nothing picked. With
// no bars nothing changes.
void TForm1::ArmRulerBarUnderPointer()
{
    const int z = RulerZoom();
    const int px = Canvas.PointerX;
    const int py = Canvas.PointerY;
    // Clamped so the loop never reads past the bar tables.
    const int count = std::min(Canvas.RulerBarCount, RulerBarCapacity);
    for (int i = 0; i < count; i += 2) {
        Canvas.RulerBarPickedIndex = i;
        if (near(px, Canvas.RulerBarX[i] * z)) {
            RulerBarKeptCursor = Image1->cursor();
            SetDrawingCursor(platform::crHSplit);
            Canvas.RulerBarPicked = true;
            // A non-vertical bar matched in x only switches to Horizontal mode, with no read-out.
            if (!Canvas.RulerBarVertical[i]) {
                Canvas.RulerBarMode = ruler_bars::Horizontal;
                return;
            }
            selectTool(tool::ViewHand);
            // Shifted by 42 cm: at zoom 1, px 546 is 70 cm and reads 28.00.
            const double position = aids::centimetres(px, z) - 42;
            ShowRulerReadout(QStringLiteral("Pos X:"), position, QStringLiteral("X-X-1:"),
                             RulerBarDistance(position, Canvas.RulerBarX));
            sPanel26->move(px, py + 30);
            sPanel26->show();
            return;
        }
        if (RulerBarKeptCursor)
            Image1->setCursor(*RulerBarKeptCursor);
        Canvas.RulerBarPicked = false;
        // The mode follows the bar's stored orientation, so a bar of either kind can be picked by
        // its y.
        if (near(py, Canvas.RulerBarY[i] * z)) {
            const double position = aids::centimetres(py, z);
            ShowRulerReadout(QStringLiteral("Pos Y:"), position, QStringLiteral("Y-Y-1:"),
                             RulerBarDistance(position, Canvas.RulerBarY));
            sPanel26->move(px + 30, py);
            sPanel26->show();
            RulerBarKeptCursor = Image1->cursor();
            SetDrawingCursor(platform::crVSplit);
            Canvas.RulerBarPicked = true;
            Canvas.RulerBarMode = Canvas.RulerBarVertical[i] ? ruler_bars::Vertical : ruler_bars::Horizontal;
            return;
        }
        SetDrawingCursor(platform::crHandPoint);
        Canvas.RulerBarPicked = false;
    }
}

// Redraws the overlay while a bar follows the pointer. It clears the layer to white, draws the
// moving red line at the pointer and rewrites the entries at RulerBarIndex. It then updates the
// read-out, puts the follow panel 60 px down and right of the pointer, and draws every counted
// pair again, scaled by the ruler zoom.
void TForm1::FollowRulerBar(int X, int Y)
{
    const int z = RulerZoom();
    const int i = Canvas.RulerBarIndex;
    // Only when rulerBarPairFits accepts the index are entries i and i+1 written; the moving line
    // is drawn either way.
    const bool fits = rulerBarPairFits(i);
    TCanvas& layer = Image_mannnequin->Canvas();
    layer.Brush.SetStyle(bsSolid);
    layer.Brush.SetColor(clWhite);
    layer.FillRect(Rect(0, 0, Image1->Picture().Width(), Image1->Picture().Height()));
    layer.Pen.Color = clRed;
    layer.Pen.Width = 1;
    layer.Pen.Style = psSolid;
    layer.Pen.Mode = pmCopy;
    layer.Brush.SetColor(clRed);
    const int layerWidth = Image_mannnequin->Picture().Width();
    const int layerHeight = Image_mannnequin->Picture().Height();
    if (Canvas.RulerBarMode == ruler_bars::Horizontal) {
        SetDrawingCursor(platform::crVSplit);
        layer.MoveTo(0, Canvas.PointerY);
        if (fits) {
            Canvas.RulerBarX[i] = 0;
            // Kept in drawing pixels: Y 200 at zoom 2 is stored as 100, reads 2000 / 156 = 12.82
            // cm and is drawn back at 200 below.
            Canvas.RulerBarY[i] = Y / z;
            Canvas.RulerBarX[i + 1] = layerWidth;
            Canvas.RulerBarY[i + 1] = Y / z;
        }
        // The first two horizontal bars (entries 1 and 3) bound ScanRange, top and bottom.
        Canvas.RulerBarX[0] = 0;
        Canvas.RulerBarX[2] = 0;
        Canvas.ScanRange.Top = Canvas.RulerBarY[1];
        Canvas.ScanRange.Bottom = Canvas.RulerBarY[3];
        const double position = aids::centimetres(Y, z);
        ShowRulerReadout(QStringLiteral("Pos Y:"), position, QStringLiteral("Y-Y-1:"),
                         RulerBarDistance(position, Canvas.RulerBarY));
        layer.LineTo(layerWidth, Canvas.PointerY);
    } else {
        SetDrawingCursor(platform::crHSplit);
        layer.MoveTo(Canvas.PointerX, 0);
        if (fits) {
            Canvas.RulerBarX[i] = X / z;
            Canvas.RulerBarY[i] = 0;
            Canvas.RulerBarX[i + 1] = X / z;
            Canvas.RulerBarY[i + 1] = Image1->Picture().Height();
        }
        // Shifted by 5 cm: X 390 at zoom 1 is 50 cm and reads 45.00.
        const double position = aids::centimetres(X, z) - 5;
        ShowRulerReadout(QStringLiteral("Pos X:"), position, QStringLiteral("X-X-1:"),
                         RulerBarDistance(position, Canvas.RulerBarX));
        layer.LineTo(Canvas.PointerX, layerHeight);
    }
    sPanel77->move(X + 60, Y + 60);
    ShowPanelInFront(sPanel77);
    const int count = std::min(Canvas.RulerBarCount, RulerBarCapacity);
    // The j + 1 < count test skips a pair whose end entry is not counted.
    for (int j = 0; j + 1 < count; j += 2) {
        layer.MoveTo(Canvas.RulerBarX[j] * z, Canvas.RulerBarY[j] * z);
        layer.LineTo(Canvas.RulerBarX[j + 1] * z, Canvas.RulerBarY[j + 1] * z);
    }
    Image_mannnequin->Refresh();
}

// Starts moving the bar that ArmRulerBarUnderPointer found. The current index is saved for
// FixRulerBar, then the index points at the picked bar, so FollowRulerBar rewrites that bar's
// entries instead of the next free pair. The Armed check keeps a second press from overwriting the
// saved index.
void TForm1::PickUpRulerBar()
{
    if (!placingBars() || !Canvas.RulerBarPicked || Canvas.RulerBarArmed)
        return;
    Canvas.RulerBarSavedIndex = Canvas.RulerBarIndex;
    Canvas.RulerBarIndex = Canvas.RulerBarPickedIndex;
    Canvas.RulerBarArmed = true;
}

// A new bar moves the index on by one pair and counts it (index 2 becomes 4, count 4). A moved bar
// gets the saved index back in the second block, so the table does not grow. In Vertical mode with
// a picked bar both blocks run: the count becomes the picked index plus 2, then the index is
// restored.
void TForm1::FixRulerBar()
{
    if (Canvas.RulerBarMode == ruler_bars::Vertical
        || (Canvas.RulerBarMode == ruler_bars::Horizontal && !Canvas.RulerBarPicked)) {
        // A full table fixes nothing more.
        if (rulerBarPairFits(Canvas.RulerBarIndex)) {
            Canvas.RulerBarIndex += 2;
            Canvas.RulerBarCount = Canvas.RulerBarIndex;
        }
        Canvas.RulerBarArmed = false;
        sPanel26->hide();
        SetDrawingCursor(platform::crHandPoint);
    }
    if (placingBars() && Canvas.RulerBarPicked) {
        Canvas.RulerBarIndex = Canvas.RulerBarSavedIndex;
        Canvas.RulerBarPicked = false;
        Canvas.RulerBarArmed = false;
        sPanel26->hide();
        SetDrawingCursor(platform::crHandPoint);
    }
}
