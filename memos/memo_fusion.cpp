// The memo history window: the locked memos stacked over the large view,
// their merge into one new memo, the import of the ticked memos, the
// exchange of the page with a memo, the recall of the last removed memo and
// a memo as the drawing-aid layer.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_pane.h"
#include "memos/memo_rules.h"
#include "platform/cursors.h"
#include "platform/delay.h"
#include "platform/message_box.h"
#include "platform/mouse_forwarder.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/message_boxes.h"

#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The large view's picture rectangle, and the area the fusion view whitens.
const TRect FusionLayerRect{0, 0, 410, 595};
// The whitened area reaches past the 410 by 595 layer bitmaps, so a layer that was kept because it
// was already larger (up to 500 by 1000) is also whitened all over.
const TRect FusionWhiteRect{0, 0, 500, 1000};
// The pause that shows the merged page before the locks are freed.
constexpr int MergePauseMs = 2000;

// Sets both the brush colour and the solid style before filling, because the canvas keeps whatever
// brush an earlier drawing left on it.
void paintWhite(TImage* image, const TRect& r)
{
    image->Canvas().Brush.SetColor(clWhite);
    image->Canvas().Brush.SetStyle(bsSolid);
    image->Canvas().FillRect(r);
}

// The height of the bar that resizes the memo pane.
constexpr int ResizeBarHeight = 5;

// Keeps the resize bar along the bottom edge of the memo page, so that it
// follows the edge it drags.
class BottomEdgeBar : public QObject {
public:
    // The bar keeper is a child of the page, so it is deleted with the page. It places the bar
    // once at once, so the bar is right before the first resize arrives.
    BottomEdgeBar(QWidget* page, QWidget* bar) : QObject(page), page_(page), bar_(bar)
    {
        page->installEventFilter(this);
        place();
    }

protected:
    // Returns false so the page still handles its own resize; the filter only moves the bar after
    // it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        // For example, a 180 by 727 page puts the bar at y 722, 180 wide and 5 high. raise() keeps
        // it above the page's other children.
        bar_->setGeometry(0, page_->height() - ResizeBarHeight, page_->width(), ResizeBarHeight);
        bar_->raise();
    }

    QWidget* page_;
    QWidget* bar_;
};

} // namespace

