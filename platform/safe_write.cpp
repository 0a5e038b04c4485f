#include "platform/safe_write.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<WriteFault> g_fault{WriteFault::None};

QString reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// A file descriptor that closes itself.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes every byte, retrying interrupted and partial writes.
int writeAll(int fd, const char* data, qsizetype size)
{
    qsizetype done = 0;
    if (g_fault.load() == WriteFault::ShortWrite) {
        const qsizetype half = size / 2;
        while (done < half) {
            const ssize_t n = ::write(fd, data + done, size_t(half - done));
            if (n < 0)
                return errno;
            done += n;
        }
        return ENOSPC;
    }
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

void setWriteFault(WriteFault fault)
{
    g_fault.store(fault);
}

WriteFault writeFault()
{
    return g_fault.load();
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (info.fileName().isEmpty())
        return {QStringLiteral("Invalid file name")};
    if (info.isDir())
        return {reason(EISDIR)};

    // An unnamed file in the target's folder: a crash leaves nothing behind.
    Fd file;
    QByteArray tempName;
    file.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, defaultFileMode());
    if (file.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return {reason(errno)};
        // No unnamed files here: a hidden name with a random tail, which
        // mkstemp creates only when no file of that name exists.
        tempName = folder + '/' + '.' + QFile::encodeName(info.fileName()) + ".qzwrite-XXXXXX";
        file.fd = ::mkstemp(tempName.data());
        if (file.fd < 0)
            return {reason(errno)};
        ::fchmod(file.fd, defaultFileMode());
    }
    auto fail = [&](int err) {
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        return WriteResult{reason(err)};
    };

    if (const int err = writeAll(file.fd, bytes.data(), bytes.size()))
        return fail(err);
    if (g_fault.load() == WriteFault::FlushFails)
        return fail(ENOSPC);
    if (::fsync(file.fd) != 0)
        return fail(errno);
    if (g_fault.load() == WriteFault::StopBeforeRename)
        return fail(EINTR);

    if (tempName.isEmpty()) {
        // Give the unnamed file a hidden name, then the target's name.
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(file.fd);
        for (int attempt = 0; attempt < 100 && tempName.isEmpty(); ++attempt) {
            QByteArray candidate = folder + '/' + '.' + QFile::encodeName(info.fileName()) + ".qzwrite-"
                + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
            if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0)
                tempName = candidate;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (tempName.isEmpty())
            return fail(EEXIST);
    }
    if (::rename(tempName.constData(), target.constData()) != 0)
        return fail(errno);
    tempName.clear();

    // The rename itself reaches the disk with the folder.
    Fd dir;
    dir.fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return {};
}

} // namespace platform
