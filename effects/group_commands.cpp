// The zone-group commands of the volume pane and the group pane: new group,
// "Ajout", the two browsers, removing a trace, emptying and deleting groups.
#include "shell/TForm1.h"

#include "effects/effect_state.h"
#include "effects/volume_record.h"
#include "effects/volume_texts.h"
#include "effects/zone_groups.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace volume_text;

namespace {

void setNumber(QLabel* label, int value)
{
    label->setText(QString::number(value));
}

// Unchecked (without its handler) and disabled.
void dropCheckBox(QCheckBox* box)
{
    {
        // The blocker lives only in this scope, so unchecking fires no handler, while disabling
        // the box afterwards runs with its signals back on.
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    box->setEnabled(false);
}

void setUpDown(TUpDown* upDown, int max, int position)
{
    // The bound and the position both change without firing the updown's click handler; callers
    // call that handler themselves when they need it.
    const QSignalBlocker block(upDown);
    upDown->setMax(max);
    upDown->setPosition(position);
}

} // namespace

void TForm1::sSpeedButton119Click()
{
    // A new group is refused once the group browser's bound reaches the 20-group limit, before the
    // user is asked anything.
    if (sUpDown7->Max() >= ZoneGroupLimit) {
        inform("effects.group.maximum", "effects.title.of");
        return;
    }
    if (!ask("effects.group.new", "effects.title.spaced_from"))
        return;
    // The new group takes the number after the current highest; a negative bound counts as 0, so
    // the first group is 1.
    const int group = std::max(sUpDown7->Max(), 0) + 1;
    setUpDown(sUpDown7, group, group);
    setNumber(Label267, group);
    setNumber(Label266, group);
    setNumber(Label268, 0);
    setNumber(Label269, 0);
    setUpDown(sUpDown5, 0, 0);
    Effects.ZoneGroupCount = group;
    // The new count is written to the project record at once, beside the count held in memory.
    writeRecordGroupCount(ProjectRecordBytes(), Effects.ZoneGroupCount);
    sUpDown7->setEnabled(true);
    sSpeedButton126_Memo->setEnabled(true);
    emptyGroup(Effects, group);
    setNumber(Label227, 0);
    SpeedButton177_2->setEnabled(false);
    sUpDown5->setEnabled(false);
    SpeedButton188Click();
    ShowVolumeInstruction(translations::Message("effects.group.created"));
}

void TForm1::sSpeedButton126_MemoClick()
{
    // Adding needs at least one group, and fewer than 20 traces in the selected group's browser.
    if (sUpDown7->Max() <= 0) {
        inform("effects.group.needs_group", "effects.title.of");
        return;
    }
    if (sUpDown5->Max() > GroupCapacity - 1) {
        inform("effects.group.trace_maximum", "effects.title.of");
        return;
    }
    // An unsaved trace first goes through the SpeedButton186 command, before the selected saved
    // trace is read.
    if (Effects.TraceUnsaved)
        SpeedButton186Click();
    toutes_zone->setEnabled(true);
    SpeedButton177_2->setEnabled(true);
    const int group = sUpDown7->Position();
    const int slot = ComboBox10->currentIndex();
    // Only a saved trace can join a group.
    const int position =
        slot >= 0 && slot < Effects.SavedTraceCount ? addTraceToGroup(Effects, group, slot) : -1;
    // A negative position, from no saved trace selected or from addTraceToGroup refusing, records
    // nothing and leaves the counters as they are; the instruction is still shown.
    if (position >= 0) {
        writeRecordGroupEntry(ProjectRecordBytes(), group, position, slot);
        sUpDown5->setEnabled(true);
        // The browser's bound grows by one while its position stays the same.
        setUpDown(sUpDown5, sUpDown5->Max() + 1, sUpDown5->Position());
        for (QLabel* label : {Label227, Label268, Label269})
            setNumber(label, Effects.GroupTraceCounts[group]);
    }
    ShowVolumeInstruction(translations::Message("effects.group.zone_added"));
}

void TForm1::sUpDown7Click()
{
    const int group = sUpDown7->Position();
    // Position 0 of the newly chosen group is browsed first, while the previous group's bound is
    // still in place.
    setUpDown(sUpDown5, sUpDown5->Max(), 0);
    sUpDown5Click();
    // A group number outside the valid range counts as an empty group.
    const int count = isZoneGroup(group) ? Effects.GroupTraceCounts[group] : 0;
    setNumber(Label267, group);
    for (QLabel* label : {Label227, Label268, Label269})
        setNumber(label, count);
    SpeedButton177_2->setEnabled(count > 0);
    // The bound becomes the group's trace count; if the group has traces, the position returns to
    // 0 and the first trace is browsed again.
    setUpDown(sUpDown5, count, sUpDown5->Position());
    if (count > 0) {
        sUpDown5->setEnabled(true);
        setUpDown(sUpDown5, count, 0);
        sUpDown5Click();
    }
    ShowAttenuateOfSelection();
}

void TForm1::sUpDown5Click()
{
    ZoomBarToOne();
    sSpeedButton129_2->setEnabled(true);
    const int group = sUpDown7->Position();
    int position = sUpDown5->Position();
    // Past the last trace the browse starts again at the first.
    if (isZoneGroup(group) && position >= Effects.GroupTraceCounts[group]) {
        position = 0;
        setUpDown(sUpDown5, sUpDown5->Max(), 0);
        SelectSavedTraceItem(0);
    }
    // An empty position selects no trace, and nothing is put back.
    const std::int32_t slot = groupTraceAt(Effects, group, position);
    // A slot at or past the saved-trace count selects no item (-1).
    SelectSavedTraceItem(slot < Effects.SavedTraceCount ? slot : -1);
    ComboBox10Change();
    // This is set after ComboBox10Change, so the browse leaves no unsaved trace, whatever the
    // change handler set.
    Effects.TraceUnsaved = false;
    // Positions are shown counting from 1.
    setNumber(Label268, position + 1);
    ShowVolumeInstruction(translations::Message("effects.group.browse"));
    ShowAttenuateOfSelection();
}

void TForm1::ShowAttenuateOfSelection()
{
    const int slot = ComboBox10->currentIndex();
    const QSignalBlocker block(sCheckBox12);
    // With no selection (-1), or a slot past the saved-trace slots, the box shows unchecked and
    // TraceAttenuate is not read.
    sCheckBox12->setChecked(slot >= 0 && slot < SavedTraceSlots && Effects.TraceAttenuate[slot]);
}

void TForm1::sSpeedButton129_2Click()
{
    if (!ask("effects.group.delete_trace", "effects.title.upper_of"))
        return;
    markProjectModified();
    const int group = sUpDown7->Position();
    removeGroupPosition(Effects, group, sUpDown5->Position());
    BeginInflationPath();
    // The bound drops by one but not below 0, and both count labels then show the new bound.
    setUpDown(sUpDown5, std::max(sUpDown5->Max() - 1, 0), sUpDown5->Position());
    setNumber(Label268, sUpDown5->Max());
    setNumber(Label269, sUpDown5->Max());
    // When the group is left empty, the trace browser, the delete button and the all-zones box are
    // switched off and the group is cleared; otherwise browsing resumes at the current position.
    if (!isZoneGroup(group) || Effects.GroupTraceCounts[group] == 0) {
        for (QLabel* label : {Label268, Label269, Label227})
            setNumber(label, 0);
        sUpDown5->setEnabled(false);
        sSpeedButton129_2->setEnabled(false);
        dropCheckBox(toutes_zone);
        emptyGroup(Effects, group);
        BeginInflationPath();
    } else {
        sUpDown5Click();
    }
}

void TForm1::sSpeedButton138_supClick()
{
    if (!ask("effects.group.destroy_traces", "effects.title.upper_from"))
        return;
    markProjectModified();
    emptyGroup(Effects, sUpDown7->Position());
    setNumber(Label268, 0);
    setNumber(Label269, 0);
}

void TForm1::sSpeedButton128_1Click()
{
    if (!ask("effects.group.destroy_group", "effects.title.upper_of"))
        return;
    markProjectModified();
    deleteGroup(Effects, sUpDown7->Position(), sUpDown7->Max());
    BeginInflationPath();
    setUpDown(sUpDown5, 0, sUpDown5->Position());
    const int groups = std::max(sUpDown7->Max() - 1, 0);
    setUpDown(sUpDown7, groups, sUpDown7->Position());
    setNumber(Label266, groups);
    setNumber(Label267, groups);
    // The stored group count is decremented apart from the browser bound, and is also kept from
    // going below 0.
    Effects.ZoneGroupCount = std::max(Effects.ZoneGroupCount - 1, 0);
    writeRecordGroupCount(ProjectRecordBytes(), Effects.ZoneGroupCount);
    // Deleting the last group clears every group table and writes 0 to the record.
    if (groups == 0) {
        for (QLabel* label : {Label268, Label267, Label269, Label227, Label266})
            setNumber(label, 0);
        sUpDown5->setEnabled(false);
        dropCheckBox(toutes_zone);
        clearGroups(Effects);
        Effects.ZoneGroupCount = 0;
        writeRecordGroupCount(ProjectRecordBytes(), 0);
        BeginInflationPath();
    } else {
        sUpDown5Click();
    }
}

void TForm1::sSpeedButton129_supClick()
{
    if (!ask("effects.group.destroy_all", "effects.title.upper_from"))
        return;
    markProjectModified();
    // Every group is cleared, then the labels, both browsers and the record's count go to zero;
    // unlike deleting one group, this does not restart the inflation path.
    clearGroups(Effects);
    for (QLabel* label : {Label267, Label266, Label268, Label269})
        setNumber(label, 0);
    setUpDown(sUpDown5, 0, 0);
    setUpDown(sUpDown7, 0, 0);
    Effects.ZoneGroupCount = 0;
    writeRecordGroupCount(ProjectRecordBytes(), 0);
}

void TForm1::sCheckBox11Click()
{
    // Unchecking restarts the inflation path; checking does nothing here.
    if (!sCheckBox11->isChecked())
        BeginInflationPath();
}
