/*
 * Parses command lines and starts other programs from them, and looks at running processes through
 * the /proc file system. splitCommandLine turns a line into words, resolveProgram turns the first
 * word into an executable path, and startProgram runs that path detached with the remaining words
 * as arguments and optional extra environment entries. isProgramRunning and findProcessByName read
 * /proc; findProcessByName uses isProgramRunning to pass over ended processes. The installation
 * folder and the URL opener are function-local statics shared by their setters and readers.
 * openUrl passes only web and mail addresses to the test opener or the desktop.
 */
#include "platform/process.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace platform {

QStringList splitCommandLine(const QString& commandLine)
{
    QStringList words;
    QString word;
    // Kept apart from the word's text so that an empty quoted pair such as '' still gives an empty
    // word.
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;

    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        switch (quote) {
        case Quote::Single:
            if (c == u'\'')
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == u'"') {
                quote = Quote::None;
            } else if (c == u'\\' && i + 1 < commandLine.size()
                       && QStringView(u"$`\"\\\n").contains(commandLine[i + 1])) {
                if (commandLine[++i] != u'\n')
                    word += commandLine[i];
            } else {
                word += c;
            }
            break;
        case Quote::None:
            // Whitespace ends a word only outside quotes; runs of whitespace give no empty words.
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (inWord)
                    words.append(word);
                word.clear();
                inWord = false;
            } else if (c == u'\'') {
                quote = Quote::Single;
                inWord = true;
            } else if (c == u'"') {
                quote = Quote::Double;
                inWord = true;
            } else if (c == u'\\') {
                inWord = true;
                // Outside quotes a backslash takes the next character as it is, so it never opens
                // a quote or ends a word.
                if (i + 1 < commandLine.size()) {
                    if (commandLine[++i] != u'\n')
                        word += commandLine[i];
                } else {
                    word += c;   // a lone trailing backslash stays itself
                }
            } else {
                word += c;
                inWord = true;
            }
            break;
        }
    }
    // An unclosed quote runs to the end of the line.
    if (inWord)
        words.append(word);
    return words;
}

namespace {

QString& installFolderRef()
{
    // Empty until setInstallFolder is called.
    static QString folder;
    return folder;
}

UrlOpener& urlOpenerRef()
{
    // While this is empty, openUrl falls back to the desktop's opener.
    static UrlOpener opener;
    return opener;
}

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// `name` and `name` with ".exe" added or dropped, the given form first.
QStringList nameForms(const QString& name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return {name, name.chopped(4)};
    return {name, name + QLatin1String(".exe")};
}

// The state letter of /proc/<pid>/stat (the field after the command in
// parentheses), or 0 when it cannot be read.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The last ')' is searched because the command name in parentheses can itself hold ')' or
    // spaces; the state letter is two bytes after it, past one space.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return 0;
    return line[close + 2];
}

QByteArray readProcFile(qint64 pid, const char* file)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString baseName(const QByteArray& path)
{
    return QFileInfo(QFile::decodeName(path)).fileName();
}

} // namespace

void setInstallFolder(const QString& folder)
{
    installFolderRef() = folder;
}

QString installFolder()
{
    // With nothing set, this is the application's folder, or empty when no application object
    // exists.
    if (installFolderRef().isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return installFolderRef();
}

QString resolveProgram(const QString& program)
{
    if (program.isEmpty())
        return {};
    // A name containing a slash is never looked up in the installation folder or on PATH.
    if (program.contains(u'/')) {
        // A path: relative to the current folder, names found whatever the case.
        for (const QString& form : nameForms(program)) {
            const QString path = QFileInfo(findCaseInsensitive(form)).absoluteFilePath();
            if (isExecutableFile(path))
                return path;
        }
        return {};
    }
    // The installation folder, then the folder of this program itself: the
    // companion programs are built and installed beside it, whatever folder
    // it was started from.
    QStringList folders{installFolder()};
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    for (const QString& folder : folders) {
        // installFolder is empty when no folder was set and no application object exists.
        if (folder.isEmpty())
            continue;
        for (const QString& form : nameForms(program)) {
            const QString path = findCaseInsensitive(folder + u'/' + form);
            if (isExecutableFile(path))
                return QFileInfo(path).absoluteFilePath();
        }
    }
    // PATH is searched with the name's case as given.
    for (const QString& form : nameForms(program)) {
        const QString path = QStandardPaths::findExecutable(form);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

qint64 startProgram(const QString& commandLine, const QString& workingFolder, const QStringList& environment)
{
    QStringList words = splitCommandLine(commandLine);
    if (words.isEmpty())
        return 0;
    // The first word is the program and the remaining words are its arguments, with no expansion.
    // Example: tool -x "a b" runs the resolved tool with the arguments -x and "a b".
    const QString program = resolveProgram(words.takeFirst());
    if (program.isEmpty())
        return 0;
    const QString folder = workingFolder.isEmpty() ? currentFolder() : findCaseInsensitive(workingFolder);
    QProcess process;
    process.setProgram(program);
    process.setArguments(words);
    process.setWorkingDirectory(folder);
    if (!environment.isEmpty()) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) {
            // An entry without '=', or one starting with '=', is skipped. The value keeps any
            // further '=': X=a=b sets X to a=b, and A= sets A to empty.
            const qsizetype equals = entry.indexOf(u'=');
            if (equals > 0)
                variables.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(variables);
    }
    // A companion program never reads this program's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // A detached start leaves the child running after this QProcess is destroyed on return.
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

bool isProgramRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only tests whether the process exists. EPERM means it exists but belongs to another
    // user, so it still counts.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A program that has ended stays a zombie until its parent collects it;
    // it no longer runs.
    const char state = processState(pid);
    // An unreadable state (0) counts as running.
    return state != 'Z' && state != 'X' && state != 'x';
}

qint64 findProcessByName(const QString& programName)
{
    QString wanted = programName;
    if (wanted.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        wanted.chop(4);
    if (wanted.isEmpty())
        return -1;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    qint64 best = -1;
    // When several processes match, the lowest id wins: matches at 120 and 45 give 45.
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || !isProgramRunning(pid))
            continue;
        // The program file (unreadable for other users' processes), then the
        // name the program was started under, then for a script the script.
        QStringList names;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!exe.isEmpty())
            names << QFileInfo(exe).fileName();
        const QList<QByteArray> args = readProcFile(pid, "cmdline").split('\0');
        if (!args.isEmpty())
            names << baseName(args[0]);
        const QString comm = QString::fromUtf8(readProcFile(pid, "comm")).trimmed();
        // comm can be cut short, so only a prefix of the script's name is compared.
        if (args.size() > 1 && !comm.isEmpty() && baseName(args[1]).startsWith(comm))
            names << baseName(args[1]);
        // The comparison is case-sensitive.
        if (names.contains(wanted) && (best < 0 || pid < best))
            best = pid;
    }
    return best;
}

void setUrlOpener(UrlOpener opener)
{
    urlOpenerRef() = std::move(opener);
}

bool openUrl(const QString& url)
{
    // Only web and mail addresses are opened: a file or custom-scheme
    // address could start any program.
    const QUrl target = QUrl::fromUserInput(url);
    const QString scheme = target.scheme().toLower();
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto")
        return false;
    if (urlOpenerRef())
        return urlOpenerRef()(url);
    return QDesktopServices::openUrl(target);
}

} // namespace platform
