#pragma once

#include <array>
#include <cstdint>

// The colour cube of a palette device of 8 bits or fewer: 8 levels of red
// and green and 4 of blue, entry r + 8 g + 64 b.
struct FXPaletteColor {
    uint8_t red { 0 };
    uint8_t green { 0 };
    uint8_t blue { 0 };
};

constexpr int32_t palette_cube_size = 256;

std::array<FXPaletteColor, palette_cube_size> fxpalettecube();
