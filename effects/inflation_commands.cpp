// The commands of the volume pane that apply, repeat, cancel and drop
// the 3D effect, its settings and view presets, the keep-the-effect question of
// the main window's commands, the help panel and the revolution access.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/inflation.h"
#include "effects/volume_texts.h"
#include "effects/zone_trace.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>

using namespace volume_text;

namespace {

// The view presets of sComboBox3, items 1 to 9: depth and side.
struct ViewPreset {
    // The sTrackBar6 position the preset sets, which InflationParameters later reads as the depth.
    int depth;
    // True checks sRadioButton8, read as the left side; false checks sRadioButton11.
    bool left;
};
// Item n of sComboBox3 uses entry n - 1. Item 1 gives depth 13 on the left; the depths fall to 1
// at item 5, then rise on the right side up to 13 at item 9.
constexpr ViewPreset ViewPresets[] = {{13, true}, {10, true}, {8, true},  {4, true},  {1, true},
                                      {4, false}, {8, false}, {10, false}, {13, false}};

} // namespace

// Single-zone inflation. Outside a revolution a new trace is begun first. During a revolution the
// source picture is the mask when one exists; otherwise it is the page. When sPanel82 is hidden
// the method stops after the source and the mask question, so nothing is inflated.
void TForm1::sSpeedButton131Click()
{
    sPanel89->hide();
    ZoomBarToOne();
    if (!Effects.RevolutionRunning)
        sSpeedButton1220Click_2();
    InflationSourceImage->resize(Image1->size());
    InflationSourceImage->Picture() =
        Effects.RevolutionRunning && InflationMaskImage ? InflationMaskImage->Picture() : Image1->Picture();
    sSpeedButton128_revolution->setEnabled(true);
    ShowVolumeInstruction(translations::Message("effects.inflation.zone"));
    // The duplicate-mask question is asked once. InflationMaskDuplicated is set whatever the
    // answer, and SpeedButton98Click runs only on a yes.
    if (Effects.InflationMaskReminder && !Effects.InflationMaskDuplicated) {
        if (ask("effects.inflation.duplicate_mask", "effects.title.from"))
            SpeedButton98Click();
        Effects.InflationMaskDuplicated = true;
    }
    if (!sPanel82->isVisible())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{sRadioButton12, sRadioButton13, sRadioButton8, sRadioButton11,
                                                      sTrackBar6, sSpeedButton124, sTrackBar12, sComboBox3,
                                                      SpeedButton197, sSpeedButton1220})
        w->setEnabled(true);
    // The settings controls are enabled before the pass, which reads them through
    // InflationParameters.
    InflateZone(InflationVariant::Single);
}

// Group inflation over the traces of the current group. With sUpDown5 enabled, saved trace item 1
// is selected first. With no item selected in ComboBox10 the method stops there, before any
// picture is touched.
void TForm1::SpeedButton177_2Click()
{
    sPanel89->hide();
    ZoomBarToOne();
    if (sUpDown5->isEnabled())
        SelectSavedTraceItem(1);
    if (ComboBox10->currentIndex() < 0)
        return;
    SpeedButton188Click();
    ShowVolumeInstruction(translations::Message("effects.inflation.group"));
    if (!Effects.RevolutionRunning)
        copyPicture(Image1, PageBackupImage);
    Image1->Refresh();
    RunInflation();
    for (QWidget* w : std::initializer_list<QWidget*>{sComboBox3, SpeedButton197, sSpeedButton128_revolution,
                                                      sRadioButton12, sRadioButton13, sRadioButton8, sRadioButton11})
        w->setEnabled(true);
}

void TForm1::SpeedButton188MouseDown()
{
    // While ShowingOriginal is set, ReinflateAfterSetting returns at once, so setting changes do
    // not start a new pass.
    Effects.ShowingOriginal = true;
    ShowEffectStateLabel();
}

// Runs a fixed chain of picture copies between the page, its backups and the inflation source. It
// then enables sSpeedButton1220, which begins a new trace.
void TForm1::SpeedButton188Click()
{
    ZoomBarToOne();
    copyPicture(LastMemoImage, Image1);
    copyPicture(BaseImage, SavedBaseImage);
    copyPicture(PageBackupImage, SavedBaseImage);
    copyPicture(Image1, BaseImage);
    Image1->Refresh();
    for (TImage* copy : {LastMemoImage, InflationSourceImage})
        copyPicture(copy, Image1);
    sSpeedButton1220->setEnabled(true);
    for (TImage* copy : {CleanCopyImage, PageBackupImage})
        copyPicture(copy, Image1);
}

void TForm1::OfferKeep3DEffect()
{
    // The question is asked only when an outline is shown or a trace is pending, and a no answer
    // runs SpeedButton188Click. Both flags are cleared whatever the answer, so the question comes
    // back only after they are set again.
    if (Effects.ZoneOutlineShown || Effects.ZoneTracePending) {
        if (!ask("effects.inflation.save", "effects.title.of"))
            SpeedButton188Click();
    }
    Effects.ZoneOutlineShown = false;
    Effects.ZoneTracePending = false;
}

