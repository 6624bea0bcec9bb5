#pragma once

#include <cstdint>

// The option bits of images and icons.
enum : uint32_t {
    IMG_KEEP = 0x001,        // keep the pixel array once the bitmap is made
    IMG_OWNED = 0x002,       // the image owns its pixel array and frees it
    IMG_ALPHA = 0x008,       // four channels, rendered into a 32-bit section, drawn by blending
    IMG_OPAQUE = 0x010,      // no transparency: no shape mask, blends over the background
    IMG_ALPHACOLOR = 0x020,  // icons keep the given transparent colour; blends paint the foreground
    IMG_ALPHAGUESS = 0x100,  // icons guess their transparent colour from the corners
    IMG_THREESTATE = 0x200,  // three equal states stacked: normal, shaded, sunken
};

// The bytes a pixel of an image with these options: red, green, blue and,
// with IMG_ALPHA, alpha.
constexpr int32_t fximagechannels(uint32_t options)
{
    return (options & IMG_ALPHA) ? 4 : 3;
}
