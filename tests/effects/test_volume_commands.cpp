// The volume pane's commands in the main window, headless, with scripted
// boxes: a traced zone, its saves, the groups, the 3D effect and "BASE",
// the keep-the-effect question, the settings and the target.
#include "effects/effect_state.h"
#include "effects/inflation.h"
#include "effects/volume_record.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "translations/language_tables.h"
#include "volume_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

using qztest::ScriptedBoxes;
using translations::Language;

namespace {

class VolumeCommands : public qztest::VolumeTest {};

} // namespace

TEST_F(VolumeCommands, TracedZoneGivesClosedRowsAndTheUndoNeedsTwoStrokes)
{
    TForm1* form = open();
    traceZone(form);
    EXPECT_EQ(Canvas.ToolCode, tool::InflationTrace);
    EXPECT_EQ(Effects.TraceSegmentCount, 2);
    EXPECT_EQ(Effects.TraceMinRow, 300);
    EXPECT_EQ(Effects.TraceMaxRow, 500);
    EXPECT_EQ(Effects.OutlineLeftX[400], 199);      // the 2-pixel pen
    EXPECT_EQ(Effects.OutlineRightX[400], 399);
    EXPECT_TRUE(Effects.ZoneTracePending);
    EXPECT_TRUE(form->sMemo2->toPlainText().startsWith(QString::fromUtf8("Zone à gonfler fermée")));
    EXPECT_TRUE(form->SpeedButton1770->isEnabled());
    const int before = Effects.TracePointCount;
    form->SpeedButton1770Click();
    EXPECT_EQ(Effects.TraceSegmentCount, 1);
    EXPECT_EQ(Effects.TracePointCount, Effects.TraceSegmentEnds[1]);
    EXPECT_LT(Effects.TracePointCount, before);
    EXPECT_TRUE(form->SpeedButton1770->isEnabled());
}

TEST_F(VolumeCommands, AnOpenStrokeWarnsInRedAndAOneRowStrokeIsCounted)
{
    TForm1* form = open();
    form->sSpeedButton130Click();
    form->ZoneTracePress(200, 300);
    for (int y = 300; y <= 340; y += 5)
        form->ZoneTraceMove(200, y);
    form->ZoneTraceRelease(200, 340);
    EXPECT_EQ(form->sMemo2->toPlainText(), QString::fromUtf8("Zone à gonfler non fermée!"));
    EXPECT_EQ(form->sMemo2->palette().color(QPalette::Text), QColor(Qt::red));
    // A new trace on one row: nothing to scan, the stroke counts.
    Effects.TracePointCount = 0;
    form->ZoneTracePress(600, 700);
    form->ZoneTraceMove(650, 700);
    form->ZoneTraceMove(700, 700);
    form->ZoneTraceRelease(700, 700);
    EXPECT_EQ(Effects.TraceMinRow, Effects.TraceMaxRow);
    EXPECT_EQ(Effects.TraceSegmentCount, 1);
    EXPECT_EQ(form->sMemo2->toPlainText(), QString::fromUtf8("Zone à gonfler fermée :)"));
}

TEST_F(VolumeCommands, ZoomedInAStrokeKeepsItsPointsWithoutBeingRecorded)
{
    TForm1* form = open();
    form->sSpeedButton130Click();
    form->sTrackBar9->setPosition(2);
    form->Loupe_Normale();
    form->ZoneTracePress(400, 600);
    for (int y = 600; y <= 700; y += 10)
        form->ZoneTraceMove(400, y);
    form->ZoneTraceRelease(400, 700);
    EXPECT_EQ(Effects.TraceSegmentCount, 0);
    EXPECT_EQ(Effects.TracePointCount, 11);
    EXPECT_EQ(Effects.TracePointY[11], 350);        // drawing pixels
}

TEST_F(VolumeCommands, StrokesOffThePageAndPastTheTablesTouchNothingBeyond)
{
    TForm1* form = open();
    form->sSpeedButton130Click();
    // Twenty-five strokes, one of 6000 points, dragged above and below the page.
    for (int stroke = 0; stroke < 25; ++stroke) {
        form->ZoneTracePress(100 + stroke, 100);
        const int points = stroke == 3 ? 6000 : 10;
        for (int i = 0; i < points; ++i)
            form->ZoneTraceMove(100 + stroke + i % 50, stroke % 2 ? -200 + i : 1500 + i);
        form->ZoneTraceRelease(100 + stroke, 100);
    }
    EXPECT_EQ(Effects.TracePointCount, TraceTableSize - 1);
    EXPECT_EQ(Effects.TraceSegmentCount, 25);
}

