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

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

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
        check.reason = QStringLiteral("not an absolute path");
        return check;
    }
    struct stat st {};
    const int homeError = ::stat(QFile::encodeName(home).constData(), &st) != 0 ? errno
        : S_ISDIR(st.st_mode)                                                  ? 0
                                                                               : ENOTDIR;
    if (homeError) {
        check.failedPath = home;
        check.reason = systemReason(homeError);
        return check;
    }
    for (const QString& folder : {documentsPath(), dataRootPath()}) {
        if (const int err = ensureFolder(folder)) {
            check.failedPath = folder;
            check.reason = systemReason(err);
            return check;
        }
    }
    const QString root = dataRootPath();
    if (::access(QFile::encodeName(root).constData(), W_OK | X_OK) != 0) {
        check.failedPath = root;
        check.reason = systemReason(errno);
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
// out, in the order the system reads them. A plain read of the folder: it
// asks nothing about the entries themselves, so a look-up by name costs
// little even in a large folder.
template <typename Take>
void forEachEntryName(const QString& folder, Take take)
{
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            take(QFile::decodeName(name));
    }
    ::closedir(dir);
}

// All entry names of a folder, "." and ".." left out, in byte order.
QStringList entryNames(const QString& folder)
{
    QStringList names;
    forEachEntryName(folder, [&names](QString name) { names.append(std::move(name)); });
    return inByteOrder(names);
}

// The first entry of `folder` in byte order whose name equals `name`
// whatever the case, as if the sorted entries were searched from the start
// (a tie in bytes goes to the entry read first); empty when none.
QString firstEntryWhateverCase(const QString& folder, const QString& name)
{
    QString first;
    QByteArray firstKey;
    forEachEntryName(folder, [&](QString entry) {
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

// The first of `names` equal to `name` whatever the case; empty when none.
QString sameNameWhateverCase(const QStringList& names, const QString& name)
{
    const auto it = std::find_if(names.begin(), names.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == names.end() ? QString() : *it;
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

QString findCaseInsensitive(const QString& path)
{
    if (path.isEmpty() || exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/');
    QString found = absolute ? QStringLiteral("/") : QString();
    bool first = true;
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next;
        if (part.isEmpty() || part == u"." || part == u"..") {
            next = part;
        } else {
            const QString candidate = (found.isEmpty() || found.endsWith(u'/') ? found : found + u'/') + part;
            if (exists(candidate)) {
                next = part;
            } else {
                next = firstEntryWhateverCase(found, part);
                if (next.isEmpty())
                    return path;
            }
        }
        if (first && !absolute)
            found = next;
        else
            found = (found.endsWith(u'/') ? found : found + u'/') + next;
        first = false;
    }
    return found;
}

FolderNames::FolderNames(QString folder)
    : folder_(std::move(folder))
{
}

QString FolderNames::find(const QString& name)
{
    const QString asked = inFolder(folder_, name);
    if (exists(asked))
        return asked;
    if (!listed_) {
        listed_ = true;
        real_ = findCaseInsensitive(folder_);
        if (exists(real_))
            names_ = entryNames(real_);
    }
    if (real_ != folder_ && exists(inFolder(real_, name)))
        return inFolder(real_, name);
    const QString found = sameNameWhateverCase(names_, name);
    return found.isEmpty() ? asked : inFolder(real_, found);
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
