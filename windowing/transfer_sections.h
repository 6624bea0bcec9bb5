#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The layouts of the sections through which toolkit programs hand each other
// the data of a drag and the types it offers: a 32-bit little-endian count,
// then that many bytes, or that many 32-bit little-endian type numbers.
//
// A section comes from another process, so its count is outside input: the
// readers take the size of the view as mapped and refuse a count that does
// not fit in it; the writers refuse a view too small for what they write.

// No drag offers more than a few dozen types: a longer list is refused as
// soon as its count is read, before any type is copied.
constexpr uint32_t max_shared_types = 1024;

// The size of a section for `size` bytes of data, and for `count` types.
uint64_t sharedBytesSectionSize(uint32_t size);
uint64_t sharedTypesSectionSize(uint32_t count);

bool writeSharedBytes(uint8_t* view, size_t viewSize, const uint8_t* data, uint32_t size);
// The data inside the view: `data` points into it.
bool readSharedBytes(const uint8_t* view, size_t viewSize, const uint8_t*& data, uint32_t& size);

bool writeSharedTypes(uint8_t* view, size_t viewSize, const uint32_t* types, uint32_t count);
// The types, copied out of the view; none when they are more than
// max_shared_types.
bool readSharedTypes(const uint8_t* view, size_t viewSize, std::vector<uint32_t>& types);
