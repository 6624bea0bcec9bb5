/*
 * Checks the PNG, BMP and GIF readers and writers and two colour quantisers against files built in
 * memory and pixels worked out by hand. A fixture turns its fields into file bytes, `load` runs a
 * reader over them and records each output, and the test compares that record with the expected
 * pixels. `save` runs a writer into a growing stream, and its bytes are compared directly or go
 * back through `load`. Expected pixels run from the top row down, four bytes each for PNG and
 * 32-bit BMP and three for the rest. Captured reports pile up during a test, so the loops that
 * expect particular messages clear them before each case.
 */
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "tests/support/captured_reports.h"
#include "tests/support/picture_fixtures.h"
#include "windowing/bmp_codec.h"
#include "windowing/colour_quantisers.h"
#include "windowing/gif_codec.h"
#include "windowing/png_codec.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

namespace {

using pixel_bytes = std::vector<uint8_t>;
using loader = bool (*)(FXStream&, uint8_t*&, uint32_t&, int32_t&, int32_t&);
using saver = bool (*)(FXStream&, const uint8_t*, uint32_t, int32_t, int32_t);

// Every codec test runs with the reports captured.
using PictureCodecs = CapturedReports;

using PngCodec = PictureCodecs;
using BmpCodec = PictureCodecs;
using GifCodec = PictureCodecs;
using ColourQuantisers = PictureCodecs;

// What a reader made of a file lent to it with its exact size. The outputs
// start as values no reader gives, to see which it set.
struct loaded {
    bool ok { false };
    pixel_bytes pixels;
    bool pixelsSet { false };
    // The tests rely on this start value: a PNG read leaves it alone, a refused BMP does too,
    // while a GIF read replaces it even when it fails.
    uint32_t transparent { 0x12345678 };
    int32_t width { -7 };
    int32_t height { -7 };
    // Taken from the stream after the read, so that a test can tell running out of data from other
    // failures.
    FXStreamStatus status { STREAM_OK };
};

// The reader does not say how many bytes a pixel takes, so the caller passes `channels`: 4 for PNG
// and 32-bit BMP, 3 otherwise. A wrong value copies too little or reads beyond the reader's
// pixels.
loaded load(loader read, const picture_file& file, size_t channels)
{
    FXMemoryStream stream;
    stream.open(file.data(), file.size());
    loaded result;
    uint8_t* pixels = nullptr;
    result.ok = read(stream, pixels, result.transparent, result.width, result.height);
    result.status = stream.status();
    // Noted apart from `ok` and before the release below, so that a reader which fails and still
    // hands out pixels is caught.
    result.pixelsSet = pixels != nullptr;
    // After a failed read the sides may still be -7, and converting that to size_t would give a
    // huge length, so the copy depends on success.
    if (result.ok && pixels)
        result.pixels.assign(pixels, pixels + size_t(result.width) * result.height * channels);
    fxrelease(&pixels);
    return result;
}

// Without `ok` a failed write fails the test here. With `ok` the result goes to the caller and
// nothing is recorded, which is what the tests of refused sizes need. The transparent colour
// passed to the writer is the same for every call.
picture_file save(saver write, const pixel_bytes& pixels, int32_t width, int32_t height,
                  bool* ok = nullptr)
{
    FXMemoryStream stream;
    stream.open(STREAM_SAVING);
    bool written = write(stream, pixels.data(), 0xFFC0C0C0, width, height);
    if (ok)
        *ok = written;
    else
        EXPECT_TRUE(written);
    // The position is the count of bytes written; the buffer itself may be larger. The bytes are
    // copied because the stream ends with this function.
    return picture_file(stream.buffer(), stream.buffer() + stream.position());
}

// A failed read sets none of the outputs but the ones its reader promises.
void expectRejected(const loaded& result)
{
    // The two -7 are the start values in `loaded`. The transparent output is left out because the
    // readers differ on it: the BMP and GIF tests check it themselves.
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.pixelsSet);
    EXPECT_EQ(result.width, -7);
    EXPECT_EQ(result.height, -7);
}

// A picture of distinct-looking samples.
pixel_bytes pattern(size_t bytes)
{
    // The cast keeps the value modulo 256: the bytes start 11, 48, 85, 122 and the eighth is 270 -
    // 256 = 14. As 37 is odd, no value comes back within 256 bytes, so a shifted or swapped sample
    // shows up.
    pixel_bytes pixels(bytes);
    for (size_t i = 0; i < bytes; ++i)
        pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    return pixels;
}

// The largest width or height a reader takes: the toolkit's rectangles are
// 16-bit. The tests try it, and one more, on strips of one pixel across, so
// that the pixel count stays small.
constexpr int32_t largest_side = 32767;

// ---- All readers ------------------------------------------------------

