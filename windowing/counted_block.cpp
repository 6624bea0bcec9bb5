/*
 * Checks a block's leading count against its readable size, and copies a type list out only after
 * that check.
 */
#include "windowing/counted_block.h"

#include "foundation/fxmemory.h"

#include <cstring>

bool countedItems(const uint8_t* bytes, size_t size, size_t itemSize, uint32_t& count)
{
    count = 0;
    if (!bytes || size < 4)
        return false;
    const uint32_t stored = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
        | uint32_t(bytes[3]) << 24;
    // Divided, not multiplied: the product of a hostile count may wrap.
    if (itemSize != 0 && stored > (size - 4) / itemSize)
        return false;
    count = stored;
    return true;
}

uint32_t* copyTypeList(const uint8_t* bytes, size_t size, uint32_t& count)
{
    uint32_t* types = nullptr;
    // The order matters: the count is known to fit before the items after its 4 bytes are copied;
    // 20 bytes hold at most (20 - 4) / 4 = 4 types.
    if (!countedItems(bytes, size, 4, count) || count == 0
        || !fxduplicatememory(&types, size_t(count) * 4, bytes + 4)) {
        count = 0;
        return nullptr;
    }
    return types;
}
