// The revolution pane in the main window, headless, with scripted boxes
// and instant pauses: the fourteen views built by the real 3D effect, the
// background question and merge, stepping through the views, the replay,
// storing the views as memos, and the pane's switches, closes and drag.
#include "effects/effect_state.h"
#include "effects/inflation.h"
#include "effects/revolution.h"
#include "memos/memo_fixture.h"
#include "platform/delay.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "volume_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <vector>

using qztest::ScriptedBoxes;

namespace {

// The build confirmation a French interface shows. It is compared whole, so its wording and each
// of its line breaks must match what the build asks.
const QString BuildQuestionFrench = QString::fromUtf8(
    "Voulez-vous créer une révolution de -60° à +60° ?\nSi oui cette construction peut prendre plusieurs\nminutes "
    "selon la puissance de traitement de votre PC.");
// The build asks this second, and only after Yes to the build confirmation. Its answer decides
// whether the last group of traces or the last trace is turned.
const QString GroupQuestion = QString::fromUtf8(
    "Voulez-vous créer une révolution sur\nle dernier Groupe de tracé utilisé ?\nSi non le dernier tracé sera "
    "utilisé.");
// Shown before the build confirmation when the background box is checked and no background has
// been laid (Canvas.UnderlayTarget false).
const QString BackgroundQuestionFrench = QString::fromUtf8(
    "Voulez-vous ajouter une image de fond à ce Gif ?\ncar si la case à cocher le précise, aucune image\nni couleur "
    "de fond n'a été sélectionnée.");

// Brings every image to 32-bit RGB before comparing, so images stored in different formats compare
// equal with == when their colours match.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Opens a volume-test window whose stripe zone is traced and inflated. Every build test starts
// from that state, in which the revolution button is enabled.
class RevolutionBuild : public qztest::VolumeTest {
protected:
    // The stripe's zone traced and inflated once, so that the revolution
    // button is enabled.
    TForm1* inflated()
    {
        TForm1* form = open();
        traceZone(form);
        ScriptedBoxes boxes;
        boxes.answer(IDNO);   // the reminder to duplicate the image
        // Runs the inflation over the traced zone. This is the step that enables the revolution
        // button, which the build test asserts before clicking it.
        form->sSpeedButton131Click();
        return form;
    }

    // `source` inflated with the pane's settings at the side and depth of
    // view `view`, over the outline rows the zone's scan left.
    static QImage inflatedAs(TForm1* form, const QImage& source, int view)
    {
        // Gives the side and depth of one view; for example, view 8 is the right side at depth 3,
        // as the table in the first test shows.
        const revolution::Step step = revolution::stepOfView(view);
        // Starts from the form's own single-inflation settings, so the expected image differs from
        // what the pane computes only if the pane uses other settings.
        InflationSettings settings = form->InflationParameters(InflationVariant::Single);
        settings.depth = step.depth;
        settings.leftSide = step.leftSide;
        // inflateZone reads `source` and writes `out`, so `out` starts as a full copy and pixels
        // outside the zone keep their source colours.
        QImage out = source.copy();
        // The outline columns and the row range are read from the shared Effects state when this
        // is called. It must therefore run while the zone traced by inflated() is still the last
        // one scanned.
        inflateZone(source, out, Effects.OutlineLeftX, Effects.OutlineRightX, Effects.TraceMinRow,
                    Effects.TraceMaxRow, settings);
        return rgb(out);
    }
};

} // namespace

