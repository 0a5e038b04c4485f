/*
 * Builds failure values: of sets the kind, action, file and numbers; system and library start from
 * it and add the error number or the library's words; naming fills in a file only where the
 * failure names none.
 */
#include "platform/file_failure.h"

#include <cstring>

namespace platform {

FileFailure FileFailure::of(FailureKind kind, FileAction action, const QString& path, qint64 first, qint64 second)
{
    FileFailure failure;
    failure.kind = kind;
    failure.action = action;
    failure.path = path;
    failure.first = first;
    failure.second = second;
    return failure;
}

FileFailure FileFailure::system(int errorNumber, FileAction action, const QString& path)
{
    FileFailure failure = of(FailureKind::System, action, path);
    failure.errorNumber = errorNumber;
    // The system's words come from strerror for the error number, decoded from the local encoding.
    failure.systemText = QString::fromLocal8Bit(std::strerror(errorNumber));
    return failure;
}

FileFailure FileFailure::library(FailureKind kind, FileAction action, const QString& path, const QString& words)
{
    FileFailure failure = of(kind, action, path);
    failure.systemText = words;
    return failure;
}

FileFailure FileFailure::naming(const QString& file) const
{
    FileFailure failure = *this;
    if (failure.path.isEmpty())
        failure.path = file;
    return failure;
}

} // namespace platform
