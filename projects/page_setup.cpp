// The page setup panel "Mise en page" (the floating sPanel40): converts the
// page to the mannequin format, to A4 at 100 dpi or to a typed size, by
// scaling the drawing or keeping it unscaled at the top left.
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "memos/memo_state.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "projects/page_formats.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

using project_steps::fillWhite;

namespace {

// A layer (control and bitmap) of a new size, white.
void resizeWhite(TImage* layer, int width, int height)
{
    // Both the bitmap and the control take the new size before the white fill.
    layer->Picture().SetSize(width, height);
    layer->resize(width, height);
    fillWhite(layer, width, height);
}

// The margin under a panel's last control.
constexpr int PageSetupBottomMargin = 6;

} // namespace

// Each call toggles the panel. On opening, it saves the drawing size for sSpeedButton028Click and
// clears PageSetupApplied, so a close through sSpeedButton94Click applies the current choice. It
// also disables the zoom controls until that close.
void TForm1::Reduction470_650()
{
    if (!sPanel40->isHidden()) {
        sPanel40->hide();
        return;
    }
    sPanel40->show();
    SavedDrawingSize = {Canvas.DrawingWidth, Canvas.DrawingHeight};
    PageSetupApplied = 0;
    sTrackBar9->setEnabled(false);
    sSpeedButton129zoommoins->setEnabled(false);
    sSpeedButton126_zoomplus->setEnabled(false);
    // The bar is set to 1 and its release handler is then called directly.
    sTrackBar9->setPosition(1);
    sTrackBar9MouseUp();
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    // Both copies hold the page as it was when the panel opened. sSpeedButton016Click draws from
    // UndoImage's copy and sSpeedButton028Click restores from it.
    if (UndoImage)
        UndoImage->setPicture(Image1->Picture());
    if (CleanCopyImage)
        CleanCopyImage->setPicture(Image1->Picture());
    // At its place and width, as tall as its controls need: no empty band
    // under them.
    sPanel40->setGeometry(255, 385, 185, sPanel40->childrenRect().bottom() + 1 + PageSetupBottomMargin);
    ShowPanelInFront(sPanel40);
}

void TForm1::sSpeedButton016Click()
{
    // The flags are set before the typed size is checked, so a refused size still counts as
    // applied for sSpeedButton94Click.
    MemoModified = 1;
    PageSetupApplied = 1;
    selectTool(tool::None);
    markProjectModified();
    Memos.PasteReduced = true;
    // The source is the copy taken when the panel opened, so repeated applies start again from the
    // same drawing rather than compounding.
    const TBitmap kept = UndoImage ? UndoImage->Picture() : Image1->Picture();
    RecreateWorkImage(OverlayImage, kept.Width(), kept.Height())->setPicture(kept);

    // The target is A4 unless radio 1 (the mannequin) or radio 16 (the typed size) is checked.
    projects::PageSize target = projects::PageSetupA4Target;
    if (sRadioButton1->isChecked())
        target = projects::MannequinPage;
    if (sRadioButton16->isChecked()) {
        // An empty, zero or oversized side is refused with the incomplete
        // size message; the page stays as it is.
        const auto typed = projects::typedPageSize(Edit6->text(), Edit7->text());
        if (!typed) {
            TellIncompletePageSize();
            return;
        }
        target = *typed;
    }
    PageSetupTargetSize = target;
    const bool proportional = sCheckBox8->isChecked();

    // A drawing smaller than the scroll box, with 20 pixels to spare on each side, takes the
    // target size exactly. A larger drawing is scaled into the target, keeping its proportions.
    if (Canvas.DrawingWidth < ScrollBox5->width() - 20 && Canvas.DrawingHeight < ScrollBox5->height() - 20) {
        resizeWhite(Image1, target.width, target.height);
        Canvas.DrawingWidth = target.width;
        Canvas.DrawingHeight = target.height;
        Label4->setText(QString::number(target.width));
        Label5->setText(QString::number(target.height));
        // Both branches record the mannequin kind, whatever the target.
        Canvas.PageFormatKind = page_kind::Mannequin470x650;
        // Proportional stretches the kept drawing over the whole page. Otherwise the drawing goes
        // unscaled at the top left, cropped or padded with white.
        if (proportional)
            Image1->Canvas().StretchDraw(Rect(0, 0, target.width, target.height), OverlayImage->Picture());
        else
            Image1->Canvas().Draw(0, 0, kept);
        resizeWhite(Image_mannnequin, target.width, target.height);
        // The floating image follows the same choice on the mannequin layer.
        if (Shell.FloatingImage) {
            if (proportional)
                Image_mannnequin->Canvas().StretchDraw(Rect(0, 0, target.width, target.height),
                                                       Shell.FloatingImage->Picture());
            else
                Image_mannnequin->Canvas().Draw(0, 0, Shell.FloatingImage->Picture());
        }
    } else {
        // Example: a page of 1880 x 2600 with the 470 x 650 target gives a ratio of 4 on both
        // sides, so the page becomes 470 x 650.
        const projects::PageSize size =
            projects::scaledIntoTarget({OverlayImage->Picture().Width(), OverlayImage->Picture().Height()}, target);
        Image1->Picture().SetSize(size.width, size.height);
        Image1->resize(size.width, size.height);
        Canvas.DrawingWidth = size.width;
        Canvas.DrawingHeight = size.height;
        Canvas.PageFormatKind = page_kind::Mannequin470x650;
        Label4->setText(QString::number(size.width));
        Label5->setText(QString::number(size.height));
        fillWhite(Image1, target.width, target.height);
        if (proportional)
            Image1->Canvas().StretchDraw(Rect(0, 0, size.width, size.height), OverlayImage->Picture());
        else
            Image1->Canvas().Draw(0, 0, kept);
        resizeWhite(Image_mannnequin, size.width, size.height);
    }
    Image1->Refresh();
    Image_mannnequin->Refresh();
}

