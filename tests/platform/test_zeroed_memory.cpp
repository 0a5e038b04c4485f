// Zeroed memory: records that start zeroed and are cleared now and then.
// A clear of such a record gives its whole pages back instead of writing
// them; any other memory is written.
#include "platform/zeroed_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unistd.h>
#include <sys/mman.h>
#include <vector>

namespace {

// Pages of [start, start + bytes) that are in memory.
int residentPages(const unsigned char* start, std::size_t bytes)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(const_cast<unsigned char*>(start), bytes, in.data()) != 0)
        return -1;
    return int(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

} // namespace

// Ranges that start and end inside a page, span whole pages, or lie in one
// page: every byte of the range is zero, every byte around it kept.
TEST(ZeroedMemory, ZeroBytesClearsTheRangeAndKeepsItsSurroundings)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t size = 16 * page;
    auto* record = static_cast<unsigned char*>(platform::mapZeroedMemory(size));
    std::vector<unsigned char> heap(size);
    const struct {
        std::size_t first, bytes;
    } cases[] = {{100, 5 * page + 17}, {page, 4 * page}, {3 * page + 5, 40}, {0, size}, {7 * page - 3, page + 6}};
    for (unsigned char* block : {record, heap.data()}) {
        for (const auto& c : cases) {
            std::fill(block, block + size, std::uint8_t(0xA5));
            platform::zeroBytes(block + c.first, c.bytes);
            for (std::size_t i = 0; i < size; ++i) {
                const bool inside = i >= c.first && i < c.first + c.bytes;
                ASSERT_EQ(block[i], inside ? 0 : 0xA5) << "byte " << i << " of " << c.first << "+" << c.bytes
                                                       << (block == record ? " (record)" : " (heap)");
            }
        }
    }
}

// Clearing a record's pages writes nothing: the pages go back to the system,
// and clearing pages that were never touched brings none into memory.
TEST(ZeroedMemory, AClearGivesThePagesBackRatherThanWritingThem)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t size = 64 * page;
    auto* record = static_cast<unsigned char*>(platform::mapZeroedMemory(size));
    platform::zeroBytes(record + 10, size - 20);
    EXPECT_LE(residentPages(record, size), 2);
    std::fill(record, record + size, std::uint8_t(1));
    ASSERT_EQ(residentPages(record, size), 64);
    platform::zeroBytes(record + 10, size - 20);
    EXPECT_LE(residentPages(record, size), 2);
    EXPECT_EQ(record[9], 1);
    EXPECT_EQ(record[10], 0);
    EXPECT_EQ(record[size / 2], 0);
    EXPECT_EQ(record[size - 11], 0);
    EXPECT_EQ(record[size - 10], 1);
    platform::zeroBytes(record, size);
    EXPECT_EQ(residentPages(record, size), 0);
    EXPECT_TRUE(std::all_of(record, record + size, [](unsigned char c) { return c == 0; }));
}

// A zeroed table starts all zero without a page in memory, copies and moves
// its values, and takes a copy's values on assignment.
TEST(ZeroedMemory, ATableStartsZeroAndCopiesItsValues)
{
    platform::ZeroedTable<std::int32_t> table(50000);
    ASSERT_EQ(table.size(), 50000u);
    EXPECT_EQ(residentPages(reinterpret_cast<const unsigned char*>(table.data()), table.size() * 4), 0);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](std::int32_t v) { return v == 0; }));
    table[3] = 7;
    table[49999] = -2;

    platform::ZeroedTable<std::int32_t> copy = table;
    EXPECT_EQ(copy[3], 7);
    EXPECT_EQ(copy[49999], -2);
    copy[3] = 8;
    EXPECT_EQ(table[3], 7);

    platform::ZeroedTable<std::int32_t> moved = std::move(copy);
    EXPECT_EQ(moved[3], 8);
    EXPECT_EQ(copy.size(), 0u);   // NOLINT(bugprone-use-after-move): a moved-from table is empty

    platform::ZeroedTable<std::int32_t> other(10);
    other = table;
    ASSERT_EQ(other.size(), 50000u);
    EXPECT_EQ(other[49999], -2);
    other = platform::ZeroedTable<std::int32_t>(4);
    EXPECT_EQ(other.size(), 4u);
    EXPECT_EQ(other[3], 0);
}
