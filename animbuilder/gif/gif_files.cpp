// Whole files and streams for the GIF units.

#include "animbuilder/gif/gifinternal.h"
#include "platform/picture_budget.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"

#include <cerrno>

// Reads with the picture file size cap; a failure carries the platform's file reason under
// ReadFailed, which GifFailureWords words.
bool gifinternal::readWholeFile(const QString& fileName, QByteArray& bytes, GifResult* result)
{
    const platform::ReadResult read = platform::readFileWhole(fileName, platform::kPictureFileMaxBytes, bytes);
    if (!read)
        return failFile(result, GifErrorKind::ReadFailed, read.failure);
    return true;
}

// A failed atomic write carries the platform's file reason under WriteFailed.
bool gifinternal::writeWholeFile(const QString& fileName, const QByteArray& bytes, GifResult* result)
{
    const platform::WriteResult written = platform::writeFileAtomically(fileName, bytes);
    if (!written)
        return failFile(result, GifErrorKind::WriteFailed, written.failure);
    return true;
}

bool gifinternal::writeToStream(QIODevice& stream, const QByteArray& bytes, GifResult* result)
{
    // An empty write succeeds without touching the stream, and a short write counts as a failure.
    if (bytes.isEmpty() || stream.write(bytes) == bytes.size())
        return true;
    // A stream that refuses the data is a device that failed.
    return failFile(result, GifErrorKind::WriteFailed,
                    platform::FileFailure::system(EIO, platform::FileAction::Write, {}));
}