// On the left side the depth falls from 13 to 1 in steps of 2 over views 1 to 7. On the right side
// it rises from 3 to 15 over views 8 to 14, so the side flips between views 7 and 8.
TEST(RevolutionSteps, SidesAndDepthsOfTheFourteenViewsAndTheWrap)
{
    const revolution::Step expected[revolution::ViewCount] = {
        {true, 13},  {true, 11},  {true, 9},   {true, 7},   {true, 5},   {true, 3},   {true, 1},
        {false, 3},  {false, 5},  {false, 7},  {false, 9},  {false, 11}, {false, 13}, {false, 15}};
    for (int view = 1; view <= revolution::ViewCount; ++view) {
        EXPECT_EQ(revolution::stepOfView(view).leftSide, expected[view - 1].leftSide) << view;
        EXPECT_EQ(revolution::stepOfView(view).depth, expected[view - 1].depth) << view;
    }
    // Positions past either end jump to the opposite end, whatever the overshoot: 16 gives 1, not
    // 2, and -3 gives 14, not 11. So wrapping is not a modulo of 14.
    const std::pair<int, int> wraps[] = {{15, 1}, {16, 1}, {0, 14}, {-3, 14}, {1, 1}, {14, 14}, {7, 7}};
    for (const auto& [position, view] : wraps)
        EXPECT_EQ(revolution::wrapView(position), view) << position;
}

// Runs the whole build with the real 3D effect. Each stored view is then checked against a fresh
// inflation of the same source at that view's step.
TEST_F(RevolutionBuild, TheFourteenViewsAreTheInflationAtEachStepInOrder)
{
    TForm1* form = inflated();
    ASSERT_TRUE(form->sSpeedButton128_revolution->isEnabled());
    // Pauses are recorded rather than waited for. Resetting the count here lets the total
    // requested during the build's playback be checked after it.
    platform::resetRequestedDelay();
    {
        ScriptedBoxes boxes;
        // Yes builds, and No to the group question turns the last trace.
        boxes.answer(IDYES).answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.boxes()[0].text, BuildQuestionFrench);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Message de COUTURALINE"));
        EXPECT_EQ(boxes.boxes()[1].text, GroupQuestion);
    }
    // The No answer to the group question is kept in the shared state that the build reads.
    EXPECT_FALSE(Effects.RevolutionOnGroup);
    ASSERT_TRUE(form->RevolutionViewsBuilt());

    // Every view starts from the drawing without the applied effect.
    const QImage source = rgb(form->InflationMaskImage->Picture().image());
    // Pixel (295, 400) lies in the traced stripe. Finding it still plain blue shows that the mask
    // image holds no inflation shading.
    EXPECT_EQ(source.pixel(295, 400) & 0xFFFFFF, 0x0000FFu);
    // Starts as a null image, so for view 1 the inequality check holds against nothing.
    QImage previous;
    for (int view = 1; view <= revolution::ViewCount; ++view) {
        const QImage expected = inflatedAs(form, source, view);
        EXPECT_EQ(rgb(form->RevolutionViews[view - 1]->Picture().image()), expected) << "view " << view;
        // Neighbouring steps differ, so that the order shows.
        EXPECT_NE(expected, previous) << "view " << view;
        previous = expected;
    }

    // The playback: one second before each view, the last one stays.
    EXPECT_EQ(platform::requestedDelayMs(), revolution::ViewCount * 1000);
    // The page ends on view 14, which is index 13 in the zero-based view array.
    EXPECT_EQ(rgb(form->Image1->Picture().image()), rgb(form->RevolutionViews[13]->Picture().image()));
    // After the playback the up-down is back at 1, while the label still names 14, the last view
    // shown.
    EXPECT_EQ(form->sUpDown6->Position(), 1);
    EXPECT_EQ(form->Label256->text(), QStringLiteral("14"));
    EXPECT_EQ(form->Label280->text(), QString::fromUtf8("Evolution créée"));
    EXPECT_TRUE(form->sRadioButton11->isChecked());
    EXPECT_EQ(form->sTrackBar6->Position(), 15);
    EXPECT_FALSE(Effects.RevolutionRunning);
    EXPECT_TRUE(Effects.RevolutionCreated);
    // Every control of the pane that works on built views is enabled once the build ends.
    for (QWidget* w : std::initializer_list<QWidget*>{form->sSpeedButton128_sauv, form->sSpeedButton128_revolution,
                                                      form->sUpDown6, form->sSpeedButton129_vue,
                                                      form->SpeedButton212, form->sSpeedButton128_creation,
                                                      form->sSpeedButton129_acces})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(RevolutionBuild, NoBuildsNothing)
{
    TForm1* form = inflated();
    // Switching to English before the click shows that the box title follows the interface
    // language.
    setInterfaceLanguage(translations::Language::English);
    const QImage drawing = rgb(form->Image1->Picture().image());
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message from COUTURALINE"));
    }
    EXPECT_FALSE(form->RevolutionViewsBuilt());
    EXPECT_FALSE(Effects.RevolutionCreated);
    EXPECT_FALSE(Effects.RevolutionRunning);
    // The label still reads as created, although the No answer left nothing built.
    EXPECT_EQ(form->Label280->text(), QStringLiteral("Evolution created"));
    EXPECT_TRUE(form->sSpeedButton128_sauv->isEnabled());
    EXPECT_TRUE(form->SpeedButton212->isEnabled());
    // Unlike "Sauvegarder" and the replay, the Gif parameters button stays disabled when no views
    // exist.
    EXPECT_FALSE(form->sSpeedButton128_creation->isEnabled());
    // Without views, stepping, the replay and "Sauvegarder" touch nothing.
    form->sUpDown6->setPosition(3);
    // The up-down click, the replay and "Sauvegarder" are each run here with no views, and the
    // page is checked to be unchanged afterwards.
    form->sUpDown6Click();
    form->SpeedButton212Click();
    form->sSpeedButton128_sauvClick();
    EXPECT_EQ(rgb(form->Image1->Picture().image()), drawing);
}

