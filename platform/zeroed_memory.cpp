#include "platform/zeroed_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

std::size_t pageBytes()
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t wholePages(std::size_t bytes)
{
    const std::size_t page = pageBytes();
    return (bytes + page - 1) / page * page;
}

} // namespace

void* mapZeroedMemory(std::size_t bytes)
{
    void* block = mmap(nullptr, wholePages(bytes ? bytes : 1), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void clearZeroedMemory(void* block, std::size_t bytes)
{
    // Private anonymous pages given back read as zeros from then on.
    if (madvise(block, wholePages(bytes), MADV_DONTNEED) != 0)
        std::memset(block, 0, bytes);
}

} // namespace platform
