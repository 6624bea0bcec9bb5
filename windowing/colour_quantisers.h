#pragma once

#include <cstdint>

// Reduce a picture of red, green and blue pixels (3 bytes each, top-down,
// no row padding) to one palette index a pixel, for the GIF writer. Each
// fills `indices` with width x height bytes and the first `colours` entries
// of the 256-entry maps `red`, `green` and `blue`.

// The picture's own colours, numbered in the order they first appear, when
// it has at most `maxColours` of them (at most 256); false as soon as one
// more is met.
bool fxquantizeexact(uint8_t* indices, const uint8_t* pixels, uint8_t* red, uint8_t* green,
                     uint8_t* blue, int32_t& colours, int32_t width, int32_t height,
                     int32_t maxColours);

// Floyd-Steinberg dithering onto the fixed palette of 8 reds, 8 greens and 4
// blues (index bits rrrgggbb); always 256 colours. False only when there is
// no memory for its two rows of errors. `maxColours` is not used.
bool fxquantizedither(uint8_t* indices, const uint8_t* pixels, uint8_t* red, uint8_t* green,
                      uint8_t* blue, int32_t& colours, int32_t width, int32_t height,
                      int32_t maxColours);
