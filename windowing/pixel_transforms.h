#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Transforms of an image's pixel array: top-down rows without padding,
// `channels` (3 or 4) bytes a pixel. Each answers a new array of the result,
// allocated with fxallocate for the caller to release, or null when there is
// no memory or a size is not a picture size (see picture_size.h). The source
// is only read.

// Resamples to newWidth x newHeight by area averaging, first along the rows
// and then along the columns; an axis whose size stays is copied.
uint8_t* fxscalepixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                       int32_t newWidth, int32_t newHeight);

// Reverses the pixels of each row (horizontal) and the order of the rows
// (vertical).
uint8_t* fxmirrorpixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                        bool horizontal, bool vertical);

// Turns by 90 (counter-clockwise: the top-right pixel becomes the top-left
// one), 180 or 270 degrees (clockwise: the bottom-left pixel becomes the
// top-left one). A turn by 90 or 270 gives a picture height x width. Null for
// any other angle.
uint8_t* fxrotatepixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                        int32_t degrees);

// The angle a rotation by `degrees` comes to, from 0 to 359.
constexpr int32_t fxnormalangle(int32_t degrees)
{
    return ((degrees % 360) + 360) % 360;
}

// True when the rectangle lies wholly inside a width x height picture.
constexpr bool fxrectangleinside(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                                 int32_t height)
{
    return x >= 0 && y >= 0 && w >= 1 && h >= 1 && int64_t(x) + w <= width
        && int64_t(y) + h <= height;
}

// The pixels of the rectangle, which must lie inside the picture.
uint8_t* fxcroppixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                      int32_t x, int32_t y, int32_t w, int32_t h);

// The pixels with `to` bytes each instead of `from` (3 or 4): alpha 255 is
// added, or the alpha dropped. Equal counts give a copy.
uint8_t* fxconvertchannels(const uint8_t* pixels, int32_t width, int32_t height, int32_t from,
                           int32_t to);

// The rows of a bottom-up device-independent bitmap of `bytes` (3 or 4)
// bytes a pixel made of the pixels: blue, green, red and, with 4 bytes, the
// alpha (255 for pixels without one); each row padded with zeros to a
// multiple of 4 bytes. Empty when there is no memory.
std::vector<uint8_t> fxbottomuprows(const uint8_t* pixels, int32_t width, int32_t height,
                                    int32_t channels, int32_t bytes);

// Takes red, green and blue from top-down rows of 3 bytes a pixel (blue,
// green, red) padded to 4 bytes; alpha bytes stay as they were.
void fxfromtopdownrows(uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                       const uint8_t* rows);

// The bytes of a device-independent row of `bits` a pixel, padded to 4 bytes.
constexpr size_t fxdibstride(int32_t width, int32_t bits)
{
    return (size_t(width) * bits + 31) / 32 * 4;
}
