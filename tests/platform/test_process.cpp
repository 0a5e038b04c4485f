/*
 * Exercises the helpers for companion programs. It covers splitting a command line into words,
 * finding a program by bare name, starting it detached in a working folder, and checking or
 * finding it while it runs. Fake companions are small shell scripts that record their working
 * folder and arguments in a file, which the tests wait for before reading. InstallFolder points
 * the installation folder at a temporary one for one test and restores the old one when destroyed.
 * The URL opener is swapped for a recorder to see which addresses openUrl lets through.
 */
#include "platform/process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// A fake companion program: writes its working folder and then each of its
// arguments on a line of its own into `record`, then waits `seconds`.
void writeCompanion(const QString& path, const QString& record, int seconds = 0)
{
    // Output goes to a .tmp file that is renamed at the end, so the record appears only when
    // complete and a poller never reads half of it. Paths sit in single quotes, and the printf
    // loop writes each argument exactly as received.
    const QByteArray script = "#!/bin/sh\n"
                              "exec >/dev/null 2>&1\n"
                              "pwd > '" + QFile::encodeName(record) + ".tmp'\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + QFile::encodeName(record) + ".tmp'\n"
                              "mv '" + QFile::encodeName(record) + ".tmp' '" + QFile::encodeName(record) + "'\n"
                              + (seconds > 0 ? "sleep " + QByteArray::number(seconds) + "\n" : QByteArray());
    ASSERT_TRUE(qztest::writeFile(path, script));
    // The execute bit is needed, since startProgram does not start a file without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// Waits for a companion's record; its lines (working folder first).
QStringList waitForRecord(const QString& record)
{
    QElapsedTimer timer;
    timer.start();
    // Polls every 20 ms for up to ten seconds, so a slow start does not fail the test.
    while (!QFile::exists(record) && timer.elapsed() < 10000)
        QThread::msleep(20);
    // SkipEmptyParts drops the piece after the last newline. A record of a folder and four
    // arguments thus gives five lines.
    return QString::fromUtf8(qztest::readFile(record)).split(u'\n', Qt::SkipEmptyParts);
}

bool waitUntilNotRunning(qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    while (platform::isProgramRunning(pid) && timer.elapsed() < 10000)
        QThread::msleep(20);
    // The state is read once more after the loop, so running out of time gives false instead of a
    // stale answer.
    return !platform::isProgramRunning(pid);
}

class InstallFolder {
public:
    // The old folder is saved before it is replaced, so the destructor restores it even when an
    // assertion ends the test early.
    explicit InstallFolder(const QString& folder) : old_(platform::installFolder()) { platform::setInstallFolder(folder); }
    ~InstallFolder() { platform::setInstallFolder(old_); }

private:
    QString old_;
};

} // namespace

TEST(Process, SplitCommandLineAsAShellSplitsWords)
{
    // Words split as a shell splits them, with nothing run. Quotes group and vanish, and $,
    // backticks and * stay literal. Inside double quotes, \" and \$ lose their backslash while \n
    // keeps it. An unclosed quote runs to the end of the line, and '' gives an empty word.
    struct Case {
        const char* line;
        QStringList words;
    } cases[] = {
        {"lookbook", {"lookbook"}},
        {"  lookbook   a\tb  ", {"lookbook", "a", "b"}},
        {"lookbook \"/data/Mes Images/robe 1.jpg\"", {"lookbook", "/data/Mes Images/robe 1.jpg"}},
        {"p 'single \"kept\" $HOME'", {"p", "single \"kept\" $HOME"}},
        {"p \"a \\\"q\\\" \\$x \\n\"", {"p", "a \"q\" $x \\n"}},
        {"p a\\ b \\'c", {"p", "a b", "'c"}},
        {"p ab\"cd ef\"gh ''", {"p", "abcd efgh", ""}},
        {"p '; rm -rf x' \"$(touch y)\" `z` *", {"p", "; rm -rf x", "$(touch y)", "`z`", "*"}},
        {"p \"unclosed quote", {"p", "unclosed quote"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::splitCommandLine(QString::fromUtf8(c.line)), c.words);
    }
}

TEST(Process, BareNameFoundInInstallFolderWithOrWithoutExe)
{
    qztest::TempHome home;
    InstallFolder install(home.file("install"));
    writeCompanion(home.file("install/lookbook"), home.file("r1"));
    // Capitals and a .exe suffix on disk make the lookups below match without regard to case and
    // with or without the suffix.
    writeCompanion(home.file("install/FabricMaker.exe"), home.file("r2"));

    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"lookbook", "install/lookbook"},
        {"lookbook.exe", "install/lookbook"},
        {"fabricmaker.exe", "install/FabricMaker.exe"},
        {"fabricmaker", "install/FabricMaker.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Resolved paths come back absolute, so the expected path is made absolute too.
        EXPECT_EQ(platform::resolveProgram(c.asked), QDir(home.file(c.found)).absolutePath());
    }
    EXPECT_TRUE(platform::resolveProgram("no-such-companion").isEmpty());
    // Not in the installation folder: found on PATH.
    EXPECT_EQ(platform::resolveProgram("sh"), QStandardPaths::findExecutable("sh"));
    // Beside the running program, when it was started from another folder:
    // this test program stands for a companion built beside the main one.
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // The test program's own name plus .exe resolves to its absolute path, which lies beside the
    // running program and not in the install folder.
    EXPECT_EQ(platform::resolveProgram(self.fileName() + ".exe"), self.absoluteFilePath());
}

