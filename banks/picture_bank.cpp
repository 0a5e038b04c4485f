// What the banks of whole pictures (shape objects, scrapbook templates,
// models) share: listing a bank's folder into its list, selecting, paging,
// storing and deleting an item; and the floating picture that the
// accessory and object previews hand to a placement.
#include "banks/bank_pictures.h"
#include "banks/bank_rules.h"
#include "banks/bank_scan.h"
#include "canvas/tool_codes.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/failure_texts.h"
#include "translations/message_boxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegion>
#include <QVariant>

#include <stdexcept>

namespace {

// The store step passes this to capCount as the limit, so a listed count above 499 is cut to 499
// before a free number is searched for.
constexpr int StoreLimit = 499;
// The region that CopyViewIntoFullSize copies, from Image1's top-left corner into the full-size
// picture at the view offset.
constexpr int ApplyCopyWidth = 540;
constexpr int ApplyCopyHeight = 430;
// The point in window coordinates where ShowFloatingPictureOnWindow paints the floating picture on
// the window's overlay canvas.
const QPoint FloatingShownAt(264, 20);

// This builds the folder name exactly as the bank spells it. Unlike bankFile, it does not match
// the name against the case used on disk.
QString bankFolder(const TForm1::PictureBank& bank)
{
    return DataRootFolder() + u'/' + QString::fromLatin1(bank.folder);
}

// An item's full path, passed through findCaseInsensitive so that the listed name still finds the
// file on disk.
QString bankFile(const TForm1::PictureBank& bank, const QString& name)
{
    return platform::findCaseInsensitive(bankFolder(bank) + u'/' + name);
}

// These are plain one-argument functions so that each can fill the lister slot of a PictureBank.
// Each one passes the folder on to its bank's scanner.
void listFolder(const QString& folder) { ::ListFolderJpegs(folder); }
void listScrapbooks(const QString& folder) { ::ListScrapbookBank(folder); }
void listModels(const QString& folder) { ::ListModelBank(folder); }

} // namespace

namespace banks {

// A name that is not of a bank picture kind gives a null image, and the file is never touched. A
// file of a picture kind that fails to load throws with the failure's text instead of returning
// null.
QImage readBankPicture(const QString& path, const QString& name)
{
    if (BankPictureKindOf(name) == BankPictureKind::None)
        return {};
    platform::FileFailure error;
    const QImage picture = platform::loadPicture(path, &error);
    if (picture.isNull())
        throw platform::Exception(translations::Failure(error));
    return picture;
}

// The warning text is the translated lead followed by the failure's own text, shown under the
// projects title.
void tellStoreFailure(const char* lead, const platform::FileFailure& error)
{
    platform::messageBox(translations::Message(lead) + translations::Failure(error),
                         translations::Message("projects.title"),
                         MB_OK | MB_ICONWARNING);
}

void tellNoAccessoryType()
{
    translations::ShowMessageBox("banks.no_accessory_type", "banks.title.trailing");
}

namespace {
// The name of a property on each preview widget under which that widget keeps its own rest
// position.
constexpr char RestPosition[] = "restPosition";
// A preview whose rest was never remembered rests wherever it stands now. For example, pressing it
// twice from (10, 10) without a release leaves it at (14, 14), and a release then keeps it there.
QPoint restOf(QWidget* preview)
{
    const QVariant rest = preview->property(RestPosition);
    return rest.isValid() ? rest.toPoint() : preview->pos();
}
} // namespace

// Call this while the preview stands at rest and before any press, so that press and release bring
// it back to that place.
void rememberRestPosition(QWidget* preview)
{
    preview->setProperty(RestPosition, preview->pos());
}

// Shifts the preview 2 pixels right and 2 down from its rest to look pressed. For example, a rest
// at (100, 40) gives (102, 42).
void pressPreview(QWidget* preview)
{
    preview->move(restOf(preview) + QPoint(2, 2));
}

void releasePreview(QWidget* preview)
{
    preview->move(restOf(preview));
}

// Wipes every mark on the window's overlay canvas, including the floating picture painted by
// ShowFloatingPictureOnWindow. Without the overlay layer it does nothing.
void clearWindowMarks(TForm1& form)
{
    if (!form.FormCanvasLayer)
        return;
    form.FormCanvas().fill(Qt::transparent);
    form.FormCanvasReplaced(QRegion());
}

// A count at or below the limit passes untouched. Above it, the user is told and the count becomes
// StoreLimit: for example, 520 becomes 499.
void capCount(int32_t& count, int limit, const char* text)
{
    if (count <= limit)
        return;
    translations::ShowMessageBox(text, "banks.information");
    count = StoreLimit;
}

} // namespace banks

// The last field being false means SelectPictureBankItem reads only items whose file exists. It
// also sends every picture through the transfer picture.
TForm1::PictureBank TForm1::ShapeObjectBank()
{
    return {"Formes", ListBox7, UpDown3, Image111254, Label94, listFolder, &Banks.JpegNames, &Banks.JpegCount, false};
}

