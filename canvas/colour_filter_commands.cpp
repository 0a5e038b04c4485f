// The whole-drawing colour filters as commands: the grey scale, "Nettoyer
// tout" and "Nettoyage", with their questions, boxes and progress bars.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/colour_filters.h"
#include "effects/effect_state.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

namespace {

// Shows the label in red and repaints it at once, so it is on screen before the long filter that
// follows runs without going back to the event loop.
void showRed(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(clRed));
    label->setPalette(palette);
    label->show();
    label->repaint();
}

// Never goes past the bar's maximum; for example, value 98, maximum 100 and by 5 give 100. This is
// why callers may report more steps than the maximum they set.
void advance(QProgressBar* bar, int by = 1) { bar->setValue(std::min(bar->value() + by, bar->maximum())); }

// The points of the rebuilt drawing: the window library's "no colour",
// which the drawing shows black.
constexpr TColor OutlinePointColour = clBlack;
// Fewer points than this make no drawing.
constexpr int FewestOutlinePoints = 10;

} // namespace

// Runs only on Yes. The bar's maximum is at least 1, so a zero drawing height never gives a bar
// whose range is 0 to 0. The page may have more rows than the drawing height; advance clamps the
// extra rows.
void TForm1::sSpeedButton126_grisClick()
{
    const int answer = translations::ShowKeyedBox("canvas.grey_scale_question", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    selectTool(tool::None);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingHeight));
    ProgressBar1->show();
    selectTool(tool::GreyScale);
    // copyPicture takes the destination first: the undo picture keeps the page as it was before
    // the grey scale.
    copyPicture(UndoImage, Image1);
    // The grey page at full resolution; the clean copy takes it as well.
    canvas::greyScale(Image1->Picture().writableImage(), [this] { advance(ProgressBar1); });
    copyPicture(CleanCopyImage, Image1);
    ProgressBar1->hide();
    Image1->Refresh();
}

// "Nettoyer tout". The undo picture keeps the page before the clean-up. The spin edit's step, 1 to
// 9, is read again for each sampled row and column. The columns reported add up to at most the
// drawing width, which is the bar's maximum.
void TForm1::sSpeedButton108Click()
{
    copyPicture(UndoImage, Image1);
    showRed(Label181);
    ProgressBar2->setValue(0);
    ProgressBar2->setMaximum(std::max(1, Canvas.DrawingWidth));
    ProgressBar2->show();
    canvas::cleanAllButOutline(
        Image1->Picture().writableImage(), Canvas.DrawingWidth, Canvas.DrawingHeight,
        [this] { return int(sDecimalSpinEdit5->Value()); }, [this](int columns) { advance(ProgressBar2, columns); });
    Image1->Refresh();
    ProgressBar2->hide();
    Label181->hide();
    // The returned CleanAllResult is not used.
    SpeedButton170->setEnabled(true);
}

// Restores the page from the undo picture. The clean and redo copies then take that page. The two
// passes of the scan advance the bar once per point taken, against a maximum of twice the page
// height.
void TForm1::sSpeedButton112Click()
{
    markProjectModified();
    copyPicture(Image1, UndoImage);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(RedoImage, Image1);
    Image1->Refresh();
    auto done = [this] {
        ProgressBar5->hide();
        Label191->hide();
        Label192->hide();
    };
    ProgressBar5->setValue(0);
    ProgressBar5->setMaximum(std::max(1, 2 * Image1->Picture().Height()));
    ProgressBar5->show();
    Label191->show();
    Label191->repaint();
    Label192->show();
    Label192->repaint();
    Effects.ReliefColours[0] = clBlack;
    // Only the colour bits are compared, so the alpha byte is ignored. A page whose pixel (10, 10)
    // is not white stops here, with the relief colour left black.
    if ((Image1->Canvas().Pixels(10, 10) & 0xFFFFFF) != clWhite) {
        translations::ShowKeyedBox("canvas.white_outline_rules");
        done();
        return;
    }
    // With "Tout" down, the scan covers the whole page height less a 5-pixel margin. Otherwise the
    // scan range already held in Canvas is used.
    if (sSpeedButton125->Down()) {
        Canvas.ScanRange.Top = 5;
        Canvas.ScanRange.Bottom = Image1->Picture().Height() - 5;
    }
    canvas::OutlineScan scan;
    scan.top = Canvas.ScanRange.Top;
    scan.bottom = Canvas.ScanRange.Bottom;
    scan.width = Canvas.DrawingWidth;
    scan.everyPixel = sCheckBox6->isChecked();
    // With every pixel, the middle is the full width, so the right pass never starts. For example,
    // width 800 gives middle 800, and the right pass's first column, 795, is not above it. Without
    // it, the left pass runs over columns 5 to 399 and the right pass from 795 down to 401.
    scan.middle = scan.everyPixel ? Canvas.DrawingWidth : Canvas.DrawingWidth / 2;
    TColor reference = clBlack;
    const int count = canvas::collectOutlinePoints(Image1->Picture().image(), scan, ReliefSamples, reference,
                                                   [this] { advance(ProgressBar5); });
    Effects.ReliefColours[0] = reference;
    // Fewer than FewestOutlinePoints points leave the page as it was.
    if (count < FewestOutlinePoints) {
        translations::ShowKeyedBox("canvas.outline_too_light");
        done();
        return;
    }
    markProjectModified();
    QImage& page = Image1->Picture().writableImage();
    // The page is blanked before the points are drawn. The thickness comes from the spin edit,
    // which runs from 1 to 3.
    page.fill(Qt::white);
    canvas::drawOutlinePoints(page, ReliefSamples, count, int(sDecimalSpinEdit6->Value()),
                              OutlinePointColour);
    Image1->Refresh();
    done();
    sSpeedButton115->setEnabled(true);
    sSpeedButton116->setEnabled(true);
    PushPageHistory();
}
