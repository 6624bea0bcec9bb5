/*
 * Checks which sectors isFatDisketteSector accepts and which bytes patchBootSector replaces. Both
 * tests start from one formatted sector built in memory, so they need no drive or image. The first
 * alters a few bytes for each row and compares the verdict; the second patches a copy and traces
 * each of its bytes back to the code or to the sector before it.
 */
#include "wizard/boot_sector_patch.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using sector = std::array<uint8_t, boot_sector_size>;

// The first sector of a 1.44 MB diskette as mkfs.fat writes it.
sector diskette_sector()
{
    sector bytes {};
    const uint8_t start[] = { 0xEB, 0x3C, 0x90, 'm', 'k', 'f', 's', '.', 'f', 'a', 't', 0x00, 0x02, 0x01, 0x01, 0x00,
        0x02, 0xE0, 0x00, 0x40, 0x0B, 0xF0, 0x09, 0x00, 0x12, 0x00, 0x02, 0x00 };
    std::memcpy(bytes.data(), start, sizeof start);
    // Offsets 0x1C to 0x3D stay zero from the initialisation; the filler covers just the code
    // area, up to the signature at 0x1FE.
    for (size_t i = 0x3E; i < 0x1FE; ++i)
        bytes[i] = 0xF4;
    bytes[0x1FE] = 0x55;
    bytes[0x1FF] = 0xAA;
    return bytes;
}

}

TEST(BootSectorCheck, OnlyAFat12Or16ParameterBlockPasses)
{
    struct byte_change {
        size_t offset;
        uint8_t value;
    };
    // Words are stored low byte first: the row for 1,024 bytes a sector puts 0x04 at 0x0C while
    // 0x0B stays 0, so 0x0200 becomes 0x0400.
    struct change {
        const char* what;
        std::vector<byte_change> bytes;
        bool passes;
    };
    // Each 16-bit field changed whole: a check that read only a low or only
    // a high byte fails one row or another.
    const change changes[] = {
        { "as formatted", {}, true },
        { "1,024 bytes a sector", { { 0x0C, 0x04 } }, false },
        { "256 bytes a sector", { { 0x0C, 0x01 } }, false },
        { "64 sectors a cluster", { { 0x0D, 64 } }, true },
        { "3 sectors a cluster", { { 0x0D, 3 } }, false },
        { "no sectors a cluster", { { 0x0D, 0 } }, false },
        { "no reserved sector", { { 0x0E, 0 } }, false },
        { "256 reserved sectors", { { 0x0E, 0 }, { 0x0F, 1 } }, true },
        { "no FAT", { { 0x10, 0 } }, false },
        { "one FAT", { { 0x10, 1 } }, true },
        { "no root entries (FAT32)", { { 0x11, 0 }, { 0x12, 0 } }, false },
        { "256 root entries", { { 0x11, 0 }, { 0x12, 1 } }, true },
        { "no 16-bit FAT size (FAT32)", { { 0x16, 0 }, { 0x17, 0 } }, false },
        { "256 sectors a FAT", { { 0x16, 0 }, { 0x17, 1 } }, true },
        { "no sectors a track", { { 0x18, 0 }, { 0x19, 0 } }, false },
        { "256 sectors a track", { { 0x18, 0 }, { 0x19, 1 } }, true },
        { "no heads", { { 0x1A, 0 }, { 0x1B, 0 } }, false },
        { "256 heads", { { 0x1A, 0 }, { 0x1B, 1 } }, true },
        { "63 hidden sectors (a partition)", { { 0x1C, 63 } }, true },
        { "no boot signature", { { 0x1FE, 0 }, { 0x1FF, 0 } }, false },
        { "the signature's bytes swapped", { { 0x1FE, 0xAA }, { 0x1FF, 0x55 } }, false },
        { "only the signature's first byte", { { 0x1FF, 0 } }, false },
    };
    for (const change& c : changes) {
        // A new sector for each row keeps one row's changes out of the next.
        sector bytes = diskette_sector();
        for (const byte_change& b : c.bytes)
            bytes[b.offset] = b.value;
        EXPECT_EQ(isFatDisketteSector(bytes.data()), c.passes) << c.what;
    }
    EXPECT_FALSE(isFatDisketteSector(sector {}.data()));
}

TEST(BootSectorPatch, TakesTheJumpAndTheCodeAndKeepsTheParameterBlockAndSignature)
{
    sector code;
    // The multiplier is odd, so any 256 neighbouring bytes differ and a copy shifted by a few
    // bytes shows. The values at 0x1FE and 0x1FF come to 0xE7 and 0xF4, so a patch that overwrote
    // the signature shows too.
    for (size_t i = 0; i < code.size(); ++i)
        code[i] = uint8_t(i * 13 + 1);
    sector before = diskette_sector();
    sector after = before;

    patchBootSector(after.data(), code.data());

    for (size_t i = 0; i < boot_sector_size; ++i) {
        bool from_code = i < 3 || (i >= 0x3E && i < 0x1FE);
        EXPECT_EQ(after[i], from_code ? code[i] : before[i]) << "byte " << i;
    }
}
