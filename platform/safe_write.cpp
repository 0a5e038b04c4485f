#include "platform/safe_write.h"

#include <QFile>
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
std::atomic<bool> g_unnamedAllowed{true};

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

// Permissions of the written file: those of the file it replaces, or those
// of a new file.
mode_t fileMode(const QByteArray& target, NewFileAccess access)
{
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (access == NewFileAccess::Private ? 0600 : 0666) & ~mask;
}

// Unnamed files are given their name through /proc; without it (or when a
// test says so) the named temporary file serves.
bool unnamedFilesUsable()
{
    return g_unnamedAllowed.load() && ::access("/proc/self/fd", X_OK) == 0;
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

void setUnnamedTemporaryFiles(bool allowed)
{
    g_unnamedAllowed.store(allowed);
}

QString cannotWriteMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes, NewFileAccess access)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (info.fileName().isEmpty())
        return {QStringLiteral("Invalid file name")};
    if (info.isDir())
        return {reason(EISDIR)};

    // Temporary names are hidden and start with (at most 200 bytes of) the
    // target's name, so that they stay within the longest name allowed.
    const QByteArray tempBase = folder + '/' + '.' + QFile::encodeName(info.fileName()).left(200) + ".qzwrite-";

    // An unnamed file in the target's folder: a crash leaves nothing behind.
    const mode_t mode = fileMode(target, access);
    Fd file;
    QByteArray tempName;
    errno = EOPNOTSUPP;
    if (unnamedFilesUsable())
        file.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (file.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return {reason(errno)};
        // No unnamed files here: a hidden name with a random tail, which
        // mkstemp creates only when no file of that name exists.
        tempName = tempBase + "XXXXXX";
        file.fd = ::mkostemp(tempName.data(), O_CLOEXEC);
        if (file.fd < 0)
            return {reason(errno)};
    }
    auto fail = [&](int err) {
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        return WriteResult{reason(err)};
    };
    if (::fchmod(file.fd, mode) != 0)
        return fail(errno);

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
            const QByteArray candidate =
                tempBase + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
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
