#include "windowing/transfer_sections.h"

#include "windowing/counted_block.h"

#include <cstring>

namespace {

constexpr size_t count_size = 4;

} // namespace

uint64_t sharedBytesSectionSize(uint32_t size)
{
    return count_size + uint64_t(size);
}

bool writeSharedBytes(uint8_t* view, size_t viewSize, const uint8_t* data, uint32_t size)
{
    if (!view || (size && !data) || viewSize < sharedBytesSectionSize(size))
        return false;
    for (size_t i = 0; i < count_size; ++i)
        view[i] = uint8_t(size >> (8 * i));
    if (size)
        std::memcpy(view + count_size, data, size);
    return true;
}

bool readSharedBytes(const uint8_t* view, size_t viewSize, const uint8_t*& data, uint32_t& size)
{
    data = nullptr;
    if (!countedItems(view, viewSize, 1, size))
        return false;
    data = view + count_size;
    return true;
}
