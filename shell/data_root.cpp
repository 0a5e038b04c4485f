/*
 * Prepares and locks the data root at start-up and, when either step fails, shows one error box
 * and reports failure so the caller can stop. EnsureDataRoot checks whether the root already
 * existed before preparing it, so that only a freshly made root sets Shell.DataRootCreated.
 * LockDataRoot hands back the lock unless another program holds the folder. Both boxes take their
 * language from boxLanguage.
 */
#include "shell/data_root.h"

#include "platform/folder_lock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/safe_read.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "translations/failure_texts.h"
#include "translations/language_tables.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// The language of the box: the one of the settings record when it can be
// read (without creating it), otherwise the system's when the program
// speaks it, and English elsewhere.
translations::Language boxLanguage()
{
    const QString documents = platform::documentsPath();
    if (!documents.isEmpty()) {
        const QString path = platform::findCaseInsensitive(documents + QLatin1Char('/') + QLatin1String(SettingsFileName));
        SettingsRecord record{};
        // Only the LanguageId field at the start of the file is read, within the record's size
        // limit, so a missing settings file is never created here.
        const platform::ReadResult read = platform::readFileStart(
            path, RecordFileLimit(sizeof record), &record.LanguageId, qint64(sizeof record.LanguageId));
        // A file shorter than the field falls through to the system language; a full read is
        // passed through CheckRecordRanges before it is turned into a language.
        if (read && read.bytesRead == qint64(sizeof record.LanguageId)) {
            CheckRecordRanges(record);
            return translations::LanguageFromStored(record.LanguageId);
        }
    }
    // Languages other than these four, including an unknown locale, get English.
    switch (QLocale::system().language()) {
    case QLocale::French: return translations::Language::French;
    case QLocale::Italian: return translations::Language::Italian;
    case QLocale::German: return translations::Language::German;
    case QLocale::Spanish: return translations::Language::Spanish;
    default: return translations::Language::English;
    }
}

} // namespace

DataRootMessage DataRootFailureMessage(translations::Language language, const QString& failedPath,
                                       const platform::FileFailure& reason)
{
    using translations::Message;
    // An empty failedPath means no home folder was found, so the box names no path; otherwise it
    // names the path and the reason.
    const QString what = failedPath.isEmpty()
        ? Message("shell.data_root_failed.no_home", language)
        : Message("shell.data_root_failed.path", language)
              .arg(failedPath, translations::FailureReasonIn(reason, language));
    return {Message("shell.data_root_failed", language).arg(what), Message("shell.data_root_failed.title", language)};
}

bool EnsureDataRoot()
{
    // The start that makes the data root puts the example pictures into it.
    const QString root = platform::dataRootPath();
    // This is measured before prepareDataRoot, which may create the root; an empty path counts as
    // not existing.
    const bool existed = !root.isEmpty() && QFileInfo(root).isDir();
    const platform::DataRootCheck check = platform::prepareDataRoot();
    if (check.ok()) {
        if (!existed)
            Shell.DataRootCreated = true;
        return true;
    }
    const DataRootMessage message = DataRootFailureMessage(boxLanguage(), check.failedPath, check.failure);
    platform::messageBox(message.text, message.title, MB_OK | MB_ICONERROR);
    return false;
}

DataRootMessage DataRootOpenMessage(translations::Language language, const QString& dataRoot)
{
    using translations::Message;
    return {Message("shell.data_root_open", language).arg(QDir::toNativeSeparators(dataRoot)),
            Message("shell.data_root_failed.title", language)};
}

std::unique_ptr<platform::FolderLock> LockDataRoot()
{
    const QString root = platform::dataRootPath();
    auto lock = std::make_unique<platform::FolderLock>(root);
    // Every state except HeldElsewhere keeps the lock and lets the program run.
    if (lock->state() != platform::FolderLock::State::HeldElsewhere)
        return lock;
    const DataRootMessage message = DataRootOpenMessage(boxLanguage(), root);
    platform::messageBox(message.text, message.title, MB_OK | MB_ICONERROR);
    return nullptr;
}