// Every language asks whether to turn the last group or the last trace, and
// the answer stands for the build.
TEST_F(RevolutionBuild, TheGroupQuestionIsAskedInTheInterfaceLanguage)
{
    TForm1* form = inflated();
    setInterfaceLanguage(translations::Language::Italian);
    // The flag is set beforehand, so the No answer is seen to clear it rather than leave a
    // default.
    Effects.RevolutionOnGroup = true;
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES).answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 2u);
        // The group question is the second box, in Italian, with its own line breaks.
        EXPECT_EQ(boxes.boxes()[1].text, QString::fromUtf8("Vuoi creare la rivoluzione sull'ultimo\ngruppo di "
                                                           "tracciati usato?\nSe no, sarà usato l'ultimo tracciato."));
        EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Messaggio di COUTURALINE"));
    }
    EXPECT_FALSE(Effects.RevolutionOnGroup);
    EXPECT_TRUE(form->RevolutionViewsBuilt());
    EXPECT_EQ(form->Label280->text(), QStringLiteral("Evoluzione creata"));
}

TEST_F(RevolutionBuild, TheBackgroundIsAskedForOrMergedUnderTheDrawing)
{
    TForm1* form = inflated();
    const QImage drawing = rgb(form->Image1->Picture().image());
    const QPoint outside(100, 100);   // white on the drawing
    ASSERT_EQ(drawing.pixel(outside) & 0xFFFFFF, 0xFFFFFFu);
    // Ticking the box and running its click handler, as a user's tick would. UnderlayTarget false
    // means no background is laid yet.
    form->sCheckBox14->setChecked(true);
    form->sCheckBox14Click();
    ASSERT_FALSE(Canvas.UnderlayTarget);

    // Checked without a background: Yes shows the scenario pane to choose
    // one and builds nothing; No unchecks the box and goes on.
    form->sPanel91->hide();
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, BackgroundQuestionFrench);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de COUTURALINE"));
    }
    EXPECT_FALSE(form->sPanel91->isHidden());
    EXPECT_TRUE(form->sCheckBox14->isChecked());
    EXPECT_FALSE(form->RevolutionViewsBuilt());
    {
        ScriptedBoxes boxes;
        // No to the background question unchecks the box and goes on to the build confirmation,
        // where the second No leaves the drawing unchanged.
        boxes.answer(IDNO).answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.last().text, BuildQuestionFrench);
    }
    EXPECT_FALSE(form->sCheckBox14->isChecked());
    EXPECT_EQ(rgb(form->Image1->Picture().image()), drawing);

    // With a background laid the drawing's white lets it show: merged
    // before the question, and every view built from the merged drawing.
    QPoint inked;
    // Scans rows 300 to 499 and columns 200 to 399 for the first pixel that is not white. That
    // inked pixel is used to check that the drawing keeps its colours over the background.
    for (int y = 300; y < 500 && inked.isNull(); ++y)
        for (int x = 200; x < 400 && inked.isNull(); ++x)
            if ((drawing.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                inked = QPoint(x, y);
    ASSERT_FALSE(inked.isNull());
    form->sCheckBox14->setChecked(true);
    form->sCheckBox14Click();
    // The mannequin image, filled green, serves as the background, and UnderlayTarget marks it as
    // laid.
    form->Image_mannnequin->Picture().writableImage().fill(Qt::green);
    Canvas.UnderlayTarget = true;
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, BuildQuestionFrench);
    }
    // The drawing as it was before the merge is kept in the page backup image.
    EXPECT_EQ(rgb(form->PageBackupImage->Picture().image()), drawing);
    EXPECT_FALSE(form->Image1->Transparent());
    const QImage merged = rgb(form->Image1->Picture().image());
    // White at (100, 100) now shows the green background, while the inked pixel keeps the
    // drawing's colour.
    EXPECT_EQ(merged.pixel(outside) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(merged.pixel(inked), drawing.pixel(inked));
    // Both the inflation source and the saved base take the merged drawing. That is why every view
    // built next shows green outside the stripe.
    EXPECT_EQ(rgb(form->InflationSourceImage->Picture().image()), merged);
    EXPECT_EQ(rgb(form->SavedBaseImage->Picture().image()), merged);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES).answer(IDNO);
        form->sSpeedButton128_revolutionClick();
        ASSERT_EQ(boxes.count(), 2u);
    }
    ASSERT_TRUE(form->RevolutionViewsBuilt());
    for (TImage* view : form->RevolutionViews)
        EXPECT_EQ(view->Picture().image().pixel(outside) & 0xFFFFFF, 0x00FF00u);
}

