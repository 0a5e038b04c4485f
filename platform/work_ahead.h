#pragma once
// Start-up work done ahead on a thread of its own, while the window thread
// builds the windows: reading the system's font configuration and sorting
// the default font's fallback families, decoding the pictures the first
// windows show. Nothing it does touches a widget.

#include <QImage>

#include <atomic>
#include <functional>
#include <thread>

class QByteArray;

namespace platform {

// Runs `work` on a thread of its own from construction on. wait() returns
// once the work is done, without waiting for its thread to end (which gives
// its stack back to the system first, at some cost on a virtual machine);
// waitForEnd() and the destructor wait for the thread to end.
class WorkAhead {
public:
    explicit WorkAhead(std::function<void()> work);
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    void wait();
    void waitForEnd();

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Reads the system's font configuration on another thread, so that the
// first text the program lays out does not wait for it; call before the
// application object exists. waitForFontConfiguration() returns once it is
// read (at once when it was never started): call it before the first text
// is laid out, so that the window thread does not read it a second time.
void readFontConfigurationAhead();
void waitForFontConfiguration();

// Once the configuration is read, the thread also sorts fontconfig's
// fallback families for the generic desktop's default font, which Qt would
// otherwise sort on the window thread for the first text in that font.
// This waits for that sorting and gives it to Qt's font database when the
// application's default font is that font; true when it did. Call on the
// window thread once the application object exists, before any text in
// the default font is laid out.
bool useDefaultFontFallbacksAhead();

// An 8-bit colour PNG (with or without alpha, no colour-space chunk)
// decoded by the PNG library alone, as Qt's reader gives it: RGB32 without
// alpha, ARGB32 with. It needs no application object, so it may run while
// that is being made. Null for any other PNG or a damaged one: such files
// are left to Qt's reader.
QImage decodePlainPng(const QByteArray& bytes);

} // namespace platform
