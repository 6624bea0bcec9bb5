#include "foundation/FXByteSet.h"

FXByteSet FXByteSet::fromText(const char16_t* text)
{
    FXByteSet set;
    for (const char16_t* p = text; p && *p; ++p)
        set.add(static_cast<uint8_t>(*p & 0xFF));
    return set;
}
