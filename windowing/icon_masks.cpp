/*
 * Turns icon pixels into two 1-bit masks and settles which colour counts as transparent. The mask
 * builder makes one pass over the pixels, filling both masks with the same row and bit positions.
 * The colour functions serve its colour comparison: a loaded icon takes the file's colour, the
 * given one or a vote of the corners.
 */
#include "windowing/icon_masks.h"

#include "windowing/image_options.h"
#include "windowing/picture_size.h"

namespace {

// A bright pixel stays light in the sunken look.
constexpr int bright_sum = 381;

constexpr uint32_t no_corner_colour = 0xFFC0C0C0;

uint32_t colourAt(const uint8_t* pixel)
{
    // Reads three bytes only, so it serves 3- and 4-channel pixels alike; alpha is always 255.
    return 0xFF000000u | pixel[0] | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
}

}

icon_masks fxbuildiconmasks(const uint8_t* pixels, int32_t width, int32_t height,
                            int32_t channels, uint32_t options, uint32_t transparent)
{
    icon_masks masks;
    if (!pixels || (channels != 3 && channels != 4) || picture_bytes(width, height, 1) == 0)
        return masks;
    // Rows are padded to 32 bits: width 32 gives 4 bytes, width 33 gives 8.
    masks.stride = (size_t(width) + 31) / 32 * 4;
    masks.shape.assign(masks.stride * height, 0);
    masks.etch.assign(masks.stride * height, 0);
    const bool byAlpha = (options & IMG_ALPHA) && channels == 4;
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = size_t(height - 1 - y) * masks.stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = pixels + (size_t(y) * width + x) * channels;
            bool clear = false;
            if (options & IMG_OPAQUE)
                clear = false;
            else if (byAlpha)
                clear = pixel[3] == 0;
            else
                clear = (colourAt(pixel) & 0xFFFFFF) == (transparent & 0xFFFFFF);
            // Pixel x = 10 lands in byte 1 as 0x80 >> 2 = 0x20.
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            // Transparency is tested first, so a dark transparent pixel still sets its etch bit.
            if (clear) {
                masks.shape[row + x / 8] |= bit;
                masks.etch[row + x / 8] |= bit;
            } else if (pixel[0] + pixel[1] + pixel[2] > bright_sum) {
                masks.etch[row + x / 8] |= bit;
            }
        }
    }
    return masks;
}

uint32_t fxguesstransparentcolour(const uint8_t* pixels, int32_t width, int32_t height,
                                  int32_t channels)
{
    if (!pixels || picture_bytes(width, height, channels) == 0)
        return no_corner_colour;
    const size_t last = size_t(width) - 1;
    const size_t bottom = size_t(height - 1) * width;
    const uint32_t corners[4] = {
        colourAt(pixels),
        colourAt(pixels + last * channels),
        colourAt(pixels + bottom * channels),
        colourAt(pixels + (bottom + last) * channels),
    };
    int best = 0;
    int bestScore = -1;
    for (int corner = 0; corner < 4; ++corner) {
        int score = 0;
        for (int other = 0; other < 4; ++other)
            score += other != corner && corners[other] == corners[corner];
        // Only a strictly higher score replaces the best, so corners A, B, B, A, scoring 1 each,
        // give A, and four different corners give the top-left.
        if (score > bestScore) {
            best = corner;
            bestScore = score;
        }
    }
    return corners[best];
}

uint32_t fxloadedtransparentcolour(uint32_t options, uint32_t given, uint32_t fromFile,
                                   const uint8_t* pixels, int32_t width, int32_t height,
                                   int32_t channels)
{
    if (options & IMG_ALPHAGUESS)
        return fxguesstransparentcolour(pixels, width, height, channels);
    return (options & IMG_ALPHACOLOR) ? given : fromFile;
}