TForm1::PictureBank TForm1::ScrapbookTemplateBank()
{
    return {"scrapbooking", ListBox70, UpDown7,          Image_ceapbooking, Label173,
            listScrapbooks, &Banks.ScrapbookNames, &Banks.ScrapbookCount, false};
}

// This is the only bank with the model flag set. Its items are read even when the file is missing,
// and a bitmap item goes straight to the preview.
TForm1::PictureBank TForm1::ModelPictureBank()
{
    return {"Models", ListBox9, UpDown5, Image90, Label95, listModels, &Banks.ModelNames, &Banks.ModelCount, true};
}

// Creates the bank folder if it is absent, then lets the bank's lister scan it into the bank's
// names and count. The current folder is set again after the scan, so the call ends at the bank
// folder whatever the lister did.
void TForm1::ListPictureBank(const PictureBank& bank)
{
    EnterDataRoot();
    QDir(DataRootFolder()).mkpath(QString::fromLatin1(bank.folder));
    const QString folder = bankFolder(bank);
    platform::setCurrentFolder(folder);
    bank.lister(folder);
    platform::setCurrentFolder(folder);
}

// Rebuilds the list from the first count names and shows the count in brackets. For example, a
// count of 3 shows "[3]". With selectLast, row 2 is then selected and the bank's click handler
// runs, so the preview follows the selection.
void TForm1::RefillPictureBankList(const PictureBank& bank, bool selectLast, void (TForm1::*click)())
{
    bank.list->clear();
    bank.list->addItems(bank.names->texts(*bank.count));
    bank.countLabel->setText(QStringLiteral("[%1]").arg(*bank.count));
    if (selectLast && bank.list->count() > 0) {
        bank.list->setCurrentRow(bank.list->count() - 1);
        (this->*click)();
    }
}

bool TForm1::SelectPictureBankItem(const PictureBank& bank)
{
    RecreateWorkImage(TransferSourceImage, 0, 0);
    const int row = bank.list->currentRow();
    // With no selected row nothing further changes: the floating picture and the undo copy stay as
    // they were.
    if (row < 0)
        return false;
    const QString name = bank.list->item(row)->text();
    platform::setCurrentFolder(bankFolder(bank));
    Banks.SelectedItemFile = bankFolder(bank) + u'/' + name;
    Banks.LastAppliedItemFile = Banks.SelectedItemFile;
    {
        // The up-down follows the row with its signals blocked, so the paging handler does not run
        // back into this selection.
        const QSignalBlocker quiet(bank.upDown);
        bank.upDown->setPosition(row);
    }
    SetDrawingCursor(platform::crHandPoint);
    Canvas.CurrentCursorId = platform::crHandPoint;
    RenewUndoCopy();
    // The floating picture is emptied so that a later placement cannot carry an older item.
    SetFloatingPicture(TBitmap());

    const QString path = bankFile(bank, name);
    // A model is read whether or not its file exists (a missing one is an
    // error); the other banks read only what exists.
    if (!bank.model && !QFileInfo(path).isFile())
        return false;
    // An unreadable file of a picture kind throws inside readBankPicture. A null image here
    // therefore means only that the name is of no picture kind.
    const QImage picture = banks::readBankPicture(path, name);
    if (picture.isNull())
        return false;
    // A model bitmap goes straight to the preview and leaves the transfer picture untouched. Every
    // other item passes through the transfer picture, which keeps it afterwards.
    if (bank.model && BankPictureKindOf(name) == BankPictureKind::Bitmap) {
        bank.preview->setPicture(picture);
    } else {
        TransferSourceImage->setPicture(picture);
        bank.preview->setPicture(TransferSourceImage->Picture());
    }
    bank.preview->setStretch(true);
    bank.preview->Refresh();
    return true;
}

bool TForm1::PagePictureBank(const PictureBank& bank)
{
    platform::setCurrentFolder(bankFolder(bank));
    // pageStep turns the up-down position, the list size, the current row and whether the bank
    // holds anything into a new position and row. A negative row means there is no item to show.
    const banks::PageStep step =
        banks::pageStep(bank.upDown->Position(), bank.list->count(), bank.list->currentRow(), *bank.count > 0);
    {
        const QSignalBlocker quiet(bank.upDown);
        bank.upDown->setPosition(step.position);
    }
    bool shown = false;
    if (step.row >= 0) {
        bank.list->setCurrentRow(step.row);
        // Unlike SelectPictureBankItem, this keeps only the bare item name in SelectedItemFile,
        // not its full path.
        Banks.SelectedItemFile = bank.list->item(step.row)->text();
        const QString path = bankFile(bank, Banks.SelectedItemFile);
        // A missing file, or a null read, leaves the preview's previous picture in place. That old
        // picture is then copied into the transfer picture all the same.
        if (QFileInfo(path).isFile()) {
            const QImage picture = banks::readBankPicture(path, Banks.SelectedItemFile);
            if (!picture.isNull())
                bank.preview->setPicture(picture);
        }
        TransferSourceImage->setPicture(bank.preview->Picture());
        bank.preview->setStretch(true);
        bank.preview->Refresh();
        shown = true;
    }
    EnterDataRoot();
    return shown;
}