// A small file may announce a picture of gigabytes: each reader refuses one
// of more pixels than the budget before it allocates, and says so. At the
// budget the reader goes on (and here fails on the data cut short, or
// decodes the GIF's missing data as index 0).
TEST_F(PictureCodecs, EachReaderRefusesMorePixelsThanTheBudgetAndReportsIt)
{
    // The budget is 4096 x 4096 = 16384 x 1024 = 16777216 pixels. One more column makes 16781312
    // for the PNG and 16778240 for the BMP, and the GIF goes over by one more row. The 32767 x
    // 32767 BMP has sides that are each allowed, so its product alone is refused. The GIF at the
    // budget holds just a clear and an end code, and loads with a warning.
    const struct {
        const char* name;
        loader read;
        picture_file file;
        bool loads;
        std::u16string report;
    } cases[] = {
        { "PNG over", fxloadPNG, png_fixture { .width = 4097, .height = 4096 }.bytes(), false,
          u"fxloadPNG: image of 4097x4096 pixels too large\n" },
        { "PNG of 30000 x 30000", fxloadPNG, png_fixture { .width = 30000, .height = 30000 }.bytes(), false,
          u"fxloadPNG: image of 30000x30000 pixels too large\n" },
        { "PNG at", fxloadPNG, png_fixture { .width = 4096, .height = 4096 }.bytes(), false, u"" },
        { "BMP over", fxloadBMP, bmp_fixture { .width = 16385, .height = 1024 }.bytes(), false,
          u"fxloadBMP: image of 16385x1024 pixels too large\n" },
        { "BMP run-length encoded, largest sides", fxloadBMP,
          bmp_fixture { .width = largest_side, .height = largest_side, .bits = 8, .compression = 1, .data = { 0, 1 } }.bytes(),
          false, u"fxloadBMP: image of 32767x32767 pixels too large\n" },
        { "BMP at", fxloadBMP, bmp_fixture { .width = 16384, .height = 1024 }.bytes(), false, u"" },
        { "GIF over", fxloadGIF, gif_fixture { .width = 4096, .height = 4097, .codes = { 4, 5 } }.bytes(), false,
          u"fxloadGIF: image of 4096x4097 pixels too large\n" },
        { "GIF at", fxloadGIF, gif_fixture { .width = 4096, .height = 4096, .codes = { 4, 5 } }.bytes(), true,
          u"fxloadGIF: image truncated\n" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case compares the whole list of reports, so messages of the case before must be
        // gone.
        reports.clear();
        FXMemoryStream stream;
        stream.open(test.file.data(), test.file.size());
        uint8_t* pixels = nullptr;
        uint32_t transparent = 0;
        int32_t width = -7;
        int32_t height = -7;
        EXPECT_EQ(test.read(stream, pixels, transparent, width, height), test.loads);
        EXPECT_EQ(pixels != nullptr, test.loads);
        fxrelease(&pixels);
        // An empty `report` means that no message may come at all: the expected list then stays
        // empty, so the files at the budget that fail must do so silently.
        std::vector<std::u16string> expected;
        if (!test.report.empty())
            expected.push_back(test.report);
        EXPECT_EQ(reports, expected);
    }
}

// ---- PNG --------------------------------------------------------------

struct png_case {
    const char* name;
    png_fixture file;
    // Always four bytes a pixel, whatever the file's colour type, as the reader widens each of
    // them to RGBA.
    pixel_bytes rgba;
};

TEST_F(PngCodec, ReadsEveryColourTypeAsEightBitRGBA)
{
    // Small samples are scaled to the full range: 0xA0 is the bits 101, giving 255, 0, 255, and
    // 0xD0 is 11 01, giving 255 and 85. A 16-bit sample keeps its high byte, so 0x1234 becomes
    // 0x12. The transparency of a palette may be shorter than the palette: the third entry has
    // none and is opaque. For RGB it names one colour in 16-bit samples: 10, 20, 30 gets alpha 0,
    // while 10, 20, 31 stays at 255.
    const png_case cases[] = {
        { "grey 1-bit", { .width = 3, .depth = 1, .colour_type = 0, .rows = { 0xA0 } },
          { 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255 } },
        { "grey 2-bit", { .width = 2, .depth = 2, .colour_type = 0, .rows = { 0xD0 } },
          { 255, 255, 255, 255, 85, 85, 85, 255 } },
        { "grey with alpha", { .width = 2, .colour_type = 4, .rows = { 10, 20, 30, 40 } },
          { 10, 10, 10, 20, 30, 30, 30, 40 } },
        { "palette with transparency",
          { .width = 3, .colour_type = 3, .rows = { 0, 1, 2 },
            .palette = { 255, 0, 0, 0, 255, 0, 0, 0, 255 }, .transparency = { 0, 128 } },
          { 255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255 } },
        { "palette 4-bit", { .width = 2, .depth = 4, .colour_type = 3, .rows = { 0x10 },
                             .palette = { 1, 2, 3, 4, 5, 6 } },
          { 4, 5, 6, 255, 1, 2, 3, 255 } },
        { "16-bit RGB", { .depth = 16, .colour_type = 2, .rows = { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC } },
          { 0x12, 0x56, 0x9A, 255 } },
        { "RGB with a transparent colour",
          { .width = 2, .colour_type = 2, .rows = { 10, 20, 30, 10, 20, 31 },
            .transparency = { 0, 10, 0, 20, 0, 30 } },
          { 10, 20, 30, 0, 10, 20, 31, 255 } },
        { "RGBA", { .colour_type = 6, .rows = { 1, 2, 3, 4 } }, { 1, 2, 3, 4 } },
        { "the largest width", { .width = largest_side, .rows = pattern(largest_side * 4) },
          pattern(largest_side * 4) },
        { "the largest height", { .height = largest_side, .rows = pattern(largest_side * 4) },
          pattern(largest_side * 4) },
    };
    for (const png_case& test : cases) {
        SCOPED_TRACE(test.name);
        loaded result = load(fxloadPNG, test.file.bytes(), 4);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.width, int32_t(test.file.width));
        EXPECT_EQ(result.height, int32_t(test.file.height));
        EXPECT_EQ(result.pixels, test.rgba);
        // PNG transparency ends up in the alpha bytes, and the separate output keeps the value it
        // had before the call.
        EXPECT_EQ(result.transparent, 0x12345678u);
    }
}

TEST_F(PngCodec, InterlacedPictureEqualsItsPlainForm)
{
    // With more than eight columns and rows, each of the seven interlacing passes has pixels, and
    // the passes do not divide the picture evenly.
    png_fixture plain { .width = 9, .height = 10, .colour_type = 2, .rows = pattern(9 * 10 * 3) };
    png_fixture interlaced = plain;
    interlaced.interlaced = true;
    loaded a = load(fxloadPNG, plain.bytes(), 4);
    loaded b = load(fxloadPNG, interlaced.bytes(), 4);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.pixels, b.pixels);
    // Ties the result to the source, as two readings wrong in the same way would still be equal.
    // Pixel 89 is the last of the 90: its red is byte 356 of the RGBA result and byte 267 of the
    // RGB rows.
    EXPECT_EQ(a.pixels[4 * 89], plain.rows[3 * 89]);
}

