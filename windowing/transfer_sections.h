#pragma once

#include <cstddef>
#include <cstdint>

// The section through which a toolkit program hands another the data of a
// drag: a 32-bit little-endian count, then that many bytes. It comes from
// another process, so the reader takes the size of the view as mapped and
// refuses a count that does not fit in it; the writer refuses a view too
// small for what it writes.

// The size of a section for `size` bytes of data.
uint64_t sharedBytesSectionSize(uint32_t size);

bool writeSharedBytes(uint8_t* view, size_t viewSize, const uint8_t* data, uint32_t size);
// The data inside the view: `data` points into it.
bool readSharedBytes(const uint8_t* view, size_t viewSize, const uint8_t*& data, uint32_t& size);