bool TForm1::DeletePictureBankItem(const PictureBank& bank, const char* question)
{
    if (bank.list->currentRow() < 0)
        return false;
    EnterDataRoot();
    QDir(DataRootFolder()).mkpath(QString::fromLatin1(bank.folder));
    const QString name = bank.list->currentItem()->text();
    const QString title = bankFolder(bank) + u'/' + name;
    // Anything but Yes returns false with nothing deleted. The question's title is the item's full
    // path.
    if (platform::messageBox(translations::Message(question), title, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    platform::setCurrentFolder(bankFolder(bank));
    const QString path = bankFile(bank, name);
    // A file that is already gone is not an error: the rescan below still drops the item from the
    // names.
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    // The preview is blanked to white at 1000 x 1000 so the deleted item no longer shows.
    banks::fillWhite(bank.preview->Picture(), 1000, 1000);
    bank.preview->Refresh();
    ListPictureBank(bank);
    return true;
}

void TForm1::StorePictureBankItem(const PictureBank& bank, const QString& pattern, const TBitmap& picture,
                                  const char* tooMany, void (TForm1::*click)(), const char* failureLead)
{
    // Rescans first so that the count, and the free number taken from it, match the folder. The
    // picture is then written as a JPEG at quality 100, named by pattern.arg(n).
    ListPictureBank(bank);
    banks::capCount(*bank.count, StoreLimit, tooMany);
    const QString folder = bankFolder(bank);
    const int n = banks::firstFreeNumberIn(folder, pattern, *bank.count);
    // A picture that cannot be written leaves no file, and the list, its
    // selection and the preview as the user had them.
    platform::FileFailure error;
    if (!platform::saveJpeg(picture.image(), folder + u'/' + pattern.arg(n), 100, &error)) {
        banks::tellStoreFailure(failureLead, error);
        return;
    }
    // Only a successful write rescans and refills the list with its last row selected.
    ListPictureBank(bank);
    RefillPictureBankList(bank, true, click);
}

// ---------------------------------------------------------------------------
// The floating picture of a placement

void TForm1::PrepareFloatingPlacement()
{
    // A fresh undo copy is taken before anything is placed, so that undo returns to the page as it
    // stood.
    selectTool(tool::PlaceFloatingPicture);
    SetDrawingCursor(platform::crHandPoint);
    Canvas.CurrentCursorId = platform::crHandPoint;
    RenewUndoCopy();
}

void TForm1::CopyViewIntoFullSize()
{
    // For example, a view offset of (100, 50) gives the destination rectangle (100, 50)-(640,
    // 480).
    Canvas.WorkCopyDestRect = Rect(Canvas.ViewOffsetX, Canvas.ViewOffsetY, Canvas.ViewOffsetX + ApplyCopyWidth,
                                   Canvas.ViewOffsetY + ApplyCopyHeight);
    if (FullSizeImage)
        FullSizeImage->Canvas().CopyRect(Canvas.WorkCopyDestRect, Image1->Picture(),
                                         Rect(0, 0, ApplyCopyWidth, ApplyCopyHeight));
}

void TForm1::RenewUndoCopy()
{
    // The old undo picture is deleted before it is replaced. The clean copy takes the same
    // picture, which is what EndMarqueeAndTool later restores over Image1.
    delete UndoImage;
    UndoImage = NewPageCopyImage();
    if (CleanCopyImage)
        CleanCopyImage->setPicture(UndoImage->Picture());
}

void TForm1::EndMarqueeAndTool()
{
    // A shown marquee is erased by restoring the clean copy over Image1. Only then are the tool,
    // marquee action and sub-mode reset.
    if (Canvas.MarqueeShown) {
        Canvas.MarqueeShown = false;
        if (CleanCopyImage)
            Image1->setPicture(CleanCopyImage->Picture());
    }
    selectTool(tool::None);
    Canvas.MarqueeAction = marquee_action::None;
    Canvas.ToolSubMode = sub_mode::None;
    Image1->unsetCursor();
}

void TForm1::SetFloatingPicture(const TBitmap& picture)
{
    Shell.FloatingImage->setPicture(picture);
    Shell.FloatingImage->setTransparent(true);
    // FloatingBitmap is repointed at the floating image's own picture each time that picture is
    // replaced.
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
}

void TForm1::ShowFloatingPictureOnWindow()
{
    // An empty floating picture, as left by SelectPictureBankItem, paints nothing.
    if (Shell.FloatingImage->Picture().Empty())
        return;
    // The mark lasts until the placement starts (the release clears it).
    const QImage& picture = Shell.FloatingImage->Picture().image();
    QPainter painter(&FormCanvas());
    painter.drawImage(FloatingShownAt, picture);
    painter.end();
    // Reports the painted rectangle, at FloatingShownAt and the size of the picture, to the
    // overlay.
    FormCanvasAdded(QRect(FloatingShownAt, picture.size()));
}
