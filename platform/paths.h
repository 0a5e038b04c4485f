#pragma once
// Folders and file names as the program uses them on Linux.

#include "platform/file_failure.h"

#include <QString>
#include <QByteArray>
#include <QStringList>

#include <vector>

namespace platform {

// HOMEPATH when it is set, otherwise HOME.
QString homePathEnv();

// The user's profile folder as Flipreel knows it: USERPROFILE when it is set
// (and not empty), otherwise HOME; empty when neither is.
QString profileFolder();

// The user's Documents folder (home + "/Documents") and the program's data
// root in it ("Documents/Couturaline"), existing folders found whatever the
// case of their names. Both are empty when neither HOMEPATH nor HOME is set,
// so that nothing lands at the top of the file system.
QString documentsPath();
QString dataRootPath();

// The data root made ready for the program's files: under an existing home
// folder given by an absolute path, the Documents folder and the data root are created when missing
// (nothing else is ever created in their place: not the home folder, not a
// folder elsewhere), then the data root must be a folder the program can
// write in.
struct DataRootCheck {
    QString path;       // the data root, when it is ready
    QString failedPath;  // what could not be made or written; empty when no home folder is set
    FileFailure failure; // why it could not
    bool ok() const { return !path.isEmpty(); }
};
DataRootCheck prepareDataRoot();

// The process's current folder ('/' separators), and a change of it.
QString currentFolder();
bool setCurrentFolder(const QString& path);

// An existing file or folder whose name matches `path` whatever the case of
// its letters, component by component ("canvas" finds "Canvas"). Returns the
// real path; when nothing matches, returns `path` unchanged.
QString findCaseInsensitive(const QString& path);
// The same for a file or folder that must exist: its real path, or empty
// when nothing matches (a link to nothing matches nothing).
QString findExisting(const QString& path);

// Finds several names in one folder whatever the case of their letters, as
// findCaseInsensitive(folder + '/' + name) does for each, from a single
// reading of the folder made at the first look-up, however many names are
// asked: a name that comes or goes after that reading is not seen.
class FolderNames {
public:
    explicit FolderNames(QString folder);
    // The path of the entry `name` (one component, no '/'): the exact name
    // when the folder has it, else the first entry in byte order that equals
    // it whatever the case; folder + '/' + name when nothing matches.
    QString find(const QString& name);
    // The same entry when it exists (a link to nothing does not); empty
    // when there is none.
    QString existing(const QString& name);
    // The folder as it was given.
    const QString& folder() const { return folder_; }

private:
    struct Entry {
        QString name;
        bool link = false;   // may be a symbolic link (to nothing)
        QByteArray key;      // the name's bytes, the listing's order
    };
    const Entry* entry(const QString& name);

    QString folder_;
    bool listed_ = false;
    QString real_;                // the folder as it is on the disk
    std::vector<Entry> entries_;  // its entries in byte order
};

enum class ListKind { Files, Folders, Both };
// Names (not paths) of the entries of `folder` whose name matches the
// wildcard `pattern` ("*.bmp", "Image_*.jpg") whatever the case, sorted by
// name so that list positions are the same on every machine. "." and ".."
// are never listed.
QStringList listFolder(const QString& folder, const QString& pattern = QStringLiteral("*"),
                       ListKind kind = ListKind::Files);

// Why the folder `folder` cannot be read (the system's error, such as
// EACCES); no failure when it can, or when there is no such folder. A listing
// of a folder that cannot be read is empty: the callers that list a folder
// the user relies on say why with this.
FileFailure folderReadFailure(const QString& folder);

// The names of the entries of `folder` whose bytes are not UTF-8 and that
// match `pattern` as listFolder matches: no path of the program can name
// them, so no listing holds them. Each is given with its faulty bytes shown
// as replacement marks, sorted; empty when there is none.
QStringList undecodableNames(const QString& folder, const QString& pattern = QStringLiteral("*"));

// ---- the user

// The user's login name: USER, then LOGNAME, then the password database;
// empty when none of them gives one.
QString loginName();

} // namespace platform
