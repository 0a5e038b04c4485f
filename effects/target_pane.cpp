// The circle and ellipse target pane: the target drawn over the page, the
// disc inflation, and the pane's parameters.
#include "shell/TForm1.h"
#include "shell/panel_size.h"

#include "effects/effect_state.h"
#include "effects/work_pictures.h"
#include "effects/ellipse_target.h"
#include "effects/volume_texts.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "translations/interface_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cmath>

using namespace volume_text;

namespace {

// The work picture of the target and the disc: the default page's size.
constexpr int TargetWorkWidth = 827;
// Together with TargetWorkWidth, this sizes the work picture that is recreated for each target
// draw and each inflation.
constexpr int TargetWorkHeight = 1170;
// The disc inflation marks the relief colour table with it.
constexpr TColor DiscReliefColour = 0xF1F1F1;
// The ratio track bar's maximum, set before each draw. The ellipse radio button (sRadioButton10)
// moves the bar there.
constexpr int RatioMaximum = 10;


} // namespace

TargetGeometry TForm1::TargetParameters() const
{
    // Reads the pane's controls into one geometry, without checking the values.
    TargetGeometry g;
    g.twoDiscs = RadioButton200->isChecked();
    g.separation = UpDown8->Position();
    g.centreX = UpDown10->Position();
    g.centreY = UpDown11->Position();
    g.outerRadius = UpDown12->Position();
    g.innerRadius = UpDown13->Position();
    g.ellipse = sRadioButton10->isChecked();
    g.ratio = sTrackBar8->Position();
    return g;
}

void TForm1::DrawEllipseTarget()
{
    RecreateWorkImage(InflationWorkImage, TargetWorkWidth, TargetWorkHeight);
    // The page is restored from Image10 before anything is drawn, so an earlier target is wiped.
    copyPicture(Image10, Image1);
    drawPictureAt(InflationWorkImage, PageBackupImage, 0, -TargetPageOffset);
    TCanvas& page = Image1->Canvas();
    page.Pen.Color = TargetColour();
    page.Brush.SetColor(TargetColour());
    page.Pen.Width = 2;
    // The page without the target (the page itself when none is kept).
    if (PageBackupImage && PageBackupImage->Picture().Empty())
        copyPicture(PageBackupImage, Image1);
    copyPicture(Image1, PageBackupImage);
    // A call while the target is shown clears the flag and leaves the restored page, so successive
    // calls alternate between hiding and drawing. RedrawTarget clears the flag first, so it always
    // draws.
    if (Effects.TargetShown) {
        Effects.TargetShown = false;
        Image1->Refresh();
        return;
    }
    Effects.TargetShown = true;
    sTrackBar8->setMax(RatioMaximum);
    drawEllipseTarget(Image1->Picture().writableImage(), TargetParameters(), toQRgb(TargetColour()));
    Image1->Refresh();
}

void TForm1::RedrawTarget()
{
    Effects.TargetShown = false;
    DrawEllipseTarget();
}

void TForm1::sSpeedButton129Click()
{
    sSpeedButton124->setEnabled(true);
    ZoomBarToOne();
    // The question is asked once. A Yes sets TargetQuestionDeclined and draws the target instead
    // of inflating.
    if (!Effects.TargetShown && !Effects.TargetQuestionDeclined) {
        if (ask("effects.target.show", "effects.title.from")) {
            Effects.TargetQuestionDeclined = true;
            sSpeedButton126_1Click();
            return;
        }
    }
    if (sPanel550->isVisible())
        sSpeedButton31_barreClick();
    SpeedButton84Click();
    sSpeedButton1220->setEnabled(true);
    sSpeedButton12111->setEnabled(true);
    copyPicture(Image1, PageBackupImage);
    MemoModified = 1;
    Effects.TargetShown = true;
    TCanvas& page = Image1->Canvas();
    page.Brush.SetColor(clBlack);
    page.Pen.Width = 1;

    RecreateWorkImage(InflationWorkImage, TargetWorkWidth, TargetWorkHeight);
    copyPicture(Image10, PageBackupImage);
    drawPictureAt(InflationWorkImage, InflationMaskImage, 0, -TargetPageOffset);
    // The first relief colour entry is set to DiscReliefColour before inflating.
    Effects.ReliefColours[0] = DiscReliefColour;

    DiscInflation disc;
    disc.geometry = TargetParameters();
    // The oblique-rings maximum follows the outer radius, with 1 as its least value.
    sTrackBar5->setMax(std::max(disc.geometry.outerRadius, 1));
    sTrackBar8->setMax(RatioMaximum);
    disc.geometry.ratio = sTrackBar8->Position();
    disc.obliqueRings = sTrackBar5->Position();
    disc.frontal = sTrackBar7->Position();
    disc.orientation = ComboBox9->currentIndex();
    // The callback refreshes the page during inflation, so its progress shows.
    inflateDisc(Image1->Picture().writableImage(), InflationWorkImage->Picture().image(), disc,
                [this] { Image1->Refresh(); });
    Image1->Refresh();
    // The flag is cleared afterwards, so the next DrawEllipseTarget draws.
    Effects.TargetShown = false;
}

