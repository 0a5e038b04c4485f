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
    const auto press = [this](TImage* image, void (TForm1::*down)(Qt::MouseButton, Qt::KeyboardModifiers, int, int),
                              void (TForm1::*up)(Qt::MouseButton, Qt::KeyboardModifiers, int, int)) {
        connect(image, &TImage::MouseDown, this,
                [this, down](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { (this->*down)(b, s, x, y); });
        connect(image, &TImage::MouseUp, this,
                [this, up](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { (this->*up)(b, s, x, y); });
    };
    for (QWidget* preview : std::initializer_list<QWidget*>{Image4, Image111254, Image_ceapbooking})
        banks::rememberRestPosition(preview);
    press(Image4, &TForm1::Image4MouseDown, &TForm1::Image4MouseUp);
    press(Image111254, &TForm1::Image111254MouseDown, &TForm1::Image111254MouseUp);
    press(Image_ceapbooking, &TForm1::Image_ceapbookingMouseDown, &TForm1::Image_ceapbookingMouseUp);
    press(Image901, &TForm1::Image901MouseDown, &TForm1::Image901MouseUp);
    connect(Image901, &TImage::MouseMove, this,
            [this](Qt::KeyboardModifiers s, int x, int y) { Image901MouseMove(s, x, y); });
    connect(Image90, &TImage::Click, this, &TForm1::sSpeedButton14Click);
    connect(ListBox70, &QListWidget::itemDoubleClicked, this, &TForm1::ListBox70DblClick);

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
    panels->watch(sPanel10);
    panels->watch(sPanel9);

    new ListDropFilter(
        ListBox7, [this](QObject* s) { return ListBox7DragOver(s); },
        [this](QObject* s, int at) { ListBox7DragDrop(s, at); }, DragStartIndex);
    new ListDropFilter(
        ListBox9, [this](QObject* s) { return ListBox9DragOver(s); },
        [this](QObject* s, int at) { ListBox9DragDrop(s, at); }, DragStartIndex);
    // The accessories' pop-up menu belongs to their list and to two views
    // of the drawing.
    for (QWidget* owner : std::initializer_list<QWidget*>{ListBox2, Image5, Image13}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { PopupMenuAccessoires->popup(owner->mapToGlobal(at)); });
    }
    // The paging up-downs run over 0 to 1000.
    for (TUpDown* upDown : {UpDown2, UpDown3, UpDown5, UpDown7}) {
        const QSignalBlocker quiet(upDown);
        upDown->setMin(0);
        upDown->setMax(1000);
    }
    // The template list is dragged onto the object and model lists.
    ListBox70->setDragEnabled(true);
    ListBox70->setDragDropMode(QAbstractItemView::DragOnly);
}
