// Recalling memos onto the page and stepping through them: the recall of
// the selected memo, the main, preview, scenario and trash steppers, the
// large preview, the memo pane, the swap with the page of the last
// memorisation and the recall of the memorised image with its framing
// animation.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "effects/effect_state.h"
#include "memos/memo_pane.h"
#include "memos/memo_rules.h"
#include "platform/cursors.h"
#include "platform/delay.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <iterator>

namespace {

// The pause between two frames of the framing animation.
constexpr int FramingPauseMs = 10;
// The large preview's picture rectangle.
constexpr int PreviewWidth = 410;
constexpr int PreviewHeight = 595;

} // namespace

// Copies memo slot k onto the visible page and signals the change. It returns false and leaves the
// page untouched when the slot is missing or empty, so callers that ignore the result go on
// showing the previous page.
bool TForm1::ShowMemoOnPage(int k)
{
    // A slot never filled has no picture to show.
    TImage* slot = MemoSlot(k);
    if (!slot || slot->Picture().Empty())
        return false;
    copyPicture(Image1, slot);
    ShowPageChanged();
    return true;
}

// Copies the page into the four work layers that both the recall and the steppers refresh; the
// full recall then refreshes further copies itself.
void TForm1::ShowRecalledPageInWorkCopies()
{
    copyPicture(TransparentOverlayImage, Image1);
    copyPicture(LastMemoImage, Image1);
    copyPicture(PageBackupImage, Image1);
    copyPicture(BaseImage, Image1);
}

// ---------------------------------------------------------------------------
// Recall the selected memo

void TForm1::SpeedButton290Click()
{
    // The enlarged page is restored before the height check, so a window under 100 pixels high
    // gets only that restore and nothing else.
    RestoreEnlargedPage();
    if (height() < 100)
        return;

    // The volume pane starts again from the recalled drawing.
    Effects.InflationMaskReminder = true;
    // The volume controls are disabled, SpeedButton188 is enabled and the relief scan is marked
    // undone, so the volume pane has to start again from the recalled drawing.
    for (QWidget* control : {static_cast<QWidget*>(sScrollBar2), static_cast<QWidget*>(sScrollBar3),
                             static_cast<QWidget*>(SpeedButton180), static_cast<QWidget*>(sRadioButton7),
                             static_cast<QWidget*>(sRadioButton9)})
        control->setEnabled(false);
    SpeedButton188->setEnabled(true);
    Effects.ReliefScanDone = false;
    ShowVolumeBaseState(true);

    selectTool(tool::None);
    // A pending memo change is offered before the page is replaced; the flag is cleared either
    // way, so the question is asked once.
    if (MemoModified == 1)
        AskMemoChange();
    MemoModified = 0;
    CheckBox5->setChecked(false);
    if (Canvas.ZoomFactor > 1)
        ResetZoom();

    // The list's current row is stored as selected even when its slot is empty; the page then
    // stays as it was and the copies below take that page.
    Memos.SelectedMemoIndex = CheckListBox6->currentRow();
    ShowMemoOnPage(Memos.SelectedMemoIndex);

    // Every work copy of the page follows the recalled picture.
    ShowRecalledPageInWorkCopies();
    // The zone backup is recreated at the page's size, and ZoneBackupBitmap is pointed at the
    // recreated image's picture so it refers to the current backup.
    RecreateWorkImage(ZoneBackupImage, Image1->width(), Image1->height());
    ZoneBackupBitmap = &ZoneBackupImage->Picture();
    copyPicture(ZoneBackupImage, Image1);
    copyPicture(CleanCopyImage, Image1);
    copyPicture(SavedBaseImage, Image1);
    // The undo and inflation images are deleted and replaced by fresh page copies, so neither
    // keeps a picture from before the recall.
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    delete InflationWorkImage;
    InflationWorkImage = NewPageCopyImage();
    copyPicture(MemorisedPageImage, Image1);

    PageControl5->hide();
    markProjectModified();
    Canvas.DrawingEdited = true;

    // Undo, redo, undo: the page stays, the undo pair is left as after an undo.
    SpeedButton18Click();
    SpeedButton114Click();
    SpeedButton18Click();
}

// ---------------------------------------------------------------------------
// Steppers