TEST(Process, StartsDetachedWithLiteralArgumentsInTheWorkingFolder)
{
    qztest::TempHome home;
    InstallFolder install(home.file("install"));
    writeCompanion(home.file("install/lookbook"), home.file("record"));
    // The folder is made with capitals but passed below in lower case, so the working folder must
    // be found without regard to case.
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents/Couturaline"));
    const QString canary = home.file("canary");
    ASSERT_TRUE(qztest::writeFile(canary, "keep"));

    // The arguments carry shell syntax aimed at the canary file. They reach the program as literal
    // words, so the canary is left in place.
    const QString line = QStringLiteral("lookbook \"/data/Mes Images/robe 1.jpg\" '; rm -f %1' '$(rm -f %1)' plain")
                             .arg(canary);
    const qint64 pid = platform::startProgram(line, home.file("documents/couturaline"));
    ASSERT_GT(pid, 0);
    const QStringList lines = waitForRecord(home.file("record"));
    ASSERT_EQ(lines.size(), 5);
    // canonicalPath on both sides removes differences caused by symbolic links in the temporary
    // folder.
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(home.file("Documents/Couturaline")).canonicalPath());
    EXPECT_EQ(lines.mid(1), (QStringList{"/data/Mes Images/robe 1.jpg", "; rm -f " + canary,
                                         "$(rm -f " + canary + ")", "plain"}));
    EXPECT_TRUE(QFile::exists(canary));
}

TEST(Process, StartsInTheCurrentFolderByDefaultAndFailsQuietly)
{
    qztest::TempHome home;
    InstallFolder install(home.file("install"));
    writeCompanion(home.file("install/canvasmaker"), home.file("record"));
    // With no working folder the program starts in the current one, which this test expects to be
    // the temporary home.
    ASSERT_GT(platform::startProgram("canvasmaker.exe"), 0);
    const QStringList lines = waitForRecord(home.file("record"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(home.path()).canonicalPath());

    // Each failure returns 0 rather than throwing: an unknown program, an empty line and a line of
    // spaces.
    EXPECT_EQ(platform::startProgram("missing-companion arg"), 0);
    EXPECT_EQ(platform::startProgram(""), 0);
    EXPECT_EQ(platform::startProgram("   "), 0);
    // A file that is not executable is not started.
    ASSERT_TRUE(qztest::writeFile(home.file("install/notes"), "#!/bin/sh\n"));
    // The file exists in the install folder and begins with a shell line, so only the missing
    // execute bit keeps it from starting.
    EXPECT_EQ(platform::startProgram("notes"), 0);
}

TEST(Process, RunningStateAndLookupByName)
{
    qztest::TempHome home;
    InstallFolder install(home.file("install"));
    // layerin sleeps 30 seconds after writing its record, so it is still running for the lookups,
    // while layerout ends at once.
    writeCompanion(home.file("install/layerin"), home.file("long"), 30);
    writeCompanion(home.file("install/layerout"), home.file("short"));

    const qint64 running = platform::startProgram("layerin");
    ASSERT_GT(running, 0);
    // Waiting for the record shows the script has started before its state is checked.
    waitForRecord(home.file("long"));
    EXPECT_TRUE(platform::isProgramRunning(running));
    EXPECT_EQ(platform::findProcessByName("layerin"), running);
    EXPECT_EQ(platform::findProcessByName("layerin.exe"), running);
    // Name lookup ignores a .exe suffix but not case, so the upper-case name finds nothing and
    // gives -1.
    EXPECT_EQ(platform::findProcessByName("LAYERIN"), -1);

    // A program that has ended reads as not running, zombie or not.
    const qint64 ended = platform::startProgram("layerout");
    ASSERT_GT(ended, 0);
    waitForRecord(home.file("short"));
    EXPECT_TRUE(waitUntilNotRunning(ended));
    EXPECT_EQ(platform::findProcessByName("layerout"), -1);

    // The program runs in a session of its own: end it with its children.
    const pid_t group = ::getpgid(pid_t(running));
    ASSERT_GT(group, 1);
    ASSERT_NE(group, ::getpgrp());
    ::kill(-group, SIGKILL);
    EXPECT_TRUE(waitUntilNotRunning(running));
    EXPECT_EQ(platform::findProcessByName("layerin"), -1);
    EXPECT_FALSE(platform::isProgramRunning(0));
    // Ids 0 and -5 read as not running.
    EXPECT_FALSE(platform::isProgramRunning(-5));
}

TEST(Process, UrlOpenerSeamRecordsAddresses)
{
    QStringList opened;
    // The recorder stands in for the real opener, so no browser starts and every address handed
    // over is kept.
    platform::setUrlOpener([&](const QString& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(platform::openUrl("http://www.example.com/aide/index.html"));
    EXPECT_TRUE(platform::openUrl("mailto:contact@example.com"));
    // Addresses that would run or open something else never reach the opener.
    for (const char* refused : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "ftp://example.com/x",
                                "smb://server/share/setup.exe", ""})
        EXPECT_FALSE(platform::openUrl(QString::fromLatin1(refused))) << refused;
    // The scheme is matched without regard to case, so an upper-case HTTPS passes.
    EXPECT_TRUE(platform::openUrl("HTTPS://example.org/cours"));
    // An opener that cannot start tells so.
    platform::setUrlOpener([](const QString&) { return false; });
    EXPECT_FALSE(platform::openUrl("http://www.example.com/aide/index.html"));
    // The recorder holds a reference to opened, so it is replaced before that list goes out of
    // scope.
    platform::setUrlOpener({});
    // Only the three accepted addresses were recorded. The refused ones never arrived, and the
    // failing opener replaced the recorder before its address.
    EXPECT_EQ(opened, (QStringList{"http://www.example.com/aide/index.html", "mailto:contact@example.com",
                                   "HTTPS://example.org/cours"}));
}
