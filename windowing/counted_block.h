#pragma once

#include <cstddef>
#include <cstdint>

// The blocks that travel between programs in shared sections: a 32-bit
// little-endian count, then that many items of a fixed size. The section is
// another program's, so the count is checked against the bytes that can be
// read before anything is taken from it.

// The count of items of `itemSize` bytes that `bytes` (of `size` readable
// bytes) begins with, when the items fit; false when they do not or fewer
// than 4 bytes can be read.
bool countedItems(const uint8_t* bytes, size_t size, size_t itemSize, uint32_t& count);

// A new copy of the type list in the block (32-bit type numbers), freed with
// fxrelease; null with a count of 0 when the list does not fit, is empty or
// cannot be copied.
uint32_t* copyTypeList(const uint8_t* bytes, size_t size, uint32_t& count);
