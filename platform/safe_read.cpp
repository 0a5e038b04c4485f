#include "platform/safe_read.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Outcome = ReadResult::Outcome;

ReadResult failure(Outcome outcome, const FileFailure& what)
{
    ReadResult result;
    result.outcome = outcome;
    result.failure = what;
    return result;
}

ReadResult readSystemFailure(int err, const QString& path)
{
    const bool missing = err == ENOENT || err == ENOTDIR;
    return failure(missing ? Outcome::Missing : Outcome::Refused,
                   FileFailure::system(err, missing ? FileAction::Open : FileAction::Read, path));
}

// Why a file of this kind and size is not read; no failure when it may be.
FileFailure refusal(const struct stat& status, qint64 limit, const QString& path)
{
    if (!S_ISREG(status.st_mode))
        return FileFailure::of(FailureKind::NotRegularFile, FileAction::Read, path);
    if (status.st_size > limit)
        return FileFailure::of(FailureKind::FileTooLarge, FileAction::Read, path, qint64(status.st_size), limit);
    return {};
}


// An open file that closes itself.
class Reader {
public:
    // Checks the file by its name, opens it without blocking and checks
    // what was opened; result() tells the outcome.
    Reader(const QString& path, qint64 limit) : path_(path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (path.isEmpty()) {
            result_ = readSystemFailure(ENOENT, path);
            return;
        }
        if (::stat(name.constData(), &status) != 0) {
            result_ = readSystemFailure(errno, path);
            return;
        }
        if (const FileFailure refused = refusal(status, limit, path); refused.failed()) {
            result_ = failure(Outcome::Refused, refused);
            return;
        }
        fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) {
            result_ = readSystemFailure(errno, path);
            return;
        }
        if (::fstat(fd_, &status) != 0) {
            result_ = readSystemFailure(errno, path);
            return;
        }
        if (const FileFailure refused = refusal(status, limit, path); refused.failed()) {
            result_ = failure(Outcome::Refused, refused);
            return;
        }
        size_ = status.st_size;
    }
    ~Reader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool open() const { return result_.ok(); }
    const ReadResult& result() const { return result_; }
    qint64 size() const { return size_; }

    // Reads up to `wanted` bytes; the count read (fewer at the end of the
    // file), or -1 with the reason in result().
    qint64 read(char* into, qint64 wanted)
    {
        qint64 done = 0;
        while (done < wanted) {
            const ssize_t got = ::read(fd_, into + done, size_t(wanted - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result_ = readSystemFailure(errno, path_);
                return -1;
            }
            if (got == 0)
                break;
            done += got;
        }
        result_.bytesRead += done;
        return done;
    }

private:
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    ReadResult result_;
};

} // namespace

ReadResult readFileWhole(const QString& path, qint64 limit, QByteArray& bytes)
{
    bytes.clear();
    Reader reader(path, limit);
    if (!reader.open())
        return reader.result();
    // The size found when it was opened, then whatever it grew by since, up
    // to one byte past the limit.
    QByteArray read(reader.size(), Qt::Uninitialized);
    qint64 got = reader.read(read.data(), read.size());
    if (got < 0)
        return reader.result();
    constexpr qint64 kGrowthStep = 1 << 16;
    while (got == read.size() && got <= limit) {
        const qint64 step = std::min(kGrowthStep, limit + 1 - got);
        read.resize(got + step);
        const qint64 more = reader.read(read.data() + got, step);
        if (more < 0)
            return reader.result();
        got += more;
        if (more < step)
            break;
    }
    if (got > limit)
        return failure(Outcome::Refused, FileFailure::of(FailureKind::FileGrewTooLarge, FileAction::Read, path, limit));
    read.truncate(got);
    bytes = std::move(read);
    return reader.result();
}

ReadResult readFileStart(const QString& path, qint64 limit, void* buffer, qint64 size)
{
    Reader reader(path, limit);
    if (!reader.open())
        return reader.result();
    reader.read(static_cast<char*>(buffer), size);
    return reader.result();
}

} // namespace platform
