// The volume pane's trace commands: trace mode, the undo of a stroke, the
// saved traces ("SAVE", selection, browsing, deletion) and their "At" flag.
#include "shell/TForm1.h"

#include "effects/effect_language.h"
#include "effects/effect_state.h"
#include "effects/volume_record.h"
#include "effects/volume_texts.h"
#include "effects/zone_trace.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace volume_text;

namespace {

// The trace pencil of the cursor table.
constexpr int TracePencilCursor = 10;

int zoomOf(const TTrackBar* bar)
{
    // A position below 1 counts as 1, so coordinates and pen widths scaled by it never become 0 or
    // negative.
    return std::max(bar->Position(), 1);
}

// A slot that holds a saved trace.
bool isSavedSlot(int slot)
{
    // Checked against both the count and the table size, so a count above the number of slots
    // cannot index past the table.
    return slot >= 0 && slot < Effects.SavedTraceCount && slot < SavedTraceSlots;
}

} // namespace

void TForm1::sSpeedButton130Click()
{
    SpeedButton179->setEnabled(true);
    sSpeedButton126_Memo->setEnabled(true);
    Effects.TraceUnsaved = true;
    FloodTraceBackground();
    sSpeedButton1220->setEnabled(true);
    // The page before any new stroke goes into LastMemoImage and InflationSourceImage; these are
    // the pictures that the stroke undo and the inflation work from.
    copyPicture(LastMemoImage, Image1);
    copyPicture(InflationSourceImage, Image1);
    // The pen keeps a 2-pixel line at page scale: at zoom 3 it is 6 pixels wide on the zoomed
    // page.
    const int width = 2 * zoomOf(sTrackBar9);
    Image1->Canvas().Pen.Width = width;
    if (FullSizeImage)
        FullSizeImage->Canvas().Pen.Width = width;
    Canvas.PenWidth = width;
    selectTool(tool::InflationTrace);
    SetDrawingCursor(TracePencilCursor);
    ShowVolumeInstruction(translations::Message("effects.trace.pencil"));
}

void TForm1::SpeedButton1770Click()
{
    // The zoom and scroll positions are read before the pencil is re-armed, so the view can be put
    // back afterwards.
    const int zoom = zoomOf(sTrackBar9);
    const int scrollX = ScrollBox5->horizontalScrollBar()->value();
    const int scrollY = ScrollBox5->verticalScrollBar()->value();
    SpeedButton1770->setEnabled(false);
    copyPicture(Image1, LastMemoImage);
    TCanvas& page = Image1->Canvas();
    page.Pen.Color = TraceColour();
    page.Pen.Width = 2;
    // The returned count is the number of trace points kept after the last stroke is removed.
    const int kept = removeLastStroke(Effects);
    sSpeedButton130Click();
    // The zoom read at the start is applied again through Loupe_Normale, and the saved scroll
    // positions are set after it.
    if (zoom > 1) {
        sTrackBar9->setPosition(zoom);
        Loupe_Normale();
        ScrollBox5->horizontalScrollBar()->setValue(scrollX);
        ScrollBox5->verticalScrollBar()->setValue(scrollY);
    }
    // The points kept, drawn again as one line.
    TCanvas& redrawn = Image1->Canvas();
    redrawn.Pen.Color = TraceColour();
    redrawn.Brush.SetColor(TraceColour());
    redrawn.Pen.Width = 2;
    // The kept points are joined in order and scaled by the zoom: with kept = 4 the loop draws
    // 1→2, 2→3 and 3→4. TraceLastPoint takes the last end point whose unscaled x is above 20.
    for (int i = 1; i < kept; ++i) {
        const int x1 = Effects.TracePointX[i + 1];
        const int y1 = Effects.TracePointY[i + 1];
        redrawn.MoveTo(zoom * Effects.TracePointX[i], zoom * Effects.TracePointY[i]);
        redrawn.LineTo(zoom * x1, zoom * y1);
        if (x1 > 20)
            Effects.TraceLastPoint = TPoint{x1, y1};
    }
    Image1->Refresh();
    ShowVolumeInstruction(translations::Message("effects.trace.undo_segment"));
    // The button stays usable only while at least one segment is left.
    SpeedButton1770->setEnabled(Effects.TraceSegmentCount >= 1);
}

