/*
 * Builds new pixel arrays from old ones by scaling, mirroring, turning, cropping and changing the
 * channel count, and converts to and from the padded blue-green-red rows of device-independent
 * bitmaps. The functions that answer a pixel array get it from newPixels, which checks the size
 * and channel count before allocating. Scaling runs resample once per row and channel, then once
 * per byte column, through an intermediate array. The bitmap conversions share fxdibstride for
 * their row length.
 */
#include "windowing/pixel_transforms.h"

#include "foundation/fxmemory.h"
#include "windowing/picture_size.h"

#include <cstring>

namespace {

bool validChannels(int32_t channels)
{
    return channels == 3 || channels == 4;
}

// A new array for a width x height picture, or null.
uint8_t* newPixels(int32_t width, int32_t height, int32_t channels)
{
    size_t bytes = validChannels(channels) ? picture_bytes(width, height, channels) : 0;
    uint8_t* array = nullptr;
    if (bytes == 0 || !fxallocate(&array, bytes))
        return nullptr;
    return array;
}

// Area averaging of n samples, `step` bytes apart, into m: each source sample
// counts m times and each destination sample averages n of those counts. The
// walk keeps the weight r left of the current source sample and the need d
// of the current destination sample.
void resample(const uint8_t* source, size_t sourceStep, int32_t n, uint8_t* target,
              size_t targetStep, int32_t m)
{
    // With n = 3 and m = 2, samples 30, 60, 90 give (2*30 + 1*60) / 3 = 40 and (1*60 + 2*90) / 3 =
    // 80. The weights of each result add up to n, so it never exceeds 255.
    uint64_t r = m;
    uint64_t d = n;
    uint64_t sum = 0;
    for (int32_t j = 0; j < m; ++j) {
        // A source sample whose weight is used up exactly is left only when the next target sample
        // starts. After the last target sample the pointer therefore still stands on the last
        // source sample, not past it.
        while (r < d) {
            sum += r * *source;
            source += sourceStep;
            d -= r;
            r = m;
        }
        target[j * targetStep] = static_cast<uint8_t>((sum + d * *source) / n);
        sum = 0;
        r -= d;
        d = n;
    }
}

}

uint8_t* fxscalepixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                       int32_t newWidth, int32_t newHeight)
{
    // Only the source size is checked here; the channel count and the new sizes are checked by
    // newPixels.
    if (!pixels || picture_bytes(width, height, 1) == 0)
        return nullptr;
    // The intermediate picture already has the new width but still the old height.
    uint8_t* across = newPixels(newWidth, height, channels);
    uint8_t* result = newPixels(newWidth, newHeight, channels);
    if (!across || !result) {
        fxrelease(&across);
        fxrelease(&result);
        return nullptr;
    }
    const size_t row = size_t(width) * channels;
    const size_t newRow = size_t(newWidth) * channels;
    if (newWidth == width) {
        std::memcpy(across, pixels, picture_bytes(width, height, channels));
    } else {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t c = 0; c < channels; ++c)
                resample(pixels + y * row + c, channels, width, across + y * newRow + c, channels,
                         newWidth);
    }
    if (newHeight == height) {
        std::memcpy(result, across, picture_bytes(newWidth, height, channels));
    } else {
        // Each byte column holds a single channel, so stepping by a whole row keeps the channels
        // apart without a loop over them.
        for (size_t column = 0; column < newRow; ++column)
            resample(across + column, newRow, height, result + column, newRow, newHeight);
    }
    fxrelease(&across);
    return result;
}

uint8_t* fxmirrorpixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                        bool horizontal, bool vertical)
{
    uint8_t* result = pixels ? newPixels(width, height, channels) : nullptr;
    if (!result)
        return nullptr;
    // Both flags together give a half turn, neither gives a plain copy.
    for (int32_t y = 0; y < height; ++y) {
        const int32_t fromY = vertical ? height - 1 - y : y;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t fromX = horizontal ? width - 1 - x : x;
            std::memcpy(result + (size_t(y) * width + x) * channels,
                        pixels + (size_t(fromY) * width + fromX) * channels, channels);
        }
    }
    return result;
}

