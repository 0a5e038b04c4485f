#include "platform/safe_write.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::WriteFault;

namespace {

struct FaultReset {
    ~FaultReset()
    {
        platform::setWriteFault(WriteFault::None);
        platform::setUnnamedTemporaryFiles(true);
    }
};

// The two ways to a temporary file: unnamed (the usual one here) and named,
// as on file systems that cannot make unnamed files.
const bool kUnnamedModes[] = {true, false};

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(SafeWrite, WritesNewAndReplacesExistingFiles)
{
    FaultReset reset;
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        qztest::TempHome home;
        const QString path = home.file("pages/drawing.bin");
        QDir().mkpath(home.file("pages"));
        ASSERT_TRUE(platform::writeFileAtomically(path, "first version").ok()) << unnamed;
        EXPECT_EQ(qztest::readFile(path), QByteArray("first version"));
        ASSERT_TRUE(platform::writeFileAtomically(path, "second").ok());
        EXPECT_EQ(qztest::readFile(path), QByteArray("second"));
        EXPECT_EQ(entries(home.file("pages")), QStringList{"drawing.bin"}) << unnamed;
        // The longest name a folder takes.
        const QString longName = home.file(QString(255, QLatin1Char('n')));
        ASSERT_TRUE(platform::writeFileAtomically(longName, "long").ok()) << unnamed;
        EXPECT_EQ(qztest::readFile(longName), QByteArray("long"));
        QFile::remove(longName);
        // An empty file is a legitimate content.
        ASSERT_TRUE(platform::writeFileAtomically(path, QByteArrayView()).ok());
        EXPECT_TRUE(QFileInfo(path).exists());
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

TEST(SafeWrite, EveryFaultLeavesThePreviousFileAndNoTemporaryFile)
{
    FaultReset reset;
    struct Case {
        WriteFault fault;
        const char* reason;
    };
    const Case cases[] = {
        {WriteFault::ShortWrite, "No space left on device"},
        {WriteFault::FlushFails, "No space left on device"},
        {WriteFault::StopBeforeRename, "Interrupted system call"},
    };
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        for (const Case& c : cases) {
            qztest::TempHome home;
            const QString path = home.file("anim.gif");
            const QByteArray previous(5000, 'p');
            ASSERT_TRUE(qztest::writeFile(path, previous));
            platform::setWriteFault(c.fault);
            const platform::WriteResult result = platform::writeFileAtomically(path, QByteArray(100000, 'n'));
            platform::setWriteFault(WriteFault::None);
            EXPECT_FALSE(result.ok()) << int(c.fault) << unnamed;
            EXPECT_EQ(result.error, QString::fromLatin1(c.reason)) << int(c.fault) << unnamed;
            EXPECT_EQ(qztest::readFile(path), previous) << int(c.fault) << unnamed;
            EXPECT_EQ(entries(home.path()), QStringList{"anim.gif"}) << int(c.fault) << unnamed;
        }
    }
}

TEST(SafeWrite, FailureMessageNamesTheFileAndTheReason)
{
    EXPECT_EQ(platform::cannotWriteMessage("/home/anne/Documents/anim.gif", "No space left on device"),
              QStringLiteral("Cannot write \"anim.gif\": No space left on device"));
}

TEST(SafeWrite, ReportsTheSystemReasonForAnUnwritableFolder)
{
    qztest::TempHome home;
    EXPECT_EQ(platform::writeFileAtomically(home.file("missing/x.bin"), "x").error,
              QStringLiteral("No such file or directory"));
    if (::geteuid() != 0) {
        QDir().mkpath(home.file("locked"));
        ::chmod(QFile::encodeName(home.file("locked")).constData(), 0555);
        EXPECT_EQ(platform::writeFileAtomically(home.file("locked/x.bin"), "x").error,
                  QStringLiteral("Permission denied"));
        ::chmod(QFile::encodeName(home.file("locked")).constData(), 0755);
    }
    EXPECT_FALSE(platform::writeFileAtomically(home.path(), "x").ok());
}

TEST(SafeWrite, NewFilesTakeTheUsualPermissionsAndReplacedFilesKeepTheirs)
{
    FaultReset reset;
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        qztest::TempHome home;
        const mode_t old = ::umask(022);
        ASSERT_TRUE(platform::writeFileAtomically(home.file("a.txt"), "a").ok());
        ASSERT_TRUE(platform::writeFileAtomically(home.file("secret.bin"), "s", platform::NewFileAccess::Private).ok());
        ASSERT_TRUE(qztest::writeFile(home.file("mine.txt"), "old"));
        ::chmod(QFile::encodeName(home.file("mine.txt")).constData(), 0640);
        ASSERT_TRUE(platform::writeFileAtomically(home.file("mine.txt"), "new").ok());
        ::umask(old);
        const struct {
            const char* file;
            mode_t mode;
        } cases[] = {{"a.txt", 0644}, {"secret.bin", 0600}, {"mine.txt", 0640}};
        for (const auto& c : cases) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(home.file(c.file)).constData(), &st), 0) << c.file;
            EXPECT_EQ(st.st_mode & 0777, c.mode) << c.file << " " << unnamed;
        }
    }
}
