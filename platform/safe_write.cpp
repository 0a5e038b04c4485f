#include "platform/safe_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The files of a batch outlive the calls that write them.
namespace write_detail {

// A file descriptor that closes itself.
struct Fd {
    int fd = -1;
    Fd() = default;
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A file written beside its target and not named yet.
struct Written {
    QString path;         // the target as the caller named it
    QByteArray target;    // its absolute path
    QByteArray folder;
    QByteArray tempBase;  // the start of the hidden names of its folder
    QByteArray tempName;  // the hidden name, empty while the file has none
    Fd file;
    bool spared = false;  // the test seam lets this file through whatever its fault
};

} // namespace write_detail

namespace {

using write_detail::Fd;
using write_detail::Written;

std::atomic<WriteFault> g_fault{WriteFault::None};
std::atomic<int> g_sparedWrites{0};
std::atomic<bool> g_unnamedAllowed{true};

// Whether the file starting now is one of the writes the test seam spares.
bool takeSparedWrite()
{
    int spared = g_sparedWrites.load();
    while (spared > 0)
        if (g_sparedWrites.compare_exchange_weak(spared, spared - 1))
            return true;
    return false;
}

// Whether the test seam's fault `fault` strikes the file now.
bool faultStrikes(const Written& written, WriteFault fault)
{
    return !written.spared && g_fault.load() == fault;
}

// The system's refusal `err` of the write of `path`.
WriteResult writeSystemFailure(int err, const QString& path)
{
    return {FileFailure::system(err, FileAction::Write, path)};
}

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
int writeAll(int fd, const char* data, qsizetype size, bool shortWrite)
{
    qsizetype done = 0;
    if (shortWrite) {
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

// Throws a file written beside away: an unnamed one goes with its
// descriptor, a named one is removed.
void discard(Written& written)
{
    if (!written.tempName.isEmpty())
        ::unlink(written.tempName.constData());
    written.tempName.clear();
    written.file = Fd();
}

WriteResult failed(Written& written, int err)
{
    discard(written);
    return writeSystemFailure(err, written.path);
}

// Writes `bytes` into a new file of the target's folder, which has no name
// (or a hidden one where the file system cannot make unnamed files).
WriteResult writeBeside(const QString& path, QByteArrayView bytes, NewFileAccess access, Written& written)
{
    const QFileInfo info(path);
    written.path = path;
    written.target = QFile::encodeName(info.absoluteFilePath());
    written.folder = QFile::encodeName(info.absolutePath());
    written.spared = takeSparedWrite();
    if (info.fileName().isEmpty())
        return {FileFailure::of(FailureKind::InvalidName, FileAction::Write, path)};
    if (info.isDir())
        return writeSystemFailure(EISDIR, path);

    // Temporary names are hidden and start with (at most 200 bytes of) the
    // target's name, so that they stay within the longest name allowed.
    written.tempBase =
        written.folder + '/' + '.' + QFile::encodeName(info.fileName()).left(200) + ".qzwrite-";

    // An unnamed file in the target's folder: a crash leaves nothing behind.
    const mode_t mode = fileMode(written.target, access);
    errno = EOPNOTSUPP;
    if (unnamedFilesUsable())
        written.file.fd = ::open(written.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (written.file.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return writeSystemFailure(errno, path);
        // No unnamed files here: a hidden name with a random tail, which
        // mkstemp creates only when no file of that name exists.
        QByteArray name = written.tempBase + "XXXXXX";
        written.file.fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (written.file.fd < 0)
            return writeSystemFailure(errno, path);
        written.tempName = name;
    }
    if (::fchmod(written.file.fd, mode) != 0)
        return failed(written, errno);
    if (const int err = writeAll(written.file.fd, bytes.data(), bytes.size(),
                                  faultStrikes(written, WriteFault::ShortWrite)))
        return failed(written, err);
    return {};
}

// Waits until the file's data is on the disk; 0 or the system's error.
int flushToDisk(const Written& written)
{
    if (faultStrikes(written, WriteFault::FlushFails))
        return ENOSPC;
    return ::fsync(written.file.fd) == 0 ? 0 : errno;
}

// Gives the file its target's name in one rename (an unnamed file first
// takes a hidden name); 0 or the system's error, the file thrown away.
int giveName(Written& written)
{
    if (written.tempName.isEmpty()) {
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(written.file.fd);
        for (int attempt = 0; attempt < 100 && written.tempName.isEmpty(); ++attempt) {
            const QByteArray candidate =
                written.tempBase + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
            if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0)
                written.tempName = candidate;
            else if (errno != EEXIST) {
                const int err = errno;
                discard(written);
                return err;
            }
        }
        if (written.tempName.isEmpty()) {
            discard(written);
            return EEXIST;
        }
    }
    if (::rename(written.tempName.constData(), written.target.constData()) != 0) {
        const int err = errno;
        discard(written);
        return err;
    }
    written.tempName.clear();
    written.file = Fd();
    return 0;
}

// A rename reaches the disk with its folder.
void syncFolder(const QByteArray& folder)
{
    Fd dir;
    dir.fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

} // namespace

void setWriteFault(WriteFault fault, int sparedWrites)
{
    g_sparedWrites.store(sparedWrites > 0 ? sparedWrites : 0);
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

// The batch open on this thread, if any.
static thread_local WriteBatch* t_openBatch = nullptr;

struct WriteBatch::Data {
    WriteBatch* outer = nullptr;   // the batch this one joined
    std::vector<write_detail::Written> files; // in the order of the writes
    std::vector<QByteArray> removals;
    bool committed = false;
    bool failed = false;           // a write or a joined batch failed
    WriteResult failure;           // the first failure, given again at the commit
    QString failedPath;
};

WriteBatch::WriteBatch() : d_(std::make_unique<Data>())
{
    if (t_openBatch)
        d_->outer = t_openBatch;
    else
        t_openBatch = this;
}

WriteBatch::~WriteBatch()
{
    if (d_->outer) {
        if (!d_->committed && !d_->outer->d_->failed) {
            d_->outer->d_->failed = true;
            d_->outer->d_->failure = {FileFailure::of(FailureKind::SaveUnfinished, FileAction::Write, {})};
        }
        return;
    }
    if (t_openBatch == this)
        t_openBatch = nullptr;
    for (Written& written : d_->files)
        discard(written);
}

QString WriteBatch::failedPath() const
{
    return d_->outer ? d_->outer->failedPath() : d_->failedPath;
}

WriteResult WriteBatch::commit()
{
    if (d_->outer) {
        d_->committed = true;
        return {};
    }
    if (t_openBatch == this)
        t_openBatch = nullptr;
    Data& d = *d_;
    auto fail = [&](const QString& path, const WriteResult& result) {
        d.failedPath = path;
        for (Written& written : d.files)
            discard(written);
        d.files.clear();
        d.removals.clear();
        return result;
    };
    if (d.failed)
        return fail(d.failedPath, d.failure);

    // Every file's data on the disk before any target changes.
    for (const Written& written : d.files)
        if (const int err = flushToDisk(written))
            return fail(written.path, writeSystemFailure(err, written.path));
    for (const Written& written : d.files)
        if (faultStrikes(written, WriteFault::StopBeforeRename))
            return fail(d.files.front().path, writeSystemFailure(EINTR, d.files.front().path));

    QSet<QByteArray> folders;
    for (Written& written : d.files) {
        if (const int err = giveName(written))
            return fail(written.path, writeSystemFailure(err, written.path));
        folders.insert(written.folder);
    }
    for (const QByteArray& removal : d.removals) {
        if (::unlink(removal.constData()) == 0) {
            const qsizetype slash = removal.lastIndexOf('/');
            folders.insert(slash > 0 ? removal.left(slash) : QByteArray("/"));
        }
    }
    for (const QByteArray& folder : folders)
        syncFolder(folder);
    d.files.clear();
    d.removals.clear();
    d.committed = true;
    return {};
}

bool removeFileAfterWrites(const QString& path)
{
    if (WriteBatch* batch = t_openBatch) {
        batch->d_->removals.push_back(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
        return true;
    }
    return QFile::remove(path);
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes, NewFileAccess access)
{
    Written written;
    if (WriteBatch* batch = t_openBatch) {
        WriteBatch::Data& d = *batch->d_;
        const WriteResult result = writeBeside(path, bytes, access, written);
        if (!result.ok()) {
            if (!d.failed) {
                d.failed = true;
                d.failure = result;
                d.failedPath = path;
            }
            return result;
        }
        // The data sets off for the disk now, while the batch's next files
        // are being made, so that the commit has little left to wait for.
        ::sync_file_range(written.file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        d.files.push_back(std::move(written));
        return {};
    }

    if (const WriteResult result = writeBeside(path, bytes, access, written); !result.ok())
        return result;
    if (const int err = flushToDisk(written))
        return failed(written, err);
    if (faultStrikes(written, WriteFault::StopBeforeRename))
        return failed(written, EINTR);
    if (const int err = giveName(written))
        return writeSystemFailure(err, path);
    syncFolder(written.folder);
    return {};
}

} // namespace platform