// The drawing size saved when the panel opened comes back. SetSize after setPicture forces the
// bitmap to that size, and the mannequin layer is left white.
void TForm1::sSpeedButton028Click()
{
    Canvas.DrawingWidth = SavedDrawingSize.width;
    Canvas.DrawingHeight = SavedDrawingSize.height;
    Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    if (UndoImage)
        Image1->setPicture(UndoImage->Picture());
    Image1->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Label4->setText(QString::number(Canvas.DrawingWidth));
    Label5->setText(QString::number(Canvas.DrawingHeight));
    resizeWhite(Image_mannnequin, Canvas.DrawingWidth, Canvas.DrawingHeight);
    markProjectModified();
    Image1->Refresh();
}

// Closing the panel with nothing applied since it opened applies the current choice once.
void TForm1::sSpeedButton94Click()
{
    sPanel40->hide();
    if (PageSetupApplied == 0)
        sSpeedButton016Click();
    sTrackBar9->setEnabled(true);
    sSpeedButton129zoommoins->setEnabled(true);
    sSpeedButton126_zoomplus->setEnabled(true);
}

void TForm1::sRadioButton16Click()
{
    // The typed fields are editable only while radio 16 is chosen; radios 1 and 2 disable them.
    Edit6->setEnabled(true);
    Edit7->setEnabled(true);
}

void TForm1::sRadioButton1Click()
{
    Edit6->setEnabled(false);
    Edit7->setEnabled(false);
}

void TForm1::sRadioButton2Click() { sRadioButton1Click(); }

// Each change of either field runs CheckSizeField on that field.
void TForm1::Edit6Change() { CheckSizeField(Edit6); }
void TForm1::Edit7Change() { CheckSizeField(Edit7); }

// ---- moving the panel

void TForm1::sPanel40MouseDown(Qt::MouseButton, int x, int y) { StartPanelDrag(x, y); }

void TForm1::sPanel40MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    MovePanelDrag(sPanel40, buttons & Qt::LeftButton, x, y);
}

void TForm1::sPanel40MouseUp(Qt::MouseButton, int, int) { ClosePanelAfterClick(sPanel40); }