void TForm1::sUpDown1Click()
{
    ZoomTrackBarToOne();
    EndMarqueeForMemo();
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crDefault));

    // After the question, the page history restarts and the zone backup takes the page as it is
    // now, before the next memo replaces it.
    if (MemoModified == 1) {
        AskMemoChange();
        RestartPageHistory();
        copyPicture(ZoneBackupImage, Image1);
        MemoModified = 0;
    }

    const int count = CheckListBox6->count();
    // With fewer than two memos there is nothing to step to, so the position and the page stay.
    if (count < 2)
        return;
    // wrapPosition sends one past the end back to the start: with 5 items, position 5 becomes 0.
    // The value is then read back from the up-down, so the steps below use what it holds.
    int position = memo_rules::wrapPosition(sUpDown1->Position(), count);
    sUpDown1->setPosition(position);
    position = sUpDown1->Position();

    // The other steppers, the list and the labels follow, so every view shows the same memo
    // number.
    for (TUpDown* follower : {UpDown4, sUpDown8, sUpDown2})
        follower->setPosition(position);
    CheckListBox6->setCurrentRow(position);
    const QString shown = QString::number(position);
    Label116->setText(shown);
    Label274->setText(shown);
    Label267->setText(Label116->text());
    Label164->setText(shown);

    // The flag is cleared here and set in UpDown4Click, each time just before CheckListBox6Click
    // runs.
    Memos.MemoPreviewStepping = false;
    CheckListBox6Click();

    // The row is read again after CheckListBox6Click instead of reusing the position.
    const int selected = CheckListBox6->currentRow();
    ShowMemoOnPage(selected);
    Memos.SelectedMemoIndex = selected;
    ShowRecalledPageInWorkCopies();
    for (QLabel* label : {Label116, Label267, Label164})
        label->update();
}

// The preview stepper moves the memo list and sListBox3 together and checks CheckBox5. It then
// sets the main and sUpDown8 steppers to the same position.
void TForm1::UpDown4Click()
{
    if (MemoModified == 1)
        AskMemoChange();
    MemoModified = 0;
    Memos.MemoPreviewStepping = true;
    const int count = CheckListBox6->count();
    // With an empty list nothing moves, although the change question was already asked and the
    // flag cleared.
    if (count == 0)
        return;
    if (!CheckBox5->isChecked())
        CheckBox5->setChecked(true);

    UpDown4->setPosition(memo_rules::wrapPosition(UpDown4->Position(), count));
    const int position = UpDown4->Position();
    CheckListBox6->setCurrentRow(position);
    sListBox3->setCurrentRow(position);
    Memos.MemoPreviewStepping = true;
    CheckListBox6Click();

    // An out-of-range position stops here after the list was moved, so the mask button, the other
    // steppers and Label274 keep their old state.
    if (position > count || position < 0)
        return;
    SpeedButton187_masque->setEnabled(true);
    sUpDown1->setPosition(position);
    sUpDown8->setPosition(position);
    Label274->setText(QString::number(position));
}

// Each scenario position names a memo through CurrentScenario, and the main stepper shows it. For
// example, position 2 holding 7 sets sUpDown1 to 7 before sUpDown1Click wraps it and shows it.
void TForm1::sUpDown9Click()
{
    const int position = sUpDown9->Position();
    // A position above the maximum changes nothing. A position outside the scenario table still
    // runs sUpDown1Click with the main stepper's current position.
    if (position > sUpDown9->Max())
        return;
    Label277->setText(QString::number(position));
    // The scenario keeps an entry for every position it can reach.
    if (position >= 0 && position < int(std::size(Effects.CurrentScenario)))
        sUpDown1->setPosition(Effects.CurrentScenario[position]);
    sUpDown1Click();
}

void TForm1::sUpDown30Click()
{
    // Each click advances one item. With 4 trash items and UpDown30 at 3, the position becomes 4
    // and wraps to 0.
    const int count = sListBox4->count();
    if (count == 0)
        return;
    // The trash stepper counts in the canvas-transfer pane's up-down.
    const int position = memo_rules::wrapPosition(UpDown30->Position() + 1, count);
    UpDown30->setPosition(position);
    sListBox4->setCurrentRow(position);
    sListBox4Click();
}

// ---------------------------------------------------------------------------
// Large preview and memo pane

