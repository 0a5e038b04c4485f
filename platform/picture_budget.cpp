/*
 * Builds the two read refusals every picture reader gives: too large, with the size only when
 * known, and damaged.
 */
#include "platform/picture_budget.h"

namespace platform {

FileFailure pictureTooLarge(const QString& path, std::int64_t width, std::int64_t height)
{
    // A size with any side at or below zero, such as -1 x 50, is reported as 0 x 0, the unknown
    // size.
    const bool known = width > 0 && height > 0;
    return FileFailure::of(FailureKind::PictureTooLarge, FileAction::Read, path, known ? width : 0,
                           known ? height : 0);
}

FileFailure pictureDamaged(const QString& path)
{
    return FileFailure::of(FailureKind::DamagedPicture, FileAction::Read, path);
}

} // namespace platform
