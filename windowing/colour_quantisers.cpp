/*
 * Turns 3-byte pixels into palette indices in two independent ways. The exact one looks each
 * colour up in an open hash on the stack and gives up when one colour too many appears. The
 * dithering one writes a fixed palette first, then works down the picture, handing each pixel's
 * rounding error to neighbours not yet visited. Both treat a picture without area as having no
 * pixels and succeed.
 */
#include "windowing/colour_quantisers.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// The open hash of the exact quantiser: 512 slots, twice the most colours it
// keeps, so a free slot is always found.
constexpr uint32_t HASH_SLOTS = 512;

struct colour_slot {
    uint32_t colour { 0 };
    uint8_t index { 0 };
    bool used { false };
};

size_t pixelCount(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

int32_t clampSample(int32_t value)
{
    return std::clamp(value, 0, 255);
}

}

bool fxquantizeexact(uint8_t* indices, const uint8_t* pixels, uint8_t* red, uint8_t* green,
                     uint8_t* blue, int32_t& colours, int32_t width, int32_t height,
                     int32_t maxColours)
{
    maxColours = std::clamp(maxColours, 0, 256);
    colour_slot slots[HASH_SLOTS];
    int32_t found = 0;
    size_t count = pixelCount(width, height);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = pixels + 3 * i;
        uint32_t colour = 0xFF000000u | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
        uint32_t slot = colour * 13u % HASH_SLOTS;
        // The step is odd and so shares no factor with 512: a probe visits every slot before it
        // repeats one, and reaches either the colour or a free slot.
        uint32_t step = (colour * 17u % (HASH_SLOTS - 1)) | 1;
        while (slots[slot].used && slots[slot].colour != colour)
            slot = (slot + step) % HASH_SLOTS;
        if (!slots[slot].used) {
            // Checked only for a new colour, so a picture of exactly maxColours passes. On failure
            // `colours` is untouched, but the indices and maps may already be partly written.
            if (found == maxColours)
                return false;
            slots[slot] = { colour, static_cast<uint8_t>(found), true };
            red[found] = pixel[0];
            green[found] = pixel[1];
            blue[found] = pixel[2];
            ++found;
        }
        indices[i] = slots[slot].index;
    }
    colours = found;
    return true;
}

bool fxquantizedither(uint8_t* indices, const uint8_t* pixels, uint8_t* red, uint8_t* green,
                      uint8_t* blue, int32_t& colours, int32_t width, int32_t height,
                      int32_t maxColours)
{
    for (int32_t i = 0; i < 256; ++i) {
        // Each level is scaled to 0..255 and rounded to nearest: red bits 0x20 give (8160 + 112) /
        // 224 = 36, and 0xE0 gives 255.
        red[i] = static_cast<uint8_t>(((i & 0xE0) * 255 + 112) / 224);
        green[i] = static_cast<uint8_t>((((i >> 2) & 7) * 8160 + 112) / 224);
        blue[i] = static_cast<uint8_t>(((i & 3) * 16320 + 96) / 192);
    }
    colours = 256;
    if (pixelCount(width, height) == 0)
        return true;

    // The samples of the row being quantised and of the one below, with the
    // errors spread into them so far.
    size_t w = static_cast<size_t>(width);
    std::unique_ptr<int32_t[]> rows(new (std::nothrow) int32_t[6 * w]);
    if (!rows)
        return false;
    int32_t* current = rows.get();
    int32_t* below = rows.get() + 3 * w;
    std::copy(pixels, pixels + 3 * w, current);
    const uint8_t* maps[3] = { red, green, blue };
    for (int32_t y = 0; y < height; ++y) {
        bool lastRow = y + 1 == height;
        if (!lastRow)
            std::copy(pixels + (y + 1) * 3 * w, pixels + (y + 2) * 3 * w, below);
        for (size_t x = 0; x < w; ++x) {
            int32_t* sample = current + 3 * x;
            // Carried errors can push a sample out of range; unclamped, its bits would pick a
            // wrong index.
            int32_t r = clampSample(sample[0]);
            int32_t g = clampSample(sample[1]);
            int32_t b = clampSample(sample[2]);
            int32_t index = (r & 0xE0) | (g & 0xE0) >> 3 | (b & 0xC0) >> 6;
            indices[y * w + x] = static_cast<uint8_t>(index);
            int32_t values[3] = { r, g, b };
            for (int c = 0; c < 3; ++c) {
                // For r = 200 and index 204 the red map holds 219, so the error is -19 and the
                // shares are -8 right, -5 below, -3 below left and -1 below right; the divisions
                // drop the remaining -2.
                int32_t error = values[c] - maps[c][index];
                if (x + 1 < w)
                    sample[3 + c] += error * 7 / 16;
                if (lastRow)
                    continue;
                below[3 * x + c] += error * 5 / 16;
                if (x > 0)
                    below[3 * (x - 1) + c] += error * 3 / 16;
                if (x + 1 < w)
                    below[3 * (x + 1) + c] += error / 16;
            }
        }
        // Only the pointers change places; the old row is overwritten by the next copy into
        // `below`.
        std::swap(current, below);
    }
    return true;
}
