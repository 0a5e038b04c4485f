// The connections of the accessory, object, scrapbook and model controls
// that the control table cannot express: presses and releases on the
// previews (they carry arguments), the mouse on the floating windows and the
// double click on the template list (no signal), and the drops on the object
// and model lists (an event filter reports them).
#include "banks/bank_pictures.h"
#include "platform/mouse_forwarder.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/TForm1.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>

namespace {

// Hands the drags over a list and the drops on it to the form's handlers.
class ListDropFilter : public QObject {
public:
    ListDropFilter(QListWidget* list, std::function<bool(QObject*)> over,
                   std::function<void(QObject*, int)> drop, int32_t& startIndex)
        : QObject(list), list_(list), over_(std::move(over)), drop_(std::move(drop)), startIndex_(startIndex)
    {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (event->type() == QEvent::DragEnter && drag->source() == list_)
                startIndex_ = list_->currentRow();
            if (over_(drag->source())) {
                // A copy, so that the list the item came from keeps it.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!over_(drop->source())) {
                drop->ignore();
                return true;
            }
            const QModelIndex at = list_->indexAt(drop->position().toPoint());
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            drop_(drop->source(), at.isValid() ? at.row() : -1);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QListWidget* list_;
    std::function<bool(QObject*)> over_;
    std::function<void(QObject*, int)> drop_;
    int32_t& startIndex_;
};

} // namespace

bool TForm1::AcceptsBankListDrop(QObject* source) const
{
    return qobject_cast<QListWidget*>(source) != nullptr;
}

void TForm1::DropOnBankList(QListWidget* list, QObject* source, int targetIndex)
{
    if (source == list) {
        if (DragStartIndex < 0 || DragStartIndex >= list->count())
            return;
        QListWidgetItem* item = list->takeItem(DragStartIndex);
        list->insertItem(targetIndex < 0 || targetIndex > list->count() ? list->count() : targetIndex, item);
        return;
    }
    auto* other = qobject_cast<QListWidget*>(source);
    if (!other || !other->currentItem())
        return;
    list->insertItem(targetIndex < 0 || targetIndex > list->count() ? list->count() : targetIndex,
                     other->currentItem()->text());
}

bool TForm1::ListBox7DragOver(QObject* source) { return AcceptsBankListDrop(source); }
void TForm1::ListBox7DragDrop(QObject* source, int targetIndex) { DropOnBankList(ListBox7, source, targetIndex); }
bool TForm1::ListBox9DragOver(QObject* source) { return AcceptsBankListDrop(source); }
void TForm1::ListBox9DragDrop(QObject* source, int targetIndex) { DropOnBankList(ListBox9, source, targetIndex); }

void TForm1::ConnectPictureBanks()
{
    // The previews a drag takes back to where they rest, each once its pane
    // is built.
    whenFormWired(FormId::sPanel22, [this] { banks::rememberRestPosition(Image4); });
    whenFormWired(FormId::sPanel26, [this] { banks::rememberRestPosition(Image111254); });
    whenFormWired(FormId::sPanel71, [this] { banks::rememberRestPosition(Image_ceapbooking); });

    // Made now, as a child of the window, so that the window's children keep
    // their order; it watches each panel once the panel is built.
    auto* panels = new MouseForwarder(
        this, {[this](QWidget* w, Qt::MouseButton b, QPoint at) {
                   w == sPanel10 ? sPanel10MouseDown(b, at.x(), at.y()) : sPanel9MouseDown(b, at.x(), at.y());
               },
               [this](QWidget* w, Qt::MouseButtons held, QPoint at) {
                   w == sPanel10 ? sPanel10MouseMove(held, at.x(), at.y()) : sPanel9MouseMove(held, at.x(), at.y());
               },
               [this](QWidget* w, Qt::MouseButton b, QPoint at) {
                   w == sPanel10 ? sPanel10MouseUp(b, at.x(), at.y()) : sPanel9MouseUp(b, at.x(), at.y());
               },
               nullptr});
    whenFormWired(FormId::sPanel10, [this, panels] { panels->watch(sPanel10); });
    whenFormWired(FormId::sPanel9, [this, panels] { panels->watch(sPanel9); });

    whenFormWired(FormId::sPanel26, [this] {
        new ListDropFilter(
            ListBox7, [this](QObject* s) { return ListBox7DragOver(s); },
            [this](QObject* s, int at) { ListBox7DragDrop(s, at); }, DragStartIndex);
    });
    whenFormWired(FormId::sPanel9, [this] {
        new ListDropFilter(
            ListBox9, [this](QObject* s) { return ListBox9DragOver(s); },
            [this](QObject* s, int at) { ListBox9DragDrop(s, at); }, DragStartIndex);
    });
    // The accessories' pop-up menu belongs to their list and to two views
    // of the drawing.
    const auto accessoryMenu = [this](QWidget* owner) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { PopupMenuAccessoires->popup(owner->mapToGlobal(at)); });
    };
    whenFormWired(FormId::sPanel22, [this, accessoryMenu] { accessoryMenu(ListBox2); });
    whenFormWired(FormId::PageControl4, [this, accessoryMenu] {
        accessoryMenu(Image5);
        accessoryMenu(Image13);
    });
    // The paging up-downs run over 0 to 1000.
    const auto pages = [](TUpDown* upDown) {
        const QSignalBlocker quiet(upDown);
        upDown->setMin(0);
        upDown->setMax(1000);
    };
    whenFormWired(FormId::sPanel22, [this, pages] { pages(UpDown2); });
    whenFormWired(FormId::sPanel26, [this, pages] { pages(UpDown3); });
    whenFormWired(FormId::sPanel9, [this, pages] { pages(UpDown5); });
    whenFormWired(FormId::sPanel71, [this, pages] {
        pages(UpDown7);
        // The template list is dragged onto the object and model lists.
        ListBox70->setDragEnabled(true);
        ListBox70->setDragDropMode(QAbstractItemView::DragOnly);
    });
}
