#pragma once
// The one write path of both programs: every file they write (records,
// pictures, GIFs, project files) goes through writeFileAtomically.
//
// The bytes go to a file of the target's folder that has no name (or, where
// the file system cannot make one, a name no user file can have); every write
// is checked, the data is flushed to the disk, and only then does the file
// take the target's name in one rename. On any failure the target is left as
// it was, nothing is left behind, and the caller gets what went wrong: the
// operating system's error (file_failure.h).
//
// A file that is replaced keeps its permissions; a new file gets the usual
// ones (0666 less the umask), or the owner's alone when it is Private.
//
// Files that belong together (a project: its drawing, memos, history copies
// and record) are written as one batch (WriteBatch): each file is written
// beside its target as above and set on its way to the disk at once, and
// only when the whole batch is written does one commit wait for all of them
// to be on the disk, then give them their names in the order they were
// written. A crash or a failure before the commit leaves every target as it
// was; the disk is waited for once per batch rather than once per file.

#include "platform/file_failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace platform {

struct WriteResult {
    // What went wrong writing the file the caller named; none when the file
    // is in place.
    FileFailure failure;
    bool ok() const { return !failure.failed(); }
    explicit operator bool() const { return ok(); }
};

// Who may read a file the write creates.
enum class NewFileAccess {
    Usual,   // as the umask allows
    Private, // the owner only (a file holding passwords)
};

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes,
                                NewFileAccess access = NewFileAccess::Usual);

// The batch open on the calling thread. While it is open, every
// writeFileAtomically of that thread writes its file beside the target and
// leaves the name to the commit (its result says whether the bytes were
// written). A batch opened while another is open joins it: its files take
// their names with the outer batch's, and an inner batch dropped without a
// commit makes the outer one fail. Dropped without a commit, a batch throws
// its files away and every target stays as it was.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Waits until every file of the batch is on the disk, gives each its
    // target's name in the order of the writes, removes the files asked for
    // (removeFileAfterWrites) and makes the new names durable with one sync
    // of each folder. On a failure before the first name is given no target
    // changes; failedPath() names the file that failed.
    WriteResult commit();
    QString failedPath() const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
    friend WriteResult writeFileAtomically(const QString&, QByteArrayView, NewFileAccess);
    friend bool removeFileAfterWrites(const QString&);
};

// Removes a file now or, within an open batch, once the batch's files have
// their names (the files a save no longer needs go only after the new ones
// are in place). False when a file to remove now cannot be removed.
bool removeFileAfterWrites(const QString& path);

// Test seam: makes every following write fail in the chosen way until it is
// set back to None. ShortWrite: the disk fills half-way (ENOSPC); FlushFails:
// the data cannot be flushed (ENOSPC at the flush); StopBeforeRename: the
// program stops after the data is on disk and before the rename, as a kill
// would. In a batch, the flush and the stop come at the commit.
// `sparedWrites` files are written as usual first (a disk that fills up
// part of the way through a series of files).
enum class WriteFault { None, ShortWrite, FlushFails, StopBeforeRename };
void setWriteFault(WriteFault fault, int sparedWrites = 0);
WriteFault writeFault();

// Test seam: with false, writes behave as on a file system that cannot make
// unnamed files, and take the named temporary file instead.
void setUnnamedTemporaryFiles(bool allowed);

} // namespace platform
