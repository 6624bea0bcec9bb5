#pragma once

#include <cstdint>
#include <vector>

struct HBITMAP__;

// Monochrome bitmaps of the system made from the 1-bit rows of a bottom-up
// device-independent bitmap (see icon_masks.h): 0 black, 1 white.

// Writes the rows into a monochrome bitmap of width x height; false when
// the system refuses them.
bool fxwritemask(HBITMAP__* mask, const std::vector<uint8_t>& rows, int32_t width, int32_t height);

// A new monochrome bitmap of width x height holding the rows; none when it
// cannot be made or written.
HBITMAP__* fxmakemask(const std::vector<uint8_t>& rows, int32_t width, int32_t height);
