/*
 * Mixes the units in from first to last, keeping the hash below 2^28.
 */
#include "foundation/fxhash.h"

uint32_t fxhashwide(const char16_t* text)
{
    uint32_t h = 0;
    for (const char16_t* p = text; p && *p; ++p) {
        h = (h << 4) + *p;
        uint32_t g = h & 0xF0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}