namespace {

// The pane with fourteen made-up views of the page's size, view v marked
// RGB(v + shade, 100, 0), and the drawing the build started from marked
// yellow.
class RevolutionPane : public qztest::MemoTest {
protected:
    // Each view is recreated at the page's size, filled white and marked in a 20 x 20 corner.
    // `shade` shifts the red channel so a second call can be told from the first; for example,
    // view 3 with shade 50 is RGB(53, 100, 0).
    void makeViews(int shade = 0)
    {
        const int width = form->Image1->Picture().Width();
        const int height = form->Image1->Picture().Height();
        for (int v = 1; v <= revolution::ViewCount; ++v) {
            TImage* view = form->RecreateWorkImage(form->RevolutionViews[v - 1], width, height);
            view->Picture().Canvas().Brush.SetColor(clWhite);
            view->Picture().Canvas().FillRect(TRect{0, 0, width, height});
            view->Picture().Canvas().Brush.SetColor(viewMark(v, shade));
            view->Picture().Canvas().FillRect(TRect{0, 0, 20, 20});
        }
        // The inflation mask image plays the drawing the build started from, which the replay
        // returns to at its end.
        TImage* start = form->RecreateWorkImage(form->InflationMaskImage, width, height);
        start->Picture().Canvas().Brush.SetColor(clYellow);
        start->Picture().Canvas().FillRect(TRect{0, 0, 20, 20});
        // Marks the revolution as created in the shared state, as a real build does.
        Effects.RevolutionCreated = true;
    }
    static TColor viewMark(int v, int shade = 0) { return RGB(v + shade, 100, 0); }
};

// The marks of the drawing area at each of its paints.
class PaintRecorder : public QObject {
public:
    // Installs itself as an event filter on the image and removes itself when destroyed, so it
    // must not outlive that image.
    explicit PaintRecorder(TImage* image) : image_(image) { image->installEventFilter(this); }
    ~PaintRecorder() override { image_->removeEventFilter(this); }
    std::vector<TColor> marks;

protected:
    // On each paint it samples pixel (5, 5) inside the 20 x 20 mark. A colour is recorded only
    // when it differs from the last one recorded, so repaints of one view count once. Returning
    // false lets the paint go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == image_ && event->type() == QEvent::Paint) {
            const TColor mark = image_->Canvas().Pixels(5, 5);
            if (marks.empty() || marks.back() != mark)
                marks.push_back(mark);
        }
        return false;
    }

