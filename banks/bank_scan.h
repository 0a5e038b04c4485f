#pragma once
// The bank folder scans: each lister fills one name table of the banks
// (Banks, banks/bank_state.h) from one folder, in the folder's listing order
// (sorted by name), and leaves the data root current. A missing folder gives
// an empty table: nothing else is ever listed in its place.
//
// Listers that scan "the current folder" take the folder to list; by
// default it is the current folder, which their callers made the bank's.

#include "banks/bank_rules.h"
#include "banks/bank_state.h"
#include "translations/language.h"

#include <QString>

#include <array>

// How one lister scans: its search pattern, the work files it skips (byte
// for byte, case-sensitively), whether it keeps only names holding "jpg" or
// "bmp" (lower-cased), after how many names it stops (0: when the table is
// full) and whether it empties the table's leading entries first.
struct ListingRule {
    const char* pattern = "*";
    std::array<const char*, 2> skipped = {nullptr, nullptr};
    bool pictureNamesOnly = false;
    int stopAfter = 0;
    bool clearsTable = true;
};

// The common listing: lists the plain files of `folder` that match the rule
// into `table`; `count` and `running` are set to 0 and then follow every
// name stored. Returns the number of names stored.
int ListBankFolder(const QString& folder, const ListingRule& rule, NameTable& table, int32_t& count,
                   int32_t& running);

// Tells, once a session, that the bank or collection folder `folder`
// cannot be read (it lists nothing): its name and the system's reason.
void TellUnreadableBankFolder(const QString& folder);

// Whether a name's lower-cased file-name part holds "jpg" or "bmp", the
// test by which the banks take a file for a picture.
bool IsBankPictureName(const QString& name);
// How a bank picture is read, by its lower-cased file name: "jpg" first.
enum class BankPictureKind { None, Jpeg, Bitmap };
BankPictureKind BankPictureKindOf(const QString& name);

// The data root (Shell.DataRootPath), and a folder or file below it found
// whatever the case of its names ("canvas" finds "Canvas").
QString DataRootFolder();
QString BankPath(const QString& relative);
// Makes the data root current.
void EnterDataRoot();

// ---- the listers
void ListFabricBank();                                             // Tissu, *.bmp
void ListCanvasBank(const QString& folder = {});                   // pictures, at most 491
void ListAccessoryBank(translations::Language languageId, int32_t accessoryCategory);   // accessoires/<folder>
void ListFolderBitmaps(const QString& folder = {});                // *.bmp
void ListCollectionDrawings(const QString& folder = {});           // pictures, at most 101
void ListFolderJpegs(const QString& folder = {});                  // *.jpg (shapes, models)
void ListGifFolder();                                              // Images_gif, *.jpg
void ListScrapbookBank(const QString& folder = {});                // *.jpg
void ListOldBackups(const QString& folder = {});                   // *.*
void ListModelBank(const QString& folder = {});                    // *.*
void ListMannequinBank();                                          // Mannequins, *.bmp
// The collection folders of a year folder: folders only, without "old",
// without any name holding a full stop and without a project's own folder.
// The count changes only when something was found.
void ListUserFolders(const QString& folder = {});
// Counts the files of a folder ("prov.bmp" left out) into FolderFileCount.
void CountFolderFiles(const QString& folder = {});

// MannequinKindCounts := the numbers of MannequinNames (as the last listing
// left them) holding "Homme", "Femme" and "Enfant", case-sensitively; a name
// holding two words counts twice.
void CountMannequinsByCategory();

// Banks that hold more than the panes can show: the French information box
// and the count cut to 499.
enum class BankCap { Fabrics, Themes, Accessories, Shapes, Scrapbooks, Canvases };
// Applies one cap to `count`; returns true when the box was shown.
bool ApplyBankCap(BankCap cap, int32_t& count);
