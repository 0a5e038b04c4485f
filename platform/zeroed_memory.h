#pragma once

#include <cstddef>

// Large records that start zeroed and are cleared now and then (the project
// record is 3 MB): their memory comes straight from the system, which
// hands it out zeroed as it is first touched, and a clear gives the pages
// back instead of writing zeros over them, so that neither costs a write of
// the whole block.

namespace platform {

// `bytes` of zeroed memory, page-aligned, kept for the rest of the process.
// Never null: a refusal by the system ends the program, as a failed
// allocation of a global would.
void* mapZeroedMemory(std::size_t bytes);

// Makes the first `bytes` of a block from mapZeroedMemory zero again.
void clearZeroedMemory(void* block, std::size_t bytes);

// Makes `bytes` bytes from `start` zero, wherever they lie. The whole pages
// of the range that lie in a block from mapZeroedMemory are given back
// rather than written, so clearing a range of such a block that was never
// touched costs no write.
void zeroBytes(void* start, std::size_t bytes);

// A T placed in its own zeroed memory (T must be a plain record whose
// all-zero bytes are its cleared state).
template <typename T>
T& zeroedRecord()
{
    return *static_cast<T*>(mapZeroedMemory(sizeof(T)));
}

} // namespace platform
