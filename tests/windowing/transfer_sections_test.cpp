/*
 * Checks the layout of the blocks passed through shared memory, a four-byte little-endian count
 * followed by bytes or by four-byte types, on plain vectors in place of mapped sections. Readers
 * are given counts that fit or overrun their view, writers a view one byte short and then an exact
 * one.
 */
#include "windowing/transfer_sections.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdint>
#include <vector>

namespace {

// Fills the rest with 0xAB and stops at the view's end, so a three-byte view holds just part of a
// count.
std::vector<uint8_t> viewStartingWith(uint32_t count, size_t size)
{
    std::vector<uint8_t> view(size, 0xAB);
    for (size_t i = 0; i < 4 && i < size; ++i)
        view[i] = uint8_t(count >> (8 * i));
    return view;
}

TEST(TransferSections, CountMustFitTheViewItIsReadFrom)
{
    // A view of 16 has 12 bytes after the count: room for 12 bytes or 3 types. The count
    // 0x40000001 times 4 is 4 in 32 bits and would seem to fit. The list of 1025 fits its view but
    // exceeds the limit of 1024.
    struct count_case {
        const char* what;
        uint32_t count;
        size_t viewSize;
        bool bytesFit;
        bool typesFit;
    } cases[] = {
        { "an empty block", 0, 4, true, true },
        { "a view shorter than the count", 0, 3, false, false },
        { "bytes to the end", 12, 16, true, false },
        { "one byte past the end", 13, 16, false, false },
        { "types to the end", 3, 16, true, true },
        { "one type past the end", 4, 16, true, false },
        { "a count that wraps when multiplied", 0x40000001, 16, false, false },
        { "the largest count", 0xFFFFFFFF, 4096, false, false },
        { "the most types a list may hold", 1024, 4 + 4 * 1024, true, true },
        { "one type more than a list may hold", 1025, 4 + 4 * 1025, true, false },
    };
    for (const count_case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::vector<uint8_t> view = viewStartingWith(test.count, test.viewSize);
        const uint8_t* data = nullptr;
        // The size and the one-entry list start with values that a failed read must clear.
        uint32_t size = 77;
        EXPECT_EQ(readSharedBytes(view.data(), view.size(), data, size), test.bytesFit);
        EXPECT_EQ(data, test.bytesFit ? view.data() + 4 : nullptr);
        EXPECT_EQ(size, test.bytesFit ? test.count : 0u);
        std::vector<uint32_t> types { 1 };
        EXPECT_EQ(readSharedTypes(view.data(), view.size(), types), test.typesFit);
        EXPECT_EQ(types.size(), test.typesFit ? test.count : 0u);
    }
}

TEST(TransferSections, WritersRefuseAViewTooSmallAndReadBackWhatTheyWrote)
{
    const uint8_t bytes[] = { 1, 2, 3, 4, 5 };
    std::vector<uint8_t> view(sharedBytesSectionSize(5));
    EXPECT_FALSE(writeSharedBytes(view.data(), view.size() - 1, bytes, 5));
    ASSERT_TRUE(writeSharedBytes(view.data(), view.size(), bytes, 5));
    EXPECT_EQ(view, (std::vector<uint8_t> { 5, 0, 0, 0, 1, 2, 3, 4, 5 }));

    const uint32_t types[] = { 13, 0x12345678 };
    // Four bytes for the count and four for each type make 12; a view of 11 is refused.
    std::vector<uint8_t> list(sharedTypesSectionSize(2));
    EXPECT_FALSE(writeSharedTypes(list.data(), list.size() - 1, types, 2));
    ASSERT_TRUE(writeSharedTypes(list.data(), list.size(), types, 2));
    EXPECT_EQ(list, (std::vector<uint8_t> { 2, 0, 0, 0, 13, 0, 0, 0, 0x78, 0x56, 0x34, 0x12 }));
    std::vector<uint32_t> read;
    ASSERT_TRUE(readSharedTypes(list.data(), list.size(), read));
    EXPECT_EQ(read, (std::vector<uint32_t> { 13, 0x12345678 }));
}

} // namespace
