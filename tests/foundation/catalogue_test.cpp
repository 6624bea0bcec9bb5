/*
 * Gives parse_catalogue a small catalogue built in memory, and damaged copies of it, and checks
 * the offsets it returns or its refusal. small_catalogue lays out the texts first and then sets a
 * header before them, with the count, the block's size and an offset for every text, so that a
 * test can reach a field by its place. Where a fault needs bytes added to the block, the size in
 * the header is raised with them, so that the fault meant is the one left to find. The size
 * function is tested on the header alone.
 */
#include "foundation/catalogue_format.h"

#include "tests/support/catalogue_bytes.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <vector>

namespace {

// A sound catalogue of small texts: "8" for the 8-bit ones, u"N" (the number's
// last digit) for the others, laid out as the catalogue compiler lays them.
bytes small_catalogue()
{
    bytes block;
    std::vector<uint32_t> offsets;
    // Offsets count from the block's start, not the file's, so the first text has offset 0. An
    // 8-bit text takes two bytes and a UTF-16 one four, terminators included: number 873 gives
    // '3', 0, 0, 0.
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number) {
        if (catalogue_text_is_8bit(number)) {
            offsets.push_back(block.size());
            block.insert(block.end(), { '8', 0 });
        } else {
            if (block.size() % 2)
                block.push_back(0);
            offsets.push_back(block.size());
            block.insert(block.end(), { uint8_t('0' + number % 10), 0, 0, 0 });
        }
    }
    bytes file(CATALOGUE_BLOCK_START);
    put_u32(file, 0, CATALOGUE_TEXT_COUNT);
    put_u32(file, 4, block.size());
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number)
        put_u32(file, offset_field(number), offsets[number]);
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

}

TEST(CatalogueFormat, ASoundFileGivesEveryTextsOffset)
{
    bytes file = small_catalogue();
    std::vector<uint32_t> offsets(CATALOGUE_TEXT_COUNT);
    ASSERT_TRUE(parse_catalogue(file.data(), file.size(), offsets.data()));
    const uint8_t* block = file.data() + CATALOGUE_BLOCK_START;
    EXPECT_EQ(offsets[0], 0u);
    EXPECT_EQ(block[offsets[873]], '3');
    EXPECT_STREQ(reinterpret_cast<const char*>(block + offsets[748]), "8");
    // 134 and 135 lie back to back; 136 follows the padding after them.
    EXPECT_EQ(offsets[135], offsets[134] + 2);
    EXPECT_EQ(offsets[136], offsets[135] + 2);
    EXPECT_EQ(catalogue_file_size(file.data()), file.size());
}

TEST(CatalogueFormat, BytesAfterTheBlockAreNoPartOfIt)
{
    bytes sound = small_catalogue();
    std::vector<uint32_t> expected(CATALOGUE_TEXT_COUNT);
    ASSERT_TRUE(parse_catalogue(sound.data(), sound.size(), expected.data()));
    for (size_t extra : { 1, 2, 4096 }) {
        bytes file = sound;
        file.resize(file.size() + extra, 'x');
        std::vector<uint32_t> offsets(CATALOGUE_TEXT_COUNT);
        EXPECT_TRUE(parse_catalogue(file.data(), file.size(), offsets.data())) << extra << " bytes after the block";
        EXPECT_EQ(offsets, expected);
    }
    // A text whose terminator lies only after the block still has none.
    bytes file = sound;
    // The last text goes from '3', 0, 0, 0 to '3', 0, 0, 'x', and the zeros added next lie past
    // the size in the header. A parser that searched up to the file's end would accept them as its
    // terminator.
    file.back() = 'x';
    file.insert(file.end(), { 0, 0 });
    std::vector<uint32_t> offsets(CATALOGUE_TEXT_COUNT);
    EXPECT_FALSE(parse_catalogue(file.data(), file.size(), offsets.data()));
}

TEST(CatalogueFormat, EveryFaultOfLayoutOrTextIsRefused)
{
    struct {
        const char* what;
        void (*damage)(bytes&);
    } cases[] = {
        { "count 873", [](bytes& f) { put_u32(f, 0, 873); } },
        { "count 875", [](bytes& f) { put_u32(f, 0, 875); } },
        { "cut in the header", [](bytes& f) { f.resize(6); } },
        { "cut in the offsets", [](bytes& f) { f.resize(offset_field(400) + 2); } },
        { "cut in the block", [](bytes& f) { f.resize(f.size() - 1); } },
        { "block size past the file", [](bytes& f) { put_u32(f, 4, block_size(f) + 2); } },
        { "an offset at the block's end", [](bytes& f) { put_u32(f, offset_field(5), block_size(f)); } },
        { "an offset far past the block", [](bytes& f) { put_u32(f, offset_field(5), 0xFFFFFFFF); } },
        { "a UTF-16 text at an odd offset", [](bytes& f) { put_u32(f, offset_field(5), 1); } },
        { "the last UTF-16 text without terminator", [](bytes& f) { f[f.size() - 1] = 'x'; } },
        { "a UTF-16 terminator only across two units",
            [](bytes& f) {
                // "3\0" followed by "\0x": zero bytes meet at an odd place only.
                f.insert(f.end() - 2, { 'x', 0 });
                // The block now ends in '3', 0, 'x', 0, 0, 'x', which are the units 0x0033, 0x0078
                // and 0x7800. A search that did not go by whole units would take the two zeros in
                // the middle for a terminator.
                f[f.size() - 1] = 'x';
                put_u32(f, 4, block_size(f) + 2);
            } },
        { "an 8-bit text without terminator",
            [](bytes& f) {
                f.push_back('x');
                put_u32(f, 4, block_size(f) + 1);
                // The size is raised before this, so block_size(f) - 1 is the offset of the added
                // 'x', the block's last byte.
                put_u32(f, offset_field(748), block_size(f) - 1);
            } },
    };
    for (auto& c : cases) {
        bytes file = small_catalogue();
        c.damage(file);
        std::vector<uint32_t> offsets(CATALOGUE_TEXT_COUNT);
        EXPECT_FALSE(parse_catalogue(file.data(), file.size(), offsets.data())) << c.what;
    }
}

TEST(CatalogueFormat, TheHeaderGivesTheFileSizeOnlyForCount874)
{
    bytes file = small_catalogue();
    // The sum no longer fits 32 bits, so it has to be made in 64. The function is given no length,
    // so it answers from the header even though no such block follows.
    put_u32(file, 4, 0xFFFFFFFF);
    EXPECT_EQ(catalogue_file_size(file.data()), uint64_t(CATALOGUE_BLOCK_START) + 0xFFFFFFFF);
    put_u32(file, 0, 0);
    EXPECT_EQ(catalogue_file_size(file.data()), 0u);
}

