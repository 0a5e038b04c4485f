#pragma once
// The one write path of both programs: every file they write (records,
// pictures, GIFs, project files) goes through writeFileAtomically.
//
// The bytes go to a file of the target's folder that has no name (or, where
// the file system cannot make one, a name no user file can have); every write
// is checked, the data is flushed to the disk, and only then does the file
// take the target's name in one rename. On any failure the target is left as
// it was, nothing is left behind, and the caller gets the operating system's
// reason in words ("No space left on device").
//
// A file that is replaced keeps its permissions; a new file gets the usual
// ones (0666 less the umask), or the owner's alone when it is Private.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

struct WriteResult {
    // The reason of a failure in words; empty when the file is in place.
    QString error;
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Who may read a file the write creates.
enum class NewFileAccess {
    Usual,   // as the umask allows
    Private, // the owner only (a file holding passwords)
};

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes,
                                NewFileAccess access = NewFileAccess::Usual);

// "Cannot write "<file name>": <reason>", the English form of a failed write
// for messages that have no text of their own.
QString cannotWriteMessage(const QString& path, const QString& reason);

// Test seam: makes every following write fail in the chosen way until it is
// set back to None. ShortWrite: the disk fills half-way (ENOSPC); FlushFails:
// the data cannot be flushed (ENOSPC at the flush); StopBeforeRename: the
// program stops after the data is on disk and before the rename, as a kill
// would.
enum class WriteFault { None, ShortWrite, FlushFails, StopBeforeRename };
void setWriteFault(WriteFault fault);
WriteFault writeFault();

// Test seam: with false, writes behave as on a file system that cannot make
// unnamed files, and take the named temporary file instead.
void setUnnamedTemporaryFiles(bool allowed);

} // namespace platform
