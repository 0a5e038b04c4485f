// The bank folder scans.
#include "banks/bank_scan.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/safe_read.h"
#include "projects/collections.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/message_boxes.h"

#include <QFileInfo>

#include <algorithm>

// ---------------------------------------------------------------------------
// Folders

QString DataRootFolder()
{
    return SlotText(Shell.DataRootPath);
}

QString BankPath(const QString& relative)
{
    // Every bank path starts from the data root.
    return platform::findCaseInsensitive(DataRootFolder() + QLatin1Char('/') + relative);
}

void EnterDataRoot()
{
    platform::setCurrentFolder(DataRootFolder());
}

namespace {

QString folderOrCurrent(const QString& folder)
{
    // An empty argument lists whatever folder the caller made current.
    return folder.isEmpty() ? platform::currentFolder() : folder;
}

bool skippedName(const ListingRule& rule, const QByteArray& name)
{
    // Null entries are unused slots. A name is skipped only when its UTF-8 bytes equal a skipped
    // name exactly.
    for (const char* skipped : rule.skipped)
        if (skipped && name == skipped)
            return true;
    return false;
}

constexpr const char* ProvFile = "prov.bmp";
constexpr const char* TempFile = "temp.bmp";

const ListingRule BitmapsRule{"*.bmp", {ProvFile, nullptr}};
const ListingRule AccessoriesRule{"*.bmp", {ProvFile, TempFile}};
// Canvases keep only picture names and stop after 491, whatever the table can hold.
const ListingRule CanvasRule{"*.*", {ProvFile, nullptr}, true, 491};
const ListingRule DrawingsRule{"*.*", {ProvFile, nullptr}, true, 101};
const ListingRule JpegsRule{"*.jpg", {ProvFile, TempFile}};
// This rule skips nothing and does not clear the table. It writes into JpegNames, so entries past
// those it writes keep what an earlier listing left.
const ListingRule GifFolderRule{"*.jpg", {nullptr, nullptr}, false, 0, false};
const ListingRule AllFilesRule{"*.*", {ProvFile, TempFile}};
const ListingRule ModelsRule{"*.*", {ProvFile, nullptr}};

} // namespace

// ---------------------------------------------------------------------------
// Picture names

bool IsBankPictureName(const QString& name)
{
    return BankPictureKindOf(name) != BankPictureKind::None;
}

BankPictureKind BankPictureKindOf(const QString& name)
{
    // Only the file-name part is tested, and as a substring. "x.jpg.bmp" is a Jpeg because "jpg"
    // is tested first, and "bmp_notes.txt" counts as a Bitmap.
    const QString lower = QFileInfo(name).fileName().toLower();
    if (lower.contains(QLatin1String("jpg")))
        return BankPictureKind::Jpeg;
    if (lower.contains(QLatin1String("bmp")))
        return BankPictureKind::Bitmap;
    return BankPictureKind::None;
}

// ---------------------------------------------------------------------------
// The common listing

namespace {

// The bank folders told unreadable this session: the banks are listed again
// and again, a folder that cannot be read is told once.
QStringList g_toldUnreadableFolders;

} // namespace

void TellUnreadableBankFolder(const QString& folder)
{
    const platform::FileFailure reason = platform::folderReadFailure(folder);
    // A folder is remembered only once it has been told, so each unreadable folder is reported a
    // single time per session.
    if (!reason.failed() || g_toldUnreadableFolders.contains(folder))
        return;
    g_toldUnreadableFolders << folder;
    TellUnreadFiles({reason});
}

int ListBankFolder(const QString& folder, const ListingRule& rule, NameTable& table, int32_t& count,
                   int32_t& running)
{
    if (rule.clearsTable)
        table.emptyLeading(ListingClearedEntries);
    // Both counters are reset before the folder check, so a missing folder leaves them at 0.
    running = 0;
    count = 0;
    // With capacity 500, stopAfter 491 gives 491 and stopAfter 0 gives 500. A stopAfter above the
    // capacity is cut to it.
    const int stop = rule.stopAfter > 0 ? std::min(rule.stopAfter, table.capacity()) : table.capacity();
    // A folder that does not exist lists nothing (never another folder).
    const QString real = platform::findCaseInsensitive(folder);
    if (folder.isEmpty() || !QFileInfo(real).isDir())
        return 0;
    // An unreadable folder is reported, and the listing still runs, giving whatever it can.
    TellUnreadableBankFolder(real);
    for (const QString& name : platform::listFolder(real, QString::fromLatin1(rule.pattern))) {
        // The limit is checked before each name, so no slot at or past `stop` is written.
        if (running >= stop)
            break;
        const QByteArray bytes = name.toUtf8();
        // Skipped names and non-pictures take no slot, so the stored names stay packed from entry
        // 0.
        if (skippedName(rule, bytes))
            continue;
        if (rule.pictureNamesOnly && !IsBankPictureName(name))
            continue;
        table.set(running, bytes);
        ++running;
        count = running;
    }
    return running;
}

// ---------------------------------------------------------------------------
// The listers

void ListFabricBank()
{
    // The fabric listing counts in ScratchCount, where the other listers mostly use ListedCount.
    ListBankFolder(BankPath(QStringLiteral("Tissu")), BitmapsRule, Banks.FabricNames, Banks.FabricCount,
                   Banks.ScratchCount);
    EnterDataRoot();
}

