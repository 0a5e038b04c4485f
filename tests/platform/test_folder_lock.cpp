// The lock of a data folder: one holder at a time, free again once the
// holder ends however it ends, and kept by no program started meanwhile.
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheFileStaysEmpty)
{
    qztest::TempHome home;
    {
        FolderLock first(home.path());
        ASSERT_TRUE(first.held()) << first.reason().toStdString();
        FolderLock second(home.path());
        EXPECT_EQ(second.state(), FolderLock::State::HeldElsewhere);
        EXPECT_FALSE(second.held());
    }
    // Free once its holder is gone; the lock file was made and left empty.
    FolderLock again(home.path());
    EXPECT_TRUE(again.held());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromLatin1(platform::FolderLockFileName)});
    EXPECT_EQ(QFileInfo(home.file(QString::fromLatin1(platform::FolderLockFileName))).size(), 0);
}

// A program killed while it holds the folder: its lock file stays behind,
// and the next start takes the folder all the same.
TEST(FolderLock, AHolderKilledLeavesTheFolderFree)
{
    qztest::TempHome home;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FolderLock lock(home.path());
        const char answer = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(FolderLock(home.path()).state(), FolderLock::State::HeldElsewhere);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(QFileInfo::exists(home.file(QString::fromLatin1(platform::FolderLockFileName))));
    EXPECT_TRUE(FolderLock(home.path()).held());
}

// A companion program started while the folder is held, and still running
// after the holder ended, does not hold the folder.
TEST(FolderLock, AProgramStartedMeanwhileDoesNotKeepIt)
{
    qztest::TempHome home;
    qint64 companion = 0;
    {
        const FolderLock lock(home.path());
        ASSERT_TRUE(lock.held());
        companion = platform::startProgram(QStringLiteral("sleep 30"));
        ASSERT_GT(companion, 0);
    }
    EXPECT_TRUE(FolderLock(home.path()).held());
    ::kill(pid_t(companion), SIGKILL);
}
