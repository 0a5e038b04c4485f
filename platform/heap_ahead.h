#pragma once
// Room in the window thread's heap for the allocations of building the
// windows, its pages touched ahead on another thread. Building the windows
// allocates a few megabytes in small blocks, and the first touch of each
// fresh page of the heap stops the window thread for a page fault (each
// about 12 µs on the machines we measure on, over a thousand of them to the
// first paint). The room is taken from the heap in blocks of the size it
// gives from its own pages, the other thread writes to each of their pages
// while the window thread goes on, and the window thread gives the blocks
// back just before the allocations they are meant for: those are then
// carved from pages already in place. The blocks belong to the heap ahead
// until given back, so nothing else touches them meanwhile.

#include <cstddef>

namespace platform {

// Takes `bytes` of room from the heap and starts touching its pages; call on
// the window thread, early. Does nothing when called a second time.
void setHeapRoomAside(std::size_t bytes);

// Ends the touching (pages not reached yet are left as they are), then
// gives the room back to the heap for the allocations that follow; call on
// the window thread. Does nothing when no room was set aside (or it was
// given back already).
void releaseHeapRoom();

// Returns once every page of the room is touched (at once when no room is
// set aside).
void waitForHeapRoomTouched();

// The bytes set aside by setHeapRoomAside and not given back yet.
std::size_t heapRoomAside();

} // namespace platform