TEST_F(VolumeCommands, PassesWithTheBarsLowOnAnA3PageStayWithinTheTables)
{
    TForm1* form = open();
    // An A3 page at 300 dpi, a zone traced low on it with a stripe inside.
    const int width = 3496;
    const int height = 4946;
    form->Image1->Picture() = TBitmap(width, height);
    form->Image1->resize(width, height);
    Canvas.DrawingWidth = width;
    Canvas.DrawingHeight = height;
    TCanvas& page = form->Image1->Canvas();
    for (int y = 4400; y < 4900; ++y)
        for (int x = 290; x < 300; ++x)
            page.Pixels(x, y) = clBlue;
    traceZone(form, 200, 4300, 400, 4930);
    ASSERT_EQ(Effects.TraceMaxRow, 4930);
    form->sPanel560->show();
    ASSERT_TRUE(form->sPanel560->isVisible());
    // The pass runs over twice the bars' rows: within the page, across its
    // bottom, and wholly past the page and the tables.
    struct Case {
        int top, bottom;
        bool changes;
    } cases[] = {{2200, 2460, true}, {2400, 4900, true}, {2600, 9000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bars " << c.top << "-" << c.bottom);
        const QImage before = form->Image1->Picture().image();
        form->InflationSourceImage->Picture() = form->Image1->Picture();
        Canvas.ScanRange.Top = c.top;
        Canvas.ScanRange.Bottom = c.bottom;
        Effects.ZoneScanDone = false;
        form->InflateZone(InflationVariant::Single);
        const QImage after = form->Image1->Picture().image();
        ASSERT_EQ(after.size(), QSize(width, height));
        EXPECT_TRUE(Effects.ZoneScanDone);
        EXPECT_FALSE(form->ProgressBar6->isVisible());
        // Rows above the pass keep their pixels.
        for (int y = 0; y < std::min(2 * c.top - 2, height); y += 97)
            for (int x = 0; x < 600; x += 5)
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(after != before, c.changes);
    }
}

TEST_F(VolumeCommands, SavesSelectionAndDeletionFollowTheRecord)
{
    TForm1* form = open();
    traceZone(form);
    for (int k = 0; k < 10; ++k) {
        Effects.TracePointX[1] = 1000 + k;    // tells the slots apart
        form->SpeedButton186Click();
    }
    EXPECT_EQ(form->ComboBox10->count(), 10);
    EXPECT_EQ(form->ComboBox10->itemText(9), QStringLiteral("Mémo 10"));
    SavedTraceTable table(ProjectRecordBytes());
    EXPECT_EQ(table.at(trace_plane::PointX, 9, 1), 1009);
    EXPECT_EQ(Effects.SavedTraceCount, 10);
    // Selecting the tenth item restores slot 9.
    pickSavedTrace(form, 0);
    EXPECT_EQ(Effects.OutlineFirstX[1], 1000);
    pickSavedTrace(form, 9);
    EXPECT_EQ(Effects.OutlineFirstX[1], 1009);
    EXPECT_TRUE(Effects.ZoneOutlineShown);
    EXPECT_EQ(Effects.ZoneRows.First, 300);
    EXPECT_EQ(Effects.ZoneRows.Last, 500);
    EXPECT_EQ(form->sMemo2->toPlainText(),
              QString::fromUtf8("Sélection d'un tracer de zone à gonfler, mémorisée pour le dessin en cours."));
    // Deleting slot 0 moves the others down.
    form->SelectSavedTraceItem(0);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton31_supprimer1Click();
    }
    EXPECT_EQ(form->ComboBox10->count(), 9);
    EXPECT_EQ(form->ComboBox10->itemText(1), QStringLiteral("Mémo 2"));
    EXPECT_EQ(table.at(trace_plane::PointX, 0, 1), 1001);
    EXPECT_EQ(table.at(trace_plane::PointX, 1, 1), 1002);
    // No leaves everything.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->sSpeedButton31_supprimer1Click();
    }
    EXPECT_EQ(form->ComboBox10->count(), 9);
    // Up to 20, then the 21st save gets its box.
    while (form->ComboBox10->count() < 20)
        form->SpeedButton186Click();
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SpeedButton186Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline "));
    EXPECT_EQ(form->ComboBox10->count(), 20);
    // An empty list shows "Sélection".
    form->FillSavedTraceList(0);
    EXPECT_EQ(form->ComboBox10->placeholderText(), QString::fromUtf8("Sélection"));
    EXPECT_EQ(form->ComboBox10->currentIndex(), -1);
}

