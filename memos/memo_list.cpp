// The memo list of the memo pane: selecting a memo, the memo pages' layout,
// the project's trash page and the lock reminder.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/memo_files.h"
#include "memos/memo_rules.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "projects/project_names.h"
#include "shell/shell_state.h"
#include "translations/message_boxes.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

// The superposition preview of the ticked memos.
constexpr int SuperpositionWidth = 413;
constexpr int SuperpositionHeight = 582;
// A new name needs more than this many characters.
constexpr int RenameMinimumLength = 5;
// The lock column's rows: a 16-pixel icon and a 2-pixel gap; the memo
// list's rows are as high, so that each lock stands beside its memo.
constexpr int LockIconSize = 16;
constexpr int MemoRowHeight = LockIconSize + 2;

// A padlock, closed (locked memo) or open (free memo).
void drawPadlock(QPainter& painter, const QPoint& at, bool closed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(at);
    const QColor body = closed ? QColor(178, 34, 34) : QColor(34, 139, 34);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(Qt::NoBrush);
    // The shackle: over the body when closed, lifted to the right when open.
    if (closed)
        painter.drawArc(QRect(4, 1, 8, 10), 0, 180 * 16);
    else
        painter.drawArc(QRect(8, 0, 8, 10), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRect(QRect(2, 7, 12, 8));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(7, 9, 2, 4));
    painter.restore();
}

// The memo list's rows, 18 pixels high like the lock column's.
class MemoRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), MemoRowHeight};
    }
};

// The owner-drawn lock column: the item's rectangle in the list's brush,
// the lock icon of memos 1..20 and the item's text after it.
class LockColumnDelegate : public MemoRowDelegate {
public:
    LockColumnDelegate(TForm1* form, QObject* parent) : MemoRowDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const int row = index.row();
        if (row > 0 && row < int(std::size(form_->MemoStateTable)))
            drawPadlock(*painter, option.rect.topLeft(), memo_rules::isLocked(form_->MemoStateTable[row]));
        const QFontMetrics metrics(option.font);
        const int top = option.rect.top() + (option.rect.height() - metrics.height()) / 2;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPoint(option.rect.left() + LockIconSize + 8, top + metrics.ascent()),
                          index.data().toString());
    }

private:
    TForm1* form_;
};

// The drag of a memo inside the memo list: only the list itself may be
// dropped on it, and the drop runs the reorder instead of Qt's own move.
class MemoDragFilter : public QObject {
public:
    MemoDragFilter(TForm1* form, QListWidget* list) : QObject(list), form_(form), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->source() != list_) {
                drag->ignore();
                return true;
            }
            if (event->type() == QEvent::DragEnter && !started_) {
                started_ = true;
                form_->CheckListBox6StartDrag();
            }
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::DragLeave:
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            started_ = false;
            if (drop->source() != list_) {
                drop->ignore();
                return true;
            }
            const QModelIndex at = list_->indexAt(drop->position().toPoint());
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            form_->CheckListBox6DragDrop(at.isValid() ? at.row() : -1);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TForm1* form_;
    QListWidget* list_;
    bool started_ = false;
};

// The memo view's picture and the rectangle memos are stretched into.
constexpr int MemoViewWidth = 410;
constexpr int MemoViewHeight = 595;
const TRect MemoViewStretch{0, 0, 413, 605};
// The lock reminder scrolls out of sight at this left.
constexpr int ReminderEndLeft = -450;

} // namespace