TEST_F(PngCodec, SavedPictureReadsBackExactly)
{
    pixel_bytes pixels = pattern(5 * 3 * 4);
    picture_file file = save(fxsavePNG, pixels, 5, 3);
    // The signature takes 8 bytes and the header chunk 25, so a file of more than 33 bytes has all
    // the bytes indexed below. The header's fields start at byte 16, after the chunk's length and
    // type, and the width and height fill bytes 16 to 23.
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[24], 8);  // depth
    EXPECT_EQ(file[25], 6);  // RGBA
    EXPECT_EQ(file[28], 0);  // not interlaced
    loaded result = load(fxloadPNG, file, 4);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.width, 5);
    EXPECT_EQ(result.height, 3);
    EXPECT_EQ(result.pixels, pixels);
}

TEST_F(PngCodec, RejectsDamagedPicturesWithoutReadingPastThem)
{
    // The damaged files derive from this valid one by offsets from its end. The end chunk takes
    // the last 12 bytes, so size - 13 is the last byte of the data chunk's checksum, and size - 20
    // lies four bytes before that checksum starts.
    picture_file good = png_fixture { .width = 4, .height = 4, .rows = pattern(64) }.bytes();
    auto cut = [&](size_t n) { return picture_file(good.begin(), good.begin() + n); };
    picture_file badData = good;
    badData[good.size() - 20] ^= 0x55;  // inside the compressed data
    picture_file badCrc = good;
    badCrc[good.size() - 13] ^= 0x01;  // the data chunk's checksum, before the end chunk
    picture_file badSignature = good;
    badSignature[1] = 'Q';
    // The two files one pixel over the largest side carry all their pixel data, so the side is the
    // one reason left to refuse them.
    const struct {
        const char* name;
        picture_file file;
    } cases[] = {
        { "signature only", cut(8) },
        { "header cut", cut(20) },
        { "data cut", cut(good.size() / 2 + 10) },
        { "end chunk cut", cut(good.size() - 1) },
        { "damaged compressed data", badData },
        { "bad chunk checksum", badCrc },
        { "bad signature", badSignature },
        { "wider than a rectangle", png_fixture { .width = 40000 }.bytes() },
        { "one wider than the largest",
          png_fixture { .width = largest_side + 1, .rows = pattern((largest_side + 1) * 4) }.bytes() },
        { "one taller than the largest",
          png_fixture { .height = largest_side + 1, .rows = pattern((largest_side + 1) * 4) }.bytes() },
        { "depth 3", png_fixture { .depth = 3, .colour_type = 0, .rows = { 0 } }.bytes() },
        { "empty", {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        expectRejected(load(fxloadPNG, test.file, 4));
    }
    // `expectRejected` does not look at the status. A file cut inside its data must leave the
    // stream at its end, so that a caller can see that bytes were lacking.
    EXPECT_EQ(load(fxloadPNG, cut(good.size() / 2 + 10), 4).status, STREAM_END);
}

TEST_F(PngCodec, WritingFailsOnAFullStreamOrABadSize)
{
    pixel_bytes pixels = pattern(16);
    // The signature and the header chunk alone need 33 bytes, so the writer runs out of room
    // before any pixel data.
    uint8_t room[20];
    FXMemoryStream lent;
    lent.open(room, sizeof room, STREAM_SAVING);
    EXPECT_FALSE(fxsavePNG(lent, pixels.data(), 0, 2, 2));
    bool ok = true;
    // `pixels` holds 16 bytes, far less than a 40000 x 1 picture needs, so the writer has to
    // refuse the sides before it reads the pixels.
    save(fxsavePNG, pixels, 0, 2, &ok);
    EXPECT_FALSE(ok);
    save(fxsavePNG, pixels, 40000, 1, &ok);
    EXPECT_FALSE(ok);
}

// ---- BMP --------------------------------------------------------------

// A palette of n entries as stored in a Windows file: entry i has red
// 10i + 1, green 10i + 2, blue 10i + 3.
std::vector<uint8_t> palette(unsigned n, bool windows = true)
{
    // Colours are stored blue first. Windows headers pad each entry to four bytes with a 0, and
    // the 12-byte core header has entries of three, for which `windows` is false. From entry 26 on
    // the values wrap at 256, which does not matter to the decoding tests, as they use indices up
    // to 9.
    std::vector<uint8_t> stored;
    for (unsigned i = 0; i < n; ++i) {
        stored.insert(stored.end(), { uint8_t(10 * i + 3), uint8_t(10 * i + 2), uint8_t(10 * i + 1) });
        if (windows)
            stored.push_back(0);
    }
    return stored;
}

// The colours of those palette entries.
pixel_bytes coloursOf(const std::vector<uint8_t>& indices)
{
    // Red comes first here, the reverse of the stored order, because this is what the reader
    // should give. Index 2 becomes 21, 22, 23.
    pixel_bytes rgb;
    for (uint8_t i : indices)
        rgb.insert(rgb.end(), { uint8_t(10 * i + 1), uint8_t(10 * i + 2), uint8_t(10 * i + 3) });
    return rgb;
}

// An 8-bit strip of width x height pixels, every one palette entry 1.
bmp_fixture bmpStrip(int32_t width, int32_t height)
{
    // Rows are padded to a multiple of four bytes: a width of 1 takes 4 and 32767 takes 32768. The
    // padding is filled with 1 as well.
    const size_t rowBytes = (size_t(width) + 3) / 4 * 4;
    return { .width = width, .height = height, .bits = 8, .colours_used = 2, .palette = palette(2),
             .data = std::vector<uint8_t>(rowBytes * size_t(height), 1) };
}

struct bmp_case {
    const char* name;
    bmp_fixture file;
    pixel_bytes pixels;
    // Three for every depth but 32 bits, where the reader keeps the alpha byte.
    size_t channels { 3 };
};

TEST_F(BmpCodec, ReadsEachDepthAndHeader)
{
    // The file holds the bottom row first and each pixel blue first. In the first case the stored
    // row 1 2 3 4 5 6 comes out last, as 3 2 1 6 5 4, and its two padding bytes are dropped. In
    // the 1-bit case 0xA0 is the bottom row 1, 0, 1 and 0x40 the top row 0, 1, 0. The gap case
    // fails if the pixels are looked for right after the palette instead of at the offset the file
    // gives.
    const bmp_case cases[] = {
        { "24-bit 2x2, rows of 8 bytes",
          { .width = 2, .height = 2,
            .data = { 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 } },
          { 9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4 } },
        { "1-bit, two colours when none are counted",
          { .width = 3, .height = 2, .bits = 1, .palette = palette(2),
            .data = { 0xA0, 0, 0, 0, 0x40, 0, 0, 0 } },
          coloursOf({ 0, 1, 0, 1, 0, 1 }) },
        { "4-bit",
          { .width = 3, .bits = 4, .colours_used = 4, .palette = palette(4), .data = { 0x12, 0x30, 0, 0 } },
          coloursOf({ 1, 2, 3 }) },
        { "8-bit with a gap before the pixels",
          { .width = 3, .bits = 8, .colours_used = 3, .palette = palette(3), .gap = 6,
            .data = { 2, 0, 1, 0 } },
          coloursOf({ 2, 0, 1 }) },
        { "32-bit with alpha",
          { .width = 1, .height = 2, .bits = 32, .data = { 1, 2, 3, 4, 5, 6, 7, 8 } },
          { 7, 6, 5, 8, 3, 2, 1, 4 }, 4 },
        { "core header",
          { .header_size = 12, .width = 2, .bits = 1, .palette = palette(2, false),
            .data = { 0x40, 0, 0, 0 } },
          coloursOf({ 0, 1 }) },
        { "64-byte header", { .header_size = 64, .data = { 1, 2, 3, 0 } }, { 3, 2, 1 } },
        { "108-byte header", { .header_size = 108, .data = { 1, 2, 3, 0 } }, { 3, 2, 1 } },
        { "24-bit with a palette it does not use",
          { .colours_used = 2, .palette = palette(2), .data = { 1, 2, 3, 0 } }, { 3, 2, 1 } },
        { "the largest width", bmpStrip(largest_side, 1), coloursOf(std::vector<uint8_t>(largest_side, 1)) },
        { "the largest height", bmpStrip(1, largest_side), coloursOf(std::vector<uint8_t>(largest_side, 1)) },
    };
    for (const bmp_case& test : cases) {
        SCOPED_TRACE(test.name);
        loaded result = load(fxloadBMP, test.file.bytes(), test.channels);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.width, test.file.width);
        EXPECT_EQ(result.height, test.file.height);
        // A successful BMP read sets the transparent colour to 0; a failed one leaves it alone.
        EXPECT_EQ(result.transparent, 0u);
        EXPECT_EQ(result.pixels, test.pixels);
    }
}

struct rle_case {
    const char* name;
    // 1 means runs of 8-bit indices and 2 runs of 4-bit ones; the test derives the depth from it.
    uint32_t compression;
    int32_t width;
    int32_t height;
    // Pairs of a count and a value. A count of 0 is an escape: 0 ends the line, 1 ends the
    // picture, 2 moves right and up by the next two bytes, and a larger number starts that many
    // literal pixels, padded to an even number of bytes.
    std::vector<uint8_t> data;
    std::vector<uint8_t> indices;  // top-down
};

TEST_F(BmpCodec, DecodesRunLengthsAndClipsThemToThePicture)
{
    // In the first case 3 7 fills the bottom row, 0 0 moves up, and 2 9 leaves the last pixel of
    // the top row at index 0. Pixels past the right edge are dropped and do not run into the next
    // row: a run of five in a width of 2 keeps two. The delta of 200 loses the 3 written there,
    // and the end of line brings the column back to 0. A 4-bit literal of 3 or 4 fills two bytes
    // and needs no padding, while 5 or 6 fill three and need one.
    const rle_case cases[] = {
        { "runs and end of line", 1, 3, 2, { 3, 7, 0, 0, 2, 9, 0, 1 }, { 9, 9, 0, 7, 7, 7 } },
        { "odd literal and its padding", 1, 3, 2, { 0, 3, 1, 2, 3, 0, 0, 0, 1, 8, 0, 1 },
          { 8, 0, 0, 1, 2, 3 } },
        { "delta", 1, 4, 2, { 0, 2, 1, 1, 1, 5, 0, 1 }, { 0, 5, 0, 0, 0, 0, 0, 0 } },
        { "run past the right edge", 1, 2, 2, { 5, 4, 0, 0, 1, 6, 0, 1 }, { 6, 0, 4, 4 } },
        { "literal past the right edge", 1, 2, 1, { 0, 3, 1, 2, 3, 0, 0, 1 }, { 1, 2 } },
        { "delta past the right edge", 1, 2, 2, { 0, 2, 200, 0, 1, 3, 0, 0, 1, 5, 0, 1 },
          { 5, 0, 0, 0 } },
        { "delta past the top", 1, 2, 2, { 1, 3, 0, 2, 0, 9, 1, 4 }, { 0, 0, 3, 0 } },
        { "rows reach the height", 1, 1, 1, { 1, 6, 0, 0 }, { 6 } },
        { "4-bit run", 2, 5, 1, { 5, 0x12, 0, 1 }, { 1, 2, 1, 2, 1 } },
        { "4-bit literal of 3", 2, 3, 2, { 0, 3, 0x12, 0x30, 0, 0, 1, 0x70, 0, 1 },
          { 7, 0, 0, 1, 2, 3 } },
        { "4-bit literal of 4", 2, 4, 2, { 0, 4, 0x12, 0x34, 0, 0, 1, 0x70, 0, 1 },
          { 7, 0, 0, 0, 1, 2, 3, 4 } },
        { "4-bit literal of 5", 2, 5, 2, { 0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 1, 0x70, 0, 1 },
          { 7, 0, 0, 0, 0, 1, 2, 3, 4, 5 } },
        { "4-bit literal of 6", 2, 6, 2, { 0, 6, 0x12, 0x34, 0x56, 0, 0, 0, 1, 0x70, 0, 1 },
          { 7, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6 } },
    };
    for (const rle_case& test : cases) {
        SCOPED_TRACE(test.name);
        // Ten palette entries cover the highest index used, 9, and each has its own colour, so
        // comparing colours is as strict as comparing indices. The depth must match the
        // compression, as the reader refuses other pairs.
        bmp_fixture file { .width = test.width, .height = test.height,
                           .bits = uint16_t(test.compression == 1 ? 8 : 4),
                           .compression = test.compression, .colours_used = 10,
                           .palette = palette(10), .data = test.data };
        loaded result = load(fxloadBMP, file.bytes(), 3);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.pixels, coloursOf(test.indices));
    }
}

