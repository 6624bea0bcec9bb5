/*
 * Converts 8-bit text to UTF-16 through a temporary buffer sized from the input's byte count.
 */
#include "wizard/narrow_names.h"

#include "foundation/code_pages.h"

#include <cstring>
#include <vector>

FXWString widenedName(const char* name)
{
    std::vector<char16_t> units(std::strlen(name) + 1);
    int32_t count = fxnarrowtowide(units.data(), int32_t(units.size() - 1), name);
    return FXWString(units.data(), count);
}
