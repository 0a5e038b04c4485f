#include "translations/failure_texts.h"

#include "translations/language_tables.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace translations {

namespace {

// The reasons of the system's error numbers, as the platform words them
// (the C library's text of the number).
struct SystemReason {
    int number;
    const char* key;
};
constexpr SystemReason SystemReasons[] = {
    {ENOSPC, "files.reason.no_space"},       {EDQUOT, "files.reason.quota"},
    {EACCES, "files.reason.denied"},         {EPERM, "files.reason.not_permitted"},
    {EROFS, "files.reason.read_only"},       {ENOENT, "files.reason.not_found"},
    {ENOTDIR, "files.reason.not_a_folder"},  {EISDIR, "files.reason.is_a_folder"},
    {EIO, "files.reason.io"},                {ENAMETOOLONG, "files.reason.name_too_long"},
};

// The program's own reasons, as the platform words them: the English text
// of the key, with numbers in place of its %1 and %2.
constexpr const char* OwnReasons[] = {
    "files.reason.not_regular",     "files.reason.too_large",          "files.reason.too_large_more",
    "files.reason.empty_file",      "files.reason.no_such_file",       "files.reason.empty_picture",
    "files.reason.no_picture",      "files.reason.not_encoded",        "files.reason.nothing_encoded",
    "files.reason.unknown_format",  "files.reason.no_format_for_name", "files.reason.wmf_read_only",
    "files.reason.no_picture_in_file", "files.reason.not_a_picture_file", "files.reason.picture_too_large",
    "files.reason.picture_too_large_size", "files.reason.damaged",         "files.reason.save_unfinished",    "files.reason.invalid_name",
    "files.reason.folder_not_made", "files.reason.picture_not_made",
};

constexpr Language English = Language::English;

// The pattern of an English text: its words as they stand, a number for
// each %n.
QRegularExpression patternOf(const QString& english)
{
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : argument.globalMatch(english)) {
        pattern += QRegularExpression::escape(english.mid(at, m.capturedStart() - at)) + QStringLiteral("(\\d+)");
        at = m.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(english.mid(at)) + QLatin1Char('$'));
}

QString reasonIn(const QString& reason, Language languageId)
{
    for (const SystemReason& r : SystemReasons)
        if (reason == QString::fromLocal8Bit(std::strerror(r.number)) || reason == Message(r.key, English))
            return Message(r.key, languageId);
    for (const char* key : OwnReasons) {
        const QRegularExpressionMatch match = patternOf(Message(key, English)).match(reason);
        if (!match.hasMatch())
            continue;
        QString text = Message(key, languageId);
        for (int k = 1; k <= match.lastCapturedIndex(); ++k)
            text = text.arg(match.captured(k));
        return text;
    }
    return reason;
}

} // namespace

QString FailureIn(const QString& message, Language languageId)
{
    // "Cannot write "<file>": <reason>", the reason running to the end.
    static const QRegularExpression framed(QStringLiteral("^Cannot (write|read|open) \"([^\"]*)\": (.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = framed.match(message);
    if (!match.hasMatch())
        return reasonIn(message, languageId);
    const QString verb = match.captured(1);
    const char* frame = verb == QLatin1String("write") ? "files.cannot_write"
        : verb == QLatin1String("read")                ? "files.cannot_read"
                                                       : "files.cannot_open";
    return Message(frame, languageId).arg(match.captured(2), reasonIn(match.captured(3), languageId));
}

} // namespace translations
