// The background pictures of the scenario and revolution panes: a picture
// laid on the mannequin layer under a transparent drawing, moved with the
// mouse, merged into the drawing shown, and the undo of that merge.
#include "shell/TForm1.h"

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "effects/effect_state.h"
#include "effects/volume_texts.h"
#include "memos/memo_state.h"
#include "platform/cursors.h"
#include "platform/paths.h"
#include "platform/progress_steps.h"
#include "platform/pointer.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>

using namespace volume_text;

namespace {

// The pointer is sent this far right of the drawing area's middle: the
// width of the left pane.
constexpr int LeftPaneOffset = 210;

// A picture counts as having the drawing's size when it is 10 pixels
// narrower and lower than the drawing.
constexpr int BackgroundMargin = 10;

// Sets the enabled state of every listed control to `on`. Each pointer in the list is
// dereferenced, so every control must already exist when this runs.
void enableControls(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

// The repaint happens at once, so the layer underneath shows through, or stops showing, without
// waiting for the next paint.
void showTransparent(TImage* image, bool transparent)
{
    image->setTransparent(transparent);
    image->repaint();
}

// The data root becomes current again however the open ends.
struct DataRootOnExit {
    // Its destructor calls EnterDataRoot on every way out of the enclosing scope. That undoes the
    // change to the canvas bank folder that was made for the dialog.
    ~DataRootOnExit() { EnterDataRoot(); }
};

} // namespace

void TForm1::SetUpBackgroundControls()
{
    // Each pane takes its start state when it is built.
    whenFormWired(FormId::sPanel90, [this] {
        enableControls({sSpeedButton128_ouvre, sSpeedButton136, SpeedButton208, sRadioButton19, sRadioButton20}, false);
    });
    whenFormWired(FormId::sPanel91, [this] {
        enableControls({sSpeedButton128, sSpeedButton129_deplacer, sSpeedButton129_fusionner, SpeedButton209,
                        sRadioButton21, sRadioButton22, RadioButton16},
                       false);
        sSpeedButton129_annul->setEnabled(true);
        // The blockers stop these checks from emitting change signals, so setting the start state
        // runs none of the handlers connected to them.
        const QSignalBlocker blockTarget(RadioButton15);
        RadioButton15->setChecked(true);
        const QSignalBlocker blockWhole(sCheckBox13);
        sCheckBox13->setChecked(true);
    });
}

void TForm1::WhitenBackgroundLayer()
{
    // Paints the mannequin layer white over the drawing's size, which clears any background laid
    // on it before.
    banks::fillWhite(Image_mannnequin->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image_mannnequin->Refresh();
}

void TForm1::ResetBackgroundLayer()
{
    // The widget and its picture are resized separately. Both must match the drawing so that the
    // white fill and later draws at (0, 0) line up.
    Image_mannnequin->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image_mannnequin->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    WhitenBackgroundLayer();
}

// ---------------------------------------------------------------------------
// Background mode

void TForm1::sCheckBox14Click()
{
    // The layer is cleared either way. Checking saves the drawing into LastMemoImage (created when
    // absent) and makes the drawing transparent over the layer. Unchecking copies the drawing back
    // and clears UnderlayTarget, which makes the merge and drag checks fail.
    WhitenBackgroundLayer();
    const bool on = sCheckBox14->isChecked();
    if (on) {
        if (!LastMemoImage)
            RecreateWorkImage(LastMemoImage, 0, 0);
        copyPicture(LastMemoImage, Image1);
    } else {
        copyPicture(Image1, LastMemoImage);
        Canvas.UnderlayTarget = false;
    }
    enableControls({sRadioButton19, sRadioButton20, sSpeedButton128_ouvre, SpeedButton208}, on);
    showTransparent(Image1, on);
    // The caption names what the next click will do.
    sCheckBox14->setText(on ? translations::Message("effects.background.remove")
                            : translations::Message("effects.background.with"));
}

// Works like sCheckBox14Click with the same save and restore of the drawing. Unchecking disables a
// larger set of controls, including RadioButton15 and SpeedButton209, and clears UnderlayTarget.
void TForm1::sCheckBox15Click()
{
    WhitenBackgroundLayer();
    if (sCheckBox15->isChecked()) {
        Image1->setTransparent(true);
        if (!LastMemoImage)
            RecreateWorkImage(LastMemoImage, 0, 0);
        copyPicture(LastMemoImage, Image1);
        enableControls({sRadioButton21, sRadioButton22, sRadioButton20, sSpeedButton128, sSpeedButton129_fusionner}, true);
        Image1->repaint();
        return;
    }
    Image1->setTransparent(false);
    copyPicture(Image1, LastMemoImage);
    enableControls({sRadioButton21, sRadioButton22, RadioButton15, RadioButton16, SpeedButton209, sRadioButton20,
                sSpeedButton128, sSpeedButton129_fusionner},
               false);
    Image1->repaint();
    Canvas.UnderlayTarget = false;
}

void TForm1::sRadioButton20Click()
{
    showTransparent(Image1, true);
    SpeedButton208->setEnabled(true);
}

void TForm1::sRadioButton22Click()
{
    showTransparent(Image1, true);
    SpeedButton209->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Opening a background picture

void TForm1::sSpeedButton128_ouvreClick()
{
    CommitAndRedrawText();
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    // The guard is declared before EnterDataRoot, so the data root becomes current again on every
    // way out, including a cancelled dialog.
    const DataRootOnExit dataRoot;
    EnterDataRoot();
    const QString canvasFolder = BankPath(QStringLiteral("canvas"));
    platform::setCurrentFolder(canvasFolder);
    // For a chosen file, the path becomes both the selected item and the previous picture. The
    // transfer source is recreated, and the layer is reset to the drawing's size before anything
    // is laid.
    if (banks::executeOpenDialog(*OpenPictureDialog2, canvasFolder)) {
        const QString path = OpenPictureDialog2->FileName;
        Banks.SelectedItemFile = path;
        Banks.PreviousPictureFileName = path;
        RecreateWorkImage(TransferSourceImage, 0, 0);
        Canvas.UnderlayTarget = true;
        showTransparent(Image1, true);
        ResetBackgroundLayer();
        // The kind is told by the name, whatever the case of its letters.
        const QString name = QFileInfo(path).fileName();
        // A file of no known kind, or one whose picture reads as null, is skipped. The layer then
        // stays white.
        const BankPictureKind kind = BankPictureKindOf(name);
        const QImage picture = banks::readBankPicture(platform::findCaseInsensitive(path), name);
        if (kind != BankPictureKind::None && !picture.isNull()) {
            TransferSourceImage->setPicture(picture);
            LayBackgroundPicture(picture, kind == BankPictureKind::Jpeg);
        }
        showTransparent(Image1, true);
    }
    // These are enabled whether or not a picture was opened.
    enableControls({RadioButton15, RadioButton16}, true);
}

// A picture exactly BackgroundMargin smaller than the drawing each way (790 x 590 on an 800 x 600
// drawing) is drawn 1:1 without a question. Any other size first asks whether to keep it, and the
// layer is reset before drawing.
void TForm1::LayBackgroundPicture(const QImage& picture, bool jpeg)
{
    const TBitmap laid(picture);
    const bool drawingSize = picture.width() == Canvas.DrawingWidth - BackgroundMargin &&
                             picture.height() == Canvas.DrawingHeight - BackgroundMargin;
    const bool keep =
        drawingSize ||
        ask("effects.background.keep_size", "effects.title.spaced_upper");
    if (!drawingSize)
        ResetBackgroundLayer();
    TCanvas& layer = Image_mannnequin->Canvas();
    // A kept picture is drawn at its own size from the top-left. Otherwise it is stretched over
    // the whole drawing, and only a stretched JPEG enables sSpeedButton136 and the move button.
    if (keep) {
        layer.Draw(0, 0, laid);
    } else {
        layer.StretchDraw(Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight), laid);
        if (jpeg)
            enableControls({sSpeedButton136, sSpeedButton129_deplacer}, true);
    }
    Image_mannnequin->Refresh();
}

// ---------------------------------------------------------------------------
// Moving the background

void TForm1::MovePointerOverDrawing(QSize size)
{
    // Takes the middle of `size` from ScrollBox5's position, shifted right by the left pane, and
    // maps it through the parent to the screen. For example, a box at (0, 0) with an 800 x 600
    // layer sends the pointer to (610, 300) of the parent.
    const QPoint middle(ScrollBox5->x() + size.width() / 2 + LeftPaneOffset, ScrollBox5->y() + size.height() / 2);
    const QPoint screen = ScrollBox5->parentWidget() ? ScrollBox5->parentWidget()->mapToGlobal(middle) : middle;
    platform::setCursorPos(screen.x(), screen.y());
}

void TForm1::sSpeedButton129_deplacerClick()
{
    RunCommonPrologue(ProloguePageSize | PrologueZoom);
    Canvas.MarqueeAction = marquee_action::CopyToSelection;
    EndShownMarquee();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    // The background before the move, for the undo.
    RecreateWorkImage(UndoImage, 0, 0)->setPicture(Image_mannnequin->Picture());
    CommitAndRedrawText();
    CommitPendingPlacement();
    HideFormFrame();
    CloseTextEditor();

    // The engine's move: the whole background hangs centred on the pointer
    // and is laid on the mannequin layer again by the next press.
    if (!SelectionImage)
        RecreateWorkImage(SelectionImage, 0, 0);
    // The selection and its clean copies are reset before SelectionImage takes the whole layer.
    // ScratchBitmap then points into SelectionImage's picture, so it stays valid only while
    // SelectionImage is not recreated.
    ClearSelectionPicture();
    copyPicture(CleanCopyImage, Image_mannnequin);
    selectTool(tool::Marquee);
    Canvas.ToolSubMode = sub_mode::None;
    Canvas.MarqueeAction = marquee_action::CopyToSelection;
    Canvas.ZoneDuplicate = false;
    Canvas.SelectionTransparent = true;
    Canvas.DragSelectionCentred = true;
    if (!InflationMaskImage)
        RecreateWorkImage(InflationMaskImage, 0, 0);
    copyPicture(InflationMaskImage, Image_mannnequin);

    SelectionImage->Picture() = Image_mannnequin->Picture();
    ScratchBitmap = &SelectionImage->Picture();
    // The layer is whitened and CleanCopyImage is retaken, so the clean copy is the empty layer
    // that the drag redraws over.
    WhitenBackgroundLayer();
    copyPicture(CleanCopyImage, Image_mannnequin);
    const QSize layer(Image_mannnequin->Picture().Width(), Image_mannnequin->Picture().Height());
    // The marquee spans the whole layer. UnderlayDragging is set last, so the drag check can pass
    // only once the selection is filled.
    Canvas.MarqueeRect = Rect(0, 0, layer.width(), layer.height());

    SetDrawingCursor(platform::crSizeAll);
    MovePointerOverDrawing(layer);
    Canvas.UnderlayDragging = true;
}

// True only during a drag started by the move command, with a background target, the marquee tool
// with no sub-mode, and a picture in the selection.
bool TForm1::BackgroundDragActive() const
{
    return Canvas.UnderlayDragging && Canvas.UnderlayTarget && Canvas.ToolCode == tool::Marquee &&
           Canvas.ToolSubMode == sub_mode::None && SelectionHasPicture();
}

// Each call whitens the layer again and draws the lifted background at the origin
// CentredDragOrigin gives for (X, Y), so earlier positions leave no trail.
void TForm1::DragBackground(int X, int Y)
{
    // The layer is white but for the background; the drawing above it is
    // left alone.
    banks::fillWhite(Image_mannnequin->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    const TPoint origin = CentredDragOrigin(X, Y);
    Image_mannnequin->Canvas().Draw(origin.X, origin.Y, SelectionImage->Picture());
    Image_mannnequin->Refresh();
}

// Does nothing and returns false unless a drag is active. Otherwise it lays the background at (X,
// Y) one last time, ends the drag, clears the tool and returns true.
bool TForm1::LayDraggedBackground(int X, int Y)
{
    if (!BackgroundDragActive())
        return false;
    DragBackground(X, Y);
    Canvas.UnderlayDragging = false;
    selectTool(tool::None);
    return true;
}

// ---------------------------------------------------------------------------
// Merging the background into the drawing shown

void TForm1::sSpeedButton129_fusionnerClick()
{
    // An empty cursor on the current scenario stops the merge with a message.
    if (CurrentScenarioCursor().length == 0) {
        inform("effects.background.merge_needs_drawing", "effects.title.upper_of");
        return;
    }
    inform("effects.background.merge_reminder", "effects.title.upper_from");
    if (sCheckBox15->isChecked()) {
        // With a background target, a No from askForGifBackground opens sPanel91 and stops.
        // Without a target the box is unchecked, so the check below returns.
        if (Canvas.UnderlayTarget) {
            // The question reads as if no background had been chosen; its
            // Yes goes on with the merge.
            if (!askForGifBackground()) {
                OpenToolPanel(sPanel91);
                return;
            }
        } else {
            sCheckBox15->setChecked(false);
        }
    }
    // The merge needs all three conditions: RadioButton15 checked, sCheckBox15 checked and a
    // background target.
    if (!RadioButton15->isChecked() || !sCheckBox15->isChecked() || !Canvas.UnderlayTarget)
        return;

    // RedoImage keeps the drawing from before the merge, for sSpeedButton129_annulClick. The bar's
    // maximum is the drawing's height.
    copyPicture(RedoImage, Image1);
    ProgressBar7->setMaximum(Image1->Picture().Height());
    ProgressBar7->setValue(0);
    ProgressBar7->show();
    QImage merged;
    {
        // The ProgressSteps object lives only inside this block, so it is destroyed before the bar
        // is hidden.
        ProgressSteps progress(ProgressBar7);
        merged = mergeOntoBackground(Image1->Picture().image(), Image_mannnequin->Picture().image(),
                                     [&progress] { progress.step(); });
    }
    ProgressBar7->hide();
    // PageBackupImage takes the drawing while it still holds the unmerged picture. SavedBaseImage,
    // when present, also receives the merged picture.
    copyPicture(PageBackupImage, Image1);
    Image1->setPicture(merged);
    if (SavedBaseImage)
        SavedBaseImage->setPicture(merged);
    showTransparent(Image1, false);
    copyPicture(InflationSourceImage, Image1);

    // The memo index is read from CheckListBox6 before SpeedButton107Click runs with the memo
    // marked modified.
    Effects.GifBackgroundMerged = true;
    MemoModified = 1;
    Memos.SelectedMemoIndex = CheckListBox6->currentRow();
    SpeedButton107Click();

    sCheckBox13->setChecked(true);
    ProgressBar7->setValue(0);
    ProgressBar7->hide();
    sSpeedButton129_annul->setEnabled(true);
}

// Restores the drawing kept in RedoImage before the last merge, under the same radio and box
// conditions as the merge.
void TForm1::sSpeedButton129_annulClick()
{
    if (!RadioButton15->isChecked() || !sCheckBox15->isChecked() || !RedoImage)
        return;
    copyPicture(Image1, RedoImage);
    Image1->repaint();
}
