#pragma once
// Room at the top of the window thread's heap for what the start-up
// allocates there, its pages made ready ahead on another thread. Building
// the windows allocates several megabytes, and the first touch of each fresh
// page stops the window thread for a page fault (each about 12 µs on the
// machines we measure on, over a thousand of them to the first paint).
//
// The room is the heap's own free top: the heap is grown by the room's size
// at once and gives nothing back to the system until the start-up ends
// (glibc's M_TRIM_THRESHOLD), and another thread has the system put each of
// its pages in place without writing to them (MADV_POPULATE_WRITE, then a
// read of each page: a virtual machine may map a page for the process only
// on its first access from the process, at as high a cost again), lowest
// first, as the heap hands them out; the room's whole huge pages are laid
// out as such where the system offers them (MADV_HUGEPAGE). Since nothing is
// written, the window thread may take the room's blocks and fill them while
// that goes on. The program's own writable data (its state, past what the
// loader relocated) is made ready the same way once the room is.
//
// Blocks up to 32 MiB come from the heap from then on (glibc's mmap
// threshold, which glibc itself raises up to that size once the program
// frees such a block): the windows' backing stores, which Qt allocates as
// plain pictures on the platforms that draw in the process's memory (the
// offscreen one among them), then land in the room too, instead of in fresh
// pages of their own that the first paint of each window would fault in.

#include <cstddef>

namespace platform {

// Grows the heap by `bytes` of room (at most 16 MiB) and starts making its
// pages ready; call on the window thread, first thing. Does nothing when
// called a second time.
void setHeapRoomAside(std::size_t bytes);

// Ends the start-up's room: pages not reached yet are left as they are, and
// the heap gives its free top back to the system as usual from then on. Call
// on the window thread once the main window has been painted. Does nothing
// when no room was set aside (or it ended already).
void endHeapRoom();

// Returns once every page of the room is in place (at once when no room is
// set aside).
void waitForHeapRoomReady();

// The bytes of room set aside by setHeapRoomAside, until endHeapRoom.
std::size_t heapRoomAside();

} // namespace platform
