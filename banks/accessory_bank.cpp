// The accessory bank: the type list and its mannequin filter, the list of a
// type's accessories with its preview and paging, the press that makes an
// accessory the floating picture, the outside chooser, and storing and
// deleting accessories.
#include "banks/bank_pictures.h"
#include "banks/bank_rules.h"
#include "banks/bank_scan.h"
#include "translations/language_tables.h"
#include "canvas/tool_codes.h"
#include "outside/choosers.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <stdexcept>

namespace {

// More names than the list shows: the first 499 are listed.
constexpr int AccessoryListLimit = 500;
// The cap on the count of a type's accessories before a new one is stored, handed to capCount with
// the message key for storing, one below the listing limit.
constexpr int StoredAccessoryLimit = 499;

// With an empty Banks.AccessoryFolder this is the "accessoires/" folder itself, which is why
// typeFile and enterTypeFolder test the folder name before using the path.
QString typeFolderPath()
{
    return BankPath(QStringLiteral("accessoires/") + Banks.AccessoryFolder);
}

// A file of the current type folder; empty when the type has no folder.
QString typeFile(const QString& name)
{
    if (Banks.AccessoryFolder.isEmpty() || name.isEmpty())
        return {};
    // The name is looked up through findCaseInsensitive, so a listed name can reach its file when
    // the case of its letters differs on disk.
    return platform::findCaseInsensitive(typeFolderPath() + u'/' + name);
}

void enterTypeFolder()
{
    const QString folder = typeFolderPath();
    // The current folder changes only when the type has a folder name and that folder exists as a
    // directory; otherwise it stays where it was.
    if (!Banks.AccessoryFolder.isEmpty() && QFileInfo(folder).isDir())
        platform::setCurrentFolder(folder);
}

} // namespace

void TForm1::SetAccessoryFolderForType()
{
    // The folder depends on both the language and the type index, so the handlers below call this
    // again before each use of the folder, since either may have changed since the last call.
    Banks.AccessoryFolder = banks::accessoryFolderFor(Shell.LanguageId, AccessoryCategory);
}

void TForm1::PreviewAccessory(const QString& name)
{
    const QString path = typeFile(name);
    // An empty path (no type folder or empty name) or a path that is not a file leaves the preview
    // untouched.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // A file that cannot be read leaves the preview as it was.
    const QImage picture = banks::readPicture(path);
    if (picture.isNull())
        return;
    Image4->setPicture(picture);
    Image4->setStretch(true);
}

void TForm1::ListBox5Click()
{
    OpenAccessoryType(false);
}

void TForm1::CheckBox3Click()
{
    OpenAccessoryType(true);
}

