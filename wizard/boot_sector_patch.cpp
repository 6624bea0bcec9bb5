#include "wizard/boot_sector_patch.h"

#include <bit>
#include <cstring>

namespace {

// Offsets of the BIOS parameter block's fields.
constexpr uint32_t bytes_per_sector = 0x0B;
constexpr uint32_t sectors_per_cluster = 0x0D;
constexpr uint32_t reserved_sectors = 0x0E;
constexpr uint32_t fat_count = 0x10;
constexpr uint32_t root_entries = 0x11;
constexpr uint32_t sectors_per_fat = 0x16;
constexpr uint32_t sectors_per_track = 0x18;
constexpr uint32_t head_count = 0x1A;

// Where a sector the BIOS may start from carries 55 AA.
constexpr uint32_t boot_signature = 0x1FE;
constexpr uint16_t boot_signature_value = 0xAA55;

// The ranges of the template that go onto the diskette.
constexpr uint32_t jump_length = 3;
constexpr uint32_t code_start = 0x3E;
constexpr uint32_t code_end = 0x1FE;

uint16_t word_at(const uint8_t* sector, uint32_t offset)
{
    return uint16_t(sector[offset] | sector[offset + 1] << 8);
}

}

bool isFatDisketteSector(const uint8_t* sector)
{
    return word_at(sector, bytes_per_sector) == boot_sector_size
        && std::has_single_bit(unsigned(sector[sectors_per_cluster]))
        && word_at(sector, reserved_sectors) >= 1
        && sector[fat_count] >= 1
        && word_at(sector, root_entries) != 0
        && word_at(sector, sectors_per_fat) != 0
        // The boot code divides by both to find a sector's track and head.
        && word_at(sector, sectors_per_track) != 0
        && word_at(sector, head_count) != 0
        // Without it the BIOS does not run the code at all.
        && word_at(sector, boot_signature) == boot_signature_value;
}

void patchBootSector(uint8_t* sector, const uint8_t* bootTemplate)
{
    std::memcpy(sector, bootTemplate, jump_length);
    std::memcpy(sector + code_start, bootTemplate + code_start, code_end - code_start);
}
