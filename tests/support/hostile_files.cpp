/*
 * Builds files that make a reader block or read without end, a folder the process may not read,
 * and a measure of a piece of work's time and memory growth. putHostileFile replaces whatever lies
 * at a path with a symbolic link to /dev/zero, a FIFO or a sparse 3 GB file. UnreadableFolder
 * takes every permission off its folder and, for the superuser, clears the calling thread's rights
 * to pass over permissions; its destructor gives both back. measureWork reads /proc/self/status
 * before and after the work, while a watchdog thread ends the whole process if the work runs too
 * long or grows too large.
 */
#include "support/hostile_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qztest {

namespace {

// 3 << 30 is 3,221,225,472 bytes; ftruncate gives the file that size without writing any data.
constexpr qint64 kSparseBytes = qint64(3) << 30;
constexpr auto kRunawayTime = std::chrono::seconds(20);
// 2 << 30 is 2,147,483,648 bytes of resident memory above the level measured before the work.
constexpr qint64 kRunawayBytes = qint64(2) << 30;

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unknown.
qint64 statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon is part of the key, so only the whole field name matches at the start of a line.
    const std::string key = std::string(field) + ":";
    // Values are in kB: "VmRSS:   1234 kB" gives 1234 * 1024 = 1,263,616. stoll skips the spaces
    // and stops at " kB".
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stoll(line.substr(key.size())) * 1024;
    return 0;
}

} // namespace

// A kind outside the three cases gets an empty name.
const char* hostileFileName(HostileFile kind)
{
    switch (kind) {
    case HostileFile::ZeroDevice: return "a symbolic link to /dev/zero";
    case HostileFile::Fifo: return "a FIFO";
    case HostileFile::SparseHuge: return "a sparse file of 3 GB";
    }
    return "";
}

bool putHostileFile(const QString& path, HostileFile kind)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // isSymLink is checked too, because exists() follows a link and is false for a dangling one,
    // which would make symlink() fail on the name still in place.
    if (info.exists() || info.isSymLink())
        QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case HostileFile::ZeroDevice:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case HostileFile::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case HostileFile::SparseHuge: {
        // O_TRUNC empties any file left there, so the size set next is the whole file and no byte
        // of it is written.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        // The descriptor is closed whether or not the resize worked; only the resize decides the
        // result.
        const bool sized = ::ftruncate(fd, kSparseBytes) == 0;
        ::close(fd);
        return sized;
    }
    }
    // Reached only for a value outside the enum's three cases.
    return false;
}

namespace {

// The superuser's rights to pass over the permissions of files and folders,
// in the calling thread's effective rights: set aside, or back as they were.
bool setPermissionRights(bool effective)
{
    // Version 3 of the interface uses two data words; pid 0 in the header means the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Both capability numbers are below 32, so both sit in the first data word.
    constexpr quint32 rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Only rights still in the permitted set can come back as effective.
    if (effective)
        data[0].effective |= rights & data[0].permitted;
    else
        data[0].effective &= ~rights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnreadableFolder::UnreadableFolder(const QString& path) : path_(QFile::encodeName(path))
{
    // If the folder cannot be made or its mode cleared, ok_ and rightsSetAside_ both stay false,
    // and the destructor only sets the mode back.
    if (!QDir().mkpath(path) || ::chmod(path_.constData(), 0) != 0)
        return;
    // A user other than the superuser cannot pass over permissions, so mode 0 alone is enough. The
    // superuser is ok only when the rights were really set aside.
    rightsSetAside_ = ::geteuid() == 0 && setPermissionRights(false);
    ok_ = ::geteuid() != 0 || rightsSetAside_;
}

// The rights come back only if this object removed them, so a thread that never had them is left
// as it was.
UnreadableFolder::~UnreadableFolder()
{
    if (rightsSetAside_)
        setPermissionRights(true);
    ::chmod(path_.constData(), 0755);
}

WorkCost measureWork(const std::function<void()>& work)
{
    // The peak resident memory starts again from what is resident now.
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    const qint64 before = statusBytes("VmRSS");
    std::atomic<bool> done{false};
    // The watchdog shares `done` and `before` by reference and polls every 5 ms. _exit ends the
    // process at once, with no destructors and no test report, so a runaway cannot hold the run.
    std::thread watchdog([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!done.load()) {
            const bool late = std::chrono::steady_clock::now() - start > kRunawayTime;
            const bool large = statusBytes("VmRSS") - before > kRunawayBytes;
            if (late || large) {
                std::fprintf(stderr, "\nThe work under test ran away (%s): the test program stops.\n",
                             late ? "still running after 20 s" : "more than 2 GB of memory");
                std::fflush(stderr);
                ::_exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    QElapsedTimer timer;
    timer.start();
    work();
    WorkCost cost;
    // The time is taken before `done` is set and the thread joined, so the watchdog's last sleep
    // is not counted.
    cost.milliseconds = timer.elapsed();
    done = true;
    watchdog.join();
    // Clamped at zero: if the peak reads 90 MB after a start of 100 MB, for instance because the
    // reset failed or a field is missing, the growth is 0.
    cost.peakGrowthBytes = std::max<qint64>(0, statusBytes("VmHWM") - before);
    return cost;
}

void expectCheap(const WorkCost& cost)
{
    EXPECT_LT(cost.milliseconds, 1000);
    // 256 << 20 is 268,435,456 bytes.
    EXPECT_LT(cost.peakGrowthBytes, qint64(256) << 20);
}

} // namespace qztest
