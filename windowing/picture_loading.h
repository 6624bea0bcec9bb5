#pragma once

#include "foundation/FXStream.h"

#include <cstdint>

// How the image classes move their pixels through a stream: raw, or as a
// picture file of one of the codecs. Pixels run top-down without padding,
// `channels` (3 or 4) bytes a pixel; arrays are allocated with fxallocate.

enum class picture_format {
    png,
    bmp,
    gif,
};

// Reads a picture file and gives its pixels with `channels` bytes each,
// whatever the file held: alpha 255 is added or the alpha dropped. On
// failure (a file the codec rejects, no memory) answers false and sets
// nothing; the codec's own warnings are made all the same.
bool fxreadpicture(picture_format format, FXStream& store, int32_t channels, uint8_t*& pixels,
                   uint32_t& transparent, int32_t& width, int32_t& height);

// Writes the pixels as a picture file, converting them to what the codec
// takes (4 bytes a pixel for PNG, 3 for the others).
bool fxwritepicture(picture_format format, FXStream& store, const uint8_t* pixels,
                    int32_t channels, uint32_t transparent, int32_t width, int32_t height);

// Raw pixels: width x height x channels bytes as they are.
void fxsaverawpixels(FXStream& store, const uint8_t* pixels, int32_t width, int32_t height,
                     int32_t channels);

// Reads width x height x channels raw bytes into a new array. A side that is
// not a picture side or a channel count other than 3 or 4 is malformed data:
// the stream's status becomes STREAM_BAD_OBJECT and nothing is read. No
// memory gives STREAM_NO_MEMORY. False, and pixels null, unless every byte
// came.
bool fxloadrawpixels(FXStream& store, int32_t width, int32_t height, int32_t channels,
                     uint8_t*& pixels);
