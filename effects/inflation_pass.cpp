// The zone inflation as the volume pane runs it: the work pictures, the
// outline scan when the outline may have changed, the pass over the zone's
// rows with its progress bar, and the group driver.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/work_pictures.h"
#include "effects/inflation.h"
#include "effects/zone_groups.h"
#include "effects/zone_trace.h"
#include "platform/progress_steps.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>

// Reads the pane's controls when each pass starts. A control changed just before a pass counts for
// it, such as sCheckBox12, which RunInflation sets for each slot.
InflationSettings TForm1::InflationParameters(InflationVariant variant) const
{
    InflationSettings s;
    s.variant = variant;
    s.depth = sTrackBar6->Position();
    s.leftSide = sRadioButton8->isChecked();
    s.attenuate = sCheckBox12->isChecked();
    s.oblique = sRadioButton13->isChecked();
    s.damping = sTrackBar12->Position();
    return s;
}

void TForm1::ShowVolumeProgress(bool shown, int maximum)
{
    if (shown) {
        // A negative maximum, as when TraceMaxRow is below TraceMinRow, is clamped to an empty
        // range from 0 to 0.
        ProgressBar6->setRange(0, std::max(maximum, 0));
        ProgressBar6->setValue(0);
    }
    ProgressBar6->setVisible(shown);
    for (QLabel* label : {Label196, Label197, Label286, Label287}) {
        label->setVisible(shown);
        label->repaint();
    }
}

// One inflation pass. The work picture is the source, with the mask drawn over it when sCheckBox9
// is checked. The pass writes into Image101, a copy of the source, which then replaces the page.
// The outline is scanned only while ZoneScanDone is unset, and the method sets it at the end.
void TForm1::InflateZone(InflationVariant variant)
{
    const bool group = variant == InflationVariant::Group;
    if (group) {
        ZoomBarToOne();
        for (QWidget* w : std::initializer_list<QWidget*>{sTrackBar6, sSpeedButton124, sSpeedButton1220})
            w->setEnabled(true);
        if (Canvas.ZoomFactor != 1)
            SpeedButton84Click();
    }
    sSpeedButton131->setEnabled(false);
    sSpeedButton131->repaint();
    markProjectModified();
    sSpeedButton130->setEnabled(false);
    sSpeedButton1220->setEnabled(true);
    MemoModified = 1;

    // The pixels the pass reads: the source, or the mask over it.
    const int width = Image1->Picture().Width();
    const int height = Image1->Picture().Height();
    RecreateWorkImage(InflationWorkImage, width, height);
    drawPictureAt(InflationWorkImage, InflationSourceImage, 0, 0);
    if (sCheckBox9->isChecked() && InflationMaskImage)
        drawPictureAt(InflationWorkImage, InflationMaskImage, 0, 0);
    // The pass writes over a copy of the source.
    Image101->Picture() = TBitmap(width, height);
    Image101->resize(width, height);
    drawPictureAt(Image101, InflationSourceImage, 0, 0);

    // With the vertical ruler shown, the rows are the ruler band doubled: Top 10 and Bottom 1200
    // give rows 20 to 2400. Otherwise they are the zone's recorded rows.
    const bool verticalRuler = sPanel560->isVisible();
    auto passRows = [&] {
        if (verticalRuler) {
            Effects.TraceMinRow = 2 * Canvas.ScanRange.Top;
            Effects.TraceMaxRow = 2 * Canvas.ScanRange.Bottom;
        } else {
            Effects.TraceMinRow = Effects.ZoneRows.First;
            Effects.TraceMaxRow = Effects.ZoneRows.Last;
        }
    };
    if (!Effects.ZoneScanDone) {
        // Before a scan the relief colours are reset to black on white.
        Effects.ReliefColours[0] = clBlack;
        Effects.ReliefBackColour = clWhite;
        Effects.ReliefScanDone = true;
        // A group zone whose last row lies above its first is replaced by the fixed inverted
        // range, its last row passed through scanRowBound with the picture's height.
        if (group && !verticalRuler && Effects.ZoneRows.Last < Effects.ZoneRows.First)
            Effects.ZoneRows = RowRange{InvertedZoneFirstRow, scanRowBound(InvertedZoneLastRow, height)};
        passRows();
        ShowVolumeProgress(true, Effects.TraceMaxRow - Effects.TraceMinRow);
        const TColor outline = group ? TraceOutlineColour : TraceColour();
        scanOutlineRows(Image1->Picture().image(), toQRgb(outline), Effects.TraceMinRow, Effects.TraceMaxRow,
                        Effects.OutlineLeftX, Effects.OutlineLeftY, Effects.OutlineRightX, Effects.OutlineRightY);
    }
    // Worked out again so the pass uses the same rows whether or not a scan ran.
    passRows();
    ShowVolumeProgress(true, Effects.TraceMaxRow - Effects.TraceMinRow);
    sSpeedButton1220->setEnabled(true);

    Effects.EchoPointCount = 0;
    std::int64_t columns = 0;
    {
        // The progress steps are scoped to the pass. rowDone advances the bar once a row, and the
        // object is gone before the band is normalised and the bar hidden.
        ProgressSteps progress(ProgressBar6);
        columns = inflateZone(InflationWorkImage->Picture().image(), Image101->Picture().writableImage(),
                              Effects.OutlineLeftX, Effects.OutlineRightX, Effects.TraceMinRow, Effects.TraceMaxRow,
                              InflationParameters(variant), [&progress] { progress.step(); });
    }
    // The ruler band is reset only when the pass processed a column; an empty zone leaves it as it
    // was.
    if (columns > 0)
        normaliseInflationBand(Canvas.ScanRange.Top, Canvas.ScanRange.Bottom,
                               sPanel550->isVisible() && sPanel560->isVisible());

    Image1->Picture() = Image101->Picture();
    Image1->Refresh();
    ShowVolumeProgress(false);
    sSpeedButton131->setEnabled(true);
    sSpeedButton130->setEnabled(true);
    sSpeedButton131->repaint();
    if (Canvas.AxisEditMode)
        sSpeedButton126_barresClick();
    Effects.ZoneScanDone = true;
    // After a single pass sSpeedButton130 stays disabled; only a group pass leaves it enabled.
    if (!group)
        sSpeedButton130->setEnabled(false);
}

// With grouping off this is the single pass. Otherwise, each of the GroupCapacity positions of the
// group chosen by sUpDown7 that holds a saved trace gets its own group pass. The trace is
// selected, sCheckBox12 takes the attenuation saved for that slot, and ComboBox10Change runs
// before InflateZone. InflationRun is set in both cases.
void TForm1::RunInflation()
{
    if (!sCheckBox10->isChecked()) {
        sSpeedButton131Click();
    } else {
        const int group = sUpDown7->Position();
        for (int position = 0; position < GroupCapacity; ++position) {
            const std::int32_t slot = groupTraceAt(Effects, group, position);
            // Empty positions, and slots that no longer hold a saved trace.
            if (slot < 0 || slot >= Effects.SavedTraceCount)
                continue;
            copyPicture(PageBackupImage, Image1);
            SelectSavedTraceItem(slot);
            {
                // Blocked so that checking the box does not run its own handler;
                // InflationParameters reads the box during the pass.
                const QSignalBlocker block(sCheckBox12);
                sCheckBox12->setChecked(slot >= 0 && slot < SavedTraceSlots && Effects.TraceAttenuate[slot]);
            }
            ComboBox10Change();
            InflateZone(InflationVariant::Group);
        }
    }
    Effects.InflationRun = true;
}
