/*
 * Fills the 256 entries with red varying fastest and blue slowest; integer scaling makes level 3
 * of 7 come to 109.
 */
#include "windowing/palette_cube.h"

std::array<FXPaletteColor, palette_cube_size> fxpalettecube()
{
    std::array<FXPaletteColor, palette_cube_size> cube;
    for (int b = 0; b < 4; ++b) {
        for (int g = 0; g < 8; ++g) {
            for (int r = 0; r < 8; ++r)
                cube[r + 8 * g + 64 * b] = { uint8_t(r * 255 / 7), uint8_t(g * 255 / 7), uint8_t(b * 255 / 3) };
        }
    }
    return cube;
}
