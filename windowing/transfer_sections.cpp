/*
 * Packs and unpacks counted data in mapped memory, byte by byte, so that neither alignment nor the
 * machine's byte order matters. The size functions give the least a view must hold: the writers
 * check it before the first byte goes in, and the readers check the stored count before touching
 * what follows it.
 */
#include "windowing/transfer_sections.h"

#include <cstring>

namespace {

constexpr size_t count_size = 4;
constexpr size_t type_size = 4;

uint32_t readWord(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void writeWord(uint8_t* at, uint32_t value)
{
    for (size_t i = 0; i < count_size; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

} // namespace

uint64_t sharedBytesSectionSize(uint32_t size)
{
    // Widened before adding: 0xFFFFFFFF bytes need 0x100000003, which 32 bits would wrap to 3.
    return count_size + uint64_t(size);
}

uint64_t sharedTypesSectionSize(uint32_t count)
{
    return count_size + type_size * uint64_t(count);
}

bool writeSharedBytes(uint8_t* view, size_t viewSize, const uint8_t* data, uint32_t size)
{
    if (!view || (size && !data) || viewSize < sharedBytesSectionSize(size))
        return false;
    writeWord(view, size);
    if (size)
        std::memcpy(view + count_size, data, size);
    return true;
}

bool readSharedBytes(const uint8_t* view, size_t viewSize, const uint8_t*& data, uint32_t& size)
{
    data = nullptr;
    size = 0;
    if (!view || viewSize < count_size)
        return false;
    // Kept in a local, so that the count checked is the count used even if the section changes
    // meanwhile.
    const uint32_t count = readWord(view);
    if (count > viewSize - count_size)
        return false;
    data = view + count_size;
    size = count;
    return true;
}

bool writeSharedTypes(uint8_t* view, size_t viewSize, const uint32_t* types, uint32_t count)
{
    if (!view || (count && !types) || viewSize < sharedTypesSectionSize(count))
        return false;
    writeWord(view, count);
    for (uint32_t i = 0; i < count; ++i)
        writeWord(view + count_size + type_size * i, types[i]);
    return true;
}

bool readSharedTypes(const uint8_t* view, size_t viewSize, std::vector<uint32_t>& types)
{
    types.clear();
    if (!view || viewSize < count_size)
        return false;
    const uint32_t count = readWord(view);
    // The division rounds down: a 15-byte view leaves 11 bytes after the count and admits 2 types,
    // not a partial third.
    if (count > max_shared_types || count > (viewSize - count_size) / type_size)
        return false;
    types.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        types.push_back(readWord(view + count_size + type_size * i));
    return true;
}
