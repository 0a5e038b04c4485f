#pragma once
// Starting other programs, without a shell.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Splits a command line into words as a POSIX shell splits words (quotes and
// backslashes), without any expansion.
QStringList splitCommandLine(const QString& commandLine);

// Starts the program of `commandLine` detached, in `workingFolder` (the
// current folder when empty). A bare program name is looked up in the
// installation folder first (with or without ".exe"), then on PATH.
// `environment` holds "NAME=value" entries set for the program on top of
// this program's environment. Returns the process id, or 0 when it could
// not be started.
qint64 startProgram(const QString& commandLine, const QString& workingFolder = {},
                    const QStringList& environment = {});

// Whether a process we started (by id) still runs. A program that has ended
// but was not yet collected by its parent reads as not running.
bool isProgramRunning(qint64 pid);

// Id of a running process whose program file name is `programName` (case
// included; a trailing ".exe" is dropped), or -1 when none runs.
qint64 findProcessByName(const QString& programName);

// The program file a bare or relative program name stands for: the
// installation folder first (with or without ".exe", whatever the case),
// then the folder of the running program, then PATH. Empty when nothing
// executable is found.
QString resolveProgram(const QString& program);

// The installation folder used for bare program names (set at start-up).
void setInstallFolder(const QString& folder);
QString installFolder();

// Opens a web address or a mailto: address with the desktop's opener;
// any other address (file:, custom schemes) is refused. True when the
// opener took the address; false when it was refused or no opener (no web
// browser, no mail client) could be started. Tests replace the opener to
// record the addresses that would be opened, and to make it fail.
bool openUrl(const QString& url);
using UrlOpener = std::function<bool(const QString&)>;
void setUrlOpener(UrlOpener opener);   // empty restores the desktop's opener

} // namespace platform
