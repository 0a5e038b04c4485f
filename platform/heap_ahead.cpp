#include "platform/heap_ahead.h"

#include "platform/pages.h"
#include "platform/work_ahead.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23   // Linux 5.14
#endif

namespace platform {
namespace {

// Blocks up to this size come from the heap: glibc's own ceiling for its
// mmap threshold.
constexpr std::size_t HeapBlockBytesAtMost = std::size_t(32) << 20;
// glibc's threshold for giving the free top of the heap back to the
// system, when the program does not set it.
constexpr int UsualTrimThresholdBytes = 128 * 1024;
// Pages made ready per system call, so that the window thread's own calls
// that change its address space never wait long for the lock they share.
constexpr std::size_t ReadyStepBytes = 64 * 1024;

struct HeapRoom {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    // Set when the room ends: the making ready stops at the next step.
    std::atomic<bool> stop{false};
    std::unique_ptr<WorkAhead> makingReady;
    bool set = false;
};

HeapRoom& heapRoom()
{
    static HeapRoom room;
    return room;
}

// Has the system put the pages of [begin, end) in place, writable, lowest
// first; their contents are left as they are. The heap keeps them mapped
// until this ends (see setHeapRoomAside). Stops early when asked to, or when
// the system cannot (a kernel without the call): the pages left are then
// faulted in by whoever touches them.
void makePagesReady(std::uintptr_t begin, std::uintptr_t end, const std::atomic<bool>& stop)
{
    const std::uintptr_t page = pageBytes();
    for (std::uintptr_t at = begin; at < end; at += ReadyStepBytes) {
        if (stop.load(std::memory_order_relaxed))
            return;
        const std::uintptr_t stepEnd = std::min(at + ReadyStepBytes, end);
        if (madvise(reinterpret_cast<void*>(at), stepEnd - at, MADV_POPULATE_WRITE) != 0)
            return;
        // A virtual machine may map a page for the process only on its first
        // access from the process, at as high a cost again: a read pays it
        // and changes nothing.
        for (std::uintptr_t touched = at; touched < stepEnd; touched += page)
            (void)__atomic_load_n(reinterpret_cast<const unsigned char*>(touched), __ATOMIC_RELAXED);
    }
}

// The program's own writable data past its relocated part (.data, .bss),
// whole pages: the start-up writes its state there, and a first write to
// each page stops the window thread for a fault of its own (a copy of the
// file's page, or a zeroed page), dearer still while other threads run.
struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

std::vector<AddressRange> programWritableData()
{
    std::vector<AddressRange> ranges;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The first object listed is the program itself.
            auto& found = *static_cast<std::vector<AddressRange>*>(out);
            const std::uintptr_t page = pageBytes();
            std::uintptr_t relroEnd = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type == PT_GNU_RELRO)
                    relroEnd = roundedUp(info->dlpi_addr + header.p_vaddr + header.p_memsz, page);
            }
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD || !(header.p_flags & PF_W))
                    continue;
                const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                const std::uintptr_t end = roundedUp(start + header.p_memsz, page);
                const std::uintptr_t begin = std::max(roundedDown(start, page), relroEnd);
                if (end > begin)
                    found.push_back({begin, end});
            }
            return 1;
        },
        &ranges);
    return ranges;
}

} // namespace

void setHeapRoomAside(std::size_t bytes)
{
#if !defined(__SANITIZE_ADDRESS__)
    HeapRoom& room = heapRoom();
    if (room.set)
        return;
    room.set = true;
    const std::size_t page = pageBytes();
    bytes = std::min(std::size_t(roundedUp(bytes, page)), HeapBlockBytesAtMost / 2);
    if (bytes == 0)
        return;
    mallopt(M_MMAP_THRESHOLD, int(HeapBlockBytesAtMost));
    // The heap gives nothing back to the system until the room ends, so the
    // pages being made ready stay mapped.
    mallopt(M_TRIM_THRESHOLD, -1);
    // A block of the room's size grows the heap by it; given back, it joins
    // the heap's free top.
    void* block = std::malloc(bytes);
    if (!block) {
        mallopt(M_TRIM_THRESHOLD, UsualTrimThresholdBytes);
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    room.begin = roundedUp(start, page);
    room.end = roundedDown(start + bytes, page);
    std::free(block);
    // The room's whole huge pages are laid out as such where the system
    // offers them: each is put in place (and mapped by a virtual machine)
    // at once, for a small part of the work of its small pages, which
    // leaves the processor to the window thread where there are few.
    const std::uintptr_t hugeBegin = roundedUp(room.begin, HugePageBytes);
    const std::uintptr_t hugeEnd = roundedDown(room.end, HugePageBytes);
    if (hugeEnd > hugeBegin)
        madvise(reinterpret_cast<void*>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
    room.makingReady = std::make_unique<WorkAhead>([begin = room.begin, end = room.end, &stop = room.stop] {
        makePagesReady(begin, end, stop);
        for (const AddressRange& data : programWritableData())
            makePagesReady(data.begin, data.end, stop);
    });
#else
    // The sanitizer's allocator has heaps of its own.
    (void)bytes;
#endif
}

void endHeapRoom()
{
    HeapRoom& room = heapRoom();
    if (!room.makingReady)
        return;
    room.stop = true;
    room.makingReady.reset();
    mallopt(M_TRIM_THRESHOLD, UsualTrimThresholdBytes);
    room.begin = room.end = 0;
}

void waitForHeapRoomReady()
{
    HeapRoom& room = heapRoom();
    if (room.makingReady)
        room.makingReady->wait();
}

std::size_t heapRoomAside()
{
    const HeapRoom& room = heapRoom();
    return room.end - room.begin;
}

} // namespace platform
