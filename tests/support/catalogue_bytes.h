/*
 * Reads and patches 32-bit fields of a catalogue held in a byte vector, lowest byte first; the
 * four bytes at an offset must lie inside the vector.
 */
#pragma once

#include "foundation/catalogue_format.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Reading and damaging message catalogue files in memory, for the tests.
using bytes = std::vector<uint8_t>;

inline void put_u32(bytes& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = uint8_t(value >> (8 * i));
}

inline uint32_t get_u32(const bytes& file, size_t at)
{
    uint32_t value;
    std::memcpy(&value, file.data() + at, 4);
    return value;
}

// Entries are four bytes each, so number 3 lies 12 bytes past the header.
inline size_t offset_field(uint32_t number)
{
    return CATALOGUE_HEADER_SIZE + 4 * number;
}

inline uint32_t block_size(const bytes& file)
{
    return get_u32(file, 4);
}