// True when called from the mannequin filter: the type stays, and row 0 is selected only when
// nothing is. False when called from the type list: the selected row becomes AccessoryCategory.
void TForm1::OpenAccessoryType(bool filterRefresh)
{
    if (filterRefresh) {
        if (ListBox5->currentRow() < 0 && ListBox5->count() > 0)
            ListBox5->setCurrentRow(0);
    } else {
        AccessoryCategory = ListBox5->currentRow();
    }
    SetAccessoryFolderForType();
    enterTypeFolder();
    // The preview is cleared to a 600 by 600 white picture before listing, so no picture of the
    // previous type survives an empty list.
    banks::fillWhite(Image4->Picture(), 600, 600);
    Image4->Refresh();

    // Both counts are reset before ListAccessoryBank so the new listing starts from zero.
    Banks.ShownAccessoryCount = 0;
    Label16->setText(QStringLiteral("0"));
    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    banks::capCount(Banks.AccessoryCount, AccessoryListLimit, "banks.too_many.accessories_listed");

    ListBox2->clear();
    Image4->setEnabled(Banks.AccessoryCount != 0);
    // With CheckBox3 checked, only names matching the project's mannequin number are listed;
    // ShownAccessoryCount counts these rows, not every name of the type.
    const QStringList listed = banks::listedAccessories(Banks.AccessoryNames.texts(Banks.AccessoryCount),
                                                        CheckBox3->isChecked(), Canvas.ProjectMannequinNumber);
    ListBox2->addItems(listed);
    Banks.ShownAccessoryCount = int32_t(listed.size());

    if (Banks.ShownAccessoryCount > 0) {
        SetAccessoryFolderForType();
        enterTypeFolder();
        // First taken from the unfiltered names; under the filter it is replaced by the first
        // listed row. Example: names A and B where only B matches the mannequin gives the list
        // [B], so B is selected, not A.
        Banks.SelectedItemFile = Banks.AccessoryNames.text(0);
        Label46->setText(banks::withoutExtension(Banks.SelectedItemFile));
        ListBox2->setCurrentRow(0);
        if (!filterRefresh)
            SeedFirstAccessorySlot(SlotSeed::TypeList);
        if (CheckBox3->isChecked())
            Banks.SelectedItemFile = ListBox2->item(0)->text();
        if (filterRefresh) {
            // Under the filter, an empty first name ends here, before the preview and
            // EnterDataRoot, leaving Label16 at "0" and CheckBox3 as it was.
            if (CheckBox3->isChecked() && Banks.SelectedItemFile.isEmpty())
                return;
            SeedFirstAccessorySlot(SlotSeed::Filter);
        }
        PreviewAccessory(Banks.SelectedItemFile);
        EnterDataRoot();
    } else {
        // No accessory listed: a 300 by 300 white preview after a filter change, 200 by 200 after
        // a type change.
        const int cleared = filterRefresh ? 300 : 200;
        banks::fillWhite(Image4->Picture(), cleared, cleared);
        Image4->Refresh();
    }
    Label16->setText(QString::number(Banks.ShownAccessoryCount));
    CheckBox3->setEnabled(true);
}

void TForm1::ListBox2Click()
{
    const int row = ListBox2->currentRow();
    if (row < 0)
        return;
    SetAccessoryFolderForType();
    enterTypeFolder();
    const QString name = ListBox2->item(row)->text();
    PreviewAccessory(name);
    {
        // Signals are blocked so moving the up-down to follow the row does not emit its change.
        const QSignalBlocker quiet(UpDown2);
        UpDown2->setPosition(row);
    }
    Banks.SelectedItemFile = name;
    Label46->setText(banks::withoutExtension(name));
    EnterDataRoot();
}

void TForm1::UpDown2Click()
{
    // pageStep derives the new up-down position and the row to select; a row below 0 means only
    // the position is written.
    const banks::PageStep step =
        banks::pageStep(UpDown2->Position(), ListBox2->count(), ListBox2->currentRow(), Banks.AccessoryCount > 0);
    {
        const QSignalBlocker quiet(UpDown2);
        UpDown2->setPosition(step.position);
    }
    if (step.row >= 0) {
        ListBox2->setCurrentRow(step.row);
        enterTypeFolder();
        Banks.SelectedItemFile = ListBox2->item(step.row)->text();
        Label46->setText(banks::withoutExtension(Banks.SelectedItemFile));
        PreviewAccessory(Banks.SelectedItemFile);
    }
    EnterDataRoot();
}

// ---------------------------------------------------------------------------
// Applying an accessory

void TForm1::Image4MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Zoom is reset first; without a selected accessory nothing else happens.
    ResetZoom();
    if (ListBox2->currentRow() < 0)
        return;
    banks::pressPreview(Image4);
    enterTypeFolder();
    Banks.LastAppliedItemFile = Banks.SelectedItemFile;
    // The form owns OverlayImage: the previous copy is deleted before the new page copy takes its
    // place.
    delete OverlayImage;
    OverlayImage = NewPageCopyImage();
    PrepareFloatingPlacement();
    CopyViewIntoFullSize();

    // The accessory becomes the floating picture, kept as temp.bmp for the
    // last-five window.
    const QImage accessory =
        banks::readBankPicture(typeFile(Banks.LastAppliedItemFile), Banks.LastAppliedItemFile);
    // The floating picture is set even from a null image; temp.bmp is written and the picture
    // shown only when the file was read.
    SetFloatingPicture(TBitmap(accessory));
    if (!accessory.isNull()) {
        platform::saveBmp(accessory, typeFolderPath() + QStringLiteral("/temp.bmp"));
        ShowFloatingPictureOnWindow();
    }
    SetSlot(Banks.CurrentAccessoryName, Banks.SelectedItemFile);
    // When RecordAppliedAccessory fails, EnterDataRoot is skipped and the current folder stays the
    // type folder.
    if (!RecordAppliedAccessory())
        return;
    EnterDataRoot();
}