// The page's near-white background is kept apart, and the trace being
// drawn and its tool are dropped.
void TForm1::DropTraceInProgress()
{
    FloodTraceBackground();
    selectTool(tool::None);
    Canvas.MarqueeAction = marquee_action::None;
    Canvas.MarqueeShown = false;
    Effects.ZoneTracePending = false;
    Effects.TracePointCount = 0;
    Canvas.Press.released();
    markProjectModified();
}

// Begins a new trace. When ComboBox10 already holds SavedTraceSlots items, the user is told,
// UpDown11 moves up by 10, the ellipse target is redrawn and no trace is begun.
void TForm1::sSpeedButton1220Click_2()
{
    ZoomBarToOne();
    ScrollDrawingHome();
    SpeedButton1770->setEnabled(false);
    if (ComboBox10->count() >= SavedTraceSlots) {
        inform("effects.inflation.trace_maximum", "effects.title.spaced_from");
        UpDown11->setPosition(UpDown11->Position() + 10);
        Effects.TargetShown = false;
        DrawEllipseTarget();
        return;
    }
    // sSpeedButton130Click runs first for a trace still flagged unsaved. The flag is then set for
    // the new trace, and the same call ends the method.
    if (Effects.TraceUnsaved)
        sSpeedButton130Click();
    Effects.TraceUnsaved = true;
    sSpeedButton130->setEnabled(true);
    DropTraceInProgress();
    sSpeedButton131->setEnabled(false);
    sSpeedButton1220->setEnabled(false);
    sSpeedButton126_Memo->setEnabled(true);
    SetDrawingCursor(platform::crDefault);
    for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton12110, sSpeedButton131, sSpeedButton130})
        w->setEnabled(true);
    copyPicture(Image1, PageBackupImage);
    Image1->Refresh();
    sSpeedButton1220->setEnabled(false);
    ShowVolumeInstruction(translations::Message("effects.inflation.new_trace"));
    sSpeedButton130Click();
}

// Starts a path like sSpeedButton1220Click_2, but without the saved-trace limit or the unsaved
// flag. It calls SpeedButton84Click first and includes UndoImage in the picture copies.
void TForm1::BeginInflationPath()
{
    SpeedButton84Click();
    DropTraceInProgress();
    sSpeedButton131->setEnabled(false);
    sSpeedButton1220->setEnabled(false);
    SetDrawingCursor(platform::crDefault);
    copyPicture(UndoImage, Image1);
    copyPicture(Image1, PageBackupImage);
    Image1->Refresh();
    for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton12110, sSpeedButton131, sSpeedButton130})
        w->setEnabled(true);
    sSpeedButton130Click();
    sSpeedButton1220->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Settings

void TForm1::InflateAgain()
{
    // With toutes_zone checked, RunInflation runs; it falls back to the single pass itself when
    // sCheckBox10 is unchecked. Otherwise the single pass runs.
    if (toutes_zone->isChecked())
        RunInflation();
    else
        sSpeedButton131Click();
}

// Re-runs the inflation after a setting changes, unless ShowingOriginal is set. Untouched leaves
// the damping bar's enabled state alone, while Enabled and Disabled set it. maskFromPage adds a
// copy between the mask and Image1 when a mask exists, and singleOnly skips InflateAgain for the
// single pass.
void TForm1::ReinflateAfterSetting(DampingBar damping, bool maskFromPage, bool singleOnly)
{
    if (Effects.ShowingOriginal)
        return;
    if (damping != DampingBar::Untouched)
        sTrackBar12->setEnabled(damping == DampingBar::Enabled);
    copyPicture(Image1, BaseImage);
    Image1->Refresh();
    if (maskFromPage && InflationMaskImage)
        copyPicture(InflationMaskImage, Image1);
    if (singleOnly)
        sSpeedButton131Click();
    else
        InflateAgain();
}

void TForm1::sTrackBar6MouseUp()
{
    ReinflateAfterSetting(DampingBar::Untouched, false, false);
}

void TForm1::sTrackBar12MouseUp()
{
    ReinflateAfterSetting(DampingBar::Enabled, false, false);
}

void TForm1::sRadioButton8MouseUp()
{
    ReinflateAfterSetting(DampingBar::Enabled, true, false);
}

void TForm1::sRadioButton11MouseUp(bool onRight)
{
    if (onRight)
        Label229->setText(QStringLiteral("+"));
    ReinflateAfterSetting(DampingBar::Enabled, false, false);
}

void TForm1::sRadioButton12MouseUp()
{
    // sRadioButton12 is the horizontal projection (sRadioButton13 is oblique), which has no
    // vertical shift, so the damping bar is disabled.
    ReinflateAfterSetting(DampingBar::Disabled, true, true);
}

void TForm1::sTrackBar6Change()
{
    // The depth shows at five degrees a step: position 9 reads 45°.
    Label222->setText(QString::number(sTrackBar6->Position() * 5) + QString::fromUtf8("°"));
}

