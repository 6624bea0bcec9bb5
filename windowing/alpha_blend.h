#pragma once

#include <cstddef>
#include <cstdint>

// How a picture with alpha is laid over a surface.
struct FXBlendParameters {
    uint8_t overDestination { 1 };  // 1: over what the surface holds; 0: over the background colour
    uint8_t constantAlpha { 0 };    // 1: `alpha` for every pixel; 0: each source pixel's own
    uint8_t alpha { 0 };
};

// A rectangle of a blend: the destination's (x, y, w, h) and the source
// position in the picture.
struct blend_area {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t w { 0 };
    int32_t h { 0 };
    int32_t sx { 0 };
    int32_t sy { 0 };
};

// The area cut down to the part whose source lies inside a width x height
// picture, the destination moving with it; false when nothing is left.
bool fxclipblendarea(blend_area& area, int32_t width, int32_t height);

// Blends into `target`, w x h pixels of 32-bit device-independent rows
// (bottom-up, blue, green, red and a fourth byte, no padding) that hold the
// surface's pixels when blending over the destination. `source` is the
// source pixel at the bottom-left of the area in the same layout and
// `sourceStride` the bytes between its rows; null when there is no picture,
// and then every pixel takes the constant alpha. Source colours are used when
// `sourceColours` is set and there is a source, else every pixel is `colour`.
// Colours are 32-bit with red in the lowest byte; `background` is what a
// blend over the background lays the picture on. Per component, with alpha
// a: 0 keeps the surface (or takes the background), 255 takes the source,
// others (source x a + under x (255 - a)) >> 8.
void fxblendpixels(uint8_t* target, int32_t w, int32_t h, const uint8_t* source,
                   ptrdiff_t sourceStride, bool sourceColours, uint32_t colour,
                   uint32_t background, const FXBlendParameters& parameters);
