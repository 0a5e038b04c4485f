#include "platform/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(FolderLockFileName));
    // Opened for reading: the lock needs no more, and the file's bytes are
    // never touched. Closed on the start of another program, which would
    // otherwise keep the lock after this one ended.
    do
        fd_ = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        reason_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // A lock of the open file, not of the process: a second opening, in this
    // process or another, cannot take it while this one is open.
    int locked;
    do
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        reason_ = QString::fromLocal8Bit(std::strerror(error));
    }
}

FolderLock::~FolderLock()
{
    // Closing the file drops the lock, as the end of the process would.
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
