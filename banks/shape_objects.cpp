// The shape-objects bank: pieces of drawings cut out with the marquee and
// kept as JPEG files in "Formes"; listed, previewed, paged, placed on the
// drawing, shown enlarged, stored and deleted.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/tool_codes.h"
#include "platform/cursors.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/message_boxes.h"

#include <QFileInfo>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

void TForm1::SpeedButton71Click()
{
    if (!TakeMarkedZone())
        return;
    StorePictureBankItem(ShapeObjectBank(), QStringLiteral("Objet%1.JPG"), SelectionImage->Picture(),
                         "banks.too_many.objects_stored", &TForm1::ListBox7Click, "banks.not_stored.object");
}

void TForm1::ListBox7Click()
{
    if (SelectPictureBankItem(ShapeObjectBank()))
        SpeedButton143->setEnabled(true);
}

void TForm1::UpDown3Click()
{
    PagePictureBank(ShapeObjectBank());
}

void TForm1::Image111254MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    ResetZoom();
    ScrollBox5->verticalScrollBar()->setValue(0);
    banks::pressPreview(Image111254);
    if (ListBox7->count() == 0) {
        translations::ShowMessageBox("banks.no_object", "memos.title");
        return;
    }
    if (ListBox7->currentRow() < 0)
        return;
    const QString folder = BankPath(QStringLiteral("Formes"));
    platform::setCurrentFolder(folder);
    const QString name = ListBox7->currentItem()->text();
    Banks.SelectedItemFile = DataRootFolder() + QStringLiteral("/Formes/") + name;
    delete OverlayImage;
    OverlayImage = NewPageCopyImage();
    PrepareFloatingPlacement();
    SetFloatingPicture(TBitmap(banks::readBankPicture(platform::findCaseInsensitive(folder + u'/' + name), name)));
    ShowFloatingPictureOnWindow();
}

void TForm1::Image111254MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    banks::releasePreview(Image111254);
    banks::clearWindowMarks(*this);
    selectTool(tool::RectZone);
    SelectionImage->setPicture(Shell.FloatingImage->Picture());
    SelectionImage->setTransparent(true);
    Copierlimagedanslepressepapier2Click();
    PasteClipboardAsFloating();
}

void TForm1::SpeedButton80Click()
{
    const PictureBank bank = ShapeObjectBank();
    ListPictureBank(bank);
    ListBox7->clear();
    ListBox7->addItems(Banks.JpegNames.texts(Banks.JpegCount));
    EnterDataRoot();
}

void TForm1::SpeedButton742Click()
{
    if (ListBox7->count() == 0)
        return;
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
    if (MemoThumbImage && LastMemoImage)
        MemoThumbImage->setPicture(LastMemoImage->Picture());
    // The view shows the object selected in the list. The transfer picture
    // is not it: the banks and the canvas transfer all replace it, and a
    // bitmap canvas (the start's first canvas among them) leaves it empty.
    // It serves only for a name that reads no picture of the bank (one
    // dropped in from another list).
    const QListWidgetItem* selected = ListBox7->currentItem();
    const QString path = selected ? platform::findCaseInsensitive(BankPath(QStringLiteral("Formes")) + u'/' +
                                                                  selected->text())
                                  : QString();
    const QImage picture =
        selected && QFileInfo(path).isFile() ? banks::readBankPicture(path, selected->text()) : QImage();
    if (!picture.isNull())
        Shell.ViewerPicture->setPicture(picture);
    else if (TransferSourceImage)
        Shell.ViewerPicture->setPicture(TransferSourceImage->Picture());
    OpenLargePictureView();
}

void TForm1::DeleteShapeObject(bool secondButton)
{
    // The two buttons ask in slightly different words.
    if (!DeletePictureBankItem(ShapeObjectBank(), secondButton ? "banks.destroy_object_question.second"
                                                                : "banks.destroy_object_question"))
        return;
    RefillPictureBankList(ShapeObjectBank(), true, &TForm1::ListBox7Click);
    if (secondButton)
        SpeedButton143->setEnabled(false);
}

void TForm1::SpeedButton740Click() { DeleteShapeObject(false); }
void TForm1::SpeedButton143Click() { DeleteShapeObject(true); }