void ListCanvasBank(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), CanvasRule, Banks.CanvasNames, Banks.CanvasCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListAccessoryBank(translations::Language /*languageId*/, int32_t accessoryCategory)
{
    // Every interface reads the type's French folder, the only one the data
    // tree makes.
    Banks.AccessoryFolder = AccessoryTypeFolder(accessoryCategory);
    // An empty type folder name would list "accessoires" itself.
    const QString folder = Banks.AccessoryFolder.isEmpty()
        ? QString()
        : BankPath(QStringLiteral("accessoires/") + Banks.AccessoryFolder);
    // For an unknown type the folder is empty, so the table is cleared and both counts end at 0.
    ListBankFolder(folder, AccessoriesRule, Banks.AccessoryNames, Banks.AccessoryCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListFolderBitmaps(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), BitmapsRule, Banks.BmpFileNames, Banks.BmpFileCount,
                   Banks.ListedCount);
    EnterDataRoot();
}

void ListCollectionDrawings(const QString& folder)
{
    // A local counter takes the running count, so ListedCount keeps the value the last other
    // listing left.
    int32_t running = 0;
    ListBankFolder(folderOrCurrent(folder), DrawingsRule, Banks.DrawingNames, Banks.DrawingCount, running);
    EnterDataRoot();
}

void ListFolderJpegs(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), JpegsRule, Banks.JpegNames, Banks.JpegCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListGifFolder()
{
    // Images_gif names go into JpegNames, the table ListFolderJpegs also fills, with their own
    // count.
    ListBankFolder(BankPath(QStringLiteral("Images_gif")), GifFolderRule, Banks.JpegNames,
                   Banks.GifFolderImageCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListScrapbookBank(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), JpegsRule, Banks.ScrapbookNames, Banks.ScrapbookCount,
                   Banks.ListedCount);
    EnterDataRoot();
}

void ListOldBackups(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), AllFilesRule, Banks.OldBackupNames, Banks.OldBackupCount,
                   Banks.ListedCount);
    EnterDataRoot();
}

void ListModelBank(const QString& folder)
{
    ListBankFolder(folderOrCurrent(folder), ModelsRule, Banks.ModelNames, Banks.ModelCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListMannequinBank()
{
    ListBankFolder(BankPath(QStringLiteral("Mannequins")), BitmapsRule, Banks.MannequinNames,
                   Banks.MannequinCount, Banks.ListedCount);
    EnterDataRoot();
}

void ListUserFolders(const QString& folder)
{
    NameTable& table = Banks.UserFolderNames;
    // The leading entries are emptied before the folder is checked, even when the count is then
    // kept.
    table.emptyLeading(ListingClearedEntries);
    Banks.ScratchCount = 0;
    const QString real = platform::findCaseInsensitive(folderOrCurrent(folder));
    if (QFileInfo(real).isDir()) {
        TellUnreadableBankFolder(real);
        for (const QString& name : platform::listFolder(real, QStringLiteral("*"), platform::ListKind::Folders)) {
            if (Banks.ScratchCount >= table.capacity())
                break;
            // Names holding a full stop, "old" and project folders take no slot.
            if (name.contains(QLatin1Char('.')) || name.toUtf8() == "old"
                || projects::isProjectFolder(real + QLatin1Char('/') + name))
                continue;
            table.set(Banks.ScratchCount, name.toUtf8());
            ++Banks.ScratchCount;
        }
    }
    // Nothing found keeps the previous count.
    if (Banks.ScratchCount > 0)
        Banks.UserFolderCount = Banks.ScratchCount;
    EnterDataRoot();
}

void CountFolderFiles(const QString& folder)
{
    Banks.ListedCount = 0;
    Banks.FolderFileCount = 0;
    const QString real = platform::findCaseInsensitive(folderOrCurrent(folder));
    if (QFileInfo(real).isDir())
        for (const QString& name : platform::listFolder(real, QStringLiteral("*.*")))
            if (name.toUtf8() != ProvFile)
                Banks.FolderFileCount = ++Banks.ListedCount;
    EnterDataRoot();
}

void CountMannequinsByCategory()
{
    static const char* const words[3] = {"Homme", "Femme", "Enfant"};
    for (int32_t& count : Banks.MannequinKindCounts)
        count = 0;
    // The count is clamped to the table, so a count of -1 reads no names and a count above the
    // capacity reads only the capacity.
    const int n = qBound(0, int(Banks.MannequinCount), Banks.MannequinNames.capacity());
    for (int kind = 0; kind < 3; ++kind)
        for (int k = 0; k < n; ++k)
            if (std::strstr(Banks.MannequinNames.slot(k), words[kind]))
                ++Banks.MannequinKindCounts[kind];
}

// ---------------------------------------------------------------------------
// Caps of the panes

bool ApplyBankCap(BankCap cap, int32_t& count)
{
    struct Cap {
        int limit;
        const char* text;   // the message
    };
    static const Cap caps[] = {
        {500, "banks.too_many.fabrics"}, {500, "banks.too_many.themes"},     {500, "banks.too_many.accessories"},
        {498, "banks.too_many.objects"}, {498, "banks.too_many.scrapbooks"}, {500, "banks.too_many.canvases"},
    };
    // The caps are indexed in BankCap order, one entry for each of its six values.
    const Cap& c = caps[int(cap)];
    // A count equal to the limit passes. For fabrics, 500 is left as it is, while 501 shows the
    // box and becomes 499.
    if (count <= c.limit)
        return false;
    translations::ShowMessageBox(c.text, "banks.information");
    count = 499;
    return true;
}