// The list applies the trace the user picks, also the one it shows already
// (after "SAVE" that is the trace just saved, and the first pick enables
// "BASE"); emptying the list, as the project commands do, applies nothing.
TEST_F(VolumeCommands, PickingTheTraceShownAppliesItAndEmptyingTheListDoesNot)
{
    TForm1* form = open();
    traceZone(form);
    form->SpeedButton186Click();
    ASSERT_EQ(form->ComboBox10->currentIndex(), 0);
    ASSERT_FALSE(form->SpeedButton188->isEnabled());
    Effects.ZoneOutlineShown = false;
    pickSavedTrace(form, 0);
    EXPECT_TRUE(form->SpeedButton188->isEnabled());
    EXPECT_TRUE(Effects.ZoneOutlineShown);
    EXPECT_EQ(form->sMemo2->toPlainText(),
              QString::fromUtf8("Sélection d'un tracer de zone à gonfler, mémorisée pour le dessin en cours."));
    // "Ajout" adds the trace picked, without saving it again.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton119Click();
    }
    pickSavedTrace(form, 0);
    form->sSpeedButton126_MemoClick();
    EXPECT_EQ(form->ComboBox10->count(), 1);
    EXPECT_EQ(Effects.GroupTraces[1][0], 0);
    EXPECT_EQ(Effects.GroupTraceCounts[1], 1);
    // Text typed into the list adds no entry.
    QTest::keyClicks(form->ComboBox10->lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(form->ComboBox10->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form->ComboBox10->count(), 1);
    // The list emptied by code leaves the page and the tool alone.
    Canvas.ToolCode = tool::None;
    const QImage page = form->Image1->Picture().image();
    form->ComboBox10->clear();
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(form->Image1->Picture().image(), page);
}

TEST_F(VolumeCommands, GroupsTakeTracesTwiceWrapAndRefuseThe21st)
{
    TForm1* form = open();
    traceZone(form);
    form->SpeedButton186Click();
    form->SpeedButton186Click();
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton126_MemoClick();    // no group yet
        ASSERT_EQ(boxes.count(), 1u);
    }
    for (int g = 1; g <= 20; ++g) {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton119Click();
    }
    EXPECT_EQ(Effects.ZoneGroupCount, 20);
    EXPECT_EQ(readRecordInt(ProjectRecordBytes(), volume_record::ZoneGroupCountOffset), 20);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->sSpeedButton119Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(Effects.ZoneGroupCount, 20);
    }
    // Group 20 takes slot 1 twice; its record copy lies behind row 19.
    form->SelectSavedTraceItem(1);
    form->sSpeedButton126_MemoClick();
    form->sSpeedButton126_MemoClick();
    EXPECT_EQ(Effects.GroupTraces[20][0], 1);
    EXPECT_EQ(Effects.GroupTraces[20][1], 1);
    EXPECT_EQ(Effects.GroupTraceCounts[20], 2);
    EXPECT_EQ(readRecordInt(ProjectRecordBytes(), volume_record::LastGroupRowOffset + 4), 1);
    EXPECT_EQ(form->Label269->text(), QStringLiteral("2"));
    // Browsing past the last position wraps to the first.
    form->sUpDown5->setPosition(2);
    form->sUpDown5Click();
    EXPECT_EQ(form->sUpDown5->Position(), 0);
    EXPECT_EQ(form->Label268->text(), QStringLiteral("1"));
    // The traces-row "All" empties the group and keeps the browser's maximum.
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton138_supClick();
    }
    EXPECT_EQ(Effects.GroupTraceCounts[20], 0);
    EXPECT_EQ(Effects.GroupTraces[20][0], EmptyGroupTrace);
    EXPECT_EQ(form->sUpDown5->Max(), 2);
    EXPECT_EQ(form->Label268->text(), QStringLiteral("0"));
}

// The group pane opens at its 217 x 201 with both browsers, their counts and
// their buttons inside it, none over another.
TEST_F(VolumeCommands, GroupPaneShowsItsBrowsersWhole)
{
    TForm1* form = open();
    form->sImage20MouseDown();
    ASSERT_TRUE(form->sPanel89->isVisible());
    EXPECT_EQ(form->sPanel89->size(), QSize(217, 201));
    int count = 0;
    const QStringList faults = qztest::placementFaults(form->sPanel89, form->sPanel89->rect(), {}, &count);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    for (QWidget* control : {static_cast<QWidget*>(form->sUpDown7), static_cast<QWidget*>(form->sUpDown5),
                             static_cast<QWidget*>(form->Label266), static_cast<QWidget*>(form->Label269)})
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
}

