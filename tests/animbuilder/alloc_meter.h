#pragma once
// Counts the memory the code under test allocates through operator new (every
// std::vector and picture buffer of the GIF code), so that a test can bound the
// memory a read costs without timing it.

#include <cstdint>

namespace allocmeter {

// Bytes allocated while a meter lives: the most held at once above what was
// held when it started, and the sum of every allocation.
class Meter {
public:
    Meter();
    int64_t peakBytes() const;
    int64_t totalBytes() const;

private:
    int64_t startHeld_;
    int64_t startTotal_;
};

} // namespace allocmeter
