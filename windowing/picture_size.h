#pragma once

#include "foundation/fxreport.h"

#include <cstddef>
#include <cstdint>

// The picture codecs deliver and take pixel arrays that run top-down without
// row padding, 3 bytes a pixel (red, green, blue) or 4 (red, green, blue,
// alpha, not premultiplied). The readers allocate them with fxallocate; the
// caller releases them with fxrelease.

// The largest width or height of a picture: the toolkit's rectangles are
// 16-bit, so nothing larger could be drawn.
constexpr int64_t largest_picture_side = 32767;

// The byte count of a width x height picture of `channels` bytes a pixel,
// or 0 when a side is not within 1 to largest_picture_side.
constexpr size_t picture_bytes(int64_t width, int64_t height, size_t channels)
{
    if (width < 1 || height < 1 || width > largest_picture_side || height > largest_picture_side)
        return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height) * channels;
}

// The most pixels a picture read from a file may have: 16 M, a picture of
// 4096 x 4096, 64 MB as red, green, blue and alpha, far beyond what a desktop
// program shows. The side limit alone lets a file of a few hundred kilobytes
// ask for gigabytes (32767 x 32767 x 4 bytes) and the time to fill them.
constexpr int64_t largest_decoded_pixels = int64_t(1) << 24;

// What a picture file's reader allocates for a width x height picture of
// `channels` bytes a pixel, asked before it allocates: picture_bytes, or 0
// also when the picture has more than largest_decoded_pixels pixels. That
// refusal is reported as a debug message of `reader` (a user given such a
// file sees no picture, as with none), the sides' as nothing.
inline size_t decoded_picture_bytes(const char16_t* reader, int64_t width, int64_t height, size_t channels)
{
    const size_t bytes = picture_bytes(width, height, channels);
    if (bytes == 0 || width * height <= largest_decoded_pixels)
        return bytes;
    fxdebugmessage(u"%s: image of %dx%d pixels too large\n", reader, static_cast<int>(width),
                   static_cast<int>(height));
    return 0;
}
