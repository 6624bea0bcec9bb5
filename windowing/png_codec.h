#pragma once

#include "foundation/FXStream.h"

#include <cstdint>

// PNG pictures through libpng. Colours are 32-bit values with red in the
// lowest byte, then green, blue and alpha.

// Reads a PNG picture from the stream as 8-bit red, green, blue and alpha
// (alpha 255 where the file has none), whatever the file's colour type,
// depth and interlacing. On success sets the pixels (the caller's to
// release), the width and the height. On failure (a picture libpng rejects,
// a stream that ends early, a side beyond largest_picture_side, more pixels
// than largest_decoded_pixels, which is reported, no memory) answers false
// and sets nothing. The transparent colour is left as the
// caller set it: PNG carries its transparency in the alpha channel.
bool fxloadPNG(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height);

// Writes width x height pixels of red, green, blue and alpha as an 8-bit
// RGBA PNG picture; the transparent colour is not written. False when a side
// is not within 1 to largest_picture_side or the stream fails.
bool fxsavePNG(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height);
