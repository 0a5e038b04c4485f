// The memo comparison page: the page (or a memo) over the mannequin on the
// left, a memo chosen by index on the right; the replacement of that memo
// by the page with its own undo and redo, and the copy of a rectangle
// framed on the left view, taken at twice its size from the selected memo.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_rules.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// Where the views show their pictures.
const TRect ViewRect{0, 0, 413, 502};
// The framing tool's cursor.
constexpr int FramingCursor = 23;
// A frame reaching this close to the view's bottom is not drawn.
constexpr int FrameBottomClearance = 5;

// The right view's controls on the page: the memo over the mannequin, each
// showing the top left of its picture, where the view is drawn.
const QRect RightMannequinGeometry{0, 0, 413, 605};
const QRect RightMemoGeometry{0, 0, 413, 601};
// The height the page is given when it opens.
constexpr int MemoViewsPageHeight = 720;

// The memo view of the right side as the page shows it. Once the window is
// built the field Image101 holds the volume effect's work picture, so the
// control on the page is found by its name.
TImage* shownRightView(QWidget* panel)
{
    return panel->findChild<TImage*>(QStringLiteral("Image101"), Qt::FindDirectChildrenOnly);
}

// Makes `width` x `height` of the view white from its top-left corner,
// giving an empty view a picture first.
void whitenView(TImage* image, int width, int height)
{
    if (image->Picture().Empty())
        image->setPicture(TBitmap(std::max(width, ViewRect.Right), std::max(height, ViewRect.Bottom)));
    image->Canvas().Brush.SetColor(clWhite);
    image->Canvas().FillRect(TRect{0, 0, width, height});
}

} // namespace

void TForm1::ConnectMemoComparison()
{
    // The page takes its connections and settings when it is built.
    whenFormWired(FormId::PageControl5, [this] {
        UpDown6->setOrientation(Qt::Vertical);
        UpDown6->setMin(0);
        UpDown6->setMax(1000);
        // The large preview lies over the mannequin.
        Image10->raise();
        ShowMemoIndex();
    });
}

void TForm1::KeepMemoViewsInWindow()
{
    // The room is the window's area above its status bar.
    QWidget* parent = PageControl5->parentWidget();
    QRect room = parent->rect();
    if (sStatusBar1 && sStatusBar1->isVisible())
        room.setBottom(std::min(room.bottom(), parent->mapFromGlobal(sStatusBar1->mapToGlobal(QPoint(0, 0))).y() - 1));
    PageControl5->resize(PageControl5->width(), std::min(MemoViewsPageHeight, room.height()));
    keepWholeIn(PageControl5, room);
}

// ---------------------------------------------------------------------------
// Opening and the right view

void TForm1::SpeedButton95Click()
{
    PageControl5->setGeometry(300, 100, 1008, MemoViewsPageHeight);
    KeepMemoViewsInWindow();
    const int w = Canvas.DrawingWidth;
    const int h = Canvas.DrawingHeight;
    whitenView(Image10, w, h);
    whitenView(Image11010, w, h);
    const bool mannequin = MannequinUnderlayImage && !MannequinUnderlayImage->Picture().Empty();
    if (mannequin)
        Image11010->Canvas().StretchDraw(ViewRect, MannequinUnderlayImage->Picture());
    Image10->Canvas().StretchDraw(ViewRect, Image1->Picture());
    whitenView(Image110101, w, h);
    if (mannequin)
        Image110101->Canvas().StretchDraw(ViewRect, MannequinUnderlayImage->Picture());
    Image110101->setGeometry(RightMannequinGeometry);
    if (TImage* right = shownRightView(sPanel52)) {
        right->setGeometry(RightMemoGeometry);
        right->setTransparent(true);
        right->raise();
    }
    for (TImage* view : {Image10, Image11010, Image110101})
        view->Refresh();
    PageControl5->setVisible(PageControl5->isHidden());
    // Over the floating panels, which would hide the views.
    PageControl5->raise();
}

void TForm1::ListBox6Click()
{
    const int k = ListBox6->currentRow();
    ShowMemoOnRightView(k);
    Image5->setTransparent(true);
    sLabel7->setText(QString::number(k));
}

void TForm1::ShowMemoOnRightView(int k)
{
    if (TImage* slot = MemoSlot(k); slot && !slot->Picture().Empty()) {
        if (Image101->Picture().Empty())
            Image101->setPicture(TBitmap(ViewRect.Right, ViewRect.Bottom));
        Image101->Canvas().StretchDraw(ViewRect, slot->Picture());
        Image101->Refresh();
        if (TImage* right = shownRightView(sPanel52); right && right != Image101) {
            whitenView(right, RightMemoGeometry.width(), RightMemoGeometry.height());
            right->Canvas().StretchDraw(ViewRect, slot->Picture());
            right->Refresh();
        }
    }
}

void TForm1::ShowMemoIndex()
{
    // A page not built yet makes its list when it is (ConnectMemoComparison);
    // a memo list not built yet holds the drawing alone.
    if (!formBuilt(formOf(ListBox6)))
        return;
    const int memos =
        formBuilt(formOf(CheckListBox6)) ? std::clamp(CheckListBox6->count(), 1, int(MemoSlotCount)) : 1;
    QListWidget* const index = ListBox6;
    if (index->count() == memos)
        return;
    const int chosen = index->currentRow();
    const int now = std::min(chosen, memos - 1);
    {
        QSignalBlocker quiet(index);
        index->clear();
        index->addItem(translations::Message("memos.index.drawing"));
        for (int k = 1; k < memos; ++k)
            index->addItem(translations::Message("memos.index.memo").arg(k));
        index->setCurrentRow(now);
    }
    if (now != chosen) {
        UpDown6->setPosition(now);
        sLabel7->setText(QString::number(now));
    }
    if (now >= 0)
        ShowMemoOnRightView(now);
}