void TForm1::sRadioButton8Click()
{
    // Minus marks the left side; sRadioButton11 sets plus for the right side.
    Label229->setText(QStringLiteral("-"));
}

void TForm1::sRadioButton11Click()
{
    Label229->setText(QStringLiteral("+"));
}

void TForm1::sRadioButton12Click()
{
    sTrackBar12->setEnabled(false);
}

void TForm1::sRadioButton13Click()
{
    sTrackBar12->setEnabled(true);
}

void TForm1::sCheckBox10Click()
{
    if (sCheckBox10->isChecked())
        ShowVolumeInstruction(translations::Message("effects.inflation.group_on"));
    else
        ShowVolumeInstruction(translations::Message("effects.inflation.group_off"));
}

void TForm1::sCheckBox10MouseUp()
{
    // Acts only when grouping is checked and a trace is selected in ComboBox10.
    if (!sCheckBox10->isChecked() || ComboBox10->currentIndex() < 0)
        return;
    copyPicture(Image1, PageBackupImage);
    Image1->Refresh();
    RunInflation();
}

void TForm1::toutes_zoneClick()
{
    ShowToutesZoneCaption();
    InflateAgain();
}

void TForm1::RadioButton15Click()
{
    // Does nothing until the project has been modified.
    if (!Projects.ProjectModified)
        return;
    BeginInflationPath();
    sSpeedButton131Click();
}

void TForm1::RadioButton16Click()
{
    {
        // The blocker keeps setChecked from emitting, so RadioButton15Click runs once, through the
        // direct call below.
        const QSignalBlocker block(RadioButton15);
        RadioButton15->setChecked(true);
    }
    RadioButton15Click();
}

void TForm1::sComboBox3Click()
{
    const int item = sComboBox3->currentIndex();
    // Item 0, and -1 with no selection, hold no preset.
    if (item < 1 || item > 9)
        return;
    const ViewPreset& preset = ViewPresets[item - 1];
    sTrackBar6->setPosition(preset.depth);
    QRadioButton* side = preset.left ? sRadioButton8 : sRadioButton11;
    {
        // With its signals blocked the radio button does not run its click handler, so the side
        // label is set by the explicit call below. Item 2, for instance, gives depth 10,
        // sRadioButton8 checked and Label229 reading minus.
        const QSignalBlocker block(side);
        side->setChecked(true);
    }
    if (preset.left)
        sRadioButton8Click();
    else
        sRadioButton11Click();
    sTrackBar12->setEnabled(true);
    copyPicture(Image1, BaseImage);
    if (InflationMaskImage)
        copyPicture(InflationMaskImage, Image1);
    Image1->Refresh();
    InflateAgain();
}

void TForm1::sSpeedButton126_aideClick()
{
    ShowVolumeHelpTexts();
    // Toggles the help panel; the texts are refreshed on every press.
    if (sPanel86->isVisible())
        sPanel86->hide();
    else
        ShowPanelInFront(sPanel86);
}

// ---------------------------------------------------------------------------
// Revolution access, free-hand zone, "Zone" of the basic drawing pane

void TForm1::sSpeedButton129_1MouseDown()
{
    ListGifFolder();
    sSpeedButton129_acces->setEnabled(GifFolderImageCount > 0);
    // sPanel91 is moved to a fixed place unless it already stands beside the page.
    if (!StandsBesideThePage(sPanel91))
        sPanel91->move(936, 72);
    sPanel90->resize(217, 617);
    setTextColour(Label280, clHighlight);
    Label280->show();
    Label280->repaint();
    if (sPanel90->isVisible()) {
        sPanel90->hide();
    } else {
        ShowPanelInFront(sPanel90);
    }
    // sSpeedButton128_revolution is enabled by the single and group inflation commands, so before
    // any inflation the user is told that the effect is needed.
    if (!sSpeedButton128_revolution->isEnabled()) {
        inform("effects.revolution.needs_effect", "effects.title.information");
    }
}

void TForm1::sSpeedButton129_1Click()
{
    setTextColour(Label280, clHighlight);
    Label280->show();
}

void TForm1::SpeedButton182Click()
{
    RedoImage->Picture() = Image1->Picture();
    if (sCheckBox13->isChecked())
        sPanel91->hide();
    Image1->setTransparent(false);
    Image1->Refresh();
    if (!Canvas.CanvasEnlarged)
        SpeedButton84Click();
    copyPicture(UndoImage, Image1);
    // The point count and row bounds restart, so the free-hand zone is recorded from scratch.
    Effects.TracePointCount = 0;
    Effects.TraceMinRow = TraceStartMinRow;
    Effects.TraceMaxRow = 10;
    copyPicture(LastMemoImage, Image1);
    Image1->Canvas().Pen.Width = 2;
    selectTool(tool::LassoZone);
    SetDrawingCursor(platform::crArrow);
}

void TForm1::sSpeedButton1171Click()
{
    sSpeedButton31_barreClick();
    copyPicture(Image1, CleanCopyImage);
    Image1->Refresh();
}
