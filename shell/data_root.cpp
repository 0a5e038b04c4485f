#include "shell/data_root.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/safe_read.h"
#include "shell/Qz6.h"
#include "shell/state_records.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// The language of the box: the one of the settings record when it can be
// read (without creating it), otherwise French on a French system and
// English elsewhere.
int boxLanguage()
{
    const QString documents = platform::documentsPath();
    if (!documents.isEmpty()) {
        const QString path = platform::findCaseInsensitive(documents + QLatin1Char('/') + QLatin1String(SettingsFileName));
        SettingsRecord record{};
        const platform::ReadResult read = platform::readFileStart(
            path, RecordFileLimit(sizeof record), &record.LanguageId, qint64(sizeof record.LanguageId));
        if (read && read.bytesRead == qint64(sizeof record.LanguageId)) {
            CheckRecordRanges(record);
            return record.LanguageId;
        }
    }
    return QLocale::system().language() == QLocale::French ? 0 : 1;
}

} // namespace

DataRootMessage DataRootFailureMessage(int language, const QString& failedPath, const QString& reason)
{
    if (language == 0) {
        const QString what = failedPath.isEmpty()
            ? QString::fromUtf8("aucun dossier personnel n'est défini (ni HOMEPATH ni HOME)")
            : QStringLiteral("%1 : %2").arg(failedPath, reason);
        return {QString::fromUtf8("Couturaline 2024 ne peut pas créer ou modifier son dossier de données "
                                  "Documents/Couturaline :\n%1\n\nLe programme s'arrête sans rien enregistrer.")
                    .arg(what),
                QStringLiteral("Message de Couturaline")};
    }
    const QString what = failedPath.isEmpty() ? QStringLiteral("no home folder is set (neither HOMEPATH nor HOME)")
                                              : QStringLiteral("%1: %2").arg(failedPath, reason);
    return {QStringLiteral("Couturaline 2024 cannot create or write its data folder Documents/Couturaline:\n%1\n\n"
                           "The program stops without saving anything.")
                .arg(what),
            QStringLiteral("Message from Couturaline")};
}

bool EnsureDataRoot()
{
    // The start that makes the data root puts the example pictures into it.
    const QString root = platform::dataRootPath();
    const bool existed = !root.isEmpty() && QFileInfo(root).isDir();
    const platform::DataRootCheck check = platform::prepareDataRoot();
    if (check.ok()) {
        if (!existed)
            Shell.DataRootCreated = 1;
        return true;
    }
    const DataRootMessage message = DataRootFailureMessage(boxLanguage(), check.failedPath, check.reason);
    platform::messageBox(message.text, message.title, MB_OK | MB_ICONERROR);
    return false;
}
