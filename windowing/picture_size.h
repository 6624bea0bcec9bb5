#pragma once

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
