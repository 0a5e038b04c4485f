// Working years and collections without a window: listings, name rules,
// label shortening and the project browser's tab captions.
#include "projects/collections.h"

#include "memos/project_record.h"
#include "platform/paths.h"
#include "translations/language_tables.h"

#include <QFileInfo>

#include <algorithm>

namespace projects {

// Every year from FirstListedYear to LastListedYear inclusive, as text, in rising order.
QStringList listedYears()
{
    QStringList years;
    for (int year = FirstListedYear; year <= LastListedYear; ++year)
        years << QString::number(year);
    return years;
}

// Entries of both kinds are listed, so a dotless file passes as well as a folder. Only the exact
// lower-case "old" is skipped. Listing stops once FolderListCapacity names are kept.
QStringList listDatedFolders(const QString& folder)
{
    QStringList names;
    for (const QString& name : platform::listFolder(folder, QStringLiteral("*"), platform::ListKind::Both)) {
        if (name.contains(QLatin1Char('.')) || name == QLatin1String("old"))
            continue;
        names << name;
        if (names.size() >= FolderListCapacity)
            break;
    }
    return names;
}

namespace {

// The entry is looked up ignoring case. It counts only when it exists and its kind (folder or
// file) matches `wantFolder`.
bool hasEntry(const QString& folder, const QString& name, bool wantFolder)
{
    const QFileInfo entry(platform::findCaseInsensitive(folder + QLatin1Char('/') + name));
    return entry.exists() && entry.isDir() == wantFolder;
}

} // namespace

// A folder is a project in two ways. The first is the record file inside the infos folder together
// with a "Historique" folder. The second is a same-named .jpg or .bmp beside it in the parent,
// together with any one of "Historique", the infos folder, "OLD" or "memo0.jpg".
bool isProjectFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    const QString infos = QString::fromLatin1(ProjectInfosFolderName);
    const bool record = hasEntry(folder, infos + QLatin1Char('/') + QLatin1String(ProjectInfosFileName), false);
    const bool history = hasEntry(folder, QStringLiteral("Historique"), true);
    if (record && history)
        return true;
    const QString parent = info.absolutePath();
    const QString name = info.fileName();
    const bool drawingBeside = hasEntry(parent, name + QStringLiteral(".jpg"), false)
        || hasEntry(parent, name + QStringLiteral(".bmp"), false);
    return drawingBeside
        && (history || hasEntry(folder, infos, true) || hasEntry(folder, QStringLiteral("OLD"), true)
            || hasEntry(folder, QStringLiteral("memo0.jpg"), false));
}

// Walks from the folder up through its parents and stops at the root, where the parent path equals
// the path itself. It answers true at the first project folder met, the starting folder included.
bool insideProjectFolder(const QString& folder)
{
    for (QString path = QFileInfo(folder).absoluteFilePath(); !path.isEmpty();) {
        if (isProjectFolder(path))
            return true;
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return false;
}

// The year folder's dated folders, minus those that are projects themselves.
QStringList listCollectionFolders(const QString& yearFolder)
{
    QStringList collections;
    for (const QString& name : listDatedFolders(yearFolder))
        if (!isProjectFolder(yearFolder + QLatin1Char('/') + name))
            collections << name;
    return collections;
}

// Only the first four characters are compared, so "2023 archive" matches "2023". The first match's
// index is returned, or -1 when none matches.
int findYearFolder(const QStringList& folders, const QString& yearText)
{
    for (int k = 0; k < folders.size(); ++k)
        if (folders[k].left(4) == yearText.left(4))
            return k;
    return -1;
}

namespace {

// A character that would take a folder name outside the year folder or
// that no file name should hold.
bool unsafeInFolderName(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

} // namespace

CollectionNameVerdict checkCollectionName(const QString& name, const QString& yearFolder)
{
    // The order decides the verdict. A name holding a slash or control character reports Empty,
    // and the existence check, done ignoring case, comes last.
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), unsafeInFolderName))
        return CollectionNameVerdict::Empty;
    if (name == QLatin1String(YearFolderItem))
        return CollectionNameVerdict::Reserved;
    if (name.size() < CollectionNameMinLength)
        return CollectionNameVerdict::TooShort;
    if (name.contains(QLatin1Char('-')))
        return CollectionNameVerdict::Hyphen;
    if (name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('_')))
        return CollectionNameVerdict::DotOrUnderscore;
    if (QFileInfo::exists(platform::findCaseInsensitive(yearFolder + QLatin1Char('/') + name)))
        return CollectionNameVerdict::Exists;
    return CollectionNameVerdict::Accepted;
}

// The key is picked by the tab's integer value, so the array's order must follow the enum's. Man
// after a year change uses its own key.
QString browserTabSuffix(translations::Language languageId, BrowserTab tab, bool afterYearChange)
{
    static const char* const keys[4] = {"projects.tab.none", "projects.tab.child", "projects.tab.woman",
                                        "projects.tab.man"};
    if (afterYearChange && tab == BrowserTab::Man)
        return translations::Message("projects.tab.man.year_change", languageId);
    return translations::Message(keys[int(tab)], languageId);
}

QString noCollectionWord(translations::Language languageId)
{
    return translations::Message("projects.no_collection", languageId);
}

} // namespace projects