TEST_F(BmpCodec, RejectsUnsupportedAndDamagedFiles)
{
    // Two rows of 6 bytes, each padded to 8, make the 16 bytes of data. Cutting them to 10 leaves
    // the second row short.
    const bmp_fixture rgb { .width = 2, .height = 2, .data = pixel_bytes(16) };
    // The change is made to a copy, so the cases do not affect each other. The file without
    // changes is read after the loop, which shows that it is the change that causes the refusal.
    auto with = [&](auto change) {
        bmp_fixture file = rgb;
        change(file);
        return file;
    };
    const struct {
        const char* name;
        bmp_fixture file;
    } cases[] = {
        { "bad signature", with([](bmp_fixture& f) { f.signature = "BA"; }) },
        { "4-bit with RLE8", with([](bmp_fixture& f) { f.bits = 4; f.compression = 1; }) },
        { "8-bit with RLE4", with([](bmp_fixture& f) { f.bits = 8; f.compression = 2; }) },
        { "24-bit with RLE8", with([](bmp_fixture& f) { f.compression = 1; }) },
        { "32-bit with bit fields", with([](bmp_fixture& f) { f.bits = 32; f.compression = 3; }) },
        { "2 planes", with([](bmp_fixture& f) { f.planes = 2; }) },
        { "16 bits", with([](bmp_fixture& f) { f.bits = 16; }) },
        { "header of 20 bytes", with([](bmp_fixture& f) { f.header_size = 20; }) },
        { "257 colours",
          with([](bmp_fixture& f) { f.bits = 8; f.colours_used = 257; f.palette = palette(257); }) },
        { "height 0", with([](bmp_fixture& f) { f.height = 0; }) },
        { "rows top-down", with([](bmp_fixture& f) { f.height = -2; }) },
        { "width 0", with([](bmp_fixture& f) { f.width = 0; }) },
        { "wider than a rectangle", with([](bmp_fixture& f) { f.width = 40000; }) },
        { "one wider than the largest", bmpStrip(largest_side + 1, 1) },
        { "one taller than the largest", bmpStrip(1, largest_side + 1) },
        { "pixel data cut", with([](bmp_fixture& f) { f.data.resize(10); }) },
        { "palette cut", with([](bmp_fixture& f) { f.bits = 8; f.palette = palette(100); f.data = {}; }) },
        { "runs without an end", with([](bmp_fixture& f) {
              // The runs fill one row of two and then stop, with neither an end code nor the
              // second row. A stream may end without the code only once the rows have reached the
              // height.
              f.bits = 8; f.compression = 1; f.palette = palette(256); f.data = { 3, 7, 0, 0 };
          }) },
        { "literal cut", with([](bmp_fixture& f) {
              // The literal announces nine indices and two follow. The picture is 2 wide, but the
              // pixels to be clipped must still be in the file.
              f.bits = 8; f.compression = 1; f.palette = palette(256); f.data = { 0, 9, 1, 2 };
          }) },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        loaded result = load(fxloadBMP, test.file.bytes(), 3);
        expectRejected(result);
        // Unlike the GIF reader, this one leaves the transparent output alone when it fails.
        EXPECT_EQ(result.transparent, 0x12345678u);
    }
    EXPECT_TRUE(load(fxloadBMP, rgb.bytes(), 3).ok);
}