void TForm1::SpeedButton186Click()
{
    // The view goes back to zoom 1 at the origin before the trace is stored.
    ZoomBarToOne();
    ScrollDrawingHome();
    Effects.TraceUnsaved = false;
    markProjectModified();
    // Once the list holds SavedTraceSlots items nothing is saved, but TraceUnsaved has already
    // been cleared and the project marked modified.
    if (ComboBox10->count() >= SavedTraceSlots) {
        inform("effects.trace.maximum", "effects.title.trailing_from");
        return;
    }
    // The new trace takes the next free slot; its item is numbered from 1, so slot 0 shows as item
    // 1. Signals are blocked so that selecting the item does not run the list's change handler.
    const int slot = ComboBox10->count();
    {
        const QSignalBlocker block(ComboBox10);
        ComboBox10->addItem(SavedTraceItem(slot + 1));
        ComboBox10->setCurrentIndex(slot);
    }
    sSpeedButton31_supprimer1->setEnabled(true);
    SavedTraceTable(ProjectRecordBytes()).saveTrace(slot, Effects);
    // The count is taken from the list, which now holds the new item.
    Effects.SavedTraceCount = ComboBox10->count();
    Label221->setText(QString::number(Effects.SavedTraceCount));
    SpeedButton186->setEnabled(false);
    ShowVolumeInstruction(translations::Message("effects.trace.saved"));
}

void TForm1::ComboBox10Change()
{
    // An index of -1 means nothing is selected.
    const int slot = ComboBox10->currentIndex();
    ShowEffectStateLabel();
    const bool keepShown = sCheckBox11->isChecked();
    // Unless sCheckBox11 is checked, a new path is begun both before and after the restore.
    if (!keepShown)
        BeginInflationPath();
    Effects.ZoneScanDone = false;
    SpeedButton84Click();
    // Re-arming the pencil sets TraceUnsaved, so it is cleared again right after.
    sSpeedButton130Click();
    Effects.TraceUnsaved = false;
    // Only a saved trace can be put back; "All" waits for one.
    if (!isSavedSlot(slot)) {
        SpeedButton178->setEnabled(false);
        return;
    }
    sSpeedButton131->setEnabled(true);
    SpeedButton178->setEnabled(true);
    TCanvas& page = Image1->Canvas();
    page.Pen.Color = TraceColour();
    page.Brush.SetColor(TraceColour());
    page.Pen.Width = 2;
    // The selected slot's planes are read from the record into the outline tables.
    SavedTraceTable(ProjectRecordBytes()).restoreTrace(slot, Effects);
    if (!keepShown)
        BeginInflationPath();
    // The trace shown is a saved one (the new path above armed the pencil
    // again): "Ajout" takes it as it is instead of saving it once more.
    Effects.TraceUnsaved = false;
    // The first selection makes the page the base of the effect.
    if (!SpeedButton188->isEnabled()) {
        TakePageAsEffectBase();
        SpeedButton188->setEnabled(true);
    }
    Effects.ZoneOutlineShown = true;
    // The row range of the restored trace is kept as both the trace bounds and the zone rows.
    const RowRange rows = savedTraceRows(Effects);
    Effects.TraceMinRow = rows.First;
    Effects.TraceMaxRow = rows.Last;
    Effects.ZoneRows = rows;
    // The outline is drawn only when a revolution and an inflation run are not both under way.
    if (!(Effects.RevolutionRunning && Effects.InflationRun)) {
        TCanvas& canvas = Image1->Canvas();
        canvas.Pen.Color = TraceColour();
        canvas.Pen.Width = 2;
        forEachSavedTraceSegment(Effects, [&canvas](int x0, int y0, int x1, int y1) {
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        });
        Image1->Refresh();
    }
    Label221->setText(QString::number(ComboBox10->count()));
    Effects.ZoneTracePending = true;
    ShowVolumeInstruction(translations::Message("effects.trace.selected"));
}

void TForm1::sUpDown3Click()
{
    ZoomBarToOne();
    ScrollDrawingHome();
    sSpeedButton124->setEnabled(false);
    const int count = ComboBox10->count();
    if (count == 0)
        return;
    sSpeedButton31_supprimer1->setEnabled(true);
    Effects.TraceUnsaved = false;
    BeginInflationPath();
    // Past the last trace the browse starts again at the first.
    if (sUpDown3->Position() >= count) {
        const QSignalBlocker block(sUpDown3);
        sUpDown3->setPosition(0);
    }
    const int slot = sUpDown3->Position();
    SelectSavedTraceItem(slot);
    {
        // The box shows the slot's "At" flag; its signals are blocked so that sCheckBox12Click
        // does not store the flag again.
        const QSignalBlocker block(sCheckBox12);
        sCheckBox12->setChecked(slot >= 0 && slot < SavedTraceSlots && Effects.TraceAttenuate[slot]);
    }
    // The handler is called directly because SelectSavedTraceItem blocks the list's signals.
    ComboBox10Change();
    Effects.TraceUnsaved = false;
}

