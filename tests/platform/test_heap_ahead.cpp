// The heap room set aside at the start: its pages are in place before the
// allocations that take them, so those cost the window thread no page fault.
#include "platform/heap_ahead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {

long pageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Page faults of this thread while it allocates `bytes` in small blocks and
// fills them; the blocks are kept, so that later allocations cannot reuse them.
long faultsToFill(std::size_t bytes, std::vector<void*>& kept)
{
    const long before = pageFaultsOfThisThread();
    for (std::size_t filled = 0; filled < bytes; filled += 1000) {
        void* block = std::malloc(1000);
        std::memset(block, 1, 1000);
        kept.push_back(block);
    }
    return pageFaultsOfThisThread() - before;
}

} // namespace

TEST(HeapAhead, SmallBlocksTakenAfterTheRoomIsGivenBackFindTheirPagesInPlace)
{
    constexpr std::size_t Room = std::size_t(3) << 20;
    constexpr std::size_t Fill = std::size_t(2) << 20;
    std::vector<void*> kept;
    kept.reserve(2 * Fill / 1000 + 2);
    // Without room, fresh heap pages fault as they are first filled.
    const long withoutRoom = faultsToFill(Fill, kept);

    platform::setHeapRoomAside(Room);
    if (platform::heapRoomAside() == 0) {
        for (void* block : kept)
            std::free(block);
        GTEST_SKIP() << "no room is set aside in a sanitizer build";
    }
    EXPECT_GE(platform::heapRoomAside(), Room);
    platform::waitForHeapRoomTouched();
    platform::releaseHeapRoom();
    EXPECT_EQ(platform::heapRoomAside(), 0u);
    const long withRoom = faultsToFill(Fill, kept);

    EXPECT_GT(withoutRoom, long(Fill / 4096 / 2));
    EXPECT_LT(withRoom, withoutRoom / 10) << "without room " << withoutRoom;
    // Set aside once only.
    platform::setHeapRoomAside(Room);
    EXPECT_EQ(platform::heapRoomAside(), 0u);
    for (void* block : kept)
        std::free(block);
}