TEST_F(VolumeCommands, Effect3DInflatesTheZoneAndBaseBringsTheDrawingBack)
{
    TForm1* form = open();
    const TBitmap original = form->Image1->Picture();
    traceZone(form);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);     // the duplicate reminder
        form->sSpeedButton131Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
    }
    EXPECT_TRUE(Effects.ZoneScanDone);
    EXPECT_TRUE(form->sTrackBar6->isEnabled());
    // Rows outside the zone keep their pixels; the stripe has moved.
    int changedInside = 0;
    for (int y = 301; y < 500; ++y)
        for (int x = 200; x < 400; ++x)
            changedInside += at(form->Image1, x, y) != TColor(original.image().pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(changedInside, 100);
    for (int x = 0; x < 827; x += 7)
        ASSERT_EQ(at(form->Image1, x, 250), TColor(original.image().pixel(x, 250) & 0xFFFFFF)) << x;
    // The reminder comes once a project.
    form->sSpeedButton131Click();
    // "BASE": the label shows the original, the drawing comes back.
    form->SpeedButton188MouseDown();
    EXPECT_TRUE(Effects.ShowingOriginal);
    EXPECT_EQ(form->Label230->text(), QStringLiteral("ORIGINE"));
    form->SpeedButton188Click();
    EXPECT_EQ(at(form->Image1, 295, 400), clBlue);
    EXPECT_EQ(at(form->PageBackupImage, 295, 400), clBlue);
    EXPECT_EQ(at(form->InflationSourceImage, 295, 400), clBlue);
    // While the original is shown the settings inflate nothing; a preset does.
    const TBitmap shown = form->Image1->Picture();
    form->sTrackBar6->setPosition(3);
    form->sTrackBar6MouseUp();
    EXPECT_EQ(form->Label222->text(), QString::fromUtf8("15°"));
    EXPECT_EQ(form->Image1->Picture().image(), shown.image());
    Effects.ZoneScanDone = false;
    form->sComboBox3->setCurrentIndex(2);
    form->sComboBox3Click();
    EXPECT_EQ(form->sTrackBar6->Position(), 10);
    EXPECT_EQ(form->Label229->text(), QStringLiteral("-"));
    EXPECT_TRUE(form->sRadioButton8->isChecked());
    EXPECT_TRUE(Effects.ZoneScanDone);
    EXPECT_NE(form->Image1->Picture().image(), shown.image());
}

TEST_F(VolumeCommands, ObliqueReleasedInflatesAgainLikeRightButKeepsTheSign)
{
    TForm1* form = open();
    traceZone(form);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->sSpeedButton131Click();
    }
    Effects.ShowingOriginal = false;
    form->Label229->setText(QStringLiteral("-"));
    form->sRadioButton13->setChecked(true);
    Effects.ZoneScanDone = false;
    form->sRadioButton11MouseUp(false);
    EXPECT_EQ(form->Label229->text(), QStringLiteral("-"));
    EXPECT_TRUE(Effects.ZoneScanDone);
    EXPECT_TRUE(form->sTrackBar12->isEnabled());
    form->sRadioButton11MouseUp(true);
    EXPECT_EQ(form->Label229->text(), QStringLiteral("+"));
    // A click on "Gauche" sets the sign to "-".
    Effects.ShowingOriginal = true;
    form->sRadioButton8->click();
    EXPECT_EQ(form->Label229->text(), QStringLiteral("-"));
}

TEST_F(VolumeCommands, KeepEffectQuestionFollowsItsFlagsAndAlwaysClearsThem)
{
    TForm1* form = open();
    struct Case {
        bool outline, pending;
        int answer;
        bool asked;
    } cases[] = {{false, false, 0, false}, {true, false, IDYES, true}, {false, true, IDNO, true}, {true, true, IDNO, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outline << c.pending);
        Effects.ZoneOutlineShown = c.outline;
        Effects.ZoneTracePending = c.pending;
        form->SavedBaseImage->Picture() = form->Image1->Picture();
        form->SavedBaseImage->Canvas().Pixels(5, 5) = clRed;
        form->Image1->Canvas().Pixels(5, 5) = clWhite;
        ScriptedBoxes boxes;
        if (c.asked)
            boxes.answer(c.answer);
        form->OfferKeep3DEffect();
        EXPECT_EQ(boxes.count(), c.asked ? 1u : 0u);
        EXPECT_EQ(at(form->Image1, 5, 5) == clRed, c.asked && c.answer == IDNO);
        EXPECT_FALSE(Effects.ZoneOutlineShown);
        EXPECT_FALSE(Effects.ZoneTracePending);
    }
}

TEST_F(VolumeCommands, NewWithTwentyTracesOnlyWarnsAndMovesTheTarget10Down)
{
    TForm1* form = open();
    for (int k = 1; k <= 20; ++k)
        form->ComboBox10->addItem(QStringLiteral("Mémo ") + QString::number(k));
    const int y = form->UpDown11->Position();
    Canvas.ToolCode = tool::InflationTrace;
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->sSpeedButton1220Click_2();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral(" Message de Couturaline "));
    EXPECT_EQ(form->UpDown11->Position(), y + 10);
    EXPECT_TRUE(Effects.TargetShown);
    EXPECT_EQ(Canvas.ToolCode, tool::InflationTrace);
}

