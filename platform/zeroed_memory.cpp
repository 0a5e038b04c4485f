/*
 * Page-rounded anonymous mappings are handed out and recorded in one process-wide list under a
 * mutex. zeroBytes checks that list, so it drops whole pages with madvise only inside such blocks
 * and writes zeros everywhere else.
 */
#include "platform/zeroed_memory.h"

#include "platform/pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>
#include <sys/mman.h>

namespace platform {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    // With 4096-byte pages, 5000 bytes become 8192.
    return roundedUp(bytes, pageBytes());
}

// The blocks handed out, as [first, last) addresses; they live as long as
// the process.
struct ZeroedBlocks {
    std::mutex mutex;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;

    bool contain(std::uintptr_t first, std::uintptr_t last)
    {
        std::lock_guard lock(mutex);
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const auto& range) { return first >= range.first && last <= range.second; });
    }
};

ZeroedBlocks& zeroedBlocks()
{
    // Never destroyed, so calls made while the process exits still find the list.
    static ZeroedBlocks* const blocks = new ZeroedBlocks;   // lives as long as the process
    return *blocks;
}

} // namespace

void* mapZeroedMemory(std::size_t bytes)
{
    // Zero bytes still maps one page, giving each call a block and a range of its own.
    const std::size_t mapped = wholePages(bytes ? bytes : 1);
    void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    ZeroedBlocks& blocks = zeroedBlocks();
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    std::lock_guard lock(blocks.mutex);
    blocks.ranges.emplace_back(first, first + mapped);
    return block;
}

void releaseZeroedMemory(void* block, std::size_t bytes)
{
    if (!block)
        return;
    const std::size_t mapped = wholePages(bytes ? bytes : 1);
    ZeroedBlocks& blocks = zeroedBlocks();
    {
        const auto first = reinterpret_cast<std::uintptr_t>(block);
        std::lock_guard lock(blocks.mutex);
        // The range is matched by both ends, so `bytes` must round to the same pages as at mapping
        // for it to be removed.
        std::erase(blocks.ranges, std::pair(first, first + mapped));
    }
    munmap(block, mapped);
}

void zeroBytes(void* start, std::size_t bytes)
{
    if (bytes == 0)
        return;
    auto* const bytesStart = static_cast<unsigned char*>(start);
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const auto last = first + bytes;
    const std::uintptr_t page = pageBytes();
    const std::uintptr_t firstWhole = roundedUp(first, page);
    // With 4096-byte pages, 10000 bytes starting 256 into a page make a 3840-byte head, one whole
    // page and a 2064-byte tail.
    const std::uintptr_t lastWhole = roundedDown(last, page);
    // Private anonymous pages given back read as zeros from then on; the
    // partial pages at both ends are written.
    if (lastWhole > firstWhole && zeroedBlocks().contain(first, last) &&
        madvise(reinterpret_cast<void*>(firstWhole), lastWhole - firstWhole, MADV_DONTNEED) == 0) {
        std::memset(bytesStart, 0, firstWhole - first);
        std::memset(bytesStart + (lastWhole - first), 0, last - lastWhole);
        return;
    }
    // Reached for memory outside the recorded blocks, a range with no whole page, or a refused
    // madvise.
    std::memset(bytesStart, 0, bytes);
}

} // namespace platform