void TForm1::ConnectMemoList()
{
    whenFormWired(FormId::PageControl4, [this] {
        // The lock column is drawn by its delegate; the memo list reorders by
        // drag.
        sListBox3->setItemDelegate(new LockColumnDelegate(this, sListBox3));
        // The lock column runs beside the memo list row for row: it has no
        // bar of its own and scrolls with the list.
        CheckListBox6->setItemDelegate(new MemoRowDelegate(CheckListBox6));
        sListBox3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QListWidget* list : {CheckListBox6, sListBox3})
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(CheckListBox6->verticalScrollBar(), &QScrollBar::valueChanged, sListBox3->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(sListBox3->verticalScrollBar(), &QScrollBar::valueChanged, CheckListBox6->verticalScrollBar(),
                &QScrollBar::setValue);
        CheckListBox6->setDragEnabled(true);
        CheckListBox6->setAcceptDrops(true);
        CheckListBox6->setDragDropMode(QAbstractItemView::DragDrop);
        CheckListBox6->viewport()->installEventFilter(new MemoDragFilter(this, CheckListBox6));
        champ_memo->setMaxLength(18);
    });
    ConnectMemoComparison();
    ConnectMemoPaneDrag();

    // The memo steppers stop at their bounds; the trash stepper counts in
    // the canvas-transfer pane's UpDown30.
    const auto stopAtBounds = [](TUpDown* stepper) {
        stepper->setOrientation(Qt::Horizontal);
        stepper->setWrap(false);
    };
    stopAtBounds(sUpDown1);
    sUpDown1->setMin(0);
    sUpDown1->setMax(memo_rules::LastSlot);
    sUpDown1->setPosition(1);
    whenFormWired(FormId::PageControl4, [this, stopAtBounds] {
        for (TUpDown* stepper : {UpDown4, sUpDown30})
            stopAtBounds(stepper);
        UpDown4->setMin(0);
        UpDown4->setMax(memo_rules::LastSlot);
        sUpDown30->setMin(0);
    });
    whenFormWired(FormId::sPanel91, [this, stopAtBounds] {
        stopAtBounds(sUpDown9);
        // The scenario pane's memo number runs over the memo slots.
        sUpDown8->setMin(0);
        sUpDown8->setMax(memo_rules::LastSlot);
        sUpDown9->setMin(1);
        sUpDown9->setMax(0);   // no scenario being built
    });
    whenFormWired(FormId::sPanel24, [this, stopAtBounds] {
        stopAtBounds(UpDown30);
        UpDown30->setMin(0);
        UpDown30->setMax(200);
    });
}

// ---------------------------------------------------------------------------
// Selecting a memo

void TForm1::CheckListBox6Click()
{
    if (MemoModified == 1)
        AskMemoChange();
    MemoModified = 0;
    SpeedButton187_masque->setEnabled(true);
    SpeedButton98->setEnabled(true);
    SpeedButton290->setEnabled(true);
    sPanel64->hide();
    if (Memos.MemoPreviewStepping && !CheckBox5->isChecked())
        CheckBox5->setChecked(true);
    if (CheckListBox6->currentRow() < 0)
        CheckListBox6->setCurrentRow(1);

    const int index = CheckListBox6->currentRow();
    const QListWidgetItem* item = CheckListBox6->currentItem();
    const bool ticked = item && item->checkState() == Qt::Checked;
    SpeedButton97->setEnabled(ticked);
    SpeedButton216_sup->setEnabled(ticked);

    Image10->setPicture(TBitmap(MemoViewWidth, MemoViewHeight));
    Image10->setGeometry(0, 0, MemoViewWidth, MemoViewHeight);
    Image10->show();
    if (TImage* slot = MemoSlot(index); slot && !slot->Picture().Empty())
        Image10->Canvas().StretchDraw(MemoViewStretch, slot->Picture());
    Image10->Refresh();

    sListBox3->setCurrentRow(index);
    UpDown4->setPosition(index);
    Memos.CurrentMemoSlot = index;
    Image5->setTransparent(true);

    if (index >= 0 && index < int(std::size(MemoStateTable)))
        sLabel9->setText(translations::Message(memo_rules::isLocked(MemoStateTable[index]) ? "memos.state.locked"
                                                                                          : "memos.state.free"));
}

// ---------------------------------------------------------------------------
// Memo pages and the trash