void TForm1::Image4MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    banks::releasePreview(Image4);
    banks::clearWindowMarks(*this);
    // The rectangle-zone tool is selected and the selection takes the floating picture before the
    // clipboard copy, so the paste brings that picture back as the floating one.
    selectTool(tool::RectZone);
    SelectionImage->setPicture(Shell.FloatingImage->Picture());
    Copierlimagedanslepressepapier2Click();
    PasteClipboardAsFloating();
}

// ---------------------------------------------------------------------------
// The outside chooser

void TForm1::SpeedButton5Click()
{
    // Pending overlays and text are committed before the chooser runs.
    CommitPendingOverlays();
    Canvas.FormFrameShown = false;
    CommitAndRedrawText();

    EnterDataRoot();
    ChooserExchangeRecord& record = Shell.ChooserExchange;
    // The record is filled only when the current accessory slot is non-empty; otherwise the record
    // is written back with its previous values.
    if (Banks.CurrentAccessoryName[0] != 0) {
        CopySlot(record.ChooserItemPath, Banks.CurrentAccessoryName);
        record.ChooserCode = translations::StoredLanguage(Shell.LanguageId);
        record.ChooserKind = UpDown2->Position();
        record.ChooserListIndex = ListBox5->currentRow();
    }
    WriteChooserExchange();
    Doneaccessoires();
    ReadChooserExchange();
    // A list index of -1 after the chooser returns ends here, with both lists as they were.
    if (record.ChooserListIndex == -1)
        return;

    // The folder the chooser names is taken only when it is one of the
    // types' folders.
    const QString chosen = SlotText(record.ChooserFolderName);
    int type = -1;
    // The last type whose folder equals the chosen name wins; with no match the returned list
    // index is the type. Example: chosen "X", no folder "X", index 3 gives type 3.
    for (int k = 0; k < AccessoryTypeCount; ++k)
        if (AccessoryTypeFolder(k) == chosen)
            type = k;
    if (type < 0)
        type = record.ChooserListIndex;
    AccessoryCategory = type;
    SetAccessoryFolderForType();
    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    // Label16 shows every name of the type, as the list filled next is unfiltered.
    Label16->setText(QString::number(Banks.AccessoryCount));
    FillAccessoryListUnfiltered();

    ReadChooserExchange();
    // A kind of -1 becomes position 0.
    const int kind = record.ChooserKind == -1 ? 0 : record.ChooserKind;
    {
        const QSignalBlocker quiet(UpDown2);
        UpDown2->setPosition(kind);
    }
    if (record.ChooserListIndex >= 0 && record.ChooserListIndex < ListBox5->count())
        ListBox5->setCurrentRow(record.ChooserListIndex);
    // ListBox5Click reopens the type from ListBox5's current row, so that row, not the folder
    // match above, sets AccessoryCategory from here on.
    ListBox5Click();
    // The kind also serves as the accessory row, used only when it falls inside the list.
    if (kind >= 0 && kind < ListBox2->count())
        ListBox2->setCurrentRow(kind);

    enterTypeFolder();
    if (ListBox2->currentRow() >= 0) {
        Banks.SelectedItemFile = ListBox2->currentItem()->text();
        Label46->setText(banks::withoutExtension(Banks.SelectedItemFile));
        PreviewAccessory(Banks.SelectedItemFile);
    }
    EnterDataRoot();
}

void TForm1::FillAccessoryListUnfiltered()
{
    ListBox2->clear();
    // Every name up to AccessoryCount, without the mannequin filter.
    ListBox2->addItems(Banks.AccessoryNames.texts(Banks.AccessoryCount));
}

// ---------------------------------------------------------------------------
// Storing and deleting