// "Double" and "Cercle" start checked, and a double target can be elliptic:
// the two pairs of the target pane do not exclude each other.
TEST_F(VolumeCommands, DiscCountAndShapeAreSeparateChoices)
{
    TForm1* form = open();
    EXPECT_TRUE(form->RadioButton200->isChecked());
    EXPECT_TRUE(form->sRadioButton8_Elipse->isChecked());
    form->SpeedButton185Click();
    form->sRadioButton10->click();
    form->RadioButton200->click();     // draws the target
    EXPECT_TRUE(form->sRadioButton10->isChecked());
    EXPECT_TRUE(form->RadioButton200->isChecked());
    // The second ellipse's widest point: centre 390 + 100, half width 2 x 55.
    EXPECT_EQ(at(form->Image1, 598, 390), clFuchsia);
    form->RadioButton100->click();
    EXPECT_FALSE(form->RadioButton200->isChecked());
    EXPECT_TRUE(form->sRadioButton10->isChecked());
    EXPECT_NE(at(form->Image1, 598, 390), clFuchsia);
}

TEST_F(VolumeCommands, TargetPaneHeightRuleAndDiscInflation)
{
    TForm1* form = open();
    form->SpeedButton185Click();
    EXPECT_TRUE(form->sPanel83->isVisible());
    // As tall as its controls, with their top margin below the lowest (the
    // given height of 720 left half of the pane empty).
    const QRect controls = form->sPanel83->childrenRect();
    EXPECT_EQ(form->sPanel83->height(), controls.bottom() + 1 + controls.top());
    EXPECT_TRUE(form->sPanel83->rect().contains(controls));
    EXPECT_FALSE(form->sSpeedButton130->isEnabled());
    // A radius above the centre's height is refused.
    form->UpDown11->setPosition(40);
    form->UpDown12->setPosition(55);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->UpDown12Click();
        ASSERT_EQ(boxes.count(), 1u);
    }
    EXPECT_EQ(form->UpDown11->Position(), 50);
    EXPECT_TRUE(Effects.TargetShown);
    // The target is on the page, the backup keeps the page without it.
    form->UpDown11->setPosition(270);
    form->UpDown10Click();
    EXPECT_EQ(at(form->Image1, 445, 390), clFuchsia);
    EXPECT_NE(at(form->PageBackupImage, 445, 390), clFuchsia);
    // The disc inflation removes the target.
    form->sSpeedButton129Click();
    EXPECT_NE(at(form->Image1, 445, 390), clFuchsia);
    EXPECT_FALSE(Effects.TargetShown);
    // Without the target the question comes first; Yes shows it.
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->sSpeedButton129Click();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(Effects.TargetQuestionDeclined);
    EXPECT_TRUE(Effects.TargetShown);
}

// "New" and "Annuler" of the volume pane and "Annuler" of the target pane
// drop the trace in progress and start a new one.
// Each setting of the target pane reads on one row: its caption, its value,
// its control, left to right, in every language; the whole pane shows; its
// two choices (one disc or two, circle or ellipse) are apart.
TEST_F(VolumeCommands, TargetPaneReadsRowByRowWithItsTwoChoicesApart)
{
    TForm1* form = open();
    form->SpeedButton185Click();
    ASSERT_FALSE(form->sPanel83->isHidden());
    EXPECT_TRUE(form->RadioButton200->isChecked());
    EXPECT_TRUE(form->sRadioButton8_Elipse->isChecked());
    form->RadioButton100->click();
    EXPECT_TRUE(form->RadioButton100->isChecked());
    EXPECT_TRUE(form->sRadioButton8_Elipse->isChecked());
    form->sRadioButton10->click();
    EXPECT_TRUE(form->RadioButton100->isChecked());
    EXPECT_TRUE(form->sRadioButton10->isChecked());
    struct Row {
        QLabel* caption;
        QLabel* value;   // none where the control shows its own state
        QWidget* control;
    };
    const Row rows[] = {
        {form->Label200, nullptr, form->RadioButton100},
        {form->Label225, nullptr, form->sRadioButton8_Elipse},
        {form->Label201, form->Label213, form->UpDown8},
        {form->Label234, form->Label214, form->UpDown10},
        {form->Label240, form->Label215, form->UpDown11},
        {form->Label210, form->Label216, form->UpDown12},
        {form->Label211, form->Label217, form->UpDown13},
        {form->Label202, form->Label236, form->sTrackBar5},
        {form->Label233, form->Label224, form->sTrackBar7},
        {form->Label238, nullptr, form->sTrackBar8},
        {form->Label219, form->Label218, form->ComboBox9},
        {form->Label220, nullptr, form->sColorBox_couleur_base},
    };
    auto onRowOf = [](const QWidget* label, const QWidget* control) {
        const int middle = label->geometry().center().y();
        return middle >= control->y() && middle < control->y() + control->height();
    };
    for (const Language language : translations::Languages) {
        form->RunLanguageHandler(language);
        for (const Row& row : rows) {
            const std::string name = row.caption->objectName().toStdString() + " in language " +
                                     testing::PrintToString(language);
            EXPECT_FALSE(row.caption->text().isEmpty()) << name;
            EXPECT_TRUE(onRowOf(row.caption, row.control)) << name;
            const QWidget* next = row.value ? static_cast<QWidget*>(row.value) : row.control;
            EXPECT_LE(row.caption->x() + row.caption->sizeHint().width(), next->x()) << name;
            if (row.value) {
                EXPECT_TRUE(onRowOf(row.value, row.control)) << name;
                EXPECT_LE(row.value->x() + row.value->sizeHint().width(), row.control->x()) << name;
            }
        }
    }
    for (const QWidget* child : form->sPanel83->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form->sPanel83->rect().contains(child->geometry())) << child->objectName().toStdString();
}

