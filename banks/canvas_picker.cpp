// The canvas picker of the transfer pane: a canvas of the bank chosen by its
// number, loaded as the transfer picture and previewed, and shown enlarged
// in the canvas viewer.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

void TForm1::UpDown30Click()
{
    sTrackBar2->setPosition(0);
    sTrackBar3->setPosition(0);
    Image1->setTransparent(false);
    Banks.CanvasPreviewToggled = false;

    // The number wraps: with 12 canvases, 13 becomes 0 and -1 becomes 12; 12 itself is kept, and
    // as it is not below CanvasCount the list row stays as it is.
    int number = UpDown30->Position();
    if (number > Banks.CanvasCount)
        number = 0;
    else if (number < 0)
        number = Banks.CanvasCount;
    UpDown30->setPosition(number);

    const QString folder = BankPath(QStringLiteral("Canvas"));
    platform::setCurrentFolder(folder);
    // With canvases listed but no row chosen, the first canvas is taken and the number is forced
    // back to 0.
    if (Banks.CanvasCount > 0 && ListBox8->currentRow() < 0) {
        ListBox8->setCurrentRow(0);
        number = 0;
        UpDown30->setPosition(0);
    }
    if (ListBox8->currentRow() < 0)
        return;
    if (number >= 0 && number < Banks.CanvasCount && number < ListBox8->count())
        ListBox8->setCurrentRow(number);

    // A name of four characters or fewer makes this false, and the number label then keeps its old
    // text.
    if (!ShowPictureForTransfer(ListBox8->currentItem()->text()))
        return;
    Label65->setText(QString::number(number));
}

void TForm1::Image110MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Shifted one pixel right and down while pressed; the mouse-up puts it back.
    Image110->move(29, 103);
    UpDown30Click();
}

void TForm1::Image110MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Image110->move(28, 102);
}

void TForm1::SpeedButton1386Click()
{
    const int number = UpDown30->Position();
    if (number >= 0 && number < Banks.CanvasCount && number < ListBox8->count())
        ListBox8->setCurrentRow(number);
    // Made on first use; it takes the overlay's picture, which the viewer shows with the stored
    // transfer name and size.
    if (!MemoThumbImage)
        MemoThumbImage = NewWorkImage(0, 0, false);
    if (OverlayImage)
        MemoThumbImage->setPicture(OverlayImage->Picture());
    Shell.ViewerPicture->setPicture(MemoThumbImage->Picture());
    OpenCanvasViewer(SlotText(Banks.TransferPictureName), Banks.TransferPictureWidth, Banks.TransferPictureHeight);
}
