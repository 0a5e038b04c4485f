// The "Nuancier" window, the choice of a gradient ramp and the gradient
// fill tool: the commands that wire the chart and the fills of
// gradients.cpp to the window.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "canvas/colour_pictures.h"
#include "canvas/gradients.h"
#include "outside/choosers.h"
#include "platform/progress_steps.h"
#include "platform/screen_depth.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/keyed_box.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The size the chart is shown at.
constexpr int ChartShownWidth = 23;
constexpr int ChartShownHeight = 114;

// Splits the colour into its red, green and blue bytes, in that order, in WorkRgb.
void setWorkRgb(TColor colour)
{
    Canvas.WorkRgb[0] = GetRValue(colour);
    Canvas.WorkRgb[1] = GetGValue(colour);
    Canvas.WorkRgb[2] = GetBValue(colour);
}

} // namespace

void TForm1::ConnectColours()
{
    ConnectColourSwatches();
    ConnectColourMemo();
    ConnectColourModification();
    // The two menu entries show a tick for the chosen fill type; their click handlers keep one
    // ticked and the other not.
    for (QAction* entry : {EmplissageEcran1, RemplissageZone1})
        entry->setCheckable(true);
    // Runs once the pane is wired: the chart gets the start palette, stretched to the shown size.
    whenFormWired(FormId::PageControl12, [this] {
        Image7->setPicture(canvas::startPalettePicture());
        Image7->setStretch(true);
        Image7->resize(ChartShownWidth, ChartShownHeight);
        // The fill type starts on the whole page, covering every pixel.
        const QSignalBlocker blockScreen(RadioButton1);
        const QSignalBlocker blockCovering(CheckBox1);
        RadioButton1->setChecked(true);
        CheckBox1->setChecked(true);
    });
}

// ---------------------------------------------------------------------------
// The window

void TForm1::Accslafentreflottante1Click()
{
    CommitPendingPlacement();
    HideFormFrame();
    CloseTextEditor();
    // At (240, 80) of the drawing area, wherever the window lies now.
    QWidget* const area = ScrollBox5->widget();
    QPoint at(240, 80);
    if (PageControl12->parentWidget() != area)
        at = PageControl12->parentWidget()->mapFromGlobal(area->mapToGlobal(at));
    // The place is set before the visibility test, so a second command hides the window and the
    // next one shows it again at the same spot.
    PageControl12->setGeometry(QRect(at, QSize(129, 245)));
    if (PageControl12->isVisible()) {
        PageControl12->hide();
        return;
    }
    ShowPanelInFront(PageControl12);
    // On a screen under 24 bits the window stays open and only a message is shown.
    Shell.DisplayBitsPerPixel = platform::screenBitsPerPixel();
    if (Shell.DisplayBitsPerPixel >= 24)
        return;
    translations::ShowKeyedBox("canvas.gradients_need_24_bits");
}

void TForm1::SpeedButton760Click() { PageControl12->hide(); }

void TForm1::EmplissageEcran1Click()
{
    // The handler is called directly after checking the button, so the buttons are enabled as
    // after a click.
    RadioButton1->setChecked(true);
    RadioButton1Click();
    EmplissageEcran1->setChecked(true);
    RemplissageZone1->setChecked(false);
}

void TForm1::RemplissageZone1Click()
{
    RadioButton2->setChecked(true);
    RadioButton2Click();
    RemplissageZone1->setChecked(true);
    EmplissageEcran1->setChecked(false);
}

void TForm1::RadioButton1Click()
{
    SpeedButton6->setEnabled(true);
    CheckBox1->setEnabled(true);
}

