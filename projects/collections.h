#pragma once
// Working years and collections without a window: the year folders of
// Images, the collection folders of a year, the rules a new collection's
// name must pass, the shortened names of the labels and the project
// browser's tab captions.

#include "translations/language.h"

#include <QString>
#include <QStringList>

namespace projects {

// The years the year lists offer, in ascending order.
inline constexpr int FirstListedYear = 2005;
inline constexpr int LastListedYear = 2035;
QStringList listedYears();

// The first item of both collection lists: the year folder itself.
inline constexpr const char* YearFolderItem = "Utilisateur";

// The most names a year or collection listing keeps.
inline constexpr int FolderListCapacity = 500;
// The longest collection name the name field takes.
inline constexpr int CollectionNameMaxLength = 30;
inline constexpr int CollectionNameMinLength = 8;

// The entries of `folder` that can be a year or a collection folder: no
// full stop in the name and not "old" (exact comparison), in listing
// order, at most FolderListCapacity of them.
QStringList listDatedFolders(const QString& folder);

// A project's own folder: the folder beside a drawing that holds its memos,
// their history copies and its record. Told by a record with its history
// copies, or by a drawing of the folder's name beside it together with any
// of the project's own files (memo0.jpg, Historique, Infos, OLD).
bool isProjectFolder(const QString& folder);
// `folder` is a project's folder or lies inside one.
bool insideProjectFolder(const QString& folder);

// The collections of a year folder: its dated folders that are no
// project's folder.
QStringList listCollectionFolders(const QString& yearFolder);

// The index in `folders` of the first name whose first four characters are
// `yearText`; -1 when none.
int findYearFolder(const QStringList& folders, const QString& yearText);

// What the collection name rules say of a name, in the order they are
// applied.
enum class CollectionNameVerdict {
    Accepted,
    Empty,            // empty, or a character no folder name may hold
    Reserved,         // "Utilisateur"
    TooShort,         // fewer than 8 characters
    Hyphen,           // holds "-"
    DotOrUnderscore,  // holds "." or "_" (and no "-")
    Exists,           // a folder of that name (any case) is in the year folder
};
CollectionNameVerdict checkCollectionName(const QString& name, const QString& yearFolder);

// A name for a label at most `limit` characters wide: longer names are
// "../" followed by their last `kept` characters.
QString shortenedName(const QString& name, int limit, int kept);
// The collection label of the collections pane and of the current-project
// panel (above 29 characters: "../" and the last 27) and the recall
// panel's (above 25: "../" and the last 22).
inline QString collectionPaneLabel(const QString& name) { return shortenedName(name, 29, 27); }
inline QString recallPanelLabel(const QString& name) { return shortenedName(name, 25, 22); }

// The project browser's tabs, in the order of their captions' table.
enum class BrowserTab { NoModel, Child, Woman, Man };
// The suffix after the count in a tab's caption; `afterYearChange` gives
// the year change's few different texts.
QString browserTabSuffix(translations::Language languageId, BrowserTab tab, bool afterYearChange);

// The word for "no collection" of the current-project panel.
QString noCollectionWord(translations::Language languageId);

} // namespace projects