TEST_F(BmpCodec, WritesOnePixelAsA58ByteFile)
{
    picture_file file = save(fxsaveBMP, { 1, 2, 3 }, 1, 1);
    picture_file expected { 'B', 'M' };
    // The size of 58 is 14 bytes of file header, 40 of picture header and one row of 4; the pixels
    // start at 14 + 40 = 54. Then come the header's own size, the width and the height.
    for (uint32_t value : { 58u, 0u, 54u, 40u, 1u, 1u })
        put32le(expected, value);
    put16le(expected, 1);
    put16le(expected, 24);
    for (uint32_t value : { 0u, 4u, 2925u, 2925u, 0u, 0u })
        put32le(expected, value);
    // The pixel turns to blue, green, red, and a 0 pads the row to four bytes.
    append(expected, { 3, 2, 1, 0 });
    EXPECT_EQ(file, expected);
}

TEST_F(BmpCodec, SavedPictureReadsBackExactly)
{
    // A row of three pixels is 9 bytes and is stored as 12, so the writer and the reader must
    // agree on the padding as well as on the order of rows and colours.
    pixel_bytes pixels = pattern(3 * 2 * 3);
    loaded result = load(fxloadBMP, save(fxsaveBMP, pixels, 3, 2), 3);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.width, 3);
    EXPECT_EQ(result.height, 2);
    EXPECT_EQ(result.pixels, pixels);
}

