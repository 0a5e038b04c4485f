// The memo print: the selected memo over the mannequin, with the name line,
// enlarged by the printer in one stretched draw.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_rules.h"
#include "platform/printing.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The name line of the printed memo, written at this height of the picture.
constexpr int NameLineY = 620;
constexpr int NameLabelX = 24;
constexpr int NameX = 55;
// The area of the overlay layer whitened before the page is drawn into it.
const TRect OverlayArea{0, 0, 3000, 4000};

} // namespace

void TForm1::SpeedButton96imprimerClick()
{
    Image1->Refresh();
    const int pageWidth = Image1->Picture().Width();

    // The print values, kept for the next print (the main print's too).
    memo_rules::PrintChoice choice;
    choice.proportion50 = Proportion751->isChecked();
    choice.proportion100 = Proportion1001->isChecked() || MenuItem193->isChecked();
    choice.proportion150 = Proportion1502->isChecked() || MenuItem194->isChecked();
    choice.a3 = A31001->isChecked();
    choice.mannequinOrOtherFormat = RadioButton10->isChecked() || RadioButton9->isChecked();
    choice.a4Format = RadioButton7->isChecked();
    const memo_rules::PrintValues values = memo_rules::memoPrintValues(
        choice, pageWidth, {Shell.PrintOffset, Shell.PrintScaleX, Shell.PrintScaleY});
    Shell.PrintOffset = values.offset;
    Shell.PrintScaleX = values.scaleX;
    Shell.PrintScaleY = values.scaleY;

    CommitAndRedrawText();
    EndFormFrame();
    CloseTextEditorForClipboard();

    // On the printer, or as a PDF file on a system without one, as the
    // drawing's print does; the layers are made once the job has begun.
    PrintOnePage([&](platform::PrintJob& job) {
        // The overlay layer keeps the page, as the print leaves it.
        if (!OverlayImage)
            ResetCanvasImage();
        OverlayImage->Canvas().Brush.SetColor(clWhite);
        OverlayImage->Canvas().FillRect(OverlayArea);
        OverlayImage->Canvas().Draw(0, values.offset, Image1->Picture());

        // The composition: the mannequin, then the selected memo over it.
        RecreateWorkImage(LastMemoImage, Image1->Picture().Width(), Image1->Picture().Height());
        if (MannequinUnderlayImage && !MannequinUnderlayImage->Picture().Empty())
            LastMemoImage->Canvas().Draw(0, 0, MannequinUnderlayImage->Picture());
        if (TImage* slot = MemoSlot(CheckListBox6->currentRow()); slot && !slot->Picture().Empty())
            LastMemoImage->Canvas().Draw(0, 0, slot->Picture());

        TBitmap print = LastMemoImage->Picture();
        if (AffichageduNom1->isChecked()) {
            print.Canvas().TextOut(NameX, NameLineY, windowTitle());
            print.Canvas().TextOut(NameLabelX, NameLineY, translations::Message("memos.print_name"));
        }
        // The printer enlarges the picture; no enlarged copy is made here.
        LastMemoPrintRect = QRect(values.offset, values.offset, print.Width() * values.scaleX,
                                  print.Height() * values.scaleY);
        job.StretchDraw(print, LastMemoPrintRect);
    });
}
