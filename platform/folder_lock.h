#pragma once
// One program at a time in a folder: an advisory lock of the kernel on a
// file of that folder, held for as long as the lock object lives. The
// kernel drops it when the holder ends however it ends (a crash, a kill),
// so a lock left by a program that died never blocks the next start. The
// lock file is made empty when missing and is never written or removed; the
// programs started meanwhile do not inherit it.

#include <QString>

namespace platform {

// The lock file of a folder.
inline constexpr char FolderLockFileName[] = ".qz2024.lock";

class FolderLock {
public:
    enum class State {
        Held,          // this object holds the folder
        HeldElsewhere, // another program (or another lock object) holds it
        Unavailable,   // the lock cannot be had here: reason() says why
    };

    // Takes the lock of `folder` without waiting.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // The system's words when the lock is unavailable.
    const QString& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    QString reason_;
};

} // namespace platform
