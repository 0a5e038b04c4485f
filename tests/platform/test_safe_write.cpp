/*
 * Tests writing a file through a temporary file that takes the target's name only when complete,
 * with unnamed and with named temporary files. A fault seam can make a write fall short, a flush
 * fail or the work stop before the rename, optionally after sparing a number of writes. FaultReset
 * restores the seam and the unnamed mode however a test ends. A WriteBatch collects the writes and
 * removals made while it lives and carries them out at its commit, and a batch opened inside
 * another joins it. After any failure the previous files must be unchanged and no temporary file
 * left.
 */
#include "platform/safe_write.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using platform::WriteFault;

namespace {

// Runs at the end of each test even when an ASSERT returns early, so a fault or the named mode
// never carries over into the next test.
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
    // Hidden and system entries are listed too, so a leftover temporary file with a dot name would
    // show. Sorting by name gives a fixed order to compare.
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
        // The folder is made first, since writing into a missing folder fails with ENOENT, as a
        // later test shows.
        QDir().mkpath(home.file("pages"));
        ASSERT_TRUE(platform::writeFileAtomically(path, "first version").ok()) << unnamed;
        EXPECT_EQ(qztest::readFile(path), QByteArray("first version"));
        ASSERT_TRUE(platform::writeFileAtomically(path, "second").ok());
        EXPECT_EQ(qztest::readFile(path), QByteArray("second"));
        // The replacement left only the target in the folder, with no temporary file beside it.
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
        int errorNumber;   // the system's error the write tells
    };
    // Each fault gives the error the seam reports: ENOSPC for a short write or a failed flush,
    // EINTR for a stop before the rename.
    const Case cases[] = {
        {WriteFault::ShortWrite, ENOSPC},
        {WriteFault::FlushFails, ENOSPC},
        {WriteFault::StopBeforeRename, EINTR},
    };
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        for (const Case& c : cases) {
            qztest::TempHome home;
            const QString path = home.file("anim.gif");
            // The previous file holds 5000 bytes and the new one 100000, so any partial overwrite
            // would show in the read-back.
            const QByteArray previous(5000, 'p');
            ASSERT_TRUE(qztest::writeFile(path, previous));
            platform::setWriteFault(c.fault);
            const platform::WriteResult result = platform::writeFileAtomically(path, QByteArray(100000, 'n'));
            // The fault is cleared right after the write, so the checks below and the next case
            // run without it.
            platform::setWriteFault(WriteFault::None);
            EXPECT_FALSE(result.ok()) << int(c.fault) << unnamed;
            EXPECT_EQ(result.failure, platform::FileFailure::system(c.errorNumber, platform::FileAction::Write, path))
                << int(c.fault) << unnamed;
            EXPECT_EQ(qztest::readFile(path), previous) << int(c.fault) << unnamed;
            // Only the target remains, so the failed write's temporary file is gone in both modes.
            EXPECT_EQ(entries(home.path()), QStringList{"anim.gif"}) << int(c.fault) << unnamed;
        }
    }
}

// The seam's disk that fills part of the way: the files it spares are
// written, alone or in a batch, and the fault strikes from the next one on.
TEST(SafeWrite, AFaultCanSpareTheFirstWrites)
{
    FaultReset reset;
    qztest::TempHome home;
    // Two writes are spared. a.bmp alone and b.bmp in the batch succeed, while c.bmp, the third,
    // falls short, and so does every write after it, d.bmp included.
    platform::setWriteFault(WriteFault::ShortWrite, 2);
    EXPECT_TRUE(platform::writeFileAtomically(home.file("a.bmp"), QByteArray(1000, 'a')).ok());
    {
        platform::WriteBatch batch;
        EXPECT_TRUE(platform::writeFileAtomically(home.file("b.bmp"), QByteArray(1000, 'b')).ok());
        EXPECT_EQ(platform::writeFileAtomically(home.file("c.bmp"), QByteArray(1000, 'c')).failure.errorNumber, ENOSPC);
        // One of its writes failed, so the commit fails and b.bmp never takes its name.
        EXPECT_FALSE(batch.commit().ok());
    }
    EXPECT_FALSE(platform::writeFileAtomically(home.file("d.bmp"), QByteArray(1000, 'd')).ok());
    // Only the file written outside any batch, before the fault struck, remains.
    EXPECT_EQ(entries(home.path()), QStringList{"a.bmp"});
}

