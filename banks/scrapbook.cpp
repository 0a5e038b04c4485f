// The scrapbook bank: whole drawings kept as page templates in
// "scrapbooking"; stored, listed, previewed, paged, shown enlarged, recalled
// into the drawing and deleted.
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

#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

// An enlarged canvas steps back to its page size; otherwise only the zoom is reset. Either way the
// drawing leaves enlargement before a store or a recall.
void TForm1::LeaveEnlargedCanvas()
{
    if (Canvas.CanvasEnlarged)
        PageSizeRestoreStep();
    else
        ResetZoom();
}

void TForm1::SpeedButton123Click()
{
    LeaveEnlargedCanvas();
    // Ending the marquee restores the clean copy, so the stored picture does not carry the
    // marquee.
    EndMarqueeAndTool();
    StorePictureBankItem(ScrapbookTemplateBank(), QStringLiteral("scrapbooking%1.JPG"), Image1->Picture(),
                         "banks.too_many.scrapbook_stored", &TForm1::ListBox70Click, "banks.not_stored.scrapbook");
}

void TForm1::ListBox70Click()
{
    // Delete is enabled when an item was read. When the enlarged preview is open, it shows the new
    // item and delete is enabled in any case.
    if (SelectPictureBankItem(ScrapbookTemplateBank()))
        SpeedButton122->setEnabled(true);
    if (!sPanel37->isHidden()) {
        Image901->setPicture(Image_ceapbooking->Picture());
        SpeedButton122->setEnabled(true);
    }
}

void TForm1::ListBox70DblClick()
{
    // A double click recalls the selected template, just as a press on its preview does.
    Image_ceapbookingMouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
}

void TForm1::UpDown7Click()
{
    // When paging finds no item to show, the delete button and the enlarged preview stay as they
    // were.
    if (!PagePictureBank(ScrapbookTemplateBank()))
        return;
    SpeedButton122->setEnabled(true);
    if (!sPanel37->isHidden())
        Image901->setPicture(Image_ceapbooking->Picture());
}

void TForm1::Image_ceapbookingMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    LeaveEnlargedCanvas();
    if (InflationMaskImage && BaseImage)
        InflationMaskImage->setPicture(BaseImage->Picture());
    ScrollBox5->verticalScrollBar()->setValue(0);
    // The preview is pressed even when the recall stops early; its mouse-up handler releases it.
    banks::pressPreview(Image_ceapbooking);
    if (ListBox70->count() == 0) {
        translations::ShowMessageBox("banks.no_model", "memos.title");
        return;
    }
    if (ListBox70->currentRow() < 0)
        return;
    const QString folder = BankPath(QStringLiteral("scrapbooking"));
    platform::setCurrentFolder(folder);
    const QString name = ListBox70->currentItem()->text();
    Banks.SelectedItemFile = DataRootFolder() + QStringLiteral("/scrapbooking/") + name;
    SetDrawingCursor(platform::crHandPoint);
    Canvas.CurrentCursorId = platform::crHandPoint;
    // The overlay and undo copies are taken from the page before the template replaces it, so undo
    // returns to the page as it was.
    delete OverlayImage;
    OverlayImage = NewPageCopyImage();
    RenewUndoCopy();
    // The drawing takes the template at the template's size; the page size
    // and the 1:1 copy stay, and nothing is marked modified.
    const QImage page = banks::readBankPicture(platform::findCaseInsensitive(folder + u'/' + name), name);
    if (page.isNull())
        return;
    Image1->setPicture(page);
    Image1->resize(page.size());
    Image1->Refresh();
}

void TForm1::Image_ceapbookingMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    banks::releasePreview(Image_ceapbooking);
}

void TForm1::SpeedButton1530Click()
{
    selectTool(tool::None);
    SetDrawingCursor(platform::crHandPoint);
    Image901->setPicture(Image_ceapbooking->Picture());
    Image901->setStretch(true);
    Image901->Refresh();
    SpeedButton122->setEnabled(true);
    // The button toggles the enlarged preview: an open one closes, and a hidden one opens at 336
    // from the left.
    if (!sPanel37->isHidden())
        sPanel37->hide();
    else
        ShowEnlargedPreview(336);
}

void TForm1::SpeedButton122Click()
{
    if (!DeletePictureBankItem(ScrapbookTemplateBank(), "banks.destroy_model_question"))
        return;
    RefillPictureBankList(ScrapbookTemplateBank(), true, &TForm1::ListBox70Click);
    // Delete stays disabled until another item is read.
    SpeedButton122->setEnabled(false);
}