QString TForm1::EnterTrashFolder()
{
    EnterCollectionFolder();
    Memos.MemoProjectName = ProjectFolderName(Memos.MemoProjectName);
    // Without a project folder there is no trash (an OLD folder made in the
    // collection folder, or beside a picture opened from elsewhere, would be
    // a folder of nothing).
    const QString& name = Memos.MemoProjectName;
    const QString folder = name.isEmpty() ? QString() : memo_files::existingEntry(ProjectParentFolder(), name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    const QString old = memo_files::ensureFolder(folder, QStringLiteral("OLD"));
    platform::setCurrentFolder(old);
    return old;
}

void TForm1::PageControl4Change()
{
    sListBox4->clear();
    if (PageControl4->currentWidget() == TabSheet3) {
        PageControl4->resize(180, 727);
    } else if (PageControl4->currentWidget() == TabSheet5) {
        PageControl4->setGeometry(width() / 2 - 280, PageControl4->y(), 617, 727);
    }
    sPanel62->resize(170, sPanel62->height());
    PageControl4->show();

    if (!EnterTrashFolder().isEmpty())
        ListOldMemos();
    else
        Memos.OldMemoNames.clear();
    Memos.OldMemoCount = int(Memos.OldMemoNames.size());
    for (int k = 0; k < Memos.OldMemoCount; ++k)
        sListBox4->addItem(Memos.OldMemoNames.at(k));
    sListBox4->update();
    PageControl4->setTabText(PageControl4->indexOf(TabSheet5), QStringLiteral("(%1)").arg(sListBox4->count()));
    if (sListBox4->count() > 0) {
        sListBox4->setCurrentRow(0);
        UpDown30->setPosition(0);
    }
}

void TForm1::sListBox4Click()
{
    sSpeedButton78->setEnabled(true);
    SpeedButton106->setEnabled(true);
    const QString old = EnterTrashFolder();
    const QListWidgetItem* item = sListBox4->currentItem();
    if (!item || old.isEmpty())
        return;
    // Only a file of the trash folder itself is shown.
    const QString name = QFileInfo(item->text()).fileName();
    const QString file = memo_files::existingEntry(old, name);
    if (name.isEmpty() || file.isEmpty() || !name.contains(QLatin1Char('.')))
        return;
    const QImage picture = platform::loadPicture(file);
    if (picture.isNull())
        return;   // a removed memo that cannot be read shows nothing
    RecreateWorkImage(RemovedMemoImage, picture.width(), picture.height());
    RemovedMemoImage->setPicture(picture);
    if (Image13->Picture().Empty())
        Image13->setPicture(TBitmap(MemoViewStretch.Right, MemoViewStretch.Bottom));
    Image13->Canvas().StretchDraw(MemoViewStretch, RemovedMemoImage->Picture());
    Image13->Refresh();
}

// ---------------------------------------------------------------------------
// The lock reminder

void TForm1::Timer9Timer()
{
    sLabel10->move(sLabel10->x() - 1, sLabel10->y());
    if (sLabel10->x() < ReminderEndLeft) {
        sLabel10->hide();
        Timer9->stop();
        sLabel9->show();
    }
}

// ---------------------------------------------------------------------------
// Ticks: the superposition preview

void TForm1::CheckListBox6ClickCheck()
{
    for (TImage* slot : MemoSlotImages)
        if (slot)
            slot->Picture().Transparent = true;

    const TRect preview{0, 0, SuperpositionWidth, SuperpositionHeight};
    Image5->setPicture(TBitmap(SuperpositionWidth, 585));
    Image5->setTransparent(true);
    Image10->setPicture(TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight));
    Image10->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image10->hide();

    SpeedButton90->setEnabled(false);
    for (int i = 0; i < CheckListBox6->count(); ++i) {
        if (CheckListBox6->item(i)->checkState() != Qt::Checked)
            continue;
        SpeedButton90->setEnabled(true);
        SpeedButton91->setEnabled(true);
        if (TImage* slot = MemoSlot(i); slot && !slot->Picture().Empty())
            Image10->Canvas().Draw(0, 0, slot->Picture());
    }
    Image5->Picture().SetSize(SuperpositionWidth, SuperpositionHeight);
    Image5->Canvas().StretchDraw(preview, Image10->Picture());
    Image5->setTransparent(true);
    for (TImage* slot : MemoSlotImages)
        if (slot)
            slot->Picture().Transparent = false;
    Image5->Refresh();

    const bool memo = CheckListBox6->currentRow() != 0;
    SpeedButton97->setEnabled(memo);
    SpeedButton216_sup->setEnabled(memo);
}

// ---------------------------------------------------------------------------
// Locks

