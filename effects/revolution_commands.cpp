// The revolution pane: the fourteen views of an inflated zone built by
// running the 3D effect with a stepped side and depth, stepping through
// them, replaying them, storing them as memos, and the switches between
// this pane and the scenario pane.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "effects/revolution.h"
#include "effects/volume_texts.h"
#include "platform/choice_group.h"
#include "platform/delay.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>
#include <utility>

using namespace volume_text;

namespace {

void enableAndRepaint(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls) {
        control->setEnabled(on);
        control->repaint();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Small helpers

void TForm1::SetUpRevolutionPane()
{
    // The two mode choices of each pane are one choice; the radio buttons of
    // the pane's background box are another, which Qt would otherwise count
    // in, as they lie inside the pane too.
    // Each pane takes its part once it is built.
    whenFormWired(FormId::sPanel90, [this] { platform::makeOneChoice({sRadioButton23, sRadioButton24}); });
    whenFormWired(FormId::sPanel91, [this] { platform::makeOneChoice({sRadioButton17, sRadioButton18}); });
    whenFormWired(FormId::sPanel90, [this] {
        // The up-down reaches one step past each end, where its handler wraps.
        sUpDown6->setMin(0);
        sUpDown6->setMax(revolution::ViewCount + 1);
        sUpDown6->setPosition(0);
        for (QWidget* w : std::initializer_list<QWidget*>{sSpeedButton128_revolution, sUpDown6, SpeedButton212,
                                                          sSpeedButton129_vue, sSpeedButton128_sauv,
                                                          sSpeedButton128_creation})
            w->setEnabled(false);
    });
}

bool TForm1::RevolutionViewsBuilt() const
{
    // A new project counts the views of the one before as gone.
    return Effects.RevolutionCreated && std::all_of(std::begin(RevolutionViews), std::end(RevolutionViews),
                       [](const TImage* view) { return view && !view->Picture().Empty(); });
}

void TForm1::ShowRevolutionView(int view)
{
    if (view < 1 || view > revolution::ViewCount || !RevolutionViews[view - 1])
        return;
    Image1->Picture() = RevolutionViews[view - 1]->Picture();
    Image1->repaint();
}

void TForm1::ShowRevolutionStatus(const QString& text)
{
    Label280->setText(text);
    Label280->repaint();
}

void TForm1::ShowRevolutionCounter(int view)
{
    for (QLabel* label : {Label256, Label286}) {
        label->setText(QString::number(view));
        label->repaint();
    }
}

void TForm1::CheckInflationSide(bool leftSide)
{
    QRadioButton* side = leftSide ? sRadioButton8 : sRadioButton11;
    side->setChecked(true);
    if (leftSide)
        sRadioButton8Click();
    else
        sRadioButton11Click();
    side->repaint();
}

// ---------------------------------------------------------------------------
// Building the views

void TForm1::MergeRevolutionBackground()
{
    ShowRevolutionStatus(translations::Message("effects.revolution.merge_status"));
    Label280->setAutoFillBackground(true);
    QPalette palette = Label280->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    Label280->setPalette(palette);
    Label280->repaint();
    // White pixels of the drawing let the background show.
    const QImage merged = mergeOntoBackground(Image1->Picture().image(), Image_mannnequin->Picture().image());
    copyPicture(PageBackupImage, Image1);
    Image1->setPicture(merged);
    if (SavedBaseImage)
        SavedBaseImage->setPicture(merged);
    Image1->setTransparent(false);
    Image1->repaint();
    copyPicture(InflationSourceImage, Image1);
}

void TForm1::BuildRevolutionView(int view)
{
    const revolution::Step step = revolution::stepOfView(view);
    sTrackBar6->setPosition(step.depth);
    copyPicture(InflationSourceImage, InflationMaskImage);
    if (!Effects.RevolutionOnGroup)
        sSpeedButton131Click();
    else
        SpeedButton177_2Click();
    RecreateWorkImage(RevolutionViews[view - 1], 0, 0);
    RevolutionViews[view - 1]->Picture() = Image1->Picture();
    ShowRevolutionCounter(view);
    sUpDown6->setEnabled(true);
}

void TForm1::sSpeedButton128_revolutionClick()
{
    ZoomBarToOne();
    if (sCheckBox14->isChecked() && !Canvas.UnderlayTarget) {
        if (askForGifBackground()) {
            OpenToolPanel(sPanel91);
            return;
        }
        sCheckBox14->setChecked(false);
        sCheckBox14Click();
    }
    if (sCheckBox14->isChecked() && Canvas.UnderlayTarget)
        MergeRevolutionBackground();

    Effects.RevolutionRunning = true;
    ShowRevolutionCounter(0);
    if (ask("effects.revolution.ask", "effects.title.upper_from")) {
        // On the last group of traces, or on the last trace.
        Effects.RevolutionOnGroup = ask("effects.revolution.on_group", "effects.title.upper_from");
        enableAndRepaint({sSpeedButton128_revolution, sSpeedButton128_creation, sUpDown6, sSpeedButton128_sauv},
                         false);
        SpeedButton212->setEnabled(false);
        CheckInflationSide(true);

        // Every view starts from the drawing without an applied effect.
        SpeedButton188Click();
        copyPicture(LastMemoImage, Image1);
        RecreateWorkImage(InflationMaskImage, Image1->Picture().Width(), Image1->Picture().Height());
        InflationMaskImage->Picture() = Image1->Picture();
        for (TImage*& view : RevolutionViews) {
            delete view;
            view = nullptr;
        }
        CheckInflationSide(true);

        ShowRevolutionStatus(translations::Message("effects.revolution.building"));
        for (int view = 1; view <= revolution::ViewCount; ++view) {
            if (view == revolution::LastLeftView + 1)
                CheckInflationSide(false);
            BuildRevolutionView(view);
        }

        // The views played once in order; the last one stays.
        sUpDown6->setPosition(1);
        for (int view = 1; view <= revolution::ViewCount; ++view) {
            platform::delay(revolution::ViewPauseMs);
            ShowRevolutionView(view);
        }
        sSpeedButton128_creation->setEnabled(true);
        Effects.RevolutionCreated = true;
        sSpeedButton129_acces->setEnabled(true);
    }

    Effects.RevolutionRunning = false;
    enableAndRepaint({sSpeedButton128_sauv, sSpeedButton128_revolution, sUpDown6}, true);
    sSpeedButton129_vue->setEnabled(true);
    ShowRevolutionStatus(translations::Message("effects.revolution.created"));
    sSpeedButton129_acces->setEnabled(true);
    SpeedButton212->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Stepping through, replaying and storing the views

void TForm1::sUpDown6Click()
{
    ZoomBarToOne();
    const int view = revolution::wrapView(sUpDown6->Position());
    sUpDown6->setPosition(view);
    Label256->setText(QString::number(view));
    if (RevolutionViewsBuilt())
        ShowRevolutionView(view);
}

void TForm1::SpeedButton212Click()
{
    // Without a build there is nothing to replay and no drawing to return to.
    if (!RevolutionViewsBuilt() || !InflationMaskImage)
        return;
    sUpDown6->setPosition(1);
    // Views 14 down to 2, the first after a pause of its own.
    for (int n = revolution::ViewCount + 1; n >= 2; --n) {
        platform::delay(revolution::ViewPauseMs);
        ShowRevolutionView(n);
    }
    platform::delay(revolution::ReplayEndPauseMs);
    Image1->Picture() = InflationMaskImage->Picture();
    Image1->repaint();
}

void TForm1::sSpeedButton128_sauvClick()
{
    // Nothing to store before a build has made the views.
    if (!RevolutionViewsBuilt())
        return;
    if (!Effects.RevolutionSaved) {
        if (sListBox3->count() > revolution::MemoLimitForStoring) {
            inform("effects.revolution.too_many_pictures", "effects.title.information");
            return;
        }
        if (!ask("effects.revolution.save", "effects.title.upper_from"))
            return;
        Effects.RevolutionSaved = true;
        Effects.RevolutionFirstMemo = CheckListBox6->count();
        for (int view = 1; view <= revolution::StoredViews; ++view) {
            ShowRevolutionView(view);
            sSpeedButton132Click();
        }
        return;
    }
    if (!ask("effects.revolution.replace", "effects.title.upper_from"))
        return;
    const int first = Effects.RevolutionFirstMemo;
    if (first < 1 || first > revolution::MemoLimitForStoring)
        return;
    for (int view = 1; view <= revolution::StoredViews; ++view)
        MemoSlot(first + view - 1)->Picture() = RevolutionViews[view - 1]->Picture();
}

// ---------------------------------------------------------------------------
// Switching panes, closing

void TForm1::sSpeedButton128_creationClick()
{
    sPanel90->hide();
    sRadioButton17->setChecked(true);
    sRadioButton17Click();
    // The scenario pane opens beside the page, as from "Gif".
    OpenToolPanel(sPanel91);
}

void TForm1::sRadioButton17Click()
{
    // The start runs this with the three panes not built yet: the panes
    // themselves are placed, shown and hidden as they stand, their controls
    // take their settings when built.
    QWidget* const revolutionPane = paneAsItStands(FormId::sPanel90);
    QWidget* const backgroundPane = paneAsItStands(FormId::sPanel91);
    whenBuilt(sRadioButton23, [](QRadioButton* evolution) { evolution->setChecked(true); });
    revolutionPane->move(890, 72);
    ShowPanelInFront(revolutionPane);
    if (backgroundPane->isVisible() && !sSpeedButton128_revolution->isEnabled()) {
        inform("effects.revolution.needs_effect", "effects.title.information");
        sSpeedButton120Click();
    }
    backgroundPane->hide();
    backgroundPane->move(24, 72);
    whenBuilt(sSpeedButton136, [](TSpeedButton* button) { button->setEnabled(false); });
    paneAsItStands(FormId::sPanel92)->hide();
}

void TForm1::sRadioButton24Click()
{
    OpenToolPanel(sPanel91);
    sPanel90->hide();
    sRadioButton18->setChecked(true);
}

void TForm1::SpeedButton1870Click()
{
    sPanel90->hide();
}

void TForm1::sSpeedButton133Click()
{
    sPanel90->hide();
    sPanel92->hide();
}