void TForm1::RadioButton2Click()
{
    // The zone choice arms the gradient-fill tool; the fill button and the covering box serve only
    // the page fill.
    Accsauremplissageslectionn1Click();
    SpeedButton6->setEnabled(false);
    CheckBox1->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The ramp and its chart

void TForm1::ChooseGradientRamp()
{
    CommitAndRedrawText();
    Canvas.GradientIndex = CallGradientEditor(Canvas.GradientIndex);
    DrawNuancierSwatches();
}

// The index and the language go out through the exchange record and DoneExpert runs; the code read
// back afterwards becomes the new ramp index.
int TForm1::CallGradientEditor(int gradientIndex)
{
    // The language travels in the record's second field.
    ChooserExchangeRecord& record = Shell.ChooserExchange;
    record.ChooserCode = gradientIndex;
    record.ChooserKind = translations::StoredLanguage(Shell.LanguageId);
    WriteChooserExchange();
    DoneExpert();
    ReadChooserExchange();
    return record.ChooserCode;
}

void TForm1::SpeedButton77Click() { ChooseGradientRamp(); }
void TForm1::Accsaunuancierdecouleurs1Click() { ChooseGradientRamp(); }

void TForm1::DrawNuancierSwatches()
{
    // An index with no ramp leaves the chart as it was.
    if (!canvas::gradientRamp(Canvas.GradientIndex))
        return;
    canvas::drawGradientChart(Image7->Picture().writableImage(), Canvas.GradientIndex);
    Image7->Refresh();
}

// ---------------------------------------------------------------------------
// The tool and the fills

void TForm1::Accsauremplissageslectionn1Click()
{
    selectTool(tool::GradientFill);
    SetDrawingCursor(cursor_id::PaintPot);
    Canvas.CurrentCursorId = cursor_id::PaintPot;
    Shell.DisplayBitsPerPixel = platform::screenBitsPerPixel();
    // On a screen under 16 bits only a message is shown; the tool stays armed.
    if (Shell.DisplayBitsPerPixel >= 16)
        return;
    translations::ShowKeyedBox("canvas.gradients_need_16_bits");
}

void TForm1::SpeedButton6Click()
{
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    copyPicture(UndoImage, Image1);
    Canvas.DrawingEdited = true;
    markProjectModified();
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(std::max(1, Canvas.DrawingHeight));
    // In page mode the button fills at once; in zone mode it only arms the tool, and the fill
    // waits for a press on a zone.
    if (RadioButton1->isChecked())
        GradientFillImage();
    else
        Accsauremplissageslectionn1Click();
}

void TForm1::GradientFillPress(int X, int Y)
{
    // The press point is kept because the zone fill reads its start from LastPointX and
    // LastPointY.
    Canvas.LastPointX = X;
    Canvas.LastPointY = Y;
    if (RadioButton1->isChecked())
        GradientFillImage();
    else if (RadioButton2->isChecked())
        GradientFillZone();
}

void TForm1::GradientFillImage()
{
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(255);
    ProgressBar1->show();
    if (canvas::gradientRamp(Canvas.GradientIndex)) {
        canvas::PageGradient fill;
        fill.ramp = Canvas.GradientIndex;
        fill.drawingHeight = Canvas.DrawingHeight;
        fill.covering = CheckBox1->isChecked();
        ProgressSteps progress(ProgressBar1);
        // The fill reports each step with a flag, and the bar moves only on steps flagged to
        // advance.
        canvas::gradientFillPage(Image1->Picture().writableImage(), fill, [&progress](bool advance) {
            if (advance)
                progress.step();
        });
        progress.show();
        setWorkRgb(canvas::gradientLastBaseColour(Canvas.GradientIndex));
        Image1->Refresh();
    }
    ProgressBar1->hide();
}

void TForm1::GradientFillZone()
{
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(canvas::ZoneGradientProgressSteps);
    ProgressBar1->show();
    if (canvas::gradientRamp(Canvas.GradientIndex)) {
        // The page's background keeps its colour: the fill never takes it
        // for the zone.
        Canvas.ColourBeforeEraser = Image1->Canvas().Pixels(canvas::BackgroundProbe, canvas::BackgroundProbe);
        canvas::ZoneGradient fill;
        fill.ramp = Canvas.GradientIndex;
        fill.x = Canvas.LastPointX;
        fill.y = Canvas.LastPointY;
        ProgressSteps progress(ProgressBar1);
        const canvas::ZoneGradientResult result =
            canvas::gradientFillZone(Image1->Picture().writableImage(), fill, [&progress] { progress.step(); });
        progress.show();
        // The fill returns a row, and it replaces the stored press row.
        Canvas.LastPointY = result.pressY;
        setWorkRgb(result.lastBaseColour);
        Image1->Canvas().Brush.SetColor(Canvas.ColourBeforeEraser);
        Image1->Refresh();
    }
    ProgressBar1->hide();
}