void TForm1::CheckBox5Click()
{
    // The preview goes 520 pixels left of the memo pane when that pane lies right of half the
    // window width less 280, otherwise at x 40. For example, in a 1600-pixel window the threshold
    // is 520, so a pane at 1320 puts the preview at 800.
    const int left = PageControl4->x() > width() / 2 - 280 ? PageControl4->x() - 520 : 40;
    PageControl5->setGeometry(left, PageControl4->y(), 445, 720);

    const TRect preview{0, 0, PreviewWidth, PreviewHeight};
    // The mannequin and the memo are stretched into 410 by 595 whatever their own size. An empty
    // preview image first gets a bitmap of that size to draw on.
    if (MannequinUnderlayImage && !MannequinUnderlayImage->Picture().Empty()) {
        if (Image11010->Picture().Empty())
            Image11010->setPicture(TBitmap(PreviewWidth, PreviewHeight));
        Image11010->Canvas().StretchDraw(preview, MannequinUnderlayImage->Picture());
        Image11010->Refresh();
    }
    // Without a picture in the selected slot, Image10 keeps whatever it showed before.
    TImage* slot = MemoSlot(CheckListBox6->currentRow());
    if (slot && !slot->Picture().Empty()) {
        if (Image10->Picture().Empty())
            Image10->setPicture(TBitmap(PreviewWidth, PreviewHeight));
        Image10->Canvas().StretchDraw(preview, slot->Picture());
    }
    Image10->setTransparent(false);
    Image10->Refresh();

    if (CheckBox5->isChecked()) {
        // Whole in the window, over the floating panels, which would hide
        // the view.
        KeepMemoViewsInWindow();
        PageControl5->show();
        PageControl5->raise();
        SpeedButton96imprimer->setEnabled(true);
        // While the preview is open, the zone backup is remade at the preview's size and holds the
        // preview instead of the page.
        RecreateWorkImage(ZoneBackupImage, Image10->width(), Image10->height());
        ZoneBackupBitmap = &ZoneBackupImage->Picture();
        copyPicture(ZoneBackupImage, Image10);
    } else {
        PageControl5->hide();
        SpeedButton96imprimer->setEnabled(false);
        SpeedButton201->setEnabled(false);
    }
}

void TForm1::SpeedButton291Click()
{
    // Closes the large preview and unchecks its boxes, then handles the memo pane. A pane that was
    // open and 337 wide stays shown at its new 180 width; in any other state its visibility flips.
    SpeedButton187_masque->setEnabled(true);
    PageControl5->hide();
    CheckBox7->setChecked(false);
    CheckBox5->setChecked(false);
    if (memo_pane::placeMemoPane(*this))
        PageControl4->show();
    else
        PageControl4->setVisible(!PageControl4->isVisible());
    PageControl4->raise();
}

// The signal blocker's scope ends right after the page change, so later signals from PageControl4
// are delivered as usual.
bool memo_pane::placeMemoPane(TForm1& form)
{
    {
        // Choosing the page from here lays out and lists nothing.
        const QSignalBlocker quiet(form.PageControl4);
        form.PageControl4->setCurrentWidget(form.TabSheet3);
    }
    selectTool(tool::None);
    form.Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    QTabWidget* pane = form.PageControl4;
    // The width is read before setGeometry, which sets it to 180.
    const bool wide = pane->isVisible() && pane->width() == 337;
    // A pane shorter than 480 pixels becomes 600 high; a taller one, say 700, keeps its height.
    pane->setGeometry(1320, 50, 180, pane->height() < 480 ? 600 : pane->height());
    // In a window narrower than designed, the pane keeps to its right edge.
    keepWholeIn(pane, pane->parentWidget()->rect());
    return wide;
}

