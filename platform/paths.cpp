#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>
#include <unistd.h>

namespace platform {

QString homePathEnv()
{
    // An empty HOMEPATH counts as unset: it would make every home-relative
    // path relative to whatever folder happens to be current.
    if (!qEnvironmentVariableIsEmpty("HOMEPATH"))
        return qEnvironmentVariable("HOMEPATH");
    return qEnvironmentVariable("HOME");
}

QString profileFolder()
{
    if (!qEnvironmentVariableIsEmpty("USERPROFILE"))
        return qEnvironmentVariable("USERPROFILE");
    return qEnvironmentVariable("HOME");
}

QString documentsPath()
{
    const QString home = homePathEnv();
    if (home.isEmpty())
        return {};
    return findCaseInsensitive(home + QStringLiteral("/Documents"));
}

QString dataRootPath()
{
    const QString documents = documentsPath();
    if (documents.isEmpty())
        return {};
    return findCaseInsensitive(documents + QStringLiteral("/Couturaline"));
}

namespace {

// Makes `path` a folder when nothing of that name exists; 0 when it is a
// folder afterwards, else the system's error number.
int ensureFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

} // namespace

DataRootCheck prepareDataRoot()
{
    DataRootCheck check;
    const QString home = homePathEnv();
    if (home.isEmpty())
        return check;
    // A relative home would put the data root under whatever folder is
    // current (the installation folder at start-up).
    if (!QDir::isAbsolutePath(home)) {
        check.failedPath = home;
        check.failure = FileFailure::of(FailureKind::NotAbsolutePath, FileAction::Write, home);
        return check;
    }
    struct stat st {};
    const int homeError = ::stat(QFile::encodeName(home).constData(), &st) != 0 ? errno
        : S_ISDIR(st.st_mode)                                                  ? 0
                                                                               : ENOTDIR;
    if (homeError) {
        check.failedPath = home;
        check.failure = FileFailure::system(homeError, FileAction::Write, home);
        return check;
    }
    for (const QString& folder : {documentsPath(), dataRootPath()}) {
        if (const int err = ensureFolder(folder)) {
            check.failedPath = folder;
            check.failure = FileFailure::system(err, FileAction::Write, folder);
            return check;
        }
    }
    const QString root = dataRootPath();
    if (::access(QFile::encodeName(root).constData(), W_OK | X_OK) != 0) {
        check.failedPath = root;
        check.failure = FileFailure::system(errno, FileAction::Write, root);
        return check;
    }
    check.path = root;
    return check;
}

QString currentFolder()
{
    return QDir::currentPath();
}

bool setCurrentFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDir::setCurrent(findCaseInsensitive(path));
}

namespace {

// Names are ordered by the bytes of their UTF-8 form, so that a listing
// comes out the same whatever the locale. Each name is converted once.
QStringList inByteOrder(const QStringList& names)
{
    std::vector<std::pair<QByteArray, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    for (qsizetype k = 0; k < names.size(); ++k)
        keys.emplace_back(names[k].toUtf8(), k);
    std::sort(keys.begin(), keys.end());
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted.append(names[key.second]);
    return sorted;
}

// Calls `take` with the name of every entry of a folder, "." and ".." left
// out, in the order the system reads them, and whether the entry may be a
// symbolic link (the only entries whose existence the name alone does not
// tell). A plain read of the folder: it asks nothing about the entries
// themselves, so a look-up by name costs little even in a large folder.
template <typename Take>
void forEachEntryName(const QString& folder, Take take)
{
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            take(QFile::decodeName(name), entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN);
    }
    ::closedir(dir);
}

// The first entry of `folder` in byte order whose name equals `name`
// whatever the case, as if the sorted entries were searched from the start
// (a tie in bytes goes to the entry read first); empty when none.
QString firstEntryWhateverCase(const QString& folder, const QString& name)
{
    QString first;
    QByteArray firstKey;
    forEachEntryName(folder, [&](QString entry, bool) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            return;
        QByteArray key = entry.toUtf8();
        if (first.isNull() || key < firstKey) {
            first = std::move(entry);
            firstKey = std::move(key);
        }
    });
    return first;
}

bool exists(const QString& path)
{
    return QFileInfo::exists(path.isEmpty() ? QStringLiteral(".") : path);
}

// Wildcard match as file dialogs and listings do it: '*' any run of
// characters, '?' exactly one, letters compared without regard to case.
bool wildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// `name` inside `folder`, with one '/' between them.
QString inFolder(const QString& folder, const QString& name)
{
    return (folder.endsWith(u'/') ? folder : folder + u'/') + name;
}

bool patternMatches(const QString& name, const QString& pattern)
{
    if (wildcardMatch(name, pattern))
        return true;
    // "*.*" takes every name and "name.*" also takes "name" without any
    // extension, as users of such patterns expect.
    if (pattern.endsWith(QLatin1String(".*")) && !name.contains(u'.'))
        return wildcardMatch(name, QStringView(pattern).chopped(2));
    return false;
}

} // namespace

