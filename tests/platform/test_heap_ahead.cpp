// The heap room set aside at the start: its pages are in place before the
// blocks that take them are filled, small blocks and window-sized pictures
// alike, so those cost the window thread no page fault; making them ready
// never changes what a block holds, and the heap keeps them mapped meanwhile.
#include "platform/heap_ahead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t PageBytes = 4096;

long pageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Page faults of this thread while it fills `bytes` at `memory`.
long faultsToFill(void* memory, std::size_t bytes)
{
    const long before = pageFaultsOfThisThread();
    std::memset(memory, 1, bytes);
    return pageFaultsOfThisThread() - before;
}

// Page faults of this thread while it allocates `bytes` in small blocks and
// fills them; the blocks are kept, so that later allocations cannot reuse them.
long faultsToFillSmallBlocks(std::size_t bytes, std::vector<void*>& kept)
{
    const long before = pageFaultsOfThisThread();
    for (std::size_t filled = 0; filled < bytes; filled += 1000) {
        void* block = std::malloc(1000);
        std::memset(block, 1, 1000);
        kept.push_back(block);
    }
    return pageFaultsOfThisThread() - before;
}

// State of the program that nothing has written yet: zeroed, and with a
// value of its own (the file's page).
constexpr std::size_t StatePages = 32;
unsigned char ZeroedState[StatePages * PageBytes];
unsigned char SetState[StatePages * PageBytes] = {7};

// Page faults of this thread while it writes to each page of `state`.
long faultsToWriteEachPage(unsigned char* state, std::size_t bytes)
{
    const long before = pageFaultsOfThisThread();
    for (std::size_t at = 0; at < bytes; at += PageBytes)
        *static_cast<volatile unsigned char*>(state + at) = static_cast<unsigned char>(state[at] + 1);
    return pageFaultsOfThisThread() - before;
}

} // namespace

TEST(HeapAhead, BlocksTakenFromTheRoomFindTheirPagesInPlaceWithWhatWasWrittenKept)
{
    constexpr std::size_t Room = std::size_t(12) << 20;
    constexpr std::size_t Fill = std::size_t(2) << 20;
    // The backing store of a window of 796 x 796, as the offscreen platform
    // allocates it.
    constexpr std::size_t WindowPicture = std::size_t(796) * 796 * 4;
    constexpr std::size_t Written = std::size_t(1) << 20;
    std::vector<void*> kept;
    kept.reserve((Fill + Written) / 1000 + 2);
    // Fresh pages fault as they are first filled.
    void* fresh = mmap(nullptr, Fill, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(fresh, MAP_FAILED);
    EXPECT_GT(faultsToFill(fresh, Fill), long(Fill / PageBytes / 2));
    munmap(fresh, Fill);

    platform::setHeapRoomAside(Room);
    if (platform::heapRoomAside() == 0)
        GTEST_SKIP() << "no room is set aside in a sanitizer build";
    EXPECT_GE(platform::heapRoomAside(), Room - PageBytes);
    // Blocks taken and written at once, while their pages are being made
    // ready, keep what was written.
    std::vector<unsigned char*> written;
    for (std::size_t at = 0; at < Written; at += 1000) {
        auto* block = static_cast<unsigned char*>(std::malloc(1000));
        std::memset(block, int(written.size() % 251) + 1, 1000);
        written.push_back(block);
    }
    platform::waitForHeapRoomReady();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const unsigned char expected = static_cast<unsigned char>(i % 251 + 1);
        for (std::size_t at = 0; at < 1000; at += 97) {
            ASSERT_EQ(written[i][at], expected) << "block " << i << " byte " << at;
        }
    }

    // The program's own state is in place too, with its values.
    EXPECT_LT(faultsToWriteEachPage(ZeroedState, sizeof ZeroedState), long(StatePages / 4));
    EXPECT_LT(faultsToWriteEachPage(SetState, sizeof SetState), long(StatePages / 4));
    EXPECT_EQ(ZeroedState[0], 1);
    EXPECT_EQ(ZeroedState[sizeof ZeroedState - PageBytes], 1);
    EXPECT_EQ(SetState[0], 8);
    EXPECT_EQ(SetState[PageBytes], 1);

    const long smallBlocks = faultsToFillSmallBlocks(Fill, kept);
    EXPECT_LT(smallBlocks, long(Fill / PageBytes / 10));
    void* windowPicture = std::malloc(WindowPicture);
    ASSERT_NE(windowPicture, nullptr);
    EXPECT_LT(faultsToFill(windowPicture, WindowPicture), long(WindowPicture / PageBytes / 10));

    // A large block given back while the room lasts leaves the heap's end
    // where it is: the pages being made ready stay mapped.
    void* large = std::malloc(Fill);
    ASSERT_NE(large, nullptr);
    const void* heapEnd = sbrk(0);
    std::free(large);
    EXPECT_EQ(sbrk(0), heapEnd);

    platform::endHeapRoom();
    EXPECT_EQ(platform::heapRoomAside(), 0u);
    // Set aside once only.
    platform::setHeapRoomAside(Room);
    EXPECT_EQ(platform::heapRoomAside(), 0u);
    std::free(windowPicture);
    for (void* block : kept)
        std::free(block);
    for (unsigned char* block : written)
        std::free(block);
}
