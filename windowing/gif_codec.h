#pragma once

#include "foundation/FXStream.h"

#include <cstdint>

// GIF pictures, read and written by the toolkit itself. Colours are 32-bit
// values with red in the lowest byte, then green, blue and alpha.

// Reads the first image of a GIF87a or GIF89a stream as red, green and blue.
// Sets the transparent colour to 0 at once and, on success, to the colour of
// the file's transparent index (that of its graphic control block, else its
// background index) with alpha 255, and sets the pixels (the caller's to
// release), the width and the height. Image data that ends before every
// pixel is decoded gives the warning "fxloadGIF: image truncated\n" and a
// picture whose remaining pixels have index 0. A damaged code stream gives
// the warning "fxloadGIF: problem!\n" and false; more pixels than
// largest_decoded_pixels a debug report and false; any other failure (an
// unsupported or damaged file, a stream that ends early, a side beyond
// largest_picture_side, no memory) false without a report.
bool fxloadGIF(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height);

// Writes width x height pixels of red, green and blue as a GIF89a picture:
// its own colours when it has at most 256, else dithered onto a fixed
// palette. The code stream uses only literal codes, with a clear code
// wherever the decoder's table would need wider codes. The transparent
// colour is not written. False when a side is not within 1 to
// largest_picture_side, there is no memory, or the stream fails.
bool fxsaveGIF(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height);