// Hides the large preview and the memo pane, and disables the mask button that the opening
// commands enable.
void TForm1::SpeedButton310Click()
{
    PageControl5->hide();
    PageControl4->hide();
    SpeedButton187_masque->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The page of the last memorisation

void TForm1::last_memoClick()
{
    // The current page is saved first so rappel_avant_last_memoClick can return to it. The two
    // buttons swap so that only the opposite command is offered.
    copyPicture(PageBeforeLastMemoImage, Image1);
    if (MemorisedPageImage && !MemorisedPageImage->Picture().Empty()) {
        copyPicture(Image1, MemorisedPageImage);
        ShowPageChanged();
    }
    last_memo->hide();
    rappel_avant_last_memo->show();
}

void TForm1::rappel_avant_last_memoClick()
{
    // An empty saved page leaves the page as it is, but the buttons still swap.
    if (PageBeforeLastMemoImage && !PageBeforeLastMemoImage->Picture().Empty()) {
        copyPicture(Image1, PageBeforeLastMemoImage);
        ShowPageChanged();
    }
    last_memo->show();
    rappel_avant_last_memo->hide();
}

// ---------------------------------------------------------------------------
// Recall of the memorised image

void TForm1::RappeldelImagemmorise1Click()
{
    if (!Memos.MemoImageAvailable)
        return;
    CommitAndRedrawText();
    delete CleanCopyImage;
    CleanCopyImage = NewPageCopyImage();
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    markProjectModified();
    Canvas.DrawingEdited = true;

    const int kind = Canvas.PageFormatKind;
    if (kind == page_kind::Mannequin470x650) {
        // The page is framed in steps from the memo pane's corner to its place.
        for (int d = 1; d <= memo_rules::FramingFrames; ++d) {
            platform::delay(FramingPauseMs);
            QImage& canvas = FormCanvas();
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.drawImage(92, 0, CleanCopyImage->Picture().image());
            // For a 470 by 650 drawing, frame 1 is left 7, top 166, right 88, bottom 249; frame 43
            // is left 91, top -2, right 550, bottom 669.
            const memo_rules::Frame f = memo_rules::framingFrame(d, Canvas.DrawingWidth, Canvas.DrawingHeight);
            // The frame's right and bottom are exclusive, so the QRect corners are right-1 and
            // bottom-1 and the strips lie just inside.
            const QRect frame(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRect(frame.left(), frame.top(), frame.width(), 1);
            painter.drawRect(frame.left(), frame.bottom(), frame.width(), 1);
            painter.drawRect(frame.left(), frame.top(), 1, frame.height());
            painter.drawRect(frame.right(), frame.top(), 1, frame.height());
            painter.end();
            // The next housekeeping tick erases what was drawn.
            FormCanvasReplaced(QRegion(QRect(QPoint(92, 0), CleanCopyImage->Picture().image().size())) | frame);
            LastFramingFrame = f;
        }
        // Image1 is still the page from before the recall here, so the undo copy keeps that page.
        copyPicture(UndoImage, Image1);
    }

    // The view returns to the top-left before the page is replaced.
    Canvas.MagnifierOrigin = TPoint{};
    Canvas.ViewOffsetX = 0;
    Canvas.ViewOffsetY = 0;
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    selectTool(tool::None);
    Image1->setCursor(platform::cursorForId(platform::crHandPoint));

    // For these page kinds the memorised image in LastMemoImage replaces the page directly and the
    // clean copy follows the page.
    if (kind == page_kind::Mannequin470x650 || kind == 3 || kind == page_kind::OtherSize ||
        kind == page_kind::Page458x430) {
        copyPicture(Image1, LastMemoImage);
        copyPicture(CleanCopyImage, Image1);
        ShowPageChanged();
    } else if (kind == page_kind::ClipboardPicture && FullSizeImage) {
        // The offsets were just zeroed, so the view runs from 0,0 to the window's width and
        // height.
        const TRect view{Canvas.ViewOffsetX, Canvas.ViewOffsetY, Canvas.ViewOffsetX + width(),
                         Canvas.ViewOffsetY + height()};
        Canvas.WorkCopyDestRect = view;
        // With the scroll bar shown, the full-size image takes the memorised picture first. The
        // clean copy is rebuilt from the full-size image after the visible part is copied.
        if (ScrollBar1->isVisible())
            copyPicture(FullSizeImage, LastMemoImage);
        Image1->Canvas().CopyRect(TRect{0, 0, width(), height()}, LastMemoImage->Picture(), view);
        delete CleanCopyImage;
        CleanCopyImage = NewWorkImage(0, 0, false);
        copyPicture(CleanCopyImage, FullSizeImage);
        ShowPageChanged();
    }
    Canvas.DrawingEdited = true;
}
