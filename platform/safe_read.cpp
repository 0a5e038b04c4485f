#include "platform/safe_read.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Outcome = ReadResult::Outcome;

ReadResult failure(Outcome outcome, const QString& why)
{
    ReadResult result;
    result.outcome = outcome;
    result.error = why;
    return result;
}

ReadResult systemFailure(int err)
{
    return failure(err == ENOENT || err == ENOTDIR ? Outcome::Missing : Outcome::Refused,
                   QString::fromLocal8Bit(std::strerror(err)));
}

// Why a file of this kind and size is not read; empty when it may be.
QString refusal(const struct stat& status, qint64 limit)
{
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    if (status.st_size > limit)
        return QStringLiteral("the file is too large (%1 bytes, at most %2)").arg(qint64(status.st_size)).arg(limit);
    return {};
}

// An open file that closes itself.
class Reader {
public:
    // Checks the file by its name, opens it without blocking and checks
    // what was opened; result() tells the outcome.
    Reader(const QString& path, qint64 limit)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (path.isEmpty()) {
            result_ = systemFailure(ENOENT);
            return;
        }
        if (::stat(name.constData(), &status) != 0) {
            result_ = systemFailure(errno);
            return;
        }
        if (const QString why = refusal(status, limit); !why.isEmpty()) {
            result_ = failure(Outcome::Refused, why);
            return;
        }
        fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) {
            result_ = systemFailure(errno);
            return;
        }
        if (::fstat(fd_, &status) != 0) {
            result_ = systemFailure(errno);
            return;
        }
        if (const QString why = refusal(status, limit); !why.isEmpty()) {
            result_ = failure(Outcome::Refused, why);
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
                result_ = systemFailure(errno);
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
        return failure(Outcome::Refused,
                       QStringLiteral("the file is too large (more than %1 bytes)").arg(limit));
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

QString cannotReadMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}

} // namespace platform
