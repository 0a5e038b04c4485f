#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// Large records that start zeroed and are cleared now and then (the project
// record is 3 MB): their memory comes straight from the system, which
// hands it out zeroed as it is first touched, and a clear gives the pages
// back instead of writing zeros over them, so that neither costs a write of
// the whole block.

namespace platform {

// `bytes` of zeroed memory, page-aligned, kept until releaseZeroedMemory
// (for the rest of the process unless it is called). Never null: a refusal
// by the system ends the program, as a failed allocation of a global would.
void* mapZeroedMemory(std::size_t bytes);

// Gives a block of `bytes` from mapZeroedMemory back to the system (nothing
// for null).
void releaseZeroedMemory(void* block, std::size_t bytes);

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

// A fixed table of `count` plain values, all zero at first, in zeroed
// memory of its own that goes back to the system with the table: a table
// nothing is written into costs no writes, however large.
template <typename T>
class ZeroedTable {
    static_assert(std::is_trivial_v<T>, "all-zero bytes must be the value of a fresh entry");

public:
    explicit ZeroedTable(std::size_t count)
        : count_(count), data_(count ? static_cast<T*>(mapZeroedMemory(count * sizeof(T))) : nullptr)
    {
    }
    ZeroedTable(const ZeroedTable& other) : ZeroedTable(other.count_)
    {
        if (count_)
            std::memcpy(static_cast<void*>(data_), other.data_, count_ * sizeof(T));
    }
    ZeroedTable(ZeroedTable&& other) noexcept
        : count_(std::exchange(other.count_, 0)), data_(std::exchange(other.data_, nullptr))
    {
    }
    ZeroedTable& operator=(ZeroedTable other) noexcept
    {
        std::swap(count_, other.count_);
        std::swap(data_, other.data_);
        return *this;
    }
    ~ZeroedTable() { releaseZeroedMemory(data_, count_ * sizeof(T)); }

    std::size_t size() const { return count_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }
    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + count_; }

private:
    std::size_t count_ = 0;
    T* data_ = nullptr;
};

} // namespace platform