// The volume pane reads row by row, each caption beside its value, and
// stands whole in the left pane on the default window and on a 1280 x 800
// one, in every language, with its longest values and texts.
TEST_F(VolumeCommands, VolumePaneReadsRowByRowAndFitsTheWindow)
{
    TForm1* form = open();
    struct Pair {
        QWidget* left;
        QWidget* right;
    };
    const Pair rows[] = {
        {form->Label231, form->Label221}, {form->Label221, form->Label260}, {form->Label246, form->Label227},
        {form->Label226, form->Label229}, {form->Label229, form->Label222}, {form->Label228, form->Label249},
        {form->sCheckBox9, form->Label230}, {form->ComboBox10, form->sUpDown3},
    };
    auto onOneRow = [](const QWidget* a, const QWidget* b) {
        return a->geometry().center().y() >= b->y() && a->geometry().center().y() <= b->geometry().bottom() &&
               b->geometry().center().y() >= a->y() && b->geometry().center().y() <= a->geometry().bottom();
    };
    for (const QSize size : {QSize(1600, 1000), QSize(1600, 900), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        for (const Language language : translations::Languages) {
            form->RunLanguageHandler(language);
            form->sSpeedButton120Click();
            const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                   " in language " + testing::PrintToString(language);
            ASSERT_TRUE(form->sPanel82->isVisible()) << at;
            // The pane is as high as the left pane, which the window holds.
            EXPECT_EQ(form->sPanel82->geometry(), form->sPanel11->rect()) << at;
            const QRect leftPane(form->sPanel11->mapTo(form, QPoint(0, 0)), form->sPanel11->size());
            EXPECT_TRUE(form->rect().contains(leftPane)) << at;
            // The longest values and both states of the changing texts.
            form->Label221->setText(QStringLiteral("20"));
            form->Label227->setText(QStringLiteral("20"));
            form->Label222->setText(QString::number(5 * form->sTrackBar6->Max()) + QString::fromUtf8("°"));
            form->Label249->setText(QString::number(5 * form->sTrackBar12->Max()) + QString::fromUtf8("°"));
            for (bool state : {false, true}) {
                Effects.ShowingOriginal = state;
                form->ShowEffectStateLabel();
                {
                    const QSignalBlocker quiet(form->toutes_zone);
                    form->toutes_zone->setChecked(state);
                }
                form->ShowToutesZoneCaption();
                QStringList faults = qztest::clippedCaptions(form->sPanel82);
                int count = 0;
                for (QWidget* page : {static_cast<QWidget*>(form->sPanel82), static_cast<QWidget*>(form->Orientation),
                                      static_cast<QWidget*>(form->sGroupBox3)})
                    faults += qztest::placementFaults(page, page->rect(), {}, &count);
                EXPECT_TRUE(faults.isEmpty()) << at << ":\n" << faults.join('\n').toStdString();
                for (const Pair& row : rows) {
                    const std::string name = row.left->objectName().toStdString() + " and " +
                                             row.right->objectName().toStdString() + " at " + at;
                    EXPECT_TRUE(onOneRow(row.left, row.right)) << name;
                    EXPECT_LE(row.left->x() + row.left->sizeHint().width(), row.right->x()) << name;
                }
            }
            // Each setting's bar lies right under its caption.
            for (auto [caption, bar] : {std::pair<QWidget*, QWidget*>{form->Label226, form->sTrackBar6},
                                        std::pair<QWidget*, QWidget*>{form->Label228, form->sTrackBar12}})
                EXPECT_TRUE(bar->y() > caption->geometry().bottom() && bar->y() - caption->geometry().bottom() <= 6)
                    << caption->objectName().toStdString() << " at " << at;
            const QRect used = form->sPanel82->childrenRect();
            EXPECT_LE(used.bottom(), form->sPanel82->height() - 6) << at;
            // The pictures that open the group and revolution panes and the
            // scenario list show something.
            for (TImage* opener : {form->sImage20, form->sImage21, form->sImage222}) {
                const QImage picture = opener->Picture().image();
                EXPECT_EQ(picture.size(), opener->size()) << at;
                int marked = 0;
                for (int y = 2; y < picture.height() - 2; ++y)
                    for (int x = 2; x < picture.width() - 2; ++x)
                        marked += picture.pixel(x, y) != picture.pixel(2, 2);
                EXPECT_GT(marked, 100) << opener->objectName().toStdString() << " at " << at;
            }
        }
    }
}

// The companion and the target pane open where the drawing area shows
// them, on the default window and at 1280 x 800, the drawing scrolled or
// not: the companion and the target whole.
TEST_F(VolumeCommands, CompanionAndTargetOpenInThePartOfTheDrawingOnScreen)
{
    TForm1* form = open();
    auto onScreen = [](const QWidget* w, QRect part) {
        return QRect(w->mapToGlobal(part.topLeft()), part.size());
    };
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
        qztest::showNormalAt(form, size);
        for (const bool scrolled : {false, true}) {
            QScrollBar* across = form->ScrollBox5->horizontalScrollBar();
            across->setValue(scrolled ? across->maximum() : 0);
            QApplication::processEvents();
            const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                   (scrolled ? " scrolled" : "");
            const QWidget* viewport = form->ScrollBox5->viewport();
            const QRect view = onScreen(viewport, viewport->rect());
            form->sPanel86->hide();
            form->sSpeedButton120Click();
            ASSERT_TRUE(form->sPanel86->isVisible()) << at;
            EXPECT_TRUE(view.contains(onScreen(form->sPanel86, form->sPanel86->rect()))) << at;
            form->sPanel83->hide();
            form->SpeedButton185Click();
            ASSERT_TRUE(form->sPanel83->isVisible()) << at;
            EXPECT_TRUE(view.contains(onScreen(form->sPanel83, form->sPanel83->rect()))) << at;
        }
    }
}

