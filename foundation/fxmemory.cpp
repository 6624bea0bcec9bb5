/*
 * Measures a wide text in bytes, terminator included, and leaves the copying to fxduplicatememory.
 */
#include "foundation/fxmemory.h"

#include <string_view>

char16_t* fxduplicatewide(const char16_t* text)
{
    if (!text)
        return nullptr;
    size_t bytes = (std::u16string_view(text).size() + 1) * sizeof(char16_t);
    char16_t* copy = nullptr;
    fxduplicatememory(&copy, bytes, text);
    return copy;
}