private:
    TImage* image_;
};

} // namespace

TEST_F(RevolutionPane, TheUpDownWrapsAndTheReplayEndsOnTheStartingDrawing)
{
    makeViews();
    struct Case {
        int from;
        TUDBtnType arrow;
        int view;
    };
    // Next from 14 wraps to 1 and Prev from 1 wraps to 14, while 7 and 8 step one place as usual.
    const Case cases[] = {{14, btNext, 1}, {1, btPrev, 14}, {7, btNext, 8}, {8, btPrev, 7}};
    for (const Case& c : cases) {
        form->sUpDown6->setPosition(c.from);
        form->sUpDown6->Step(c.arrow);
        EXPECT_EQ(form->sUpDown6->Position(), c.view) << c.from;
        EXPECT_EQ(form->Label256->text(), QString::number(c.view)) << c.from;
        EXPECT_EQ(pageMark(), viewMark(c.view)) << c.from;
    }

    // Views 14 down to 2, then, after four seconds, the drawing the build
    // started from.
    platform::resetRequestedDelay();
    // The expected marks run from 14 down to 2 and end on yellow, with no separate mark for view
    // 1.
    std::vector<TColor> expected;
    for (int v = revolution::ViewCount; v >= 2; --v)
        expected.push_back(viewMark(v));
    expected.push_back(clYellow);
    // Paint events reach the filter only once the window is exposed; before that the recorder
    // would see nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    {
        PaintRecorder recorder(form->Image1);
        form->SpeedButton212Click();
        EXPECT_EQ(recorder.marks, expected);
    }
    // Fourteen one-second pauses plus the four seconds before the starting drawing, 18000 ms in
    // all.
    EXPECT_EQ(platform::requestedDelayMs(), 14 * 1000 + 4 * 1000);
    EXPECT_EQ(form->sUpDown6->Position(), 1);
    EXPECT_EQ(pageMark(), clYellow);
}

TEST_F(RevolutionPane, SauvegarderIsRefusedAboveFiveMemos)
{
    makeViews();
    makeMemos(5);
    // makeMemos(5) gives six list entries, one more than the five the refusal allows.
    ASSERT_EQ(form->sListBox3->count(), 6);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->sSpeedButton128_sauvClick();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Pour sauvegarder les 14 vues créées\nil faut archiver les images "
                                                   "en trop.\nNe laisser que 5 images maximum!"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Information de COUTURALINE"));
    // Refused with OK: the list keeps its six items and no save is recorded.
    EXPECT_EQ(items(), 6);
    EXPECT_FALSE(Effects.RevolutionSaved);
}

TEST_F(RevolutionPane, SauvegarderAddsViewsOneToThirteenThenReplacesThemInPlace)
{
    makeViews();
    makeMemos(2);
    ASSERT_EQ(items(), 3);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton128_sauvClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Message de COUTURALINE"));
    }
    EXPECT_TRUE(Effects.RevolutionSaved);
    // The first stored view goes to slot 3, just after the two memos. Thirteen views (StoredViews)
    // take the list from 3 to 16 items.
    EXPECT_EQ(Effects.RevolutionFirstMemo, 3);
    ASSERT_EQ(items(), 16);
    // Slot 2, the last memo made beforehand, keeps its own mark.
    EXPECT_EQ(slotMark(2), RGB(2, 0, 0));
    for (int i = 1; i <= revolution::StoredViews; ++i)
        EXPECT_EQ(slotMark(2 + i), viewMark(i)) << "slot " << 2 + i;

    // A new build; No keeps the stored views, Yes replaces slots 3 to 15.
    makeViews(50);
    {
        ScriptedBoxes boxes;
        boxes.answer(IDNO);
        form->sSpeedButton128_sauvClick();
        ASSERT_EQ(boxes.count(), 1u);
        // With views already saved, the button asks before replacing them. No leaves slot 3
        // holding the first build's view 1.
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Voulez-vous remplacer la rotation")));
    }
    EXPECT_EQ(slotMark(3), viewMark(1));
    {
        ScriptedBoxes boxes;
        boxes.answer(IDYES);
        form->sSpeedButton128_sauvClick();
    }
    // Replacing keeps 16 items and leaves slot 2 untouched, while slots 3 to 15 now carry the
    // shade-50 marks.
    ASSERT_EQ(items(), 16);
    EXPECT_EQ(slotMark(2), RGB(2, 0, 0));
    for (int i = 1; i <= revolution::StoredViews; ++i)
        EXPECT_EQ(slotMark(2 + i), viewMark(i, 50)) << "slot " << 2 + i;
}