// The revolution pane reads row by row: the view caption, its number and
// "/ 14" beside the view browser, the colour caption right above its box;
// its captions whole and its controls apart in every language.
TEST_F(VolumeCommands, RevolutionPaneReadsRowByRow)
{
    TForm1* form = open();
    for (const Language language : translations::Languages) {
        form->RunLanguageHandler(language);
        form->sPanel90->hide();
        {
            ScriptedBoxes boxes;
            boxes.answer(IDOK);   // no 3D effect yet: the revolution needs one
            form->sSpeedButton129_1MouseDown();
        }
        const std::string at = "language " + testing::PrintToString(language);
        ASSERT_TRUE(form->sPanel90->isVisible()) << at;
        form->ShowRevolutionCounter(14);
        for (const char* status : {"effects.revolution.building", "effects.revolution.merge_status"}) {
            form->ShowRevolutionStatus(translations::Message(status, language));
            QStringList faults = qztest::clippedCaptions(form->sPanel90);
            int count = 0;
            for (QWidget* page : {static_cast<QWidget*>(form->sPanel90), static_cast<QWidget*>(form->sGroupBox4)})
                faults += qztest::placementFaults(page, page->rect(), {}, &count);
            EXPECT_TRUE(faults.isEmpty()) << at << ":\n" << faults.join('\n').toStdString();
        }
        const QWidget* row[] = {form->Label261, form->Label256, form->Label248, form->sUpDown6};
        for (int k = 0; k + 1 < 4; ++k) {
            const std::string name = row[k]->objectName().toStdString() + " in " + at;
            EXPECT_LE(row[k]->x() + row[k]->sizeHint().width(), row[k + 1]->x()) << name;
            const int middle = row[k]->geometry().center().y();
            EXPECT_TRUE(middle >= row[3]->y() && middle <= row[3]->geometry().bottom()) << name;
        }
        const int gap = form->sColorBox1_couleur->y() - form->Label262->geometry().bottom();
        EXPECT_TRUE(gap > 0 && gap <= 6) << at;
    }
}

TEST_F(VolumeCommands, NewAndCancelButtonsStartANewTrace)
{
    TForm1* form = open();
    for (TSpeedButton* button : {form->SpeedButton179, form->sSpeedButton1220, form->sSpeedButton122}) {
        traceZone(form);
        ASSERT_GT(Effects.TracePointCount, 0);
        form->sMemo2->clear();
        Canvas.ToolCode = tool::None;
        button->setEnabled(true);
        button->click();
        // The trace is dropped and the trace pencil taken again.
        EXPECT_EQ(Effects.TracePointCount, 0) << button->objectName().toStdString();
        EXPECT_EQ(Canvas.ToolCode, tool::InflationTrace) << button->objectName().toStdString();
        EXPECT_TRUE(form->sMemo2->toPlainText().startsWith(QString::fromUtf8("Sélection du crayon")))
            << button->objectName().toStdString();
    }
}

