#pragma once

#include "foundation/FXStream.h"

#include <cstdint>

// Windows bitmap files, read and written by the toolkit itself. Colours are
// 32-bit values with red in the lowest byte, then green, blue and alpha.

// Reads a bitmap file from the stream: 1, 4, 8, 24 or 32 bits a pixel,
// uncompressed, or run-length encoded at 8 bits (RLE8) and 4 bits (RLE4),
// with a 12-byte core header or a Windows header of 40 bytes or more. Rows
// stored bottom-up only. Delivers red, green and blue, or red, green, blue and
// alpha for 32-bit files. On success sets the pixels (the caller's to
// release), the width and the height, and the transparent colour to 0. On
// failure (an unsupported or damaged file, a stream that ends early, a side
// beyond largest_picture_side, more pixels than largest_decoded_pixels, which
// is reported, no memory) answers false and sets nothing.
// Runs and moves of a run-length encoded picture that leave it are clipped.
bool fxloadBMP(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height);
// The same, also giving the bytes a pixel delivered: 4 for a 32-bit file, else 3.
bool fxloadBMP(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height, int32_t& channels);

// Writes width x height pixels of red, green and blue as an uncompressed
// 24-bit bitmap file; the transparent colour is not used. False when a side
// is not within 1 to largest_picture_side or the stream fails.
bool fxsaveBMP(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height);

// Little-endian values a byte at a time, whatever the stream's byte order.
// A load that fails leaves the stream's status set and answers 0.
uint16_t fxbmpRead16(FXStream& store);
uint32_t fxbmpRead32(FXStream& store);
void fxbmpWrite16(FXStream& store, uint16_t value);
void fxbmpWrite32(FXStream& store, uint32_t value);