// A failed write names the file the caller named, the step and the
// system's error, with the system's own words for it.
TEST(SafeWrite, ReportsTheFileAndTheSystemsErrorForAnUnwritableFolder)
{
    qztest::TempHome home;
    // A missing folder makes the write fail with ENOENT at the write step, and the failure names
    // the path the caller gave.
    const platform::FileFailure missing = platform::writeFileAtomically(home.file("missing/x.bin"), "x").failure;
    EXPECT_EQ(missing, platform::FileFailure::system(ENOENT, platform::FileAction::Write, home.file("missing/x.bin")));
    // systemText carries the system's own message for the error number.
    EXPECT_EQ(missing.systemText, QStringLiteral("No such file or directory"));
    // Skipped when running as root, since folder permissions do not stop root's writes.
    if (::geteuid() != 0) {
        QDir().mkpath(home.file("locked"));
        ::chmod(QFile::encodeName(home.file("locked")).constData(), 0555);
        // The folder is made read-only with 0555, so creating a file in it gives EACCES. Write
        // permission is then restored so the temporary home can be emptied.
        EXPECT_EQ(platform::writeFileAtomically(home.file("locked/x.bin"), "x").failure.errorNumber, EACCES);
        ::chmod(QFile::encodeName(home.file("locked")).constData(), 0755);
    }
    // Writing to a folder's own path fails with EISDIR.
    EXPECT_EQ(platform::writeFileAtomically(home.path(), "x").failure.errorNumber, EISDIR);
}

TEST(SafeWrite, NewFilesTakeTheUsualPermissionsAndReplacedFilesKeepTheirs)
{
    FaultReset reset;
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        qztest::TempHome home;
        // umask 022 fixes what usual permissions come to: 0666 with 022 removed gives 0644.
        const mode_t old = ::umask(022);
        ASSERT_TRUE(platform::writeFileAtomically(home.file("a.txt"), "a").ok());
        // Private access gives a new file 0600, for the owner alone.
        ASSERT_TRUE(platform::writeFileAtomically(home.file("secret.bin"), "s", platform::NewFileAccess::Private).ok());
        ASSERT_TRUE(qztest::writeFile(home.file("mine.txt"), "old"));
        ::chmod(QFile::encodeName(home.file("mine.txt")).constData(), 0640);
        // mine.txt is 0640 before it is replaced and keeps 0640, not the 0644 a new file would
        // get.
        ASSERT_TRUE(platform::writeFileAtomically(home.file("mine.txt"), "new").ok());
        ::umask(old);
        const struct {
            const char* file;
            mode_t mode;
        } cases[] = {{"a.txt", 0644}, {"secret.bin", 0600}, {"mine.txt", 0640}};
        for (const auto& c : cases) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(home.file(c.file)).constData(), &st), 0) << c.file;
            // Only the permission bits are compared, with the file-type bits masked off.
            EXPECT_EQ(st.st_mode & 0777, c.mode) << c.file << " " << unnamed;
        }
    }
}