namespace {

// The walk of findCaseInsensitive for a path that does not exist as
// written: `path` again when nothing matches.
QString walkCaseInsensitive(const QString& path)
{
    // The path as the walk below builds it while every component exists:
    // one '/' between components, a relative path without a leading one.
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/');
    const qsizetype first = absolute ? 1 : 0;
    const auto joined = [&](const QString& found, const QString& part, qsizetype i) {
        if (i == first && !absolute)
            return part;
        return (found.endsWith(u'/') ? found : found + u'/') + part;
    };
    std::vector<QString> prefixes;
    prefixes.reserve(std::size_t(parts.size()));
    QString found = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = first; i < parts.size(); ++i)
        prefixes.push_back(found = joined(found, parts[i], i));

    // The deepest folder of the path that exists as written: every folder
    // above it exists too, so the walk starts below it, and a file missing
    // from an existing folder costs one more check and one reading of that
    // folder.
    qsizetype kept = first;
    found = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = parts.size() - 1; i > first; --i) {
        if (exists(prefixes[std::size_t(i - 1 - first)])) {
            kept = i;
            found = prefixes[std::size_t(i - 1 - first)];
            break;
        }
    }
    for (qsizetype i = kept; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = part;
        if (!part.isEmpty() && part != u"." && part != u"..") {
            // The first component walked is known to be missing as written.
            if (i == kept || !exists(joined(found, part, i))) {
                next = firstEntryWhateverCase(found, part);
                if (next.isEmpty())
                    return path;
            }
        }
        found = joined(found, next, i);
    }
    return found;
}

} // namespace

QString findCaseInsensitive(const QString& path)
{
    if (path.isEmpty() || exists(path))
        return path;
    return walkCaseInsensitive(path);
}

QString findExisting(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (exists(path))
        return path;
    const QString found = walkCaseInsensitive(path);
    // A name matched whatever the case may still be a link to nothing.
    return found != path && exists(found) ? found : QString();
}

FolderNames::FolderNames(QString folder)
    : folder_(std::move(folder))
{
}

const FolderNames::Entry* FolderNames::entry(const QString& name)
{
    if (!listed_) {
        listed_ = true;
        real_ = findCaseInsensitive(folder_);
        forEachEntryName(real_, [this](QString entryName, bool link) {
            entries_.push_back({std::move(entryName), link, {}});
        });
        for (Entry& listed : entries_)
            listed.key = listed.name.toUtf8();
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    const auto exact = std::find_if(entries_.cbegin(), entries_.cend(),
                                    [&](const Entry& listed) { return listed.name == name; });
    if (exact != entries_.cend())
        return &*exact;
    const auto other = std::find_if(entries_.cbegin(), entries_.cend(), [&](const Entry& listed) {
        return listed.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return other == entries_.cend() ? nullptr : &*other;
}

QString FolderNames::find(const QString& name)
{
    const Entry* found = entry(name);
    return found ? inFolder(real_, found->name) : inFolder(folder_, name);
}

QString FolderNames::existing(const QString& name)
{
    const Entry* found = entry(name);
    if (!found)
        return {};
    const QString path = inFolder(real_, found->name);
    // A link to nothing is no entry.
    return !found->link || exists(path) ? path : QString();
}

QStringList listFolder(const QString& folder, const QString& pattern, ListKind kind)
{
    const QString real = findCaseInsensitive(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList result;
    // The directory walk tells each entry's type as it reads it, so that
    // most entries cost no further call to the file system.
    QDirIterator it(real, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        // Dot files are the system's hidden files: never part of a listing.
        if (name.startsWith(u'.'))
            continue;
        if (!patternMatches(name, pattern))
            continue;
        const bool isDir = info.isDir();
        if (!info.exists() || (kind == ListKind::Files && isDir) || (kind == ListKind::Folders && !isDir))
            continue;
        result.append(name);
    }
    return inByteOrder(result);
}

FileFailure folderReadFailure(const QString& folder)
{
    const QString real = findCaseInsensitive(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(QFile::encodeName(real).constData());
    if (dir) {
        ::closedir(dir);
        return {};
    }
    const int err = errno;
    return err == ENOENT || err == ENOTDIR ? FileFailure() : FileFailure::system(err, FileAction::Read, folder);
}

QStringList undecodableNames(const QString& folder, const QString& pattern)
{
    QStringList names;
    const QString real = findCaseInsensitive(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(QFile::encodeName(real).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        const QString name = QString::fromUtf8(bytes);
        if (name.toUtf8() != bytes && patternMatches(name, pattern))
            names.append(name);
    }
    ::closedir(dir);
    return inByteOrder(names);
}

// ---- the user

QString loginName()
{
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return {};
}

} // namespace platform
