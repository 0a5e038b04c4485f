#include "platform/heap_ahead.h"

#include "platform/work_ahead.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

// Below the C library's threshold for giving a block pages of its own
// (128 KiB, raised only by the library itself), so that every block comes
// from the heap's pages.
constexpr std::size_t BlockBytes = 120 * 1024;

struct HeapRoom {
    std::vector<void*> blocks;
    // The block highest in the heap, kept in use for good: with a block in
    // use above them, the blocks given back cannot join the heap's free top,
    // which the heap would hand back to the system, pages and all.
    void* keeper = nullptr;
    // Set when the room is given back: the touching ends at the next page.
    std::atomic<bool> stop{false};
    std::unique_ptr<WorkAhead> touching;
    bool set = false;
};

HeapRoom& heapRoom()
{
    static HeapRoom room;
    return room;
}

// Writes to every page of the blocks, lowest first as the heap hands them
// out again, so that each is in place before the window thread needs it;
// stops when the room is given back, the rest left to the window thread.
void touchPages(const std::vector<void*>& blocks, const std::atomic<bool>& stop)
{
    const auto pageBytes = std::size_t(sysconf(_SC_PAGESIZE));
    for (void* block : blocks) {
        auto* bytes = static_cast<volatile unsigned char*>(block);
        for (std::size_t at = 0; at < BlockBytes; at += pageBytes) {
            if (stop.load(std::memory_order_relaxed))
                return;
            bytes[at] = 0;
        }
        bytes[BlockBytes - 1] = 0;
    }
}

} // namespace

void setHeapRoomAside(std::size_t bytes)
{
#if !defined(__SANITIZE_ADDRESS__)
    HeapRoom& room = heapRoom();
    if (room.set)
        return;
    room.set = true;
    for (std::size_t taken = 0; taken < bytes + BlockBytes; taken += BlockBytes) {
        void* block = std::malloc(BlockBytes);
        if (!block)
            break;
        room.blocks.push_back(block);
    }
    if (room.blocks.empty())
        return;
    const auto highest = std::max_element(room.blocks.begin(), room.blocks.end(), std::less<void*>());
    room.keeper = *highest;
    room.blocks.erase(highest);
    room.touching =
        std::make_unique<WorkAhead>([blocks = room.blocks, &stop = room.stop] { touchPages(blocks, stop); });
#else
    // The sanitizer's allocator keeps freed blocks out of use for a while.
    (void)bytes;
#endif
}

void releaseHeapRoom()
{
    HeapRoom& room = heapRoom();
    if (room.touching) {
        room.stop = true;
        room.touching.reset();
    }
    for (void* block : room.blocks)
        std::free(block);
    room.blocks.clear();
}

void waitForHeapRoomTouched()
{
    HeapRoom& room = heapRoom();
    if (room.touching)
        room.touching->wait();
}

std::size_t heapRoomAside()
{
    return heapRoom().blocks.size() * BlockBytes;
}

} // namespace platform
