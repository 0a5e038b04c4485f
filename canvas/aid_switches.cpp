// The switches of the dot grid and the symmetry target, the symmetry
// construction, the fly-outs of the drawing-tools pane and two small checks
// of the drawing: the reserved filling yellow and the outline colour of the
// canvas transfer.
#include "shell/TForm1.h"

#include "canvas/aid_points.h"
#include "canvas/canvas_state.h"
#include "canvas/language_box.h"
#include "canvas/symmetry.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/Qz6.h"

#include <QCheckBox>
#include <QFrame>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>

namespace {

// The yellow that the zone fills reserve for themselves.
constexpr TColor ReservedFillYellow = RGB(255, 255, 202);

const canvas::LanguageBox ReservedYellowBoxes[5] = {
    {"Cette couleur jaune (255.255.202) est réservée au remplissage de zone \n(Zone importée figure de derrière), si "
     "cela est l'action souhaitée, \nla zone que vous avez sélectionnée n'est pas complètement fermée! \nVérifier son "
     "contour à la loupe si besoin. \n",
     " Message de Couturaline "},
    {"This yellow color (255.255.202) is reserved to the replenishment of zone\n (Zone imported rear face), if it is "
     "the wished action, \n the zone that you selected is not completely closed! \n verify his contour to the gnarl "
     "so need. \n ",
     " Message of Couturaline "},
    {"Questo colore giallo (255.255.202) è riservata al riempimento di zona \n (Zona importata raffigura da dietro), "
     "se ciò è l'azione auspicata, \n la zona che avete selezionato non è chiusa completamente! \n Verificare il suo "
     "contorno alla lente di ingrandimento così bisogno. \n ",
     " Messaggio di Couturaline "},
    {"Diese gelbe Farbe (255.255.202) wird zum Wiederauffüllen von Zone reserviert\n  (Zone importierte hinter "
     "Gesicht), wenn es die gewünschte Handlung, ist\n  die Zone, die Sie auswählten, wird nicht ganz geschlossen! \n "
     "verifizieren Sie seine Kontur zu das drehen Sie damit Bedürfnis. \n ",
     " Mitteilung von Couturaline "},
    {"Este color amarillo (255.255.202) se reserva al replenishment de zona \n  (La zona importó la cara trasera), si "
     "es la acción deseada, \n  la zona que usted seleccionó no se cierra completamente! \n  verifique su contorno al "
     "nudo para que la necesidad. \n ",
     " mensaje de  Couturaline "},
};

} // namespace

void TForm1::SpeedButton154Click()
{
    if (Canvas.CanvasEnlarged == 1)
        PageSizeRestoreStep();
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown == 1)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.GridShown == 0) {
        Canvas.GridShown = 1;
        return;
    }
    Canvas.GridShown = 0;
    aids::eraseGridDots(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight, false);
    Image1->Refresh();
}

void TForm1::ClearGridPoints()
{
    aids::eraseGridDots(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight, true);
    Image1->Refresh();
    Canvas.GridShown = 1;
}

void TForm1::SpeedButton157Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown == 1)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.CanvasEnlarged == 1)
        PageSizeRestoreStep();
    if (Canvas.SymmetryTargetShown == 0) {
        Canvas.SymmetryTargetShown = 1;
        return;
    }
    EraseSymmetryTarget();
}

void TForm1::EraseSymmetryTarget()
{
    aids::eraseSymmetryTarget(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->Refresh();
    Canvas.SymmetryTargetShown = 0;
}

void TForm1::SpeedButton156Click()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown == 1)
        EndShownMarquee();
    if (Canvas.CanvasEnlarged == 0 && Canvas.ZoomFactor > 1)
        ResetZoom();
    // The target and the dot grid are taken out of the drawing so that they
    // are not mirrored into it; they show again once it is mirrored.
    const bool targetShown = Canvas.SymmetryTargetShown == 1;
    const bool gridShown = Canvas.GridShown == 1;
    if (targetShown)
        SpeedButton157Click();
    if (gridShown)
        SpeedButton154Click();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // Undo and restore both bring back the drawing as it was before.
    copyPicture(UndoImage, Image1);
    Shell.ProjectModified = 1;
    copyPicture(RedoImage, Image1);
    Canvas.RestoreAvailable = 1;
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingHeight));
    ProgressBar1->show();
    // Without the rulers the axis is the page's usual middle; with them, the
    // vertical bar laid as the axis ("Modif Axe" lays one), else that middle
    // too.
    const bool rulersShown = !sPanel560->isHidden();
    if (!rulersShown)
        Canvas.RulerBarX[1] = aids::UsualSymmetryAxis;
    const int axis = aids::symmetryAxis(rulersShown, Canvas.RulerBarX, Canvas.RulerBarVertical, Canvas.RulerBarCount);
    const aids::MirrorBase base = sRadioButton15->isChecked() ? aids::MirrorBase::Right : aids::MirrorBase::Left;
    const int columns = aids::mirrorAboutAxis(Image1->Picture(), axis, base, Canvas.DrawingWidth, Canvas.DrawingHeight);
    ProgressBar1->setValue(std::min(columns, ProgressBar1->maximum()));
    ProgressBar1->hide();
    // The 1:1 copy follows the mirrored page, as after a stroke.
    copyPicture(FullSizeImage, Image1);
    Canvas.SymmetryTargetShown = targetShown ? 1 : 0;
    Canvas.GridShown = gridShown ? 1 : 0;
    Image1->Refresh();
}

void TForm1::SpeedButton205MouseMove() { ShowFlyOut(sPanel87, 43, 140, 110, 92); }
void TForm1::SpeedButton156MouseMove() { sPanel87->hide(); }
void TForm1::SpeedButton206MouseMove() { ShowFlyOut(sPanel84, 36, 235, 53, 93); }
void TForm1::SpeedButton1871MouseMove() { ShowFlyOut(sPanel76, 90, 268, 109, 125); }

void TForm1::CheckReservedFillColour()
{
    const TColor corner = Image1->Canvas().Pixels(10, 10);
    WorkRgb[0] = GetRValue(corner);
    WorkRgb[1] = GetGValue(corner);
    WorkRgb[2] = GetBValue(corner);
    if (RGB(WorkRgb[0], WorkRgb[1], WorkRgb[2]) == ReservedFillYellow)
        canvas::showLanguageBox(ReservedYellowBoxes);
}

void TForm1::CheckBox8Click()
{
    static const char* const anyCaptions[] = {"Quelconque", "Any", "Qualsiasi", "Keine ", "Cualquiera "};
    static const char* const selectionCaptions[] = {"Sélection", "Selection", "Selezione", "Auswahl ", "Selección "};
    const bool any = CheckBox8->isChecked();
    if (Shell.LanguageId >= 0 && Shell.LanguageId <= 4)
        CheckBox8->setText(QString::fromUtf8(any ? anyCaptions[Shell.LanguageId] : selectionCaptions[Shell.LanguageId]));
    Shape4->setEnabled(!any);
    SpeedButton32->setEnabled(!any);
}