TEST_F(RevolutionPane, SwitchesClosesAndDrag)
{
    // "Sélection des images": the scenario pane in memo mode.
    form->sPanel90->show();
    // The memo-mode radio button hides the revolution pane, shows the scenario pane and ticks
    // sRadioButton18.
    form->sRadioButton24Click();
    EXPECT_TRUE(form->sPanel90->isHidden());
    EXPECT_FALSE(form->sPanel91->isHidden());
    EXPECT_TRUE(form->sRadioButton18->isChecked());

    // "X" hides the pane; "Close" also the list pane.
    form->sPanel90->show();
    form->SpeedButton1870Click();
    EXPECT_TRUE(form->sPanel90->isHidden());
    form->sPanel90->show();
    form->sPanel92->show();
    form->sSpeedButton133Click();
    EXPECT_TRUE(form->sPanel90->isHidden());
    EXPECT_TRUE(form->sPanel92->isHidden());
    form->sPanel90->show();
    // A real Click() on the button hides the pane just as the direct handler call did, so the
    // button is connected to that handler.
    form->sSpeedButton133->Click();
    EXPECT_TRUE(form->sPanel90->isHidden());

    // A drag moves the pane with the pointer; a click without a move hides
    // the target pane and leaves this one.
    form->sPanel90->move(400, 100);
    form->sPanel90->show();
    form->sPanel83->show();
    const QPoint grip(5, 5);
    // A drag of (30, 20) from the grip takes the pane from (400, 100) to (430, 120).
    qztest::dragWithLeftButton(form->sPanel90, grip, QPoint(30, 20));
    EXPECT_EQ(form->sPanel90->pos(), QPoint(430, 120));
    EXPECT_FALSE(form->sPanel83->isHidden());
    // Set beforehand, so the click without a move is seen to clear it.
    Canvas.FrameCrossShown = true;
    QTest::mouseClick(form->sPanel90, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_TRUE(form->sPanel83->isHidden());
    EXPECT_FALSE(Canvas.FrameCrossShown);
    EXPECT_FALSE(form->sPanel90->isHidden());
}

TEST_F(RevolutionPane, ANewProjectForgetsTheViewsAndTheirMemos)
{
    makeViews();
    Effects.RevolutionSaved = true;
    Effects.RevolutionFirstMemo = 3;
    Effects.RevolutionOnGroup = true;
    // Resetting for a new page clears each revolution flag set just above and puts the first memo
    // index back to 0.
    form->ResetDrawingStateForNewPage();
    EXPECT_FALSE(Effects.RevolutionSaved);
    EXPECT_EQ(Effects.RevolutionFirstMemo, 0);
    EXPECT_FALSE(Effects.RevolutionOnGroup);
    EXPECT_FALSE(Effects.RevolutionCreated);
    // The views of the project before are neither shown nor stored.
    markPage(clBlue);
    form->sUpDown6->setPosition(2);
    form->sUpDown6Click();
    form->SpeedButton212Click();
    form->sSpeedButton128_sauvClick();
    EXPECT_EQ(pageMark(), clBlue);
    // One list item remains, so "Sauvegarder" stored nothing.
    EXPECT_EQ(items(), 1);
}