void TForm1::SpeedButton185Click()
{
    if (sPanel83->isVisible()) {
        sPanel83->hide();
        return;
    }
    SpeedButton84Click();
    PageControl5->hide();
    PageControl4->hide();
    sSpeedButton126_1->setEnabled(true);
    Effects.TargetShown = false;
    // As tall as its controls: the designed 720 left half of it empty.
    sPanel83->resize(sizeHoldingControls(sPanel83, QSize(sPanel83->width(), 0)));
    ShowPanelInView(sPanel83, QPoint(880, 120));
    sSpeedButton130->setEnabled(false);
}

void TForm1::sSpeedButton126_1Click()
{
    SpeedButton84Click();
    DrawEllipseTarget();
}

void TForm1::sSpeedButton1261Click()
{
    sPanel83->hide();
    sSpeedButton131->setEnabled(true);
    sSpeedButton130->setEnabled(true);
    sSpeedButton12111->setEnabled(false);
    Effects.TargetShown = true;
    DrawEllipseTarget();
}

void TForm1::SpeedButton177_resetClick()
{
    // The positions are set with signals blocked, and the labels are then updated once by calling
    // the change handlers directly.
    const QSignalBlocker blockOblique(sTrackBar5);
    const QSignalBlocker blockFrontal(sTrackBar7);
    sTrackBar5->setPosition(1);
    sTrackBar7->setPosition(7);
    sTrackBar5Change();
    sTrackBar7Change();
    ComboBox9->setCurrentIndex(2);
    // Separation 100, centre Y 275 and inner radius 10 are set, each without firing its click
    // handler, and the inflation then runs once.
    for (auto [upDown, value] : {std::pair{UpDown8, 100}, std::pair{UpDown11, 275}, std::pair{UpDown13, 10}}) {
        const QSignalBlocker block(upDown);
        upDown->setPosition(value);
    }
    sSpeedButton129Click();
}

void TForm1::RadioButton100Click()
{
    RedrawTarget();
}

void TForm1::RadioButton200Click()
{
    RedrawTarget();
}

void TForm1::sColorBox_couleur_baseClick()
{
    RedrawTarget();
}

void TForm1::TargetParameterChanged(QLabel* label, int value, bool heightRule)
{
    // For centre Y and the outer radius, the radius must not exceed centre Y. A radius of 300 with
    // centre Y 275 informs, raises centre Y to 285 and redraws, and the label is left unchanged.
    if (heightRule && UpDown12->Position() > UpDown11->Position()) {
        inform("effects.target.highest", "effects.title.half_spaced_of");
        {
            const QSignalBlocker block(UpDown11);
            UpDown11->setPosition(UpDown11->Position() + 10);
        }
        RedrawTarget();
        return;
    }
    // A hidden target is drawn first, and RedrawTarget then draws it again with the new value.
    if (!Effects.TargetShown)
        DrawEllipseTarget();
    label->setText(QString::number(value));
    RedrawTarget();
}

void TForm1::UpDown8Click()
{
    TargetParameterChanged(Label213, UpDown8->Position(), false);
}

void TForm1::UpDown10Click()
{
    TargetParameterChanged(Label214, UpDown10->Position(), false);
}

void TForm1::UpDown11Click()
{
    TargetParameterChanged(Label215, UpDown11->Position(), true);
}

void TForm1::UpDown12Click()
{
    TargetParameterChanged(Label216, UpDown12->Position(), true);
}

void TForm1::UpDown13Click()
{
    TargetParameterChanged(Label217, UpDown13->Position(), false);
}

void TForm1::ComboBox9Change()
{
    ShowTargetOrientation(Shell.LanguageId);
}

void TForm1::ShowTargetOrientation(translations::Language language)
{
    const int item = ComboBox9->currentIndex();
    // Only indexes 0 to 2 have texts, so no selection (-1) leaves the label unchanged.
    if (item >= 0 && item < 3)
        Label218->setText(QString::fromUtf8(translations::TargetOrientations(language).values[item]));
}

void TForm1::sTrackBar5Change()
{
    // Maps the bar onto 0 to 90 degrees. A maximum of 40 and a position of 10 give 22.5, shown as
    // 22. A maximum of at least 1 prevents division by zero.
    const float degrees = 90.0f / float(std::max(sTrackBar5->Max(), 1)) * float(sTrackBar5->Position());
    Label236->setText(QString::number(int(std::floor(degrees))));
}

void TForm1::sTrackBar7Change()
{
    Label224->setText(QString::number(sTrackBar7->Position()));
}

void TForm1::sTrackBar8Change()
{
    // The ratio is redrawn only while a target is shown.
    if (Effects.TargetShown)
        RedrawTarget();
}

void TForm1::sRadioButton8_ElipseClick()
{
    {
        const QSignalBlocker block(sTrackBar8);
        // The ratio is set to 1 with signals blocked, so sTrackBar8Change does not redraw before
        // the bar is disabled.
        sTrackBar8->setPosition(1);
    }
    sTrackBar8->setEnabled(false);
    Label238->setEnabled(false);
    if (Effects.TargetShown)
        RedrawTarget();
}

void TForm1::sRadioButton10Click()
{
    {
        const QSignalBlocker block(sTrackBar8);
        // The ratio is set to its maximum with signals blocked, and it redraws once below only if
        // a target is shown.
        sTrackBar8->setPosition(RatioMaximum);
    }
    sTrackBar8->setEnabled(true);
    Label238->setEnabled(true);
    if (Effects.TargetShown)
        RedrawTarget();
}