void TForm1::sSpeedButton31_supprimer1Click()
{
    ZoomBarToOne();
    const int slot = ComboBox10->currentIndex();
    // A trace that a group uses is deleted only when the user insists.
    const int lastGroup = std::min(sUpDown7->Max(), ZoneGroupRows - 1);
    const int lastPosition = std::min(sUpDown5->Max(), GroupCapacity - 1);
    bool asked = false;
    for (int g = 0; g <= lastGroup && !asked; ++g)
        for (int p = 0; p <= lastPosition && !asked; ++p)
            if (Effects.GroupTraces[g][p] == slot) {
                if (!ask("effects.trace.used_by_group", "effects.title.upper_of"))
                    return;
                asked = true;
            }
    if (ask("effects.trace.destroy", "effects.title.upper_from")) {
        markProjectModified();
        // If no saved slot is selected, nothing is removed, but the selection and browse position
        // are still reset below.
        if (isSavedSlot(slot)) {
            SavedTraceTable(ProjectRecordBytes()).removeTrace(slot);
            BeginInflationPath();
            Effects.SavedTraceCount -= 1;
            FillSavedTraceList(Effects.SavedTraceCount);
        }
    }
    SelectSavedTraceItem(0);
    {
        const QSignalBlocker block(sUpDown3);
        sUpDown3->setPosition(0);
    }
    Effects.SavedTraceCount = ComboBox10->count();
    Label221->setText(QString::number(Effects.SavedTraceCount));
}

void TForm1::sSpeedButton31_supprimerClick()
{
    // When any group exists the user is asked first, since clearing the list empties every trace
    // that the groups refer to.
    if (sUpDown7->Max() > 0 &&
        !ask("effects.trace.used_by_groups", "effects.title.upper_of"))
        return;
    ZoomBarToOne();
    ShowVolumeInstruction(translations::Message("effects.trace.clear_list"));
    if (!ask("effects.trace.destroy_all", "effects.title.upper_from"))
        return;
    markProjectModified();
    // The record's trace planes and the in-memory outline tables are both zeroed.
    ClearVolumeTraceTables();
    Effects.SavedTraceCount = 0;
    FillSavedTraceList(0);
    SpeedButton178->setEnabled(false);
    sSpeedButton31_supprimer1->setEnabled(false);
    Label221->setText(QStringLiteral("0"));
    sSpeedButton119Click();
    sSpeedButton1220Click_2();
}

void TForm1::sCheckBox12Click()
{
    const int slot = ComboBox10->currentIndex();
    // With no selection (-1) the flag is not stored; storeVolumeTables later writes it as 1 or 0.
    if (slot >= 0 && slot < SavedTraceSlots)
        Effects.TraceAttenuate[slot] = sCheckBox12->isChecked();
}

void TForm1::SelectSavedTraceItem(int slot)
{
    const QSignalBlocker block(ComboBox10);
    // An index outside the list gives -1, so the list shows its placeholder.
    ComboBox10->setCurrentIndex(slot >= 0 && slot < ComboBox10->count() ? slot : -1);
}

void TForm1::FillSavedTraceList(int count)
{
    const QSignalBlocker block(ComboBox10);
    ComboBox10->clear();
    // Items are numbered 1 to count, matching slots 0 to count−1.
    for (int k = 1; k <= count; ++k)
        ComboBox10->addItem(SavedTraceItem(k));
    ComboBox10->setCurrentIndex(-1);
}

void TForm1::ClearVolumeTraceTables()
{
    SavedTraceTable(ProjectRecordBytes()).clear();
    // These are the six tables that restoreTrace fills; the trace point tables are not cleared
    // here.
    for (std::int32_t* table : {Effects.OutlineFirstX, Effects.OutlineFirstY, Effects.OutlineLeftX,
                                Effects.OutlineLeftY, Effects.OutlineRightX, Effects.OutlineRightY})
        std::fill(table, table + TraceTableSize, 0);
}
