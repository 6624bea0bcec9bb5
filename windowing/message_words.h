#pragma once

#include <cstdint>

// The two 16-bit halves of a message parameter, as signed values: positions
// left of or above the screen's origin are negative.
inline int32_t lowSigned(uintptr_t value)
{
    return int16_t(uint16_t(value & 0xFFFF));
}

inline int32_t highSigned(uintptr_t value)
{
    return int16_t(uint16_t((value >> 16) & 0xFFFF));
}

// Two values packed as the low and high halves of a parameter.
inline uintptr_t packWords(int32_t low, int32_t high)
{
    return uintptr_t(uint32_t(uint16_t(low)) | uint32_t(uint16_t(high)) << 16);
}
