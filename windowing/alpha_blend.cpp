#include "windowing/alpha_blend.h"

#include <algorithm>

bool fxclipblendarea(blend_area& area, int32_t width, int32_t height)
{
    if (area.sx < 0) {
        area.x -= area.sx;
        area.w += area.sx;
        area.sx = 0;
    }
    if (area.sy < 0) {
        area.y -= area.sy;
        area.h += area.sy;
        area.sy = 0;
    }
    area.w = static_cast<int32_t>(std::min<int64_t>(area.w, int64_t(width) - area.sx));
    area.h = static_cast<int32_t>(std::min<int64_t>(area.h, int64_t(height) - area.sy));
    return area.w > 0 && area.h > 0;
}

namespace {

// One component of a partly transparent pixel.
uint8_t mix(uint32_t over, uint32_t under, uint32_t alpha)
{
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha)) >> 8);
}

}

void fxblendpixels(uint8_t* target, int32_t w, int32_t h, const uint8_t* source,
                   ptrdiff_t sourceStride, bool sourceColours, uint32_t colour,
                   uint32_t background, const FXBlendParameters& parameters)
{
    // Components in the rows' order: blue, green, red.
    const uint8_t plain[3] = { uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour) };
    const uint8_t back[3] = { uint8_t(background >> 16), uint8_t(background >> 8),
                              uint8_t(background) };
    const bool ownColours = sourceColours && source;
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* out = target + size_t(row) * w * 4;
        const uint8_t* in = source ? source + row * sourceStride : nullptr;
        for (int32_t x = 0; x < w; ++x, out += 4) {
            const uint8_t* pixel = in ? in + size_t(x) * 4 : nullptr;
            const uint32_t alpha = (parameters.constantAlpha || !pixel) ? parameters.alpha : pixel[3];
            const uint8_t* over = ownColours ? pixel : plain;
            for (int c = 0; c < 3; ++c) {
                const uint8_t under = parameters.overDestination ? out[c] : back[c];
                if (alpha == 0)
                    out[c] = under;
                else if (alpha == 255)
                    out[c] = over[c];
                else
                    out[c] = mix(over[c], under, alpha);
            }
        }
    }
}