// A batch: the files take their names only at the commit, in one go; the
// files asked to go are removed after them.
TEST(SafeWrite, ABatchNamesItsFilesAtTheCommit)
{
    FaultReset reset;
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        qztest::TempHome home;
        QDir().mkpath(home.file("project/Historique"));
        ASSERT_TRUE(qztest::writeFile(home.file("project/memo0.jpg"), "old memo"));
        ASSERT_TRUE(qztest::writeFile(home.file("project/memo5.jpg"), "surplus"));
        {
            // While the batch lives, each write and removal is only recorded, so the checks below
            // still see the old state.
            platform::WriteBatch batch;
            ASSERT_TRUE(platform::writeFileAtomically(home.file("project/Historique/memo0.jpg"), "history").ok());
            ASSERT_TRUE(platform::writeFileAtomically(home.file("project/memo0.jpg"), "new memo").ok());
            // A file outside the project folder joins the same batch.
            ASSERT_TRUE(platform::writeFileAtomically(home.file("drawing.jpg"), "drawing").ok());
            // The removal is queued, and memo5.jpg still exists until the commit.
            EXPECT_TRUE(platform::removeFileAfterWrites(home.file("project/memo5.jpg")));
            // Nothing has its name yet.
            EXPECT_EQ(qztest::readFile(home.file("project/memo0.jpg")), QByteArray("old memo")) << unnamed;
            EXPECT_TRUE(QFileInfo::exists(home.file("project/memo5.jpg")));
            EXPECT_FALSE(QFileInfo::exists(home.file("drawing.jpg")));
            EXPECT_FALSE(QFileInfo::exists(home.file("project/Historique/memo0.jpg")));
            ASSERT_TRUE(batch.commit().ok()) << unnamed;
            // Closed by its commit: a later write takes its name at once.
            ASSERT_TRUE(platform::writeFileAtomically(home.file("after.txt"), "after").ok());
            EXPECT_EQ(qztest::readFile(home.file("after.txt")), QByteArray("after"));
        }
        EXPECT_EQ(qztest::readFile(home.file("project/Historique/memo0.jpg")), QByteArray("history"));
        EXPECT_EQ(qztest::readFile(home.file("project/memo0.jpg")), QByteArray("new memo"));
        EXPECT_EQ(qztest::readFile(home.file("drawing.jpg")), QByteArray("drawing"));
        // memo5.jpg is gone and no temporary file remains, in either mode.
        EXPECT_EQ(entries(home.file("project")), (QStringList{"Historique", "memo0.jpg"})) << unnamed;
        EXPECT_EQ(entries(home.file("project/Historique")), QStringList{"memo0.jpg"}) << unnamed;
        EXPECT_EQ(entries(home.path()), (QStringList{"after.txt", "drawing.jpg", "project"})) << unnamed;
    }
}