void TForm1::UpDown6Click()
{
    SpeedButton9600->setEnabled(false);
    SpeedButton9700->setEnabled(false);
    if (UpDown6->Position() > ListBox6->count() - 1)
        UpDown6->setPosition(0);
    ListBox6->setCurrentRow(UpDown6->Position());
    sLabel7->setText(QString::number(ListBox6->currentRow()));
    ListBox6Click();
}

// ---------------------------------------------------------------------------
// Replacement of the right memo by the page

void TForm1::sSpeedButton16001Click()
{
    markProjectModified();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    SpeedButton9600->setEnabled(true);
    SpeedButton9700->setEnabled(false);
    // The replacement keeps its pictures apart from the page's undo, so a
    // stroke between a replacement and its undo changes neither.
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    if (TImage* slot = MemoSlot(ListBox6->currentRow())) {
        if (!ReplacementUndoImage)
            ReplacementUndoImage = NewWorkImage(0, 0, false);
        copyPicture(ReplacementUndoImage, slot);
        copyPicture(slot, Image1);
    }
    ListBox6Click();
}

void TForm1::SpeedButton9600Click()
{
    SpeedButton9600->setEnabled(false);
    SpeedButton9700->setEnabled(true);
    if (TImage* slot = MemoSlot(ListBox6->currentRow()); slot && ReplacementUndoImage) {
        if (!ReplacementRedoImage)
            ReplacementRedoImage = NewWorkImage(0, 0, false);
        copyPicture(ReplacementRedoImage, slot);
        copyPicture(slot, ReplacementUndoImage);
    }
    ListBox6Click();
}

void TForm1::SpeedButton9700Click()
{
    SpeedButton9600->setEnabled(true);
    SpeedButton9700->setEnabled(false);
    if (TImage* slot = MemoSlot(ListBox6->currentRow()); slot && ReplacementRedoImage) {
        copyPicture(ReplacementUndoImage, slot);
        copyPicture(slot, ReplacementRedoImage);
    }
    ListBox6Click();
}

// ---------------------------------------------------------------------------
// Framing on the left view and the copy

void TForm1::SpeedButton202Click()
{
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = TRect{};
    Canvas.MemoViewSelectionRect = TRect{};
    Image10->Canvas().Brush.SetColor(Canvas.CurrentColour);
    Image10->Canvas().Pen.Color = Canvas.CurrentColour;
    Canvas.PenWidth = 1;
    EndFormFrame();
    CloseTextEditorForClipboard();
    Image10->setCursor(platform::cursorForId(FramingCursor));
    Canvas.CurrentCursorId = FramingCursor;
    RecreateWorkImage(SelectionImage, 0, 0);
    SelectionImage->setPicture(TBitmap());
    ScratchBitmap = &SelectionImage->Picture();
    delete CleanCopyImage;
    CleanCopyImage = NewWorkImage(0, 0, false);
    copyPicture(CleanCopyImage, Image10);
    Canvas.ZoneBackupPending = true;
    selectTool(tool::MemoViewBand);
    Canvas.MarqueeAction = marquee_action::KeepShown;
    ZoneClearedByDel = 1;
    Canvas.SelectionTransparent = true;
    Canvas.ToolSubMode = sub_mode::None;
}

void TForm1::Image10MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    Q_UNUSED(shift);
    if (button == Qt::LeftButton)
        MemoViewButtonDown = true;
    if ((Canvas.ToolCode == tool::MemoViewBand || Canvas.ToolCode == tool::ZonePlacement) &&
        Canvas.ZoneBackupPending) {
        if (!ZoneBackupImage)
            ResetImage620x650();
        copyPicture(ZoneBackupImage, Image10);
        Canvas.ZoneBackupPending = false;
    }
    Canvas.ShapeAnchor = TPoint{x, y};
}

void TForm1::Image10MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    Q_UNUSED(shift);
    if (!MemoViewButtonDown || Canvas.ToolSubMode != sub_mode::None || Canvas.ToolCode != tool::MemoViewBand)
        return;
    PreviewShapeOnMemoView(x, y);
}

void TForm1::Image10MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    MemoViewButtonDown = false;
    SpeedButton201->setEnabled(true);
}

void TForm1::SpeedButton201Click()
{
    const TRect& r = Canvas.MemoViewSelectionRect;
    const memo_rules::FramedCopy copy = memo_rules::doubledFrame(r.Left, r.Top, r.Right, r.Bottom);
    TBitmap framed(copy.width, copy.height);
    Canvas.MarqueeRect = TRect{copy.left, copy.top, copy.left + copy.width, copy.top + copy.height};
    if (TImage* slot = CheckListBox6->currentRow() >= 0 ? MemoSlot(CheckListBox6->currentRow()) : nullptr;
        slot && !slot->Picture().Empty() && !framed.Empty())
        framed.Canvas().CopyRect(TRect{0, 0, copy.width, copy.height}, slot->Picture(), Canvas.MarqueeRect);
    SelectionImage->setPicture(framed);
    ScratchBitmap = &SelectionImage->Picture();
    platform::setClipboardBitmap(SelectionImage->Picture());
    selectTool(tool::None);
    SpeedButton48Click();
}

void TForm1::SpeedButton48Click()
{
    CheckBox5->setChecked(false);
    PageControl5->hide();
    copyPicture(CleanCopyImage, Image1);
}

void TForm1::sCheckBox7Click()
{
    Memos.PasteTransparent = sCheckBox7->isChecked();
}
