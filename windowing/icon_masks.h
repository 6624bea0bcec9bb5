#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What an icon is made of besides its pixels: two monochrome masks and the
// colour that counts as transparent. Pixels run top-down without padding,
// 3 or 4 bytes a pixel; colours are 32-bit with red in the lowest byte.

// The two masks as 1-bit rows of a bottom-up device-independent bitmap: the
// last image row first, the most significant bit the leftmost pixel, each
// row `stride` bytes (a multiple of 4). The shape mask has a 1 where the icon
// is transparent, the etch mask where a pixel is bright (red + green + blue
// above 381) or transparent.
struct icon_masks {
    size_t stride { 0 };
    std::vector<uint8_t> shape;
    std::vector<uint8_t> etch;
};

// Which pixels are transparent follows the options: none with IMG_OPAQUE;
// with IMG_ALPHA those of alpha 0; else those whose red, green and blue are
// the transparent colour's. Empty masks when there are no pixels or a side is
// not a picture side.
icon_masks fxbuildiconmasks(const uint8_t* pixels, int32_t width, int32_t height,
                            int32_t channels, uint32_t options, uint32_t transparent);

// The colour that most of the four corners share (alpha 255), the top-left,
// top-right, bottom-left, bottom-right order deciding a tie; 0xFFC0C0C0
// without pixels.
uint32_t fxguesstransparentcolour(const uint8_t* pixels, int32_t width, int32_t height,
                                  int32_t channels);

// The transparent colour of an icon just loaded from a picture file: the
// file's, or with IMG_ALPHACOLOR the one the icon was given; with
// IMG_ALPHAGUESS the corners' guess, whatever the other two.
uint32_t fxloadedtransparentcolour(uint32_t options, uint32_t given, uint32_t fromFile,
                                   const uint8_t* pixels, int32_t width, int32_t height,
                                   int32_t channels);