void TForm1::sListBox3Click()
{
    const int index = sListBox3->currentRow();
    CheckListBox6->setCurrentRow(index);
    UpDown4->setPosition(index);
    if (index > 0 && index < int(std::size(MemoStateTable))) {
        SetLockState(index, memo_rules::isLocked(MemoStateTable[index]) ? "A" : "V");
        sListBox3->viewport()->update();
        if (Memos.MemoPreviewStepping)
            CheckListBox6Click();
    }
    int lockedCount = 0;
    for (int k = 0; k < sListBox3->count() && k < int(std::size(MemoStateTable)); ++k)
        lockedCount += memo_rules::isLocked(MemoStateTable[k]);
    if (lockedCount < 2) {
        CheckBox7->setChecked(false);
        CheckBox7->setEnabled(false);
        SpeedButton167_fusionner->setEnabled(false);
    } else {
        CheckBox7->setEnabled(true);
    }
    if (CheckBox7->isChecked())
        ShowMemoFusion();
}

// ---------------------------------------------------------------------------
// Reorder by drag

void TForm1::CheckListBox6StartDrag()
{
    DragStartIndex = CheckListBox6->currentRow();
    RecreateWorkImage(MemoDragImage, Canvas.DrawingWidth, Canvas.DrawingHeight);
    copyPicture(MemoDragImage, MemoSlot(DragStartIndex));
    MemoDragImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    if (!MemoDragImage->Picture().Empty())
        MemoDragImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
}

void TForm1::CheckListBox6DragDrop(int dropIndex)
{
    MemoDropIndex = dropIndex;
    const int from = DragStartIndex;
    const std::array<int, memo_rules::SlotCount> sources =
        memo_rules::reorderSources(from, dropIndex, CheckListBox6->count());
    if (sources[std::max(dropIndex, 0)] == std::max(dropIndex, 0))
        return;   // a drag that moves nothing (item 0, below the list, onto itself)

    QListWidgetItem* item = CheckListBox6->takeItem(from);
    CheckListBox6->insertItem(dropIndex, item);
    ReorderMemosByDrag(sources);
    CheckListBox6->setCurrentRow(dropIndex);
}

void TForm1::ReorderMemosByDrag(const std::array<int, memo_rules::SlotCount>& sources)
{
    // The pictures before the move; each slot then takes its source's.
    std::array<TBitmap, memo_rules::SlotCount> before;
    for (int k = 1; k < memo_rules::SlotCount; ++k)
        if (MemoSlotImages[k])
            before[k] = MemoSlotImages[k]->Picture();
    for (int k = 1; k < memo_rules::SlotCount; ++k) {
        if (sources[k] == k)
            continue;
        const bool dragged = sources[k] == DragStartIndex && MemoDragImage;
        MemoSlot(k)->setPicture(dragged ? MemoDragImage->Picture() : before[sources[k]]);
    }
}

// ---------------------------------------------------------------------------
// Renaming

void TForm1::RenoClick()
{
    if (const QListWidgetItem* item = CheckListBox6->currentItem())
        champ_memo->setText(item->text());
    sPanel64->show();
    champ_memo->setFocus();
}

void TForm1::sButton1Click()
{
    markProjectModified();
    const int count = std::min(CheckListBox6->count(), int(std::size(Memos.MemoNameTable)));
    for (int k = 0; k < count; ++k)
        SetSlot(Memos.MemoNameTable[k], CheckListBox6->item(k)->text());
    const int selected = CheckListBox6->currentRow();
    const QString invalidName = translations::Message("memos.invalid_name");
    if (selected >= 0 && selected < count)
        SetSlot(Memos.MemoNameTable[selected],
                champ_memo->text().size() > RenameMinimumLength ? champ_memo->text() : invalidName);
    // Every item keeps its place, so item k still shows memo k.
    CheckListBox6->clear();
    for (int k = 0; k < count; ++k) {
        const QString name = SlotText(Memos.MemoNameTable[k]);
        memo_files::appendMemoItem(CheckListBox6, name.size() > 3 ? name : invalidName);
    }
    sPanel64->hide();
}

void TForm1::Image5Click()
{
    sPanel64->hide();
}

// ---------------------------------------------------------------------------
// Removal