bool TForm1::TakeMarkedZone()
{
    ResetZoom();
    EndMarqueeAndTool();

    // A release left of or above the press marks the same zone.
    const TRect zone = banks::normalisedZone(Canvas.ShapeAnchor, Canvas.LastPointX, Canvas.LastPointY);
    Canvas.MarqueeRect = zone;
    const int width = zone.Right - zone.Left;
    const int height = zone.Bottom - zone.Top;
    // MarqueeRect is already set; a zone of zero width or height copies nothing and reports false.
    if (width <= 0 || height <= 0)
        return false;
    ScratchBitmap->SetSize(width, height);
    SelectionImage->setPicture(*ScratchBitmap);
    // The zone of Image1 is copied to the selection's origin, at its own size.
    SelectionImage->Canvas().CopyRect(Rect(0, 0, width, height), Image1->Picture(), zone);
    return true;
}

void TForm1::SpeedButton57000Click()
{
    // With no type selected the user is told and nothing is stored.
    const int type = ListBox5->currentRow();
    if (type < 0) {
        banks::tellNoAccessoryType();
        return;
    }
    if (!TakeMarkedZone())
        return;

    // The type's French folder in every language, and its name as the
    // stored file's prefix.
    const QString folderName = AccessoryTypeFolder(type);
    EnterDataRoot();
    // The type folder is created under the data root before it is listed, so the first store of a
    // type has a folder to write into.
    QDir(DataRootFolder()).mkpath(QStringLiteral("accessoires/") + folderName);
    AccessoryCategory = type;
    SetAccessoryFolderForType();
    enterTypeFolder();
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    banks::capCount(Banks.AccessoryCount, StoredAccessoryLimit, "banks.too_many.accessories_stored");
    const QString folder = typeFolderPath();
    const int mannequin = Canvas.MannequinNumber;
    // The stored name joins the type's folder name, a number and the mannequin number;
    // firstFreeNumber is handed the count and a builder of the full path for each number.
    const int n = banks::firstFreeNumber(Banks.AccessoryCount, [&](int k) {
        return folder + u'/' + banks::storedAccessoryName(folderName, k, mannequin);
    });
    // A zone that cannot be written leaves no file, and the list, its
    // selection, the filter and the preview as the user had them.
    platform::FileFailure error;
    if (!platform::saveBmp(SelectionImage->Picture().image(),
                           folder + u'/' + banks::storedAccessoryName(folderName, n, mannequin), &error)) {
        banks::tellStoreFailure("banks.not_stored.accessory", error);
        EnterDataRoot();
        return;
    }

    enterTypeFolder();
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    FillAccessoryListUnfiltered();
    // The last row is selected and previewed through ListBox2Click.
    if (ListBox2->count() > 0) {
        ListBox2->setCurrentRow(ListBox2->count() - 1);
        ListBox2Click();
    }
    if (Banks.AccessoryCount == 0) {
        Image4->setEnabled(false);
        return;
    }
    Image4->setEnabled(true);
    {
        // The box is checked with signals blocked, then the filter refresh runs once, through the
        // explicit CheckBox3Click call.
        const QSignalBlocker quiet(CheckBox3);
        CheckBox3->setChecked(true);
    }
    CheckBox3Click();
}

void TForm1::Tosuppress1Click()
{
    if (ListBox2->currentRow() < 0)
        return;
    const QString name = ListBox2->currentItem()->text();
    // The file is deleted only when the user answers Yes.
    if (platform::messageBox(translations::Message("banks.destroy_accessory_question"), name,
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetAccessoryFolderForType();
    enterTypeFolder();
    const QString path = typeFile(name);
    // The file is removed only when it exists; a failed removal is not reported.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
    Banks.ListedCount = 0;
    ListAccessoryBank(Shell.LanguageId, AccessoryCategory);
    FillAccessoryListUnfiltered();
    // Label16 takes the rebuilt, unfiltered list's count.
    Label16->setText(QString::number(ListBox2->count()));
    if (ListBox2->count() > 0) {
        ListBox2->setCurrentRow(ListBox2->count() - 1);
        ListBox2Click();
    }
    EnterDataRoot();
}
