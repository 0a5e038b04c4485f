#pragma once
// Files that no reader of the programs may block on or read for ever, put
// in a real file's place, and a measure of what a piece of work costs.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace qztest {

enum class HostileFile {
    ZeroDevice, // a symbolic link to /dev/zero: a read never ends
    Fifo,       // a named pipe nobody writes to: opening it waits for ever
    SparseHuge, // a sparse file of 3 GB: a read costs 3 GB
};
inline constexpr HostileFile HostileFiles[] = {HostileFile::ZeroDevice, HostileFile::Fifo, HostileFile::SparseHuge};

// Its name, for the traces of a test.
const char* hostileFileName(HostileFile kind);

// Puts a hostile file at `path` (an existing file there is removed first,
// the folder is made when missing); false when it cannot.
bool putHostileFile(const QString& path, HostileFile kind);

// A folder the program may not read, while it lives: no permission at all
// on it, and, for the superuser, whose rights pass over permissions, the
// calling thread's rights to do so set aside. `ok()` is false when it
// cannot be made so.
class UnreadableFolder {
public:
    explicit UnreadableFolder(const QString& path);
    ~UnreadableFolder();
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray path_;
    bool ok_ = false;
    bool rightsSetAside_ = false;
};

// What a piece of work cost: its time, and how much the process's peak
// resident memory grew while it ran.
struct WorkCost {
    qint64 milliseconds = 0;
    qint64 peakGrowthBytes = 0;
};

// Runs `work` on the calling thread and measures it. A work that runs away
// (still running after 20 s, or holding 2 GB more than when it started)
// stops the test program at once with a message, so that a reader that
// blocks or reads for ever fails its test without holding the run or
// exhausting the machine.
WorkCost measureWork(const std::function<void()>& work);

// Checks, generously, that the work was cheap: within 1 s and 256 MB.
void expectCheap(const WorkCost& cost);

} // namespace qztest