TEST_F(BmpCodec, WritingFailsOnAFullStreamOrABadSize)
{
    pixel_bytes pixels = pattern(12);
    // One byte less than the 58 that a picture of one pixel needs, so even a failure on the last
    // byte must be returned.
    uint8_t room[57];
    FXMemoryStream lent;
    lent.open(room, sizeof room, STREAM_SAVING);
    EXPECT_FALSE(fxsaveBMP(lent, pixels.data(), 0, 1, 1));
    bool ok = true;
    save(fxsaveBMP, pixels, 2, -2, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(BmpCodec, ByteHelpersAreLittleEndianWhateverTheStreamSwaps)
{
    // The first two bytes make 0x1234 and the next four 0x12345678, low byte first. The 0xFF is
    // left over for a read that comes up short.
    const uint8_t bytes[] = { 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF };
    FXMemoryStream stream;
    stream.open(bytes, sizeof bytes);
    stream.setSwapBytes(true);
    EXPECT_EQ(fxbmpRead16(stream), 0x1234);
    EXPECT_EQ(fxbmpRead32(stream), 0x12345678u);
    // One byte is left of the four needed: the result is 0 and not a partial value, and the status
    // tells this from a stored 0.
    EXPECT_EQ(fxbmpRead32(stream), 0u);
    EXPECT_EQ(stream.status(), STREAM_END);

    FXMemoryStream out;
    out.open(STREAM_SAVING);
    out.setSwapBytes(true);
    fxbmpWrite16(out, 0x1234);
    fxbmpWrite32(out, 0x12345678);
    // The writers must give the first six bytes that the readers took, again with swapping on.
    EXPECT_EQ(picture_file(out.buffer(), out.buffer() + out.position()),
              picture_file(bytes, bytes + 6));
}

// ---- GIF --------------------------------------------------------------

// A colour table of n entries: entry i is (i, 2i, 3i) plus `shift` in red.
std::vector<uint8_t> gifTable(unsigned n, uint8_t shift = 0)
{
    // `shift` tells two tables apart: with 100, index 3 gives 103, 6, 9 instead of 3, 6, 9. Values
    // wrap at 256, as green does from entry 128.
    std::vector<uint8_t> table;
    for (unsigned i = 0; i < n; ++i)
        table.insert(table.end(), { uint8_t(i + shift), uint8_t(2 * i), uint8_t(3 * i) });
    return table;
}

// The codes of a run of n pixels of one index, with the minimum code size
// 2: after the clear code each code is the one the table is about to enter,
// a string one pixel longer than the one before.
std::vector<uint32_t> gifRun(uint32_t index, size_t n)
{
    // The first code pushed is 6, as 4 is the clear code and 5 the end code. For n = 4 the codes
    // are 4, index, 6, 7, 5, giving 1 + 2 + 3 = 6 pixels: the run may pass n, and the reader has
    // to drop the excess. For 32767 the strings reach a length of 256 and give 32896 pixels.
    std::vector<uint32_t> codes { 4, index };
    for (size_t pixels = 1, length = 1; pixels < n; pixels += ++length)
        codes.push_back(uint32_t(codes.size()) + 4);
    codes.push_back(5);
    return codes;
}

// n pixels of entry 1 of gifTable.
pixel_bytes gifRunColours(size_t n)
{
    pixel_bytes rgb;
    for (size_t i = 0; i < n; ++i)
        rgb.insert(rgb.end(), { 1, 2, 3 });
    return rgb;
}

struct gif_case {
    const char* name;
    gif_fixture file;
    pixel_bytes pixels;
    // Red is in the lowest byte, then green and blue, with 0xFF on top: entry 2 of gifTable, (2,
    // 4, 6), is 0xFF060402.
    uint32_t transparent;
};

TEST_F(GifCodec, ReadsColourTablesAndTheTransparentIndex)
{
    // The transparent colour comes from the graphic control's index if there is one, even with its
    // flag clear, else from the background index, looked up in the table in force. Index 3 in a
    // local table of two entries wraps to 1. In the case of seven pixels, 6 stands for 1 2; code 8
    // is not entered yet, so it means the string before plus its own first pixel, 1 2 1. With code
    // size 11 the clear code is 2048, and codes are 12 bits wide at once.
    const gif_case cases[] = {
        { "no global table: index 15 is white", { .code_size = 4, .codes = { 16, 15, 17 } },
          { 255, 255, 255 }, 0xFF000000 },
        { "graphic control with its flag clear",
          { .global = gifTable(4), .transparent_index = 2, .codes = { 4, 1, 5 } },
          { 1, 2, 3 }, 0xFF060402 },
        { "background index without graphic control",
          { .global = gifTable(4), .background = 3, .codes = { 4, 1, 5 } },
          { 1, 2, 3 }, 0xFF090603 },
        { "local table over the global one",
          { .global = gifTable(4), .local = gifTable(4, 100), .codes = { 4, 3, 5 } },
          { 103, 6, 9 }, 0xFF000064 },
        { "indices modulo the table in force",
          { .global = gifTable(256), .local = gifTable(2, 50), .code_size = 2, .codes = { 4, 3, 5 } },
          { 51, 2, 3 }, 0xFF000032 },
        { "a table larger than the code size",
          { .width = 4, .global = gifTable(256), .code_size = 2, .codes = { 4, 1, 2, 6, 5 } },
          { 1, 2, 3, 2, 4, 6, 1, 2, 3, 2, 4, 6 }, 0xFF000000 },
        { "strings of the code table, one not yet entered",
          { .width = 7, .global = gifTable(4), .codes = { 4, 1, 2, 6, 8, 5 } },
          { 1, 2, 3, 2, 4, 6, 1, 2, 3, 2, 4, 6, 1, 2, 3, 2, 4, 6, 1, 2, 3 }, 0xFF000000 },
        { "data beyond the last pixel",
          { .global = gifTable(4), .codes = std::vector<uint32_t>(700, 2), .block_size = 7 },
          { 2, 4, 6 }, 0xFF000000 },
        { "code size 11: codes of 12 bits from the first",
          { .width = 3, .global = gifTable(4), .code_size = 11, .codes = { 2048, 1, 2050, 2049 } },
          { 1, 2, 3, 1, 2, 3, 1, 2, 3 }, 0xFF000000 },
        { "the largest width",
          { .width = largest_side, .global = gifTable(4), .codes = gifRun(1, largest_side) },
          gifRunColours(largest_side), 0xFF000000 },
        { "the largest height",
          { .height = largest_side, .global = gifTable(4), .codes = gifRun(1, largest_side) },
          gifRunColours(largest_side), 0xFF000000 },
    };
    for (const gif_case& test : cases) {
        SCOPED_TRACE(test.name);
        loaded result = load(fxloadGIF, test.file.bytes(), 3);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.width, test.file.width);
        EXPECT_EQ(result.height, test.file.height);
        EXPECT_EQ(result.pixels, test.pixels);
        EXPECT_EQ(result.transparent, test.transparent);
        // Surplus data, such as the 700 codes for one pixel, is dropped without a message; a
        // warning is for data that is too short.
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(GifCodec, PutsInterlacedRowsInPassOrder)
{
    // Row r has index r; the rows come in the order of the four passes.
    gif_fixture file { .width = 1, .height = 9, .global = gifTable(16), .interlaced = true,
                       .code_size = 4, .codes = { 16, 0, 8, 4, 2, 6, 1, 3, 5, 7, 17 } };
    // For nine rows the passes bring 0 and 8, then 4, then 2 and 6, then 1, 3, 5 and 7. Each code
    // is a plain index, with 16 as the clear code and 17 as the end code.
    loaded result = load(fxloadGIF, file.bytes(), 3);
    ASSERT_TRUE(result.ok);
    pixel_bytes expected;
    for (uint8_t row = 0; row < 9; ++row)
        expected.insert(expected.end(), { row, uint8_t(2 * row), uint8_t(3 * row) });
    EXPECT_EQ(result.pixels, expected);
}

TEST_F(GifCodec, ShortImageDataWarnsAndLeavesTheRestIndexZero)
{
    const struct {
        const char* name;
        std::vector<uint32_t> codes;
    } cases[] = {
        { "early end code", { 4, 1, 5 } },
        { "no end code", { 4, 1 } },
        { "no codes", {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        reports.clear();
        // The shift makes entry 0 the colour 9, 0, 0, so pixels left at index 0 differ from pixels
        // that were never given a colour.
        gif_fixture file { .width = 2, .height = 2, .global = gifTable(4, 9), .codes = test.codes };
        loaded result = load(fxloadGIF, file.bytes(), 3);
        ASSERT_TRUE(result.ok);
        pixel_bytes expected = { 9, 0, 0, 9, 0, 0, 9, 0, 0, 9, 0, 0 };
        // The two cases with an index code supply one pixel of the four, entry 1 or 10, 2, 3. The
        // case without codes supplies none.
        if (test.codes.size() > 1)
            expected[0] = 10, expected[1] = 2, expected[2] = 3;
        EXPECT_EQ(result.pixels, expected);
        EXPECT_EQ(reports, std::vector<std::u16string> { u"fxloadGIF: image truncated\n" });
    }
}

TEST_F(GifCodec, RejectsHostileFiles)
{
    const gif_fixture good { .width = 2, .height = 2, .global = gifTable(4), .codes = { 4, 1, 2, 3, 0, 5 } };
    auto with = [&](auto change) {
        gif_fixture file = good;
        change(file);
        return file.bytes();
    };
    picture_file unknownBlock = good.bytes();
    // The signature and screen descriptor take 13 bytes and the table of four colours 12, so byte
    // 25 is the one that tells which kind of block follows.
    unknownBlock[13 + 12] = 0x99;
    picture_file badControl = with([](gif_fixture& f) { f.transparent_index = 1; });
    // With a transparent index the graphic control comes first, and its third byte is its length,
    // which must be 4.
    badControl[13 + 12 + 2] = 5;
    picture_file cutTable = good.bytes();
    // Leaves 4 of the table's 12 bytes.
    cutTable.resize(17);
    const struct {
        const char* name;
        picture_file file;
    } cases[] = {
        { "bad signature", with([](gif_fixture& f) { f.version = "88a"; }) },
        { "code size 12", with([](gif_fixture& f) { f.code_size = 12; f.codes = {}; }) },
        { "unknown block", unknownBlock },
        { "graphic control of 5 bytes", badControl },
        { "width 0", with([](gif_fixture& f) { f.width = 0; }) },
        { "one wider than the largest", with([](gif_fixture& f) {
              // The codes fill the whole strip, so the file is sound apart from its side.
              f.width = largest_side + 1; f.height = 1; f.codes = gifRun(1, largest_side + 1);
          }) },
        { "one taller than the largest", with([](gif_fixture& f) {
              f.width = 1; f.height = largest_side + 1; f.codes = gifRun(1, largest_side + 1);
          }) },
        { "sub-blocks cut", with([](gif_fixture& f) { f.terminated = false; f.codes = { 4, 1 }; }) },
        { "colour table cut", cutTable },
        { "empty", {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        loaded result = load(fxloadGIF, test.file, 3);
        expectRejected(result);
        // The GIF reader clears the transparent output even when it refuses the file.
        EXPECT_EQ(result.transparent, 0u);
    }
    // None of these refusals is reported, unlike a picture over the budget or a full code table.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(load(fxloadGIF, good.bytes(), 3).ok);
}

TEST_F(GifCodec, CodeTableOverflowIsAProblem)
{
    // Every code after the first enters a string: after 4090 of them the
    // table is full, and the next code has no place.
    gif_fixture file { .width = 100, .height = 100, .global = gifTable(4) };
    // One clear code and 4092 zeros. The first zero enters nothing, the next 4090 take the codes 6
    // to 4095, and the last finds the table full. The picture has 10000 pixels, so it is not
    // finished before that happens.
    file.codes.assign(4093, 0);
    file.codes[0] = 4;
    loaded result = load(fxloadGIF, file.bytes(), 3);
    expectRejected(result);
    EXPECT_EQ(reports, std::vector<std::u16string> { u"fxloadGIF: problem!\n" });
}

TEST_F(GifCodec, WritesTwoColoursWithLiteralCodesAndClears)
{
    pixel_bytes pixels = { 10, 20, 30, 40, 50, 60, 40, 50, 60, 10, 20, 30 };
    picture_file file = save(fxsaveGIF, pixels, 2, 2);
    // Codes of 3 bits: clear, 0, 1, clear, 1, 0, clear, end.
    const picture_file expected = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 10, 20, 30, 40, 50, 60,
        ',', 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 3, 0x44, 0x18, 0xB0, 0, ';',
    };
    // Codes are packed from the low bit up. Clear, 0 and the low bits of 1 give 4 + 64 = 0x44, and
    // the eight codes of 3 bits fill exactly the bytes 0x44, 0x18, 0xB0. Clearing after two pixels
    // keeps the codes at 3 bits.
    EXPECT_EQ(file, expected);
    loaded result = load(fxloadGIF, file, 3);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.pixels, pixels);
}

TEST_F(GifCodec, WritesUpTo256ColoursExactlyAndDithersMore)
{
    pixel_bytes pixels;
    // The last colour, (0, 0, 1), differs from the first, (0, 0, 0), by its blue alone, so all 257
    // are distinct.
    for (unsigned i = 0; i < 257; ++i)
        pixels.insert(pixels.end(), { uint8_t(i), uint8_t(i * 7), uint8_t(i >> 8) });

    // Without the last pixel 256 colours remain, one for each pixel of 16 x 16: the most that a
    // table can hold.
    pixel_bytes exact(pixels.begin(), pixels.end() - 3);
    picture_file file = save(fxsaveGIF, exact, 16, 16);
    // The top bit says that there is a global table, and the low three bits are 7, for 2^(7 + 1) =
    // 256 entries.
    EXPECT_EQ(file[10], 0xF7);
    loaded result = load(fxloadGIF, file, 3);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.pixels, exact);

    uint8_t indices[257];
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    int32_t colours = 0;
    // Builds the expected picture with the quantiser itself, using the same sides as the save
    // below, as dithering depends on which pixels are neighbours.
    ASSERT_TRUE(fxquantizedither(indices, pixels.data(), red, green, blue, colours, 257, 1, 256));
    pixel_bytes dithered;
    for (uint8_t i : indices)
        dithered.insert(dithered.end(), { red[i], green[i], blue[i] });
    result = load(fxloadGIF, save(fxsaveGIF, pixels, 257, 1), 3);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.pixels, dithered);
}

TEST_F(GifCodec, WritingFailsOnAFullStreamOrABadSize)
{
    pixel_bytes pixels = pattern(12);
    // The header and a table of four colours take 25 bytes, and the image descriptor needs 10
    // more, so the room ends inside it.
    uint8_t room[30];
    FXMemoryStream lent;
    lent.open(room, sizeof room, STREAM_SAVING);
    EXPECT_FALSE(fxsaveGIF(lent, pixels.data(), 0, 2, 2));
    bool ok = true;
    save(fxsaveGIF, pixels, 0, 4, &ok);
    EXPECT_FALSE(ok);
}

// ---- Colour quantisers ------------------------------------------------

TEST_F(ColourQuantisers, ExactNumbersColoursInOrderOfFirstAppearance)
{
    // The colour 9, 9, 9 comes first and keeps index 0 when it returns as the third pixel. The
    // three colours fit the limit of 256 and fail the limit of 2 in the last check.
    const pixel_bytes pixels = { 9, 9, 9, 1, 2, 3, 9, 9, 9, 200, 100, 0, 1, 2, 3 };
    uint8_t indices[5];
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    int32_t colours = 0;
    ASSERT_TRUE(fxquantizeexact(indices, pixels.data(), red, green, blue, colours, 5, 1, 256));
    EXPECT_EQ(colours, 3);
    EXPECT_EQ(pixel_bytes(indices, indices + 5), (pixel_bytes { 0, 1, 0, 2, 1 }));
    // Just the first `colours` entries are compared; the rest of the arrays has no promised
    // content.
    EXPECT_EQ(pixel_bytes(red, red + 3), (pixel_bytes { 9, 1, 200 }));
    EXPECT_EQ(pixel_bytes(green, green + 3), (pixel_bytes { 9, 2, 100 }));
    EXPECT_EQ(pixel_bytes(blue, blue + 3), (pixel_bytes { 9, 3, 0 }));
    EXPECT_FALSE(fxquantizeexact(indices, pixels.data(), red, green, blue, colours, 5, 1, 2));
}

TEST_F(ColourQuantisers, DitherSpreadsTruncatedErrorsOverTheFixedPalette)
{
    // An index has three bits of red, three of green and two of blue. Red 127 is level 3, shown as
    // 109, which leaves an error of 18; its share lifts the next 127 to level 4, hence 0x60, then
    // 0x80. Red 100 leaves -9, and the Floyd-Steinberg share of 7/16 is -3.9. Cut to -3 it gives
    // 99 - 3 = 96, still level 3, while rounding down to -4 would give 95 and level 2.
    const struct {
        const char* name;
        int32_t width;
        int32_t height;
        pixel_bytes pixels;
        pixel_bytes indices;
    } cases[] = {
        { "white has no error", 2, 1, { 255, 255, 255, 255, 255, 255 }, { 255, 255 } },
        { "error to the right", 2, 1, { 127, 0, 0, 127, 0, 0 }, { 0x60, 0x80 } },
        { "error below", 1, 2, { 127, 0, 0, 127, 0, 0 }, { 0x60, 0x80 } },
        { "negative error truncated toward zero", 2, 1, { 100, 0, 0, 99, 0, 0 }, { 0x60, 0x60 } },
        { "green and blue bits", 1, 1, { 0, 255, 255 }, { 0x1F } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        uint8_t indices[2];
        uint8_t red[256];
        uint8_t green[256];
        uint8_t blue[256];
        int32_t colours = 0;
        ASSERT_TRUE(fxquantizedither(indices, test.pixels.data(), red, green, blue, colours,
                                     test.width, test.height, 256));
        // The palette is fixed, so the count is 256 however few colours the picture uses.
        EXPECT_EQ(colours, 256);
        // The case of one pixel leaves the second index unset, so the length comes from the
        // expected list.
        EXPECT_EQ(pixel_bytes(indices, indices + test.indices.size()), test.indices);
        // 0x49 is the bits 010 010 01: red and green at level 2 of 7 give 2 x 255 / 7, rounded to
        // 73, and blue at level 1 of 3 gives 85.
        EXPECT_EQ(red[0x49], 73);
        EXPECT_EQ(green[0x49], 73);
        EXPECT_EQ(blue[0x49], 85);
        // The bitwise and is 255 only if all three are, so the last entry must be pure white.
        EXPECT_EQ(red[255] & green[255] & blue[255], 255);
    }
}

}