// Maps memo slot i to its overlay: 1 gives Image_fusionn_1 and 20 gives Image_fusionn_20. Any
// other i gives nullptr, which the loops below would dereference, so their index must stay within
// 1..20.
TImage* TForm1::FusionOverlay(int i)
{
    TImage* const overlays[] = {
        Image_fusionn_1,  Image_fusionn_2,  Image_fusionn_3,  Image_fusionn_4,  Image_fusionn_5,
        Image_fusionn_6,  Image_fusionn_7,  Image_fusionn_8,  Image_fusionn_9,  Image_fusionn_10,
        Image_fusionn_11, Image_fusionn_12, Image_fusionn_13, Image_fusionn_14, Image_fusionn_15,
        Image_fusionn_16, Image_fusionn_17, Image_fusionn_18, Image_fusionn_19, Image_fusionn_20,
    };
    return i >= 1 && i <= int(std::size(overlays)) ? overlays[i - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// Fusion view

void TForm1::ShowMemoFusion()
{
    // Every overlay is hidden first, so after this pass only the locked memos' layers are visible.
    for (int i = 1; i <= memo_rules::LastSlot; ++i)
        FusionOverlay(i)->hide();
    // Image10 gets a fresh 410 by 595 bitmap only when it has no picture; otherwise its picture is
    // kept and whitened.
    if (Image10->Picture().Empty())
        Image10->setPicture(TBitmap(FusionLayerRect.Right, FusionLayerRect.Bottom));
    paintWhite(Image10, FusionWhiteRect);
    Image10->Refresh();

    // Bounded by both the list and MemoStateTable, and starts at 1 because row 0 is the drawing,
    // not a memo.
    const int items = std::min(sListBox3->count(), int(std::size(MemoStateTable)));
    for (int i = 1; i < items && i <= memo_rules::LastSlot; ++i) {
        if (!memo_rules::isLocked(MemoStateTable[i]))
            continue;
        TImage* layer = FusionOverlay(i);
        // A layer is rebuilt only when it is smaller than 410 by 595; a larger one is reused as it
        // is.
        if (layer->Picture().Width() < FusionLayerRect.Right || layer->Picture().Height() < FusionLayerRect.Bottom)
            layer->setPicture(TBitmap(FusionLayerRect.Right, FusionLayerRect.Bottom));
        paintWhite(layer, FusionWhiteRect);
        // A missing or empty slot leaves its layer plain white, but the layer is still shown.
        if (TImage* slot = MemoSlot(i); slot && !slot->Picture().Empty())
            layer->Canvas().StretchDraw(FusionLayerRect, slot->Picture());
        layer->setGeometry(0, 0, FusionLayerRect.Right, FusionLayerRect.Bottom);
        // The layers are marked transparent so that the raised ones let the layers under them show
        // through.
        layer->setTransparent(true);
        layer->Picture().Transparent = true;
        // Raised in slot order, so a higher slot's layer ends up on top.
        layer->raise();
        layer->show();
        layer->Refresh();
    }
}

void TForm1::CheckBox7Click()
{
    // The memo pane box is ticked whichever way the fusion box went.
    CheckBox5->setChecked(true);
    if (CheckBox7->isChecked()) {
        ShowMemoFusion();
        for (int i = 1; i <= memo_rules::LastSlot; ++i)
            FusionOverlay(i)->show();
        SpeedButton167_fusionner->setEnabled(true);
        // The loop above showed all twenty overlays, unlocked ones included; this second call
        // hides them all again and shows only the locked memos' layers.
        ShowMemoFusion();
    } else {
        for (int i = 1; i <= memo_rules::LastSlot; ++i) {
            FusionOverlay(i)->hide();
            FusionOverlay(i)->Refresh();
        }
        SpeedButton167_fusionner->setEnabled(false);
        // With fusion off, the selected memo is drawn into Image10 again.
        CheckListBox6Click();
    }
}

// ---------------------------------------------------------------------------
// Merge

void TForm1::SpeedButton167_fusionnerClick()
{
    // A list holding more items than there are memo slots is refused before any question is asked.
    if (sListBox3->count() > memo_rules::LastSlot) {
        translations::ShowMessageBox("memos.merge_limit", "memos.title_from");
        return;
    }
    if (translations::ShowMessageBox("memos.merge_question", "memos.title_from", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    SpeedButton164Click();
    // The page is replaced by a blank bitmap of its own size before the locked memos are laid onto
    // it.
    Image1->Picture() = TBitmap(Image1->width(), Image1->height());
    ShowPageChanged();

    const int count = std::min(sListBox3->count(), int(std::size(MemoStateTable)));
    std::vector<int> locked;
    for (int j = 1; j < count && j <= memo_rules::LastSlot; ++j)
        if (memo_rules::isLocked(MemoStateTable[j]))
            locked.push_back(j);
    // The locked slots are gathered first so that the bar's maximum is known. With 3 locked memos
    // the maximum is 4 and the bar steps 1, 2, 3.
    ProgressBar1->setMaximum(int(locked.size()) + 1);
    ProgressBar1->setValue(0);
    ProgressBar1->show();

    // The first locked memo with a picture replaces the page whole, and later ones go through
    // mergeNonWhite onto it. Empty slots are skipped and leave first set.
    bool first = true;
    for (int j : locked) {
        CheckBox5->setChecked(false);
        PageControl4->update();
        CheckListBox6->update();
        sListBox3->update();
        TImage* slot = MemoSlot(j);
        if (!slot->Picture().Empty()) {
            if (first) {
                Image1->Picture() = slot->Picture();
                first = false;
            } else {
                memo_rules::mergeNonWhite(Image1->Picture().writableImage(), slot->Picture().image());
            }
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        ShowPageChanged();
    }
    platform::delay(MergePauseMs);
    ProgressBar1->hide();

    // Every locked row from 1 up to count is freed, with no LastSlot bound here, unlike the
    // gathering loop.
    for (int j = 1; j < count; ++j)
        if (memo_rules::isLocked(MemoStateTable[j]))
            SetLockState(j, "A");
    sListBox3->viewport()->update();
    CheckListBox6->setCurrentRow(CheckListBox6->count() - 1);
    // copyPicture takes its destination first: the merged page is written into the last memo
    // item's slot. MemoModified is then cleared so no change prompt follows.
    copyPicture(MemoSlot(CheckListBox6->currentRow()), Image1);
    MemoModified = 0;
}

// ---------------------------------------------------------------------------
// Import of the ticked memos, closing

void TForm1::SpeedButton90Click()
{
    sPanel64->hide();
    Canvas.RestoreAvailable = true;
    SpeedButton114->setEnabled(false);
    SpeedButton124->setEnabled(false);
    SpeedButton125->setEnabled(true);
    SpeedButton18->setEnabled(true);
    // The undo and redo images both take the current page, so an undo after the import returns to
    // it.
    copyPicture(UndoImage, Image1);
    copyPicture(RedoImage, Image1);

    // When Image1 has a picture, page takes it and is whitened over the drawing area, so the
    // import replaces the page's content instead of adding to it.
    TBitmap page(Canvas.DrawingWidth, Canvas.DrawingHeight);
    if (!Image1->Picture().Empty()) {
        page = Image1->Picture();
        page.Canvas().Brush.SetColor(clWhite);
        page.Canvas().FillRect(TRect{0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight});
    }
    // Item 0 is included here, and the loop is bounded by both the list and MemoSlotCount.
    for (int i = 0; i < CheckListBox6->count() && i < MemoSlotCount; ++i) {
        if (CheckListBox6->item(i)->checkState() != Qt::Checked)
            continue;
        TImage* slot = MemoSlot(i);
        if (slot->Picture().Empty())
            continue;
        // Drawn without its transparent colour (its bottom-left pixel's).
        TBitmap memo = slot->Picture();
        memo.Transparent = true;
        // Each ticked memo is drawn at the origin in list order, so a later memo covers an earlier
        // one.
        page.Canvas().Draw(0, 0, memo);
    }
    Image1->Picture() = page;
    ShowPageChanged();
    PageControl5->hide();
    PageControl4->hide();
}

void TForm1::SpeedButton91Click()
{
    sPanel64->hide();
    PageControl5->hide();
    PageControl4->hide();
}

// ---------------------------------------------------------------------------
// The memo pane from the drawing-tools pane

void TForm1::SpeedButton87Click()
{
    PageControl5->hide();
    // When placeMemoPane handles the click, nothing else is done. Otherwise this is a three-way
    // toggle: a visible pane with the box unticked only gets ticked, a visible ticked pane is
    // hidden, and a hidden pane is shown.
    if (memo_pane::placeMemoPane(*this))
        return;
    if (PageControl4->isVisible() && !CheckBox5->isChecked()) {
        CheckBox5->setChecked(true);
    } else if (PageControl4->isVisible()) {
        PageControl4->hide();
        CheckBox5->setChecked(false);
    } else {
        PageControl4->show();
        CheckBox5->setChecked(true);
    }
}

// ---------------------------------------------------------------------------
// Exchange of the page and a memo

void TForm1::SpeedButton89Click()
{
    // The count is reset even when the exchange is refused.
    FreeMemoCount = 0;
    const int s = CheckListBox6->currentRow();
    auto refuse = [&](std::string_view text, std::string_view title) {
        translations::ShowMessageBox(text, title);
        // After a refusal the memo pane stays visible.
        PageControl4->show();
    };
    if (s < 0 || s >= MemoSlotCount) {
        refuse("memos.exchange_without_selection", "memos.information_title");
        return;
    }
    // Rows past MemoStateTable count as unlocked here.
    if (s < int(std::size(MemoStateTable)) && memo_rules::isLocked(MemoStateTable[s])) {
        refuse("memos.exchange_locked", "memos.title");
        return;
    }
    // The memo is saved into Image10 first, because its slot is overwritten next. The slot then
    // takes the page, and the page takes the saved memo. An empty slot gives the page the fresh
    // drawing-size bitmap.
    TBitmap memo(Canvas.DrawingWidth, Canvas.DrawingHeight);
    if (TImage* slot = MemoSlot(s); !slot->Picture().Empty())
        memo.Canvas().Draw(0, 0, slot->Picture());
    Image10->setPicture(memo);
    Image10->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    copyPicture(MemoSlot(s), Image1);
    copyPicture(Image1, Image10);
    ShowPageChanged();
}

// ---------------------------------------------------------------------------
// Recall of the last removed memo; a memo as the drawing-aid layer

void TForm1::SpeedButton195Click()
{
    // Slot 1 takes ZoneBackupImage, which RemoveSelectedMemo leaves holding the removed memo. The
    // button is disabled afterwards so one removal gives one recall; a new removal enables it
    // again.
    Memos.InflationMaskDuplicated = true;
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    copyPicture(MemoSlot(1), ZoneBackupImage);
    AppendStagedMemo();
    SpeedButton195->setEnabled(false);
}

void TForm1::sSpeedButton99Click()
{
    // The first choice shows sImage6 and closes the pane. The second makes the selected memo the
    // Image_mannnequin picture and makes Image1 transparent. Any other choice just closes the
    // pane.
    if (sRadioButton3->isChecked()) {
        sImage6->show();
        PageControl4->hide();
        CheckBox5->setChecked(false);
        sPanel80->hide();
        return;
    }
    if (sRadioButton6->isChecked()) {
        CheckBox5->setChecked(false);
        TracingLayerShown = 1;
        if (Canvas.ZoomFactor > 1)
            ResetZoom();
        if (TImage* slot = MemoSlot(CheckListBox6->currentRow()); slot && !slot->Picture().Empty()) {
            Image_mannnequin->setPicture(slot->Picture());
            Image_mannnequin->Refresh();
        }
        Image1->setTransparent(true);
        sSpeedButton99->setEnabled(true);
        sImage6->show();
    }
    PageControl4->hide();
    CheckBox5->setChecked(false);
    sPanel80->hide();
}

// ---------------------------------------------------------------------------
// Moving and resizing the pane

void TForm1::TabSheet3MouseDown(Qt::MouseButton, int x, int y)
{
    // Dragging the pane draws nothing on the page.
    Canvas.Press.liftPen();
    StartPanelDrag(x, y);
}

void TForm1::TabSheet3MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // The pane follows the pointer only while the left button is held.
    MovePanelDrag(PageControl4, buttons & Qt::LeftButton, x, y);
}

// The bottom panel drags the pane exactly as the tab sheet does.
void TForm1::sPanel55MouseDown(Qt::MouseButton button, int x, int y) { TabSheet3MouseDown(button, x, y); }
void TForm1::sPanel55MouseMove(Qt::MouseButtons buttons, int x, int y) { TabSheet3MouseMove(buttons, x, y); }

void TForm1::sSpeedButton5300MouseDown(Qt::MouseButton, int x, int y) { StartPanelDrag(x, y); }

void TForm1::sSpeedButton5300MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // The vertical drag delta is added to the pane's height. From 727, a delta of -30 gives 697,
    // while -800 gives -73, which is not applied.
    if (!FollowPanelDrag(buttons & Qt::LeftButton, x, y))
        return;
    // A pane has a height: a drag that would leave none is not followed.
    const int height = PageControl4->height() + Shell.DragDelta.Y;
    if (height > 0)
        PageControl4->resize(PageControl4->width(), height);
}

// Three forwarders are made, each reporting only press and move. Watching waits until PageControl4
// is wired, because TabSheet3, sPanel55 and sSpeedButton5300 are built then.
void TForm1::ConnectMemoPaneDrag()
{
    // Panels and buttons have no mouse signals: forwarders report them.
    auto* page = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { TabSheet3MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { TabSheet3MouseMove(held, at.x(), at.y()); },
               nullptr, nullptr});
    // The memo page and its parts are watched once the page is built.
    whenFormWired(FormId::PageControl4, [this, page] { page->watchOwnEvents(TabSheet3); });
    auto* bottom = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { sPanel55MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { sPanel55MouseMove(held, at.x(), at.y()); },
               nullptr, nullptr});
    whenFormWired(FormId::PageControl4, [this, bottom] { bottom->watchOwnEvents(sPanel55); });
    auto* bar = new MouseForwarder(
        this, {[this](QWidget*, Qt::MouseButton b, QPoint at) { sSpeedButton5300MouseDown(b, at.x(), at.y()); },
               [this](QWidget*, Qt::MouseButtons held, QPoint at) { sSpeedButton5300MouseMove(held, at.x(), at.y()); },
               nullptr, nullptr});
    whenFormWired(FormId::PageControl4, [this, bar] {
        bar->watch(sSpeedButton5300);
        // The bar shows the vertical split cursor, and its keeper holds it along TabSheet3's
        // bottom edge as the pane resizes.
        sSpeedButton5300->setCursor(platform::cursorForId(platform::crVSplit));
        new BottomEdgeBar(TabSheet3, sSpeedButton5300);
    });
}
