// Whole files and streams for the GIF units.

#include "animbuilder/gif/gifinternal.h"
#include "platform/picture_budget.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"

bool gifinternal::readWholeFile(const QString& fileName, QByteArray& bytes, GifResult* result)
{
    const platform::ReadResult read = platform::readFileWhole(fileName, platform::kPictureFileMaxBytes, bytes);
    if (read.missing())
        return fail(result, GifErrorKind::ReadFailed, QStringLiteral("Cannot open %1: %2").arg(fileName, read.error));
    if (!read)
        return fail(result, GifErrorKind::ReadFailed, QStringLiteral("Cannot read %1: %2").arg(fileName, read.error));
    return true;
}

bool gifinternal::writeWholeFile(const QString& fileName, const QByteArray& bytes, GifResult* result)
{
    const platform::WriteResult written = platform::writeFileAtomically(fileName, bytes);
    if (!written)
        return fail(result, GifErrorKind::WriteFailed, QStringLiteral("Cannot write %1: %2").arg(fileName, written.error));
    return true;
}

bool gifinternal::writeToStream(QIODevice& stream, const QByteArray& bytes, GifResult* result)
{
    if (bytes.isEmpty() || stream.write(bytes) == bytes.size())
        return true;
    const QString why = stream.errorString().isEmpty() ? QStringLiteral("the stream refuses the data")
                                                       : stream.errorString();
    return fail(result, GifErrorKind::WriteFailed, QStringLiteral("Cannot write the GIF data: %1").arg(why));
}
