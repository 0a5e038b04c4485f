/*
 * Turns a platform FileFailure into words from the language tables. FailureReasonIn first tries
 * the fixed key that plainReasonKey gives for kinds whose words never change. Only when that key
 * is null does its switch handle kinds that carry numbers or outside text. System error numbers go
 * through systemReasonIn and the SystemReasons table. FailureIn builds on the reason and puts it
 * in a frame chosen by the action, with the file's name filled in.
 */
#include "translations/failure_texts.h"

#include "translations/language_tables.h"

#include <QFileInfo>

#include <cerrno>

namespace translations {

namespace {

// The words of the system's error numbers.
struct SystemReason {
    int number;
    const char* key;
};
// ENOTDIR and EISDIR have keys of their own, while EMFILE and ENFILE share one key. A number that
// is not in the table is not an error: it gets the generic system sentence.
constexpr SystemReason SystemReasons[] = {
    {ENOSPC, "files.reason.no_space"},       {EDQUOT, "files.reason.quota"},
    {EACCES, "files.reason.denied"},         {EPERM, "files.reason.not_permitted"},
    {EROFS, "files.reason.read_only"},       {ENOENT, "files.reason.not_found"},
    {ENOTDIR, "files.reason.not_a_folder"},  {EISDIR, "files.reason.is_a_folder"},
    {EIO, "files.reason.io"},                {ENAMETOOLONG, "files.reason.name_too_long"},
    {EINTR, "files.reason.interrupted"},     {EEXIST, "files.reason.exists"},
    {EFBIG, "files.reason.file_too_big"},    {ELOOP, "files.reason.link_loop"},
    {ENOMEM, "files.reason.no_memory"},      {EMFILE, "files.reason.too_many_open"},
    {ENFILE, "files.reason.too_many_open"},
};

using platform::FailureKind;
using platform::FileAction;
using platform::FileFailure;

// The reason of the system's error number: the tables' words, or the
// number and the system's own words when the tables have none for it.
QString systemReasonIn(const FileFailure& failure, Language languageId)
{
    // A linear scan that stops at the first match. For example, an errorNumber equal to ENOSPC
    // returns the "files.reason.no_space" text.
    for (const SystemReason& r : SystemReasons)
        if (r.number == failure.errorNumber)
            return Message(r.key, languageId);
    // The two arguments fill %1 with the error number in decimal and %2 with the system's own
    // text.
    return Message("files.reason.system", languageId).arg(QString::number(failure.errorNumber), failure.systemText);
}

// The key of a reason that is the same words every time.
const char* plainReasonKey(FailureKind kind)
{
    // Returns nullptr for None, System and every kind whose sentence needs numbers or library
    // text, so that FailureReasonIn's switch words those.
    switch (kind) {
    case FailureKind::NotRegularFile: return "files.reason.not_regular";
    case FailureKind::EmptyFile: return "files.reason.empty_file";
    case FailureKind::NoSuchFile: return "files.reason.no_such_file";
    case FailureKind::InvalidName: return "files.reason.invalid_name";
    case FailureKind::NotAbsolutePath: return "files.reason.not_absolute";
    case FailureKind::NoNumberInName: return "files.reason.no_number";
    case FailureKind::SaveUnfinished: return "files.reason.save_unfinished";
    case FailureKind::FolderNotMade: return "files.reason.folder_not_made";
    case FailureKind::EmptyPicture: return "files.reason.empty_picture";
    case FailureKind::NoPicture: return "files.reason.no_picture";
    case FailureKind::NotEncoded: return "files.reason.not_encoded";
    case FailureKind::NothingEncoded: return "files.reason.nothing_encoded";
    case FailureKind::PictureNotMade: return "files.reason.picture_not_made";
    case FailureKind::UnknownFormat: return "files.reason.unknown_format";
    case FailureKind::NoFormatForName: return "files.reason.no_format_for_name";
    case FailureKind::NotADrawingFormat: return "files.reason.not_a_drawing";
    case FailureKind::WmfReadOnly: return "files.reason.wmf_read_only";
    case FailureKind::NoPictureInFile: return "files.reason.no_picture_in_file";
    case FailureKind::NotAPictureFile: return "files.reason.not_a_picture_file";
    case FailureKind::DamagedPicture: return "files.reason.damaged";
    default: return nullptr;
    }
}

// The frame of a failure that names its file.
const char* frameKey(FileAction action)
{
    // Write breaks out to the shared return below, so any value outside the three listed cases
    // also gets the write frame.
    switch (action) {
    case FileAction::Open: return "files.cannot_open";
    case FileAction::Read: return "files.cannot_read";
    case FileAction::Write: break;
    }
    return "files.cannot_write";
}

} // namespace

QString FailureReasonIn(const FileFailure& failure, Language languageId)
{
    // Fixed-word kinds return here and never reach the switch, so adding a kind to plainReasonKey
    // removes it from the switch's reach.
    if (const char* key = plainReasonKey(failure.kind))
        return Message(key, languageId);
    switch (failure.kind) {
    // No failure gives an empty reason.
    case FailureKind::None: return {};
    case FailureKind::System: return systemReasonIn(failure, languageId);
    case FailureKind::FileTooLarge:
        return Message("files.reason.too_large", languageId)
            .arg(QString::number(failure.first), QString::number(failure.second));
    case FailureKind::FileGrewTooLarge:
        return Message("files.reason.too_large_more", languageId).arg(QString::number(failure.first));
    case FailureKind::PictureTooLarge:
        // The sized sentence is used only when both dimensions are positive; first = 0 or second =
        // 0 falls back to the sentence without a size.
        if (failure.first > 0 && failure.second > 0)
            return Message("files.reason.picture_too_large_size", languageId)
                .arg(QString::number(failure.first), QString::number(failure.second));
        return Message("files.reason.picture_too_large", languageId);
    case FailureKind::PictureLibrary: return Message("files.reason.library", languageId).arg(failure.systemText);
    case FailureKind::LibraryNotLoaded:
        return Message("files.reason.library_not_loaded", languageId).arg(failure.systemText);
    // Any kind that neither table nor switch knows ends with an empty reason.
    default: break;
    }
    return {};
}

QString FailureIn(const FileFailure& failure, Language languageId)
{
    const QString reason = FailureReasonIn(failure, languageId);
    // Keeps only the last path part: "/tmp/a/memo1.jpg" gives "memo1.jpg", and an empty path gives
    // an empty name.
    const QString name = QFileInfo(failure.path).fileName();
    // With no failure, or no file to name, the reason is returned without a frame, as it stands.
    if (!failure.failed() || name.isEmpty())
        return reason;
    // The frame puts the file name into %1 and the reason into %2.
    return Message(frameKey(failure.action), languageId).arg(name, reason);
}

} // namespace translations
