/*
 * Checks the pixel routines for images and icons on pictures of a few pixels, small enough for the
 * expected bytes to be worked out by hand. A test builds source bytes, often with numbered or
 * greys so that a pixel's origin can be read from its value, calls a routine and compares the
 * array it returns or the target it writes. Arrays handed back go into owned_pixels, which frees
 * them, while bytesOf and order copy out what is compared. The stream tests save pixels or build a
 * file with a fixture, then load it again, pictures through readPicture.
 */
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "tests/support/captured_reports.h"
#include "tests/support/picture_fixtures.h"
#include "windowing/alpha_blend.h"
#include "windowing/icon_masks.h"
#include "windowing/image_options.h"
#include "windowing/picture_loading.h"
#include "windowing/pixel_transforms.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <vector>

namespace {

using pixel_bytes = std::vector<uint8_t>;

// An array from a transform, released when the test is done with it.
struct released {
    // fxrelease wants the address of a pointer, so it gets that of this local copy. unique_ptr
    // does not call the deleter for null, so a transform that refused its input needs no extra
    // care.
    void operator()(uint8_t* pixels) const { fxrelease(&pixels); }
};
using owned_pixels = std::unique_ptr<uint8_t, released>;

// The array does not know its length, so n must not exceed what the transform allocated. Null
// gives an empty vector, which makes the comparison fail instead of reading through the pointer.
pixel_bytes bytesOf(const owned_pixels& pixels, size_t n)
{
    return pixels ? pixel_bytes(pixels.get(), pixels.get() + n) : pixel_bytes {};
}

// One grey pixel a sample: 3 equal bytes.
pixel_bytes greys(const std::vector<uint8_t>& values)
{
    pixel_bytes out;
    for (uint8_t value : values)
        out.insert(out.end(), { value, value, value });
    return out;
}

// A picture whose pixels are told apart by their first byte: pixel i of the
// rows in reading order is (i, 100 + i, 200 - i).
pixel_bytes numbered(int32_t width, int32_t height)
{
    // The three channels start far apart, so in a small picture a swapped channel shows as clearly
    // as a misplaced pixel: pixel 5 is (5, 105, 195). The first byte repeats after 256 pixels.
    pixel_bytes out;
    for (int32_t i = 0; i < width * height; ++i)
        out.insert(out.end(), { uint8_t(i), uint8_t(100 + i), uint8_t(200 - i) });
    return out;
}

// The first bytes of the pixels: which source pixel each one came from.
std::vector<uint8_t> order(const owned_pixels& pixels, size_t count)
{
    // Steps three bytes a pixel, so it suits only 3-channel arrays. A null array gives an empty
    // list.
    std::vector<uint8_t> out;
    for (size_t i = 0; pixels && i < count; ++i)
        out.push_back(pixels.get()[i * 3]);
    return out;
}

// A target pixel is the average of the source stretch it covers, weighted by overlap. From 3 to 2
// samples each target covers one and a half: (0 + 30/2) / 1.5 = 10 and (30/2 + 60) / 1.5 = 50.
// From 2 to 3 the middle one covers equal parts of 0 and 255, and 127.5 is cut to 127.
TEST(PixelTransforms, ScaleAveragesAreasAlongEachAxis)
{
    struct scale_case {
        std::vector<uint8_t> samples;
        int32_t to;
        std::vector<uint8_t> expected;
    };
    const scale_case cases[] = {
        { { 10, 20 }, 1, { 15 } },
        { { 7 }, 3, { 7, 7, 7 } },
        { { 0, 30, 60 }, 2, { 10, 50 } },
        { { 0, 255 }, 3, { 0, 127, 255 } },
        { { 9, 9, 9, 9 }, 4, { 9, 9, 9, 9 } },
    };
    for (const scale_case& c : cases) {
        const int32_t n = int32_t(c.samples.size());
        const pixel_bytes source = greys(c.samples);
        owned_pixels across(fxscalepixels(source.data(), n, 1, 3, c.to, 1));
        EXPECT_EQ(bytesOf(across, c.expected.size() * 3), greys(c.expected)) << "row of " << n;
        // The same samples serve as a column, so the vertical pass must give the same numbers as
        // the horizontal one.
        owned_pixels down(fxscalepixels(source.data(), 1, n, 3, 1, c.to));
        EXPECT_EQ(bytesOf(down, c.expected.size() * 3), greys(c.expected)) << "column of " << n;
    }
}

TEST(PixelTransforms, ScaleKeepsChannelsApart)
{
    // Two RGBA pixels shrink to one. Each channel is averaged with its own kind, alpha included:
    // (10 + 20) / 2 = 15 and (255 + 1) / 2 = 128. Alpha does not weight the colours.
    const pixel_bytes source { 10, 0, 200, 255, 20, 100, 0, 1 };
    owned_pixels scaled(fxscalepixels(source.data(), 2, 1, 4, 1, 1));
    EXPECT_EQ(bytesOf(scaled, 4), (pixel_bytes { 15, 50, 100, 128 }));
    // A target width of 0 yields null, not an empty array, so callers have to test the result.
    EXPECT_EQ(fxscalepixels(source.data(), 2, 1, 4, 0, 1), nullptr);
}

TEST(PixelTransforms, MirrorReversesRowsPixelsOrBoth)
{
    const pixel_bytes source = numbered(2, 3);
    // The first flag reverses the pixels within a row, the second the order of the rows.
    owned_pixels across(fxmirrorpixels(source.data(), 2, 3, 3, true, false));
    EXPECT_EQ(order(across, 6), (std::vector<uint8_t> { 1, 0, 3, 2, 5, 4 }));
    owned_pixels down(fxmirrorpixels(source.data(), 2, 3, 3, false, true));
    EXPECT_EQ(order(down, 6), (std::vector<uint8_t> { 4, 5, 2, 3, 0, 1 }));
    owned_pixels both(fxmirrorpixels(source.data(), 2, 3, 3, true, true));
    EXPECT_EQ(order(both, 6), (std::vector<uint8_t> { 5, 4, 3, 2, 1, 0 }));
    // The order list looks at first bytes only. This shows that a pixel moves as a whole, with its
    // channels still in order.
    EXPECT_EQ(bytesOf(both, 3), (pixel_bytes { 5, 105, 195 }));
}

// The 2 x 3 picture  0 1 / 2 3 / 4 5  turned each way.
TEST(PixelTransforms, RotateTurnsByQuarters)
{
    const pixel_bytes source = numbered(2, 3);
    struct rotate_case {
        int32_t degrees;
        std::vector<uint8_t> expected;
    };
    // Positive angles turn counterclockwise: at 90 the right column 1 3 5 becomes the top row, and
    // the 2 x 3 picture becomes 3 x 2. The last three rows are angles outside 0 to 359.
    const rotate_case cases[] = {
        { 90, { 1, 3, 5, 0, 2, 4 } },
        { 180, { 5, 4, 3, 2, 1, 0 } },
        { 270, { 4, 2, 0, 5, 3, 1 } },
        { -90, { 4, 2, 0, 5, 3, 1 } },
        { 450, { 1, 3, 5, 0, 2, 4 } },
        { -450, { 4, 2, 0, 5, 3, 1 } },
    };
    for (const rotate_case& c : cases) {
        // The angle is normalised before the turn: 450 becomes 90, while -90 and -450 both become
        // 270.
        owned_pixels turned(fxrotatepixels(source.data(), 2, 3, 3, fxnormalangle(c.degrees)));
        EXPECT_EQ(order(turned, 6), c.expected) << c.degrees << " degrees";
    }
    // An angle that is not a quarter turn gives null.
    EXPECT_EQ(fxrotatepixels(source.data(), 2, 3, 3, 45), nullptr);
    EXPECT_EQ(fxnormalangle(-360), 0);
}

TEST(PixelTransforms, RotateTurnsASinglePixelRow)
{
    // With width and height this unequal, a mix-up of the two would show: the row 0 1 2 becomes a
    // column with 2 at the top.
    const pixel_bytes source = numbered(3, 1);
    owned_pixels turned(fxrotatepixels(source.data(), 3, 1, 3, 90));
    EXPECT_EQ(order(turned, 3), (std::vector<uint8_t> { 2, 1, 0 }));
}

TEST(PixelTransforms, CropTakesOnlyARectangleInside)
{
    const pixel_bytes source = numbered(3, 3);
    // The arguments after the channels are x, y, width and height. From (1, 1) the 2 x 2 block
    // skips the first row and first column, leaving 4 5 / 7 8.
    owned_pixels inside(fxcroppixels(source.data(), 3, 3, 3, 1, 1, 2, 2));
    EXPECT_EQ(order(inside, 4), (std::vector<uint8_t> { 4, 5, 7, 8 }));
    owned_pixels whole(fxcroppixels(source.data(), 3, 3, 3, 0, 0, 3, 3));
    EXPECT_EQ(bytesOf(whole, source.size()), source);
    struct outside_case {
        int32_t x, y, w, h;
    };
    // A rectangle that sticks out is refused, not clipped. Two start at -1; the others end one
    // past the edge, at 2 + 2 = 4 and 1 + 3 = 4 in a 3 x 3 picture.
    for (const outside_case& c : { outside_case { -1, 0, 2, 2 }, outside_case { 0, -1, 2, 2 },
                                   outside_case { 2, 0, 2, 1 }, outside_case { 0, 1, 1, 3 } }) {
        EXPECT_FALSE(fxrectangleinside(c.x, c.y, c.w, c.h, 3, 3));
        EXPECT_EQ(fxcroppixels(source.data(), 3, 3, 3, c.x, c.y, c.w, c.h), nullptr);
    }
}

TEST(PixelTransforms, ConvertChannelsAddsOrDropsAlpha)
{
    const pixel_bytes rgb { 1, 2, 3, 4, 5, 6 };
    owned_pixels rgba(fxconvertchannels(rgb.data(), 2, 1, 3, 4));
    EXPECT_EQ(bytesOf(rgba, 8), (pixel_bytes { 1, 2, 3, 255, 4, 5, 6, 255 }));
    // Dropping alpha just leaves the byte out: the colours are not scaled by it, so even the pixel
    // with alpha 0 keeps 4, 5, 6.
    const pixel_bytes withAlpha { 1, 2, 3, 9, 4, 5, 6, 0 };
    owned_pixels dropped(fxconvertchannels(withAlpha.data(), 2, 1, 4, 3));
    EXPECT_EQ(bytesOf(dropped, 6), rgb);
    // A source of 2 channels is refused with null.
    EXPECT_EQ(fxconvertchannels(rgb.data(), 2, 1, 2, 4), nullptr);
}

// The bit of pixel (x, y) in a bottom-up 1-bit mask.
bool maskBit(const std::vector<uint8_t>& mask, size_t stride, int32_t height, int32_t x, int32_t y)
{
    // Row 0 of the picture is the last row of the mask, and the leftmost pixel is the highest bit
    // of its byte. With height 2 and stride 4, pixel (1, 0) is bit 0x40 of byte 4.
    return mask[(height - 1 - y) * stride + x / 8] & (0x80 >> (x % 8));
}

TEST(IconMasks, TransparentPixelsFollowTheMode)
{
    // Row 0: transparent-coloured, opaque dark; row 1: alpha 0, bright.
    const pixel_bytes pixels { 10, 20, 30, 255, 1, 1, 1, 255, 5, 5, 5, 0, 128, 127, 127, 255 };
    // Colours hold red in the lowest byte, so 0x0A, 0x14, 0x1E is the 10, 20, 30 of the first
    // pixel.
    const uint32_t key = 0xFF1E140A;
    struct mode_case {
        uint32_t options;
        bool shape[4];
    };
    // IMG_OPAQUE overrides IMG_ALPHA and leaves the shape mask empty. IMG_ALPHA alone goes by
    // alpha and ignores the key colour, so only pixel 2 is set. With neither, only the key colour
    // counts, and pixel 2 stays clear despite its alpha of 0.
    const mode_case cases[] = {
        { IMG_OPAQUE | IMG_ALPHA, { false, false, false, false } },
        { IMG_ALPHA, { false, false, true, false } },
        { 0, { true, false, false, false } },
    };
    for (const mode_case& c : cases) {
        icon_masks masks = fxbuildiconmasks(pixels.data(), 2, 2, 4, c.options, key);
        // Two pixels need two bits, but rows are padded to 32 bits, hence 4 bytes a row and 8 for
        // both.
        ASSERT_EQ(masks.stride, 4u);
        ASSERT_EQ(masks.shape.size(), 8u);
        for (int32_t i = 0; i < 4; ++i) {
            const bool bright = i == 3;
            EXPECT_EQ(maskBit(masks.shape, 4, 2, i % 2, i / 2), c.shape[i]) << c.options << " " << i;
            // The etch mask has the bits of the shape mask plus those of the bright pixels.
            EXPECT_EQ(maskBit(masks.etch, 4, 2, i % 2, i / 2), c.shape[i] || bright)
                << c.options << " " << i;
        }
    }
}

TEST(IconMasks, EtchThresholdAndRowLayout)
{
    // 33 pixels a row: two 32-bit words; the last pixel bright only.
    pixel_bytes pixels(33 * 3, 127);
    // This is the smallest step over the threshold: 127 + 127 + 127 = 381 is still dark, 128 + 127
    // + 127 = 382 is bright.
    pixels[32 * 3] = 128;
    icon_masks masks = fxbuildiconmasks(pixels.data(), 33, 1, 3, IMG_OPAQUE, 0);
    ASSERT_EQ(masks.stride, 8u);
    // Pixel 32 opens the second word, so its bit is the top one of byte 4. The rest of that word
    // is padding and stays 0.
    EXPECT_EQ(masks.etch, (std::vector<uint8_t> { 0, 0, 0, 0, 0x80, 0, 0, 0 }));
    // Without pixels the masks come back empty, which callers can test for.
    EXPECT_TRUE(fxbuildiconmasks(nullptr, 33, 1, 3, 0, 0).shape.empty());
}

TEST(IconMasks, GuessTakesTheCommonestCorner)
{
    const uint8_t red[3] = { 255, 0, 0 };
    const uint8_t green[3] = { 0, 255, 0 };
    const uint8_t blue[3] = { 0, 0, 255 };
    struct guess_case {
        const uint8_t* corners[4];
        uint32_t expected;
    };
    // Corners are listed top left, top right, bottom left, bottom right. When two colours appear
    // twice, the one met first wins, so both ties give red, 0xFF0000FF. In the third row green
    // appears twice and beats the earlier single ones.
    const guess_case cases[] = {
        { { red, red, blue, blue }, 0xFF0000FF },
        { { red, blue, blue, red }, 0xFF0000FF },
        { { red, blue, green, green }, 0xFF00FF00 },
        { { blue, green, green, green }, 0xFF00FF00 },
    };
    for (const guess_case& c : cases) {
        pixel_bytes pixels(3 * 3 * 4, 77);
        // Pixel numbers of the corners in a 3 x 3 picture. The other five pixels keep the filler
        // 77, which would show up in the result if they were counted.
        const size_t at[4] = { 0, 2, 6, 8 };
        for (int corner = 0; corner < 4; ++corner) {
            std::copy(c.corners[corner], c.corners[corner] + 3, pixels.begin() + at[corner] * 4);
            pixels[at[corner] * 4 + 3] = uint8_t(corner);  // alpha plays no part
        }
        EXPECT_EQ(fxguesstransparentcolour(pixels.data(), 3, 3, 4), c.expected);
    }
    // Without pixels there is nothing to count, and a fixed light grey is returned.
    EXPECT_EQ(fxguesstransparentcolour(nullptr, 3, 3, 4), 0xFFC0C0C0);
}

TEST(IconMasks, LoadedTransparentColourRules)
{
    const pixel_bytes corners = greys({ 9, 9, 9, 9 });
    struct rule_case {
        uint32_t options;
        uint32_t expected;
    };
    // The guess takes precedence over the given colour when both options are set. With neither,
    // the result is 0.
    const rule_case cases[] = {
        { 0, 0x00000000 },
        { IMG_ALPHACOLOR, 0xFF112233 },
        { IMG_ALPHAGUESS, 0xFF090909 },
        { IMG_ALPHAGUESS | IMG_ALPHACOLOR, 0xFF090909 },
    };
    for (const rule_case& c : cases)
        EXPECT_EQ(fxloadedtransparentcolour(c.options, 0xFF112233, 0, corners.data(), 2, 2, 3),
                  c.expected);
}

// One 32-bit row pixel: blue, green, red, alpha.
pixel_bytes bgra(uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    return { b, g, r, a };
}

TEST(AlphaBlend, OnePixelTable)
{
    const uint32_t background = 0xFF302010;  // red 0x10, green 0x20, blue 0x30
    const uint32_t foreground = 0xFF0000FF;  // red
    struct blend_case {
        const char* what;
        pixel_bytes source;
        bool sourceColours;
        // In order: whether the destination, rather than the background, lies beneath; whether the
        // constant alpha replaces that of the pixels; and the constant itself.
        FXBlendParameters parameters;
        pixel_bytes expected;
    };
    // The sum is divided by 256, not 255: black at 128 over white gives 255 * 127 >> 8 = 126. Over
    // the background, 0x30 gives 48 * 127 >> 8 = 23, or 0x17. Alphas 0 and 255 must therefore
    // return their side exactly. The last row takes only the alpha from the source and the colour
    // from the foreground.
    const blend_case cases[] = {
        { "black at 128 over white", bgra(0, 0, 0, 128), true, { 1, 0, 0 }, bgra(126, 126, 126, 255) },
        { "alpha 255 takes the source", bgra(1, 2, 3, 255), true, { 1, 0, 0 }, bgra(1, 2, 3, 255) },
        { "alpha 0 keeps the destination", bgra(1, 2, 3, 0), true, { 1, 0, 0 }, bgra(255, 255, 255, 255) },
        { "constant 0 over the destination", bgra(1, 2, 3, 255), true, { 1, 1, 0 }, bgra(255, 255, 255, 255) },
        { "constant 0 over the background", bgra(1, 2, 3, 255), true, { 0, 1, 0 }, bgra(0x30, 0x20, 0x10, 255) },
        { "black at 128 over the background", bgra(0, 0, 0, 128), true, { 0, 0, 0 }, bgra(0x17, 0x0F, 0x07, 255) },
        { "the foreground through the alpha", bgra(1, 2, 3, 255), false, { 1, 0, 0 }, bgra(0, 0, 255, 255) },
    };
    for (const blend_case& c : cases) {
        pixel_bytes target = bgra(255, 255, 255, 255);
        fxblendpixels(target.data(), 1, 1, c.source.data(), 4, c.sourceColours, foreground,
                      background, c.parameters);
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

// Rows long enough to be blended four pixels at a time, against the
// formula pixel by pixel, in every way of blending.
TEST(AlphaBlend, WideRowsFollowTheFormula)
{
    // Eleven pixels make two groups of four and a rest of three. The first two groups mix the
    // special alphas 0 and 255 with values between, so one group needs both treatments; the rest
    // is opaque throughout.
    const uint8_t alphas[11] = { 0, 1, 128, 254, 255, 37, 200, 255, 255, 255, 255 };
    const int32_t w = 11;
    pixel_bytes source;
    pixel_bytes destination;
    for (int32_t x = 0; x < w; ++x) {
        append(source, bgra(uint8_t(20 * x), uint8_t(250 - 9 * x), uint8_t(x * x), alphas[x]));
        append(destination, bgra(uint8_t(7 * x), uint8_t(200 - x), 90, uint8_t(x)));
    }
    const uint32_t colour = 0xFF336699;      // red 0x99, green 0x66, blue 0x33
    const uint32_t background = 0xFF102030;  // red 0x30, green 0x20, blue 0x10
    // The three bits of mode switch the three choices independently, which gives the eight
    // combinations.
    for (int mode = 0; mode < 8; ++mode) {
        const bool over = mode & 1;
        const bool sourceColours = mode & 2;
        const bool constant = mode & 4;
        const FXBlendParameters parameters { uint8_t(over), uint8_t(constant), 77 };
        pixel_bytes target = destination;
        fxblendpixels(target.data(), w, 1, source.data(), w * 4, sourceColours, colour, background,
                      parameters);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = constant ? 77 : alphas[x];
            const uint8_t plain[3] = { 0x33, 0x66, 0x99 };
            const uint8_t back[3] = { 0x10, 0x20, 0x30 };
            for (int c = 0; c < 3; ++c) {
                const uint32_t top = sourceColours ? source[x * 4 + c] : plain[c];
                const uint32_t under = over ? destination[x * 4 + c] : back[c];
                // The two ends are handled apart because the shift would lose one: 255 * 255 >> 8
                // is 254, so an opaque white pixel would darken.
                const uint32_t expected = a == 255 ? top : a == 0 ? under : (top * a + under * (255 - a)) >> 8;
                EXPECT_EQ(target[x * 4 + c], expected) << "mode " << mode << " pixel " << x << " byte " << c;
            }
            // The fourth byte of the target is not blended: it keeps its old value in every mode.
            EXPECT_EQ(target[x * 4 + 3], destination[x * 4 + 3]) << "mode " << mode << " pixel " << x;
        }
    }
}

TEST(AlphaBlend, WithoutPictureEveryPixelTakesTheConstantAlpha)
{
    pixel_bytes target = bgra(255, 255, 255, 255);
    // With a null source the colour argument is used although source colours are asked for, and
    // the alpha of 128 applies although the constant flag is 0. Black over white then gives 126
    // again.
    fxblendpixels(target.data(), 1, 1, nullptr, 0, true, 0xFF000000, 0, { 1, 0, 128 });
    EXPECT_EQ(target, bgra(126, 126, 126, 255));
}

// A 3 x 2 section (bottom-up) blended from (1, 1) into a 2 x 1 target: the
// source rows follow the stride, the target rows are packed.
TEST(AlphaBlend, SourceRowsFollowTheStride)
{
    pixel_bytes section;
    for (uint8_t i = 0; i < 6; ++i)
        append(section, bgra(i, i, i, 255));
    pixel_bytes target(2 * 4, 0);
    blend_area area { 0, 0, 2, 1, 1, 1 };
    ASSERT_TRUE(fxclipblendarea(area, 3, 2));
    // Image row sy of height 2 is section row 2 - sy - h.
    const uint8_t* first = section.data() + ((2 - area.sy - area.h) * 3 + area.sx) * 4;
    fxblendpixels(target.data(), area.w, area.h, first, 3 * 4, true, 0, 0, { 1, 0, 0 });
    // The colours come from section pixels 1 and 2. The fourth bytes stay 0, although the source
    // has 255 there.
    EXPECT_EQ(target, (pixel_bytes { 1, 1, 1, 0, 2, 2, 2, 0 }));
}

TEST(AlphaBlend, AreaIsClippedToThePicture)
{
    struct clip_case {
        blend_area area;
        bool left;
        blend_area expected;
    };
    // The fields are x, y, w, h, sx, sy. The second row is cut to what remains of the 3 x 2
    // picture: 3 - 1 = 2 and 2 - 1 = 1. In the third, sx = -2 moves x from 5 to 7 and takes 2 off
    // the width, so pixels stay at their place on the target. The last two leave no width.
    const clip_case cases[] = {
        { { 5, 5, 3, 2, 0, 0 }, true, { 5, 5, 3, 2, 0, 0 } },
        { { 5, 5, 10, 10, 1, 1 }, true, { 5, 5, 2, 1, 1, 1 } },
        { { 5, 5, 3, 2, -2, -1 }, true, { 7, 6, 1, 1, 0, 0 } },
        { { 5, 5, 3, 2, 3, 0 }, false, {} },
        { { 5, 5, 2, 2, -2, 0 }, false, {} },
    };
    for (const clip_case& c : cases) {
        blend_area area = c.area;
        ASSERT_EQ(fxclipblendarea(area, 3, 2), c.left);
        // The area is compared only when something is left of it; after false its fields are not
        // to be relied on.
        if (c.left) {
            EXPECT_EQ(area.x, c.expected.x);
            EXPECT_EQ(area.y, c.expected.y);
            EXPECT_EQ(area.w, c.expected.w);
            EXPECT_EQ(area.h, c.expected.h);
            EXPECT_EQ(area.sx, c.expected.sx);
            EXPECT_EQ(area.sy, c.expected.sy);
        }
    }
}

TEST(RawPixels, RoundTripAndDamagedStreams)
{
    const pixel_bytes source = numbered(2, 2);
    FXMemoryStream out;
    out.open(STREAM_SAVING);
    fxsaverawpixels(out, source.data(), 2, 2, 3);
    const pixel_bytes saved(out.buffer(), out.buffer() + out.position());
    // The stream holds the bare pixels, 2 * 2 * 3 = 12 bytes, without size or channels. The loader
    // must be given the same three numbers.
    ASSERT_EQ(saved, source);

    struct load_case {
        int32_t width, height, channels;
        size_t bytes;
        FXStreamStatus status;
    };
    // One byte short ends as STREAM_END. Impossible sizes and channel counts are STREAM_BAD_OBJECT
    // instead, including a width of 40000, although its data would run short too: the numbers are
    // judged before the data is.
    const load_case cases[] = {
        { 2, 2, 3, 12, STREAM_OK },
        { 2, 2, 3, 11, STREAM_END },
        { 0, 2, 3, 12, STREAM_BAD_OBJECT },
        { 2, -1, 3, 12, STREAM_BAD_OBJECT },
        { 40000, 1, 3, 12, STREAM_BAD_OBJECT },
        { 2, 2, 2, 12, STREAM_BAD_OBJECT },
        { 1, 1, 5, 12, STREAM_BAD_OBJECT },
    };
    for (const load_case& c : cases) {
        FXMemoryStream in;
        in.open(saved.data(), c.bytes);
        uint8_t* pixels = nullptr;
        const bool ok = fxloadrawpixels(in, c.width, c.height, c.channels, pixels);
        // Takes ownership before the checks, so the array is freed when the round ends. A failed
        // load must leave the pointer null.
        owned_pixels loaded(pixels);
        EXPECT_EQ(ok, c.status == STREAM_OK);
        EXPECT_EQ(in.status(), c.status) << c.width << "x" << c.height << "x" << c.channels;
        EXPECT_EQ(pixels != nullptr, ok);
        if (ok) {
            EXPECT_EQ(bytesOf(loaded, 12), source);
        }
    }
}

using PictureLoading = CapturedReports;

// The odd starting values are markers: a reader that fails has to leave them alone, and a test can
// see that it did.
struct read_result {
    bool ok { false };
    pixel_bytes pixels;
    uint32_t transparent { 0x12345678 };
    int32_t width { -7 };
    int32_t height { -7 };
};

read_result readPicture(picture_format format, const picture_file& file, int32_t channels)
{
    FXMemoryStream in;
    in.open(file.data(), file.size());
    read_result result;
    uint8_t* pixels = nullptr;
    result.ok = fxreadpicture(format, in, channels, pixels, result.transparent, result.width,
                              result.height);
    owned_pixels held(pixels);
    // The size is valid only after success. Its first factor is widened to size_t so that the
    // product is not computed in int32_t.
    if (result.ok)
        result.pixels = bytesOf(held, size_t(result.width) * result.height * channels);
    return result;
}

TEST_F(PictureLoading, PixelsComeWithTheImagesChannels)
{
    bmp_fixture rgbFile;
    // A 24-bit BMP row is stored blue, green, red and padded to four bytes, so the last 0 is
    // padding, not alpha.
    rgbFile.data = { 3, 2, 1, 0 };
    bmp_fixture rgbaFile;
    rgbaFile.bits = 32;
    rgbaFile.data = { 3, 2, 1, 9 };
    gif_fixture gifFile;
    // Two palette colours of three bytes. The picture's one pixel uses the second, so 4, 5, 6 is
    // expected.
    gifFile.global = { 1, 2, 3, 4, 5, 6 };
    gifFile.codes = { 4, 1, 5 };
    png_fixture pngFile;
    pngFile.rows = { 1, 2, 3, 9 };
    struct channel_case {
        picture_format format;
        picture_file file;
        int32_t channels;
        pixel_bytes expected;
    };
    // Where the file has no alpha, a request for 4 channels fills in 255. Where it has one and 3
    // are asked for, it is dropped and the colours stay as stored.
    const channel_case cases[] = {
        { picture_format::bmp, rgbFile.bytes(), 3, { 1, 2, 3 } },
        { picture_format::bmp, rgbFile.bytes(), 4, { 1, 2, 3, 255 } },
        { picture_format::bmp, rgbaFile.bytes(), 3, { 1, 2, 3 } },
        { picture_format::bmp, rgbaFile.bytes(), 4, { 1, 2, 3, 9 } },
        { picture_format::gif, gifFile.bytes(), 4, { 4, 5, 6, 255 } },
        { picture_format::png, pngFile.bytes(), 3, { 1, 2, 3 } },
        { picture_format::png, pngFile.bytes(), 4, { 1, 2, 3, 9 } },
    };
    for (const channel_case& c : cases) {
        read_result result = readPicture(c.format, c.file, c.channels);
        ASSERT_TRUE(result.ok) << int(c.format) << " " << c.channels;
        EXPECT_EQ(result.pixels, c.expected) << int(c.format) << " " << c.channels;
        EXPECT_EQ(result.width, 1);
        EXPECT_EQ(result.height, 1);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(PictureLoading, RejectedFileSetsNothing)
{
    png_fixture file;
    file.rows = { 1, 2, 3, 4 };
    picture_file truncated = file.bytes();
    // The chunk that ends a PNG takes 12 bytes, so cutting 20 also damages what stands before it.
    truncated.resize(truncated.size() - 20);
    read_result result = readPicture(picture_format::png, truncated, 4);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.transparent, 0x12345678u);
    EXPECT_EQ(result.width, -7);
    // A file that is refused raises no report: the caller learns of it only from the return value.
    EXPECT_TRUE(reports.empty());
}

TEST_F(PictureLoading, WritingConvertsToWhatTheCodecTakes)
{
    const pixel_bytes rgb = numbered(2, 1);
    for (picture_format format : { picture_format::png, picture_format::bmp, picture_format::gif }) {
        for (int32_t channels : { 3, 4 }) {
            // Expanding to 4 channels sets alpha to 255, so a format that stores none can still
            // give back the same bytes. Two colours also fit a GIF palette, so nothing is lost to
            // colour reduction.
            owned_pixels source(fxconvertchannels(rgb.data(), 2, 1, 3, channels));
            FXMemoryStream out;
            out.open(STREAM_SAVING);
            ASSERT_TRUE(fxwritepicture(format, out, source.get(), channels, 0, 2, 1));
            const picture_file file(out.buffer(), out.buffer() + out.position());
            read_result back = readPicture(format, file, channels);
            ASSERT_TRUE(back.ok);
            EXPECT_EQ(back.pixels, bytesOf(source, 2 * channels)) << int(format) << " " << channels;
        }
    }
}

}

namespace {

// The last two arguments are the channels of the source and of the device rows. The bottom row
// comes first with its colours reversed, so it opens with pixel 3, (3, 103, 197), as 197, 103, 3.
TEST(PixelTransforms, DeviceRowsRunBottomUpAndPadded)
{
    // A 3 x 2 picture: 9-byte rows padded to 12 at 24 bits.
    const pixel_bytes source = numbered(3, 2);
    const std::vector<uint8_t> rows = fxbottomuprows(source.data(), 3, 2, 3, 3);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + 12),
              (std::vector<uint8_t> { 197, 103, 3, 196, 104, 4, 195, 105, 5, 0, 0, 0 }));
    // Four bytes a pixel make 12-byte rows that need no padding. The source has no alpha, so 255
    // is filled in.
    const std::vector<uint8_t> alpha = fxbottomuprows(source.data(), 3, 2, 3, 4);
    ASSERT_EQ(alpha.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(alpha.begin(), alpha.begin() + 4),
              (std::vector<uint8_t> { 197, 103, 3, 255 }));

    // Back from top-down rows, the alpha left alone.
    pixel_bytes restored(3 * 2 * 4, 7);
    // The device rows are put in reverse order, padding included: the second 12 bytes, which hold
    // the top row, go first.
    std::vector<uint8_t> topDown(24, 0);
    for (int y = 0; y < 2; ++y)
        std::copy(rows.begin() + (1 - y) * 12, rows.begin() + (2 - y) * 12, topDown.begin() + y * 12);
    // The rows are read at 24 bits with their padding while the target has 4 channels. Colours
    // return to red, green, blue order, and the 7 put in beforehand shows that alpha is not
    // written.
    fxfromtopdownrows(restored.data(), 3, 2, 4, topDown.data());
    EXPECT_EQ(pixel_bytes(restored.begin(), restored.begin() + 8), (pixel_bytes { 0, 100, 200, 7, 1, 101, 199, 7 }));
}

}