// Whichever file of a batch fails, and however (its write half-way, the
// flush, a stop before the names, a batch dropped without its commit, a
// joined batch dropped), every target stays as it was, nothing is left
// behind, and the commit names the file that failed.
TEST(SafeWrite, ABatchThatFailsLeavesEveryPreviousFile)
{
    FaultReset reset;
    // Each case makes the batch fail in its own way, one way per value.
    enum class Failure { SecondWriteShort, FlushFails, StopBeforeRename, NoCommit, JoinedBatchDropped };
    struct Case {
        Failure failure;
        platform::FailureKind kind;   // of the commit; none when there is no commit
        int errorNumber;
        const char* failedFile;
    };
    using platform::FailureKind;
    // b.jpg's short write is reported as it happens, while a failing flush or a stop before the
    // names strikes the first file, a.jpg. A dropped joined batch gives SaveUnfinished with no
    // file, and NoCommit never calls commit.
    const Case cases[] = {
        {Failure::SecondWriteShort, FailureKind::System, ENOSPC, "b.jpg"},
        {Failure::FlushFails, FailureKind::System, ENOSPC, "a.jpg"},
        {Failure::StopBeforeRename, FailureKind::System, EINTR, "a.jpg"},
        {Failure::NoCommit, FailureKind::None, 0, nullptr},
        {Failure::JoinedBatchDropped, FailureKind::SaveUnfinished, 0, ""},
    };
    for (const bool unnamed : kUnnamedModes) {
        platform::setUnnamedTemporaryFiles(unnamed);
        for (const Case& c : cases) {
            const int label = int(c.failure);
            qztest::TempHome home;
            for (const char* file : {"a.jpg", "b.jpg", "c.jpg"})
                ASSERT_TRUE(qztest::writeFile(home.file(file), QByteArray("previous ") + file));
            {
                platform::WriteBatch batch;
                // a.jpg takes 50000 bytes in place of its short previous content.
                EXPECT_TRUE(platform::writeFileAtomically(home.file("a.jpg"), QByteArray(50000, 'a')).ok());
                if (c.failure == Failure::SecondWriteShort)
                    platform::setWriteFault(WriteFault::ShortWrite);
                EXPECT_EQ(platform::writeFileAtomically(home.file("b.jpg"), QByteArray(50000, 'b')).ok(),
                          c.failure != Failure::SecondWriteShort)
                    << label;
                platform::setWriteFault(WriteFault::None);
                // The inner batch joins the outer one and is dropped without a commit, which
                // spoils the outer commit.
                if (c.failure == Failure::JoinedBatchDropped) {
                    platform::WriteBatch inner;
                    EXPECT_TRUE(platform::writeFileAtomically(home.file("d.jpg"), "new").ok());
                }
                // c.jpg must survive too, since a removal queued in a failing batch is not carried
                // out.
                EXPECT_TRUE(platform::removeFileAfterWrites(home.file("c.jpg")));
                if (c.failure == Failure::FlushFails)
                    platform::setWriteFault(WriteFault::FlushFails);
                if (c.failure == Failure::StopBeforeRename)
                    platform::setWriteFault(WriteFault::StopBeforeRename);
                // NoCommit skips the commit, leaving the batch's destructor to drop its work.
                if (c.kind != FailureKind::None) {
                    const platform::WriteResult result = batch.commit();
                    EXPECT_EQ(result.failure.kind, c.kind) << label << unnamed;
                    EXPECT_EQ(result.failure.errorNumber, c.errorNumber) << label << unnamed;
                    // failedPath names the file that failed. For the dropped joined batch it is
                    // empty, matching "".
                    EXPECT_EQ(QFileInfo(batch.failedPath()).fileName(), QString::fromLatin1(c.failedFile))
                        << label << unnamed;
                }
                platform::setWriteFault(WriteFault::None);
            }
            for (const char* file : {"a.jpg", "b.jpg", "c.jpg"})
                EXPECT_EQ(qztest::readFile(home.file(file)), QByteArray("previous ") + file) << label << unnamed;
            // d.jpg from the joined batch is absent too, and no temporary file remains.
            EXPECT_EQ(entries(home.path()), (QStringList{"a.jpg", "b.jpg", "c.jpg"})) << label << unnamed;
        }
    }
}

// A batch opened inside another joins it: its files take their names with
// the outer batch's commit.
TEST(SafeWrite, AJoinedBatchNamesItsFilesWithTheOuterOne)
{
    qztest::TempHome home;
    // The outer batch lives for the whole test, so the inner one opened while it lives joins it.
    platform::WriteBatch outer;
    {
        platform::WriteBatch inner;
        ASSERT_TRUE(platform::writeFileAtomically(home.file("memo0.jpg"), "memo").ok());
        // The inner commit succeeds but names nothing: memo0.jpg waits for the outer commit.
        EXPECT_TRUE(inner.commit().ok());
    }
    EXPECT_FALSE(QFileInfo::exists(home.file("memo0.jpg")));
    ASSERT_TRUE(platform::writeFileAtomically(home.file("drawing.jpg"), "drawing").ok());
    ASSERT_TRUE(outer.commit().ok());
    // Both files, written inside and outside the inner batch, took their names at the outer
    // commit.
    EXPECT_EQ(qztest::readFile(home.file("memo0.jpg")), QByteArray("memo"));
    EXPECT_EQ(qztest::readFile(home.file("drawing.jpg")), QByteArray("drawing"));
}
