// The allocation meter: the test program's operator new and delete count the
// bytes they hand out.

#include "alloc_meter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// g_held is what is allocated now, g_peak is the highest g_held since the last Meter started, and
// g_total only ever grows.
std::atomic<int64_t> g_held{0};
std::atomic<int64_t> g_peak{0};
std::atomic<int64_t> g_total{0};

void* take(std::size_t size)
{
    // Asking for at least one byte makes new(0) return a real, distinct block instead of a
    // possible null.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        return nullptr;
    // The usable size, which can exceed the request, is counted so that give subtracts exactly
    // what take added.
    const int64_t bytes = int64_t(malloc_usable_size(p));
    g_total += bytes;
    const int64_t held = g_held += bytes;
    int64_t peak = g_peak.load();
    // On failure the exchange reloads peak, so the loop ends once this thread stores held or
    // another thread has stored a value at least as large.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return p;
}

void give(void* p) noexcept
{
    if (!p)
        return;
    g_held -= int64_t(malloc_usable_size(p));
    std::free(p);
}

} // namespace

namespace allocmeter {

Meter::Meter() : startHeld_(g_held.load()), startTotal_(g_total.load())
{
    // The peak is shared, so starting a meter resets the peak that any earlier meter still alive
    // will report.
    g_peak.store(startHeld_);
}

int64_t Meter::peakBytes() const { return g_peak.load() - startHeld_; }
int64_t Meter::totalBytes() const { return g_total.load() - startTotal_; }

} // namespace allocmeter

void* operator new(std::size_t size)
{
    if (void* p = take(size))
        return p;
    throw std::bad_alloc();
}
// The array and nothrow forms feed the same counters.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