// The companion panel's rules show whole in French and in English: each
// text inside its label, the labels apart and inside the panel, the
// instruction below them.
TEST_F(VolumeCommands, CompanionPanelShowsItsRulesWholeInEveryLanguage)
{
    TForm1* form = open();
    const QList<QWidget*> parts{form->Label232, form->Label241, form->Label244, form->Label245, form->sMemo2};
    auto check = [&](const char* language) {
        ASSERT_TRUE(form->sPanel86->isVisible()) << language;
        for (QWidget* part : parts) {
            const std::string name = part->objectName().toStdString() + " in " + language;
            if (auto* label = qobject_cast<QLabel*>(part)) {
                const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                    : label->sizeHint().width() <= label->width();
                EXPECT_TRUE(fits) << name << ": " << label->text().toStdString();
            }
            EXPECT_TRUE(form->sPanel86->rect().contains(part->geometry())) << name;
            for (QWidget* other : parts)
                EXPECT_TRUE(other == part || !part->geometry().intersects(other->geometry()))
                    << name << " over " << other->objectName().toStdString();
        }
    };
    check("French");
    // The pane's help button hides the panel, then shows it in English.
    setInterfaceLanguage(Language::English);
    form->sSpeedButton126_aideClick();
    form->sSpeedButton126_aideClick();
    check("English");
}

// Bars placed with the rulers shown, the pointer last over one of them:
// opening the volume pane takes the rulers away, and the next stroke on the
// drawing is a stroke, with no bar picked up to follow it.
TEST_F(VolumeCommands, OpeningThePaneAfterBarsWerePlacedLeavesNoBarOnThePointer)
{
    TForm1* form = build();
    form->show();
    TImage* page = form->Image1;
    form->sSpeedButton31_barreClick();
    ASSERT_FALSE(form->sPanel550->isHidden());
    for (const int row : {150, 450}) {
        form->sImage10_grille_HMouseDown();
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(300, row));
        form->Image1MouseMove(page, Qt::LeftButton, {}, 300, row);
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(300, row));
    }
    ASSERT_EQ(Canvas.RulerBarIndex, 4);
    ASSERT_FALSE(form->sPanel77->isHidden());
    // The pointer rests on the bar at row 450, then goes to the top bar.
    form->Image1MouseMove(page, Qt::NoButton, {}, 500, 452);
    ASSERT_TRUE(Canvas.RulerBarPicked);

    form->sSpeedButton120Click();
    EXPECT_TRUE(form->sPanel550->isHidden());
    EXPECT_TRUE(form->sPanel77->isHidden());
    Canvas.ToolCode = tool::Pencil;
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(400, 600));
    for (int y = 600; y <= 700; y += 20)
        form->Image1MouseMove(page, Qt::LeftButton, {}, 400, y);
    EXPECT_FALSE(Canvas.RulerBarArmed);
    EXPECT_TRUE(form->sPanel77->isHidden());
    // No red bar across the mannequin layer at the pointer's row.
    EXPECT_EQ(at(form->Image_mannnequin, 5, 700), clWhite);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(400, 700));
    EXPECT_FALSE(Canvas.RulerBarArmed);
    EXPECT_TRUE(form->sPanel77->isHidden());
}

// After "Effet 3D" the trace pencil waits for "New", as the pane's
// instruction says; the trace tool stays in hand and a second zone is
// traced and inflated in its turn.
TEST_F(VolumeCommands, AfterTheEffectNewTracesAndInflatesAnotherZone)
{
    TForm1* form = open();
    traceZone(form);
    ScriptedBoxes boxes;
    boxes.answer(IDNO);     // the duplicate reminder
    form->sSpeedButton131Click();
    EXPECT_FALSE(form->sSpeedButton130->isEnabled());
    EXPECT_EQ(Canvas.ToolCode, tool::InflationTrace);
    ASSERT_TRUE(form->SpeedButton179->isEnabled());
    QTest::mouseClick(form->SpeedButton179, Qt::LeftButton);
    EXPECT_TRUE(form->sSpeedButton130->isEnabled());
    EXPECT_EQ(Canvas.ToolCode, tool::InflationTrace);
    EXPECT_EQ(Effects.TracePointCount, 0);
    traceZone(form, 450, 600, 650, 800);
    form->sSpeedButton131Click();
    EXPECT_EQ(Effects.ZoneRows.First, 600);
    EXPECT_EQ(Effects.ZoneRows.Last, 800);
    EXPECT_EQ(Effects.OutlineLeftX[700], 449);
    EXPECT_EQ(Effects.OutlineRightX[700], 649);
    EXPECT_EQ(boxes.count(), 1u);
}
