#pragma once
// The one read path of both programs for the files a user, another program
// or a copied project may have put in place: pictures, GIFs, the state
// records and the project record.
//
// A file is read only when it is a regular file (a symbolic link to one is
// followed) whose size is within the limit its kind allows: a FIFO, a
// device, a folder or a socket in a file's place is refused without being
// opened, so that nothing blocks on it or reads it for ever, and a file
// larger than its kind can be (a sparse file of gigabytes) is refused before
// a byte is read. The file is opened without blocking and checked once more
// once open, so a file swapped in between is refused too; a file that grows
// while it is read is read up to its limit and refused beyond it.

#include "platform/file_failure.h"

#include <QByteArray>
#include <QString>

namespace platform {

struct ReadResult {
    enum class Outcome {
        Read,    // the bytes are there
        Missing, // nothing of that name
        Refused, // not a regular file, beyond its limit, unreadable
    };
    Outcome outcome = Outcome::Read;
    // What went wrong when it was not read: opening a missing file, reading
    // anything else.
    FileFailure failure;
    // Bytes read.
    qint64 bytesRead = 0;

    bool ok() const { return outcome == Outcome::Read; }
    explicit operator bool() const { return ok(); }
    bool missing() const { return outcome == Outcome::Missing; }
};

// Reads the whole file when it is a regular file of at most `limit` bytes.
// On a failure `bytes` is empty.
ReadResult readFileWhole(const QString& path, qint64 limit, QByteArray& bytes);

// Reads the first `size` bytes of a regular file of at most `limit` bytes
// into `buffer` (fewer when the file is shorter; the rest of the buffer is
// left as it was).
ReadResult readFileStart(const QString& path, qint64 limit, void* buffer, qint64 size);

// Most bytes of the file of a stored record of `size` bytes: a file longer
// than its record is read from its start (a record that a later version made
// longer), up to twice the record; a larger file is refused unread.
constexpr qint64 RecordFileLimit(qint64 size)
{
    return 2 * size;
}

} // namespace platform
