/*
 * Validates a message catalogue held in memory and decodes its offset table. The count is tested
 * before the size is derived, and that size is compared with the buffer before the table or the
 * block is touched, so later reads lean on the earlier checks.
 */
#include "foundation/catalogue_format.h"

#include <cstring>

namespace {

uint32_t read_u32(const uint8_t* bytes)
{
    // Joining by shifts works on any host byte order and alignment: 6A 03 00 00 gives 0x36A, which
    // is 874.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

bool has_8bit_terminator(const uint8_t* block, uint32_t size, uint32_t offset)
{
    return std::memchr(block + offset, 0, size - offset) != nullptr;
}

bool has_utf16_terminator(const uint8_t* block, uint32_t size, uint32_t offset)
{
    for (uint32_t at = offset; size - at >= 2; at += 2) {
        if (block[at] == 0 && block[at + 1] == 0)
            return true;
    }
    return false;
}

bool text_is_sound(uint32_t number, const uint8_t* block, uint32_t size, uint32_t offset)
{
    // This comes first because the terminator searches compute size - offset, which would wrap for
    // a larger offset.
    if (offset >= size)
        return false;
    if (catalogue_text_is_8bit(number))
        return has_8bit_terminator(block, size, offset);
    return offset % 2 == 0 && has_utf16_terminator(block, size, offset);
}

}

bool catalogue_text_is_8bit(uint32_t number)
{
    return number == 134 || number == 135 || number == 489 || number == 748;
}

uint64_t catalogue_file_size(const uint8_t* header)
{
    if (read_u32(header) != CATALOGUE_TEXT_COUNT)
        return 0;
    // Added in 64 bits so that a huge block size cannot wrap to a small total.
    return uint64_t(CATALOGUE_BLOCK_START) + read_u32(header + 4);
}

bool parse_catalogue(const uint8_t* file, size_t size, uint32_t* offsets)
{
    if (size < CATALOGUE_HEADER_SIZE)
        return false;
    uint64_t catalogue_size = catalogue_file_size(file);
    if (catalogue_size == 0 || catalogue_size > size)
        return false;
    const uint8_t* block = file + CATALOGUE_BLOCK_START;
    uint32_t block_size = read_u32(file + 4);
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number) {
        offsets[number] = read_u32(file + CATALOGUE_HEADER_SIZE + 4 * number);
        if (!text_is_sound(number, block, block_size, offsets[number]))
            return false;
    }
    return true;
}
