#pragma once
// Memory in whole pages: the system's page and huge page, and sizes and
// addresses rounded to them.

#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace platform {

// The system's page.
inline std::size_t pageBytes()
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return page;
}

// A huge page, as the system lays one out where it offers them (2 MiB).
inline constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// `value` rounded down, or up, to a multiple of `unit`.
constexpr std::uintptr_t roundedDown(std::uintptr_t value, std::uintptr_t unit)
{
    return value / unit * unit;
}
constexpr std::uintptr_t roundedUp(std::uintptr_t value, std::uintptr_t unit)
{
    return roundedDown(value + unit - 1, unit);
}

} // namespace platform