uint8_t* fxrotatepixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                        int32_t degrees)
{
    if (!pixels || (degrees != 90 && degrees != 180 && degrees != 270))
        return nullptr;
    const bool turned = degrees != 180;
    const int32_t newWidth = turned ? height : width;
    // A turned picture has its sides swapped but the same byte count, so the source's sides serve
    // for the allocation.
    uint8_t* result = newPixels(width, height, channels);
    if (!result)
        return nullptr;
    // Each pixel of the result, from the source pixel that lands there.
    for (int32_t y = 0; y < (turned ? width : height); ++y) {
        for (int32_t x = 0; x < newWidth; ++x) {
            int32_t fromX = width - 1 - x;
            int32_t fromY = height - 1 - y;
            // For a 3 x 2 source turned by 90 the result is 2 x 3: its pixel (0, 0) comes from (2,
            // 0) and its pixel (1, 0) from (2, 1).
            if (degrees == 90) {
                fromX = width - 1 - y;
                fromY = x;
            } else if (degrees == 270) {
                fromX = y;
                fromY = height - 1 - x;
            }
            std::memcpy(result + (size_t(y) * newWidth + x) * channels,
                        pixels + (size_t(fromY) * width + fromX) * channels, channels);
        }
    }
    return result;
}

uint8_t* fxcroppixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                      int32_t x, int32_t y, int32_t w, int32_t h)
{
    // This check must come first, since the copy below relies on the rectangle lying inside the
    // source.
    if (!pixels || !fxrectangleinside(x, y, w, h, width, height))
        return nullptr;
    uint8_t* result = newPixels(w, h, channels);
    if (!result)
        return nullptr;
    const size_t row = size_t(w) * channels;
    for (int32_t line = 0; line < h; ++line)
        std::memcpy(result + line * row, pixels + ((size_t(y) + line) * width + x) * channels, row);
    return result;
}

uint8_t* fxconvertchannels(const uint8_t* pixels, int32_t width, int32_t height, int32_t from,
                           int32_t to)
{
    // newPixels checks only the target count, so the source count is checked here.
    uint8_t* result = pixels && validChannels(from) ? newPixels(width, height, to) : nullptr;
    if (!result)
        return nullptr;
    const size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        // Red, green and blue lead in both layouts, so three bytes are copied whatever the counts.
        std::memcpy(result + i * to, pixels + i * from, 3);
        if (to == 4)
            result[i * 4 + 3] = from == 4 ? pixels[i * 4 + 3] : 0xFF;
    }
    return result;
}

std::vector<uint8_t> fxbottomuprows(const uint8_t* pixels, int32_t width, int32_t height,
                                    int32_t channels, int32_t bytes)
{
    std::vector<uint8_t> rows;
    if (!pixels || !validChannels(channels) || !validChannels(bytes)
        || picture_bytes(width, height, 1) == 0)
        return rows;
    // A row of 5 pixels at 3 bytes has 15 bytes and a stride of 16.
    const size_t stride = fxdibstride(width, bytes * 8);
    // resize fills with zeros, and the loop never writes the padding, so it stays zero.
    rows.resize(stride * height);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = pixels + size_t(y) * width * channels;
        // The top source row goes to the last row of the bitmap.
        uint8_t* out = rows.data() + size_t(height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x, in += channels, out += bytes) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (bytes == 4)
                out[3] = channels == 4 ? in[3] : 0xFF;
        }
    }
    return rows;
}

// Checks nothing itself: the pixel array must already exist at width x height x channels bytes,
// and the rows must hold height strides.
void fxfromtopdownrows(uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                       const uint8_t* rows)
{
    const size_t stride = fxdibstride(width, 24);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = rows + size_t(y) * stride;
        uint8_t* out = pixels + size_t(y) * width * channels;
        // The steps differ: 3 bytes on the bitmap side, the picture's own count on the other,
        // which passes over an alpha byte.
        for (int32_t x = 0; x < width; ++x, in += 3, out += channels) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
}
