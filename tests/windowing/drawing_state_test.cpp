#include "tests/support/captured_reports.h"
#include "windowing/FXDC.h"
#include "windowing/cursor_planes.h"
#include "windowing/font_description.h"
#include "windowing/palette_cube.h"
#include "windowing/text_fitting.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

namespace {

using DrawingState = CapturedReports;
using CursorPlanes = ::testing::Test;
using PaletteCube = ::testing::Test;
using FontDescription = ::testing::Test;
using TextFitting = ::testing::Test;

// Any address serves as an application: the interface only records it.
FXApp* someApp()
{
    // A static gives the same non-null address on each call, so a test can compare dc.app() with a
    // second call. There is no FXApp behind it, and nothing may read through the pointer.
    static int application;
    return reinterpret_cast<FXApp*>(&application);
}

TEST_F(DrawingState, NewContextHoldsTheDefaults)
{
    FXDC dc(someApp());
    EXPECT_EQ(dc.app(), someApp());
    EXPECT_EQ(dc.textFont(), nullptr);
    EXPECT_EQ(dc.clipRectangle().x, 0);
    EXPECT_EQ(dc.clipRectangle().y, 0);
    // 32767 is the largest signed 16-bit value, so the starting clip covers the whole positive
    // 16-bit coordinate range. clearClipRectangle has to come back to this same rectangle.
    EXPECT_EQ(dc.clipRectangle().w, 32767);
    EXPECT_EQ(dc.clipRectangle().h, 32767);
    EXPECT_EQ(dc.foreground(), 0u);
    EXPECT_EQ(dc.background(), 1u);
    EXPECT_EQ(dc.lineWidth(), 0u);
    EXPECT_EQ(dc.lineCap(), CAP_BUTT);
    EXPECT_EQ(dc.lineJoin(), JOIN_MITER);
    EXPECT_EQ(dc.lineStyle(), LINE_SOLID);
    EXPECT_EQ(dc.fillStyle(), FILL_SOLID);
    EXPECT_EQ(dc.fillRule(), RULE_EVEN_ODD);
    EXPECT_EQ(dc.function(), ROP_SRC);
    // The dash length counts the entries of the pattern, not pixels: here two entries of 4 each.
    EXPECT_EQ(dc.dashLength(), 2u);
    EXPECT_EQ(dc.dashPattern()[0], 4);
    EXPECT_EQ(dc.dashPattern()[1], 4);
    EXPECT_EQ(dc.dashOffset(), 0u);
    EXPECT_EQ(dc.stipplePattern(), STIPPLE_0);
    EXPECT_EQ(dc.stippleBitmap(), nullptr);
    EXPECT_EQ(dc.tile(), nullptr);
    EXPECT_EQ(dc.clipMask(), nullptr);
    EXPECT_EQ(dc.tileX(), 0);
    EXPECT_EQ(dc.tileY(), 0);
    EXPECT_EQ(dc.clipMaskX(), 0);
    EXPECT_EQ(dc.clipMaskY(), 0);
    // This context is attached to no surface, so reading a pixel gives 0 and must raise no report.
    EXPECT_EQ(dc.readPixel(3, 4), 0u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DrawingState, NullApplicationIsReportedAndTheStateSetAllTheSame)
{
    // The constructor reports the null once and carries on, so the fields must still hold their
    // defaults afterwards.
    FXDC dc(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"Application object cannot be NULL\n");
    EXPECT_EQ(dc.function(), ROP_SRC);
    EXPECT_EQ(dc.dashLength(), 2u);
}

// The stored offset is the given one modulo the sum of the stored lengths: 10 over 3 + 1 leaves 2,
// 7 over 5 leaves 2, and 3 over 4 stays 3.
TEST_F(DrawingState, DashOffsetIsReducedByTheSumOfTheLengths)
{
    struct dashes {
        uint32_t offset;
        std::vector<uint16_t> lengths;
        // The count is passed apart from the vector's size, so a case can offer fewer lengths than
        // it holds: { 9 } with a count of 0 must not store the 9.
        uint32_t count;
        uint32_t storedCount;
        uint32_t storedOffset;
    };
    // The lengths run from 1 to 33. The first 32 sum to 32 * 33 / 2 = 528, so 530 is reduced to 2;
    // had the 33rd been added, the sum would be 561 and the offset would stay 530.
    std::vector<uint16_t> many(33);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = uint16_t(i + 1);
    const dashes cases[] = {
        { 10, { 3, 1 }, 2, 2, 2 },
        { 3, { 3, 1 }, 2, 2, 3 },
        { 7, { 5 }, 1, 1, 2 },
        // Lengths that sum to 0 leave the offset at 0.
        { 10, { 0, 0 }, 2, 2, 0 },
        // No lengths: one zero length.
        { 10, { 9 }, 0, 1, 0 },
        // Only the 32 lengths the list holds are taken: they sum to 528.
        { 530, many, 33, 32, 2 },
    };
    for (const dashes& c : cases) {
        FXDC dc(someApp());
        dc.setDashes(c.offset, c.lengths.data(), c.count);
        EXPECT_EQ(dc.dashLength(), c.storedCount) << c.offset << " over " << c.count;
        EXPECT_EQ(dc.dashOffset(), c.storedOffset) << c.offset << " over " << c.count;
        // The smaller count bounds the comparison: nothing is compared when a count of 0 became
        // one stored zero, and the comparison stops at 32 when 33 were offered.
        for (uint32_t i = 0; i < std::min(c.count, c.storedCount); ++i)
            EXPECT_EQ(dc.dashPattern()[i], c.lengths[i]);
    }
}

TEST_F(DrawingState, StippleCodeAndBitmapClearEachOther)
{
    FXDC dc(someApp());
    // The address is borrowed again as a drawable. It must not be null, or a recorded bitmap could
    // not be told from a cleared one.
    auto* bitmap = reinterpret_cast<FXDrawable*>(someApp());
    dc.setStipple(bitmap, 1, 2);
    EXPECT_EQ(dc.stippleBitmap(), bitmap);
    EXPECT_EQ(dc.stipplePattern(), STIPPLE_0);
    dc.setStipple(STIPPLE_GRAY, 5, 6);
    EXPECT_EQ(dc.stippleBitmap(), nullptr);
    EXPECT_EQ(dc.stipplePattern(), STIPPLE_GRAY);
    EXPECT_EQ(dc.tileX(), 5);
    EXPECT_EQ(dc.tileY(), 6);
    // The other direction: setting a bitmap after a code puts the code back to STIPPLE_0.
    dc.setStipple(bitmap, 0, 0);
    EXPECT_EQ(dc.stipplePattern(), STIPPLE_0);
    // The tile shares the stipple's origin: whichever came last holds.
    dc.setTile(nullptr, 8, 9);
    EXPECT_EQ(dc.tileX(), 8);
    EXPECT_EQ(dc.tileY(), 9);
}

TEST_F(DrawingState, ClipRectangleAndMaskAreRecordedAndCleared)
{
    FXDC dc(someApp());
    dc.setClipRectangle(1, 2, 3, 4);
    EXPECT_EQ(dc.clipRectangle().w, 3);
    // A negative x is kept as given; the rectangle is not cut to the positive range.
    dc.setClipRectangle(FXRectangle { -5, 6, 70, 80 });
    EXPECT_EQ(dc.clipRectangle().x, -5);
    EXPECT_EQ(dc.clipRectangle().h, 80);
    dc.clearClipRectangle();
    EXPECT_EQ(dc.clipRectangle().x, 0);
    EXPECT_EQ(dc.clipRectangle().w, 32767);
    auto* mask = reinterpret_cast<FXDrawable*>(someApp());
    dc.setClipMask(mask, 7, 8);
    EXPECT_EQ(dc.clipMask(), mask);
    EXPECT_EQ(dc.clipMaskX(), 7);
    // Clearing the mask resets its origin as well, so an old offset of 7, 8 cannot carry over to
    // the next mask.
    dc.clearClipMask();
    EXPECT_EQ(dc.clipMask(), nullptr);
    EXPECT_EQ(dc.clipMaskX(), 0);
    EXPECT_EQ(dc.clipMaskY(), 0);
}

// The index packs red in its low three bits, green in the next three and blue in the top two.
// Index 8 is green level 1 of 7, 255 / 7 = 36; index 64 is blue level 1 of 3, 255 / 3 = 85; index
// 7 is red at its highest level, 255.
TEST_F(PaletteCube, EntriesSpreadThreeThreeTwoLevels)
{
    struct entry {
        int index;
        uint8_t red, green, blue;
    };
    const entry cases[] = {
        { 0, 0, 0, 0 },
        { 7, 255, 0, 0 },
        { 8, 0, 36, 0 },
        { 64, 0, 0, 85 },
        { 255, 255, 255, 255 },
    };
    const auto cube = fxpalettecube();
    for (const entry& c : cases) {
        EXPECT_EQ(cube[c.index].red, c.red) << c.index;
        EXPECT_EQ(cube[c.index].green, c.green) << c.index;
        EXPECT_EQ(cube[c.index].blue, c.blue) << c.index;
    }
}

// In the planes, AND 1 with XOR 0 leaves the screen as it is, AND 0 with XOR 0 is black, and AND 0
// with XOR 1 is white. A set source bit means black. The bit order is reversed on the way: input
// bit 0 is the leftmost pixel, but plane bit 7 is, so mask 0x01 clears 0x80 and gives 0x7F, while
// mask 0x80 gives 0xFE.
TEST_F(CursorPlanes, MaskAndSourceDecideEachPixel)
{
    struct planes_case {
        const char* what;
        uint8_t source;
        uint8_t mask;
        uint8_t andByte;
        uint8_t xorByte;
    };
    // One 8 x 1 cursor; its first byte's bit 0 is pixel x = 0.
    const planes_case cases[] = {
        { "clear mask", 0xFF, 0x00, 0xFF, 0x00 },
        { "masked, source set", 0x01, 0x01, 0x7F, 0x00 },
        { "masked, source clear", 0x00, 0x01, 0x7F, 0x80 },
        { "pixel 7 white", 0x00, 0x80, 0xFE, 0x01 },
        { "all opaque black", 0xFF, 0xFF, 0x00, 0x00 },
    };
    for (const planes_case& c : cases) {
        const FXCursorPlanes planes = fxcursorplanes(&c.source, &c.mask, 8, 1);
        EXPECT_EQ(planes.andPlane[0], c.andByte) << c.what;
        EXPECT_EQ(planes.xorPlane[0], c.xorByte) << c.what;
        // The planes are larger than the 8 x 1 cursor. What lies outside it must stay transparent,
        // or a block would show around the shape. The assertions stop at the first wrong byte.
        for (size_t i = 1; i < planes.andPlane.size(); ++i) {
            ASSERT_EQ(planes.andPlane[i], 0xFF) << c.what << " byte " << i;
            ASSERT_EQ(planes.xorPlane[i], 0x00) << c.what << " byte " << i;
        }
    }
}

TEST_F(CursorPlanes, ClearSixteenByFifteenMaskIsTransparent)
{
    // Sixteen pixels take two bytes a row, hence 2 * 16 bytes. The source is all set, so only the
    // clear mask can make the pixels transparent.
    const std::vector<uint8_t> source(2 * 16, 0xFF);
    const std::vector<uint8_t> mask(2 * 16, 0x00);
    const FXCursorPlanes planes = fxcursorplanes(source.data(), mask.data(), 16, 16);
    for (size_t i = 0; i < planes.andPlane.size(); ++i) {
        EXPECT_EQ(planes.andPlane[i], 0xFF);
        EXPECT_EQ(planes.xorPlane[i], 0x00);
    }
}

// A cursor above the limit is read only inside its own arrays (exactly
// sized, so that the sanitizers see any read past them) and the planes.
TEST_F(CursorPlanes, OversizedCursorStaysInsideArraysAndPlanes)
{
    for (int32_t size : { 33, 40, 64 }) {
        // Rows are rounded up to whole bytes: 33 pixels take 5 bytes, so the array has 33 * 5 =
        // 165; 64 pixels take 8, so it has 512.
        const size_t bytes = size_t(size) * size_t((size + 7) / 8);
        const std::vector<uint8_t> source(bytes, 0x00);
        const std::vector<uint8_t> mask(bytes, 0xFF);
        const FXCursorPlanes planes = fxcursorplanes(source.data(), mask.data(), size, size);
        for (size_t i = 0; i < planes.andPlane.size(); ++i) {
            // A clear source under a set mask is white, so the part that is kept must fill both
            // planes completely, with no byte left at its transparent value.
            EXPECT_EQ(planes.andPlane[i], 0x00) << size;
            EXPECT_EQ(planes.xorPlane[i], 0xFF) << size;
        }
    }
    // Rows keep their own stride: in a 33-pixel-wide cursor row 1 starts at byte 5.
    std::vector<uint8_t> source(33 * 5, 0x00);
    std::vector<uint8_t> mask(33 * 5, 0x00);
    mask[5] = 0x01;
    const FXCursorPlanes planes = fxcursorplanes(source.data(), mask.data(), 33, 33);
    // Row 1 begins at byte 4 of the planes, which hold 32 pixels a row, though it began at byte 5
    // of the input. Its pixel 0 is white: 0x80 is cleared in the AND plane and set in the XOR
    // plane.
    EXPECT_EQ(planes.andPlane[4], 0x7F);
    EXPECT_EQ(planes.xorPlane[4], 0x80);
}

TEST_F(FontDescription, ParsesBracketedFaceAndSixNumbers)
{
    struct parse_case {
        std::u16string text;
        // The defaults let a refused case give only its text and the expected false.
        bool ok { false };
        std::u16string face {};
        uint32_t size { 0 }, weight { 0 }, slant { 0 }, encoding { 0 }, setwidth { 0 }, hints { 0 };
    };
    // A face of 47 units is the longest accepted and one of 48 is refused, which leaves the last
    // place of the record for the terminator.
    const std::u16string face47(47, u'x');
    const std::u16string face48(48, u'x');
    const parse_case cases[] = {
        { u"[Tahoma] 90 400 1 0 0 0", true, u"Tahoma", 90, 400, 1, 0, 0, 0 },
        { u"[MS Shell Dlg]80 700 2 1 0 64", true, u"MS Shell Dlg", 80, 700, 2, 1, 0, 64 },
        { u"[Arial]\t 120  400\n3 0 5 +2", true, u"Arial", 120, 400, 3, 0, 5, 2 },
        // A minus wraps round, as the C library's %u does.
        { u"[Arial] 90 400 1 0 0 -1", true, u"Arial", 90, 400, 1, 0, 0, 0xFFFFFFFF },
        { u"[" + face47 + u"] 90 400 1 0 0 0", true, face47, 90, 400, 1, 0, 0, 0 },
        { u"[Tahoma] 90 400 1 0 0", false },
        { u"[Tahoma] 90 400 1 0 x 0", false },
        { u"Tahoma 90 400 1 0 0 0", false },
        { u" [Tahoma] 90 400 1 0 0 0", false },
        { u"[] 90 400 1 0 0 0", false },
        { u"[Tahoma 90 400 1 0 0 0", false },
        { u"", false },
        // A face longer than the record holds: refused, never written past it.
        { u"[" + face48 + u"] 90 400 1 0 0 0", false },
        { u"[" + std::u16string(400, u'y') + u"] 90 400 1 0 0 0", false },
    };
    for (const parse_case& c : cases) {
        FXFontDesc desc;
        // A marker value: a refused text must leave the size the caller had, so 1234 has to
        // survive a failed parse.
        desc.size = 1234;
        const bool ok = parseFontDesc(desc, c.text.c_str());
        // Narrowed for the failure message only, and cut to 40 units because one case has a face
        // of 400.
        const std::string shown(c.text.begin(), c.text.begin() + std::min<size_t>(c.text.size(), 40));
        ASSERT_EQ(ok, c.ok) << shown;
        if (!ok) {
            EXPECT_EQ(desc.size, 1234u) << shown;
            continue;
        }
        EXPECT_EQ(std::u16string(desc.face), c.face) << shown;
        EXPECT_EQ(desc.size, c.size) << shown;
        EXPECT_EQ(desc.weight, c.weight) << shown;
        EXPECT_EQ(desc.slant, c.slant) << shown;
        EXPECT_EQ(desc.encoding, c.encoding) << shown;
        EXPECT_EQ(desc.setwidth, c.setwidth) << shown;
        EXPECT_EQ(desc.hints, c.hints) << shown;
    }
}

// Every unit is 10 pixels wide.
int32_t tenPixels(const char16_t*, int32_t length)
{
    // The text is ignored and only the length counts, so the expected results can be worked out by
    // hand.
    return 10 * length;
}

// Without dots the result is the longest start whose width is at most the limit: 59 holds five
// units, 40 holds four. With dots, a text that fits whole stays unchanged; otherwise 30 pixels go
// to the dots first, so 55 leaves 25 and gives "ab...". The dots are given even where they do not
// fit, as at width 10, while a negative width without dots gives the empty text.
TEST_F(TextFitting, KeepsTheLongestStartThatFits)
{
    struct fit_case {
        std::u16string text;
        int32_t width;
        bool dots;
        std::u16string result;
    };
    const fit_case cases[] = {
        { u"abcdef", 60, true, u"abcdef" },
        { u"abcdef", 100, false, u"abcdef" },
        { u"abcdef", 45, false, u"abcd" },
        { u"abcdef", 40, false, u"abcd" },
        { u"abcdef", 59, false, u"abcde" },
        { u"abcdef", 55, true, u"ab..." },
        { u"abcdef", 50, true, u"ab..." },
        { u"abcdefghijklmnopqrst", 105, true, u"abcdefg..." },
        { u"abcdef", 35, true, u"..." },
        { u"abcdef", 10, true, u"..." },
        { u"abcdef", 5, false, u"" },
        { u"abcdef", -20, false, u"" },
        { u"", 0, true, u"" },
    };
    for (const fit_case& c : cases) {
        const FXWString result = fxfittext(FXWString(c.text.c_str()), c.width, c.dots, tenPixels);
        EXPECT_EQ(std::u16string(result.getBuffer(), size_t(result.length())), c.result)
            << std::string(c.text.begin(), c.text.end()) << " in " << c.width << (c.dots ? " with dots" : "");
    }
}

}