void TForm1::SpeedButton97Click()
{
    RemoveSelectedMemo(true);
}

void TForm1::sppriClick()
{
    SpeedButton97Click();
}

void TForm1::SpeedButton216_supClick()
{
    RemoveSelectedMemo(false);
}

void TForm1::RemoveSelectedMemo(bool toTrash)
{
    if (sUpDown9->Max() > 0) {
        if (translations::ShowMessageBox("memos.scenario_removal_warning", "memos.title",
                                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    if (MemoModified == 1)
        AskMemoChange();
    MemoModified = 0;

    // Nothing to remove without a memo selected: item 0 is the drawing.
    const int s = CheckListBox6->currentRow();
    if (s < 1 || s >= std::min(CheckListBox6->count(), int(MemoSlotCount)))
        return;

    RecreateWorkImage(ZoneBackupImage, Image1->width(), Image1->height());
    ZoneBackupBitmap = &ZoneBackupImage->Picture();
    copyPicture(ZoneBackupImage, MemoSlot(s));
    RecreateWorkImage(RemovedMemoImage, Image1->width(), Image1->height());
    copyPicture(RemovedMemoImage, Image1);

    // The delete asks about a delete in every language.
    const QString question =
        translations::Message(toTrash ? "memos.move_to_trash_question" : "memos.delete_question");
    if (platform::messageBox(question, QStringLiteral("MEMO %1").arg(s), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    SpeedButton195->setEnabled(true);
    copyPicture(RemovedMemoImage, MemoSlot(s));
    for (int k = s; k < memo_rules::LastSlot; ++k)
        copyPicture(MemoSlot(k), MemoSlot(k + 1));
    // The list loses its last caption; the selection stays at s while an
    // item is there, and is lost when s was the last item.
    {
        QSignalBlocker quiet(CheckListBox6);
        delete CheckListBox6->takeItem(CheckListBox6->count() - 1);
        CheckListBox6->setCurrentRow(s < CheckListBox6->count() ? s : -1);
    }
    if (sListBox3->count() > 0)
        delete sListBox3->takeItem(sListBox3->count() - 1);
    ShowMemoIndex();

    const int now = CheckListBox6->currentRow();
    Memos.CurrentMemoSlot = now;
    Memos.SelectedMemoIndex = now;
    Memos.MemoCounter = now;
    SpeedButton97->setEnabled(false);
    SpeedButton216_sup->setEnabled(false);
    markProjectModified();
    if (toTrash)
        BackupMemos();
    PageControl4Change();
    if (CheckListBox6->currentRow() < 0 && CheckListBox6->count() > 0)
        CheckListBox6->setCurrentRow(CheckListBox6->count() - 1);
    CheckListBox6Click();
    SpeedButton290Click();
    // The recall renewed ZoneBackupImage with the page; the removed memo goes
    // back there, for the recall of the last removed memo.
    copyPicture(ZoneBackupImage, RemovedMemoImage);
    markProjectModified();
}

// ---------------------------------------------------------------------------
// Deleting a removed memo for good

void TForm1::SpeedButton106Click()
{
    const QListWidgetItem* item = sListBox4->currentItem();
    if (!item)
        return;
    if (platform::messageBox(translations::Message("memos.delete_from_trash_question"), item->text(),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DropSelectedTrashFile();
    SpeedButton106->setEnabled(false);
}

void TForm1::DropSelectedTrashFile()
{
    const QString old = EnterTrashFolder();
    if (const QListWidgetItem* item = old.isEmpty() ? nullptr : sListBox4->currentItem()) {
        // Only a file of the trash folder itself is deleted.
        const QString name = QFileInfo(item->text()).fileName();
        if (const QString file = memo_files::existingEntry(old, name); !name.isEmpty() && !file.isEmpty())
            QFile::remove(file);
    }
    PageControl4Change();
    Image13->Canvas().Brush.SetColor(clWhite);
    Image13->Canvas().FillRect(TRect{0, 0, 650, 650});
    Image13->Refresh();
    if (sListBox4->count() > 0) {
        sListBox4->setCurrentRow(0);
        sListBox4Click();
    } else {
        sSpeedButton78->setEnabled(false);
        SpeedButton106->setEnabled(false);
    }
}
