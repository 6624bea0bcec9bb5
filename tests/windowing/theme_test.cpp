/*
 * Checks the bitmap theme: how its shared pictures live and die, what the compiled pictures decode
 * to, its fixed answers, and how frames are drawn from a picture. The life-cycle tests make
 * short-lived themes and must run while none exists; the others share one application that is made
 * on first use and kept to the end of the process. Drawing tests paint into a white canvas, end
 * the drawing context and then compare single pixels or count those still white. The captured
 * reports are mostly expected to stay empty, so a picture that fails to load must do so quietly.
 */
#include "tests/support/captured_reports.h"
#include "tests/support/image_canvas.h"
#include "tests/support/picture_fixtures.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXImage.h"
#include "windowing/FXPNGImage.h"
#include "windowing/FXThemeXP.h"
#include "windowing/theme_pictures.h"
#include "wizard/message_box_pictures.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr FXColor white = fxrgb(255, 255, 255);

// The application of the tests that draw, its display open and its theme,
// which the 24-bit screen makes the bitmap theme, created. It is made on
// first use, so that the life-cycle test before it starts with no theme.
FXApp& application()
{
    // The initialiser runs once and the object is not deleted, so its theme keeps the shared
    // picture set alive from then on. A life-cycle test run after this call would find the
    // instance count above 0.
    static FXApp* app = [] {
        auto* made = new FXApp(u"theme_test", u"tests");
        made->initDisplay();
        made->theme()->create();
        return made;
    }();
    return *app;
}

FXThemeXP& theme()
{
    // The cast is unchecked and holds only because the screen makes the application choose the
    // bitmap theme.
    return *static_cast<FXThemeXP*>(application().theme());
}

// A decoded picture's pixel, opaque.
FXColor pictureAt(const FXImage& picture, int32_t x, int32_t y)
{
    // Rows follow each other without padding, and the step is the picture's own channel count, so
    // pictures of three or four channels both work. The row product is widened to size_t before
    // multiplying.
    const uint8_t* p = picture.pixels() + (size_t(y) * picture.width() + x) * picture.channels();
    return fxrgb(p[0], p[1], p[2]);
}

uint8_t alphaAt(const FXImage& picture, int32_t x, int32_t y)
{
    // Assumes four channels, so the picture must have been decoded with IMG_ALPHA. For (30, 30) in
    // a picture 60 wide the byte read is (30 * 60 + 30) * 4 + 3 = 7323.
    return picture.pixels()[(size_t(y) * picture.width() + x) * 4 + 3];
}

// Makes the shared application even for tests that only call static members of FXThemeXP; those
// would otherwise find no picture set and get null.
class Theme : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        application();
    }
};

// The life cycle: the first theme builds the set, the others share it, the
// last one deletes it. The logo is read from the bytes the start-up lends.
// These tests make their own themes, for an application without display.
class ThemeLifeCycle : public CapturedReports { };

TEST_F(ThemeLifeCycle, ThemesShareOneSetFreedWithTheLast)
{
    // googletest runs suites in the order they are defined unless told to shuffle, and this one
    // comes before the suite that makes the lasting theme.
    ASSERT_EQ(FXThemeXP::instanceCount(), 0) << "runs before any other theme is made";
    FXApp app(u"theme_test", u"tests");
    EXPECT_EQ(FXThemeXP::image(FXThemeXP::button_face), nullptr);
    auto first = std::make_unique<FXThemeXP>(&app);
    FXImage* face = FXThemeXP::image(FXThemeXP::button_face);
    ASSERT_NE(face, nullptr);
    auto second = std::make_unique<FXThemeXP>(&app);
    EXPECT_EQ(FXThemeXP::instanceCount(), 2);
    // The same pointer shows that the second theme did not build a set of its own.
    EXPECT_EQ(FXThemeXP::image(FXThemeXP::button_face), face);
    first.reset();
    EXPECT_EQ(FXThemeXP::instanceCount(), 1);
    // The theme that built the set is gone, yet the picture is still there and can be read: the
    // set belongs to the count of themes, not to its builder.
    EXPECT_EQ(FXThemeXP::image(FXThemeXP::button_face), face);
    EXPECT_EQ(face->width(), 20);
    second.reset();
    EXPECT_EQ(FXThemeXP::instanceCount(), 0);
    EXPECT_EQ(FXThemeXP::image(FXThemeXP::button_face), nullptr);
    // An index below the range gives null too, instead of reading in front of the set.
    EXPECT_EQ(FXThemeXP::image(-1), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ThemeLifeCycle, TheLogoTakesTheLentPictureOrStaysOnePixel)
{
    png_fixture logo { 120, 40 };
    // Four bytes a pixel, 120 * 40 * 4 = 19200 in all, with one value for colour and alpha alike.
    logo.rows.assign(120 * 40 * 4, 0x80);
    const picture_file whole = logo.bytes();
    const struct {
        const char* what;
        const uint8_t* bytes;
        size_t size;
        int32_t width;
        int32_t height;
    } cases[] = {
        { "the picture", whole.data(), whole.size(), 120, 40 },
        { "no bytes", nullptr, 0, 1, 1 },
        { "a truncated file", whole.data(), whole.size() / 2, 1, 1 },
    };
    FXApp app(u"theme_test", u"tests");
    for (const auto& c : cases) {
        // The lent bytes must be set before the theme is constructed, since the first theme builds
        // the set. The theme dies at the end of each turn, which frees the set and makes the next
        // turn read its own bytes.
        FXThemeXP::setLogoPicture(c.bytes, c.size);
        FXThemeXP bitmap(&app);
        FXImage* image = FXThemeXP::image(FXThemeXP::logo);
        EXPECT_EQ(image->width(), c.width) << c.what;
        EXPECT_EQ(image->height(), c.height) << c.what;
        // The flags are the same whether or not the picture could be read, so the one-pixel
        // stand-by is drawn in the same way as a real logo.
        EXPECT_EQ(image->options() & (IMG_ALPHA | IMG_OPAQUE), uint32_t(IMG_ALPHA | IMG_OPAQUE)) << c.what;
    }
    // The lent bytes belong to this test's `whole`; withdrawing them keeps later themes from
    // reading memory that has gone.
    FXThemeXP::setLogoPicture(nullptr, 0);
    EXPECT_TRUE(reports.empty());
}

// The compiled pictures: each decodes to the size the theme's geometry
// rests on, and every state frame of the pictures that show a state has a
// middle of its own.

struct compiled_picture {
    // The number handed to FXThemeXP::image, which must match the picture whose bytes stand beside
    // it.
    int32_t index;
    const std::span<const unsigned char>* bytes;
    // Chooses the decoder: the BMP reader when true, the PNG reader otherwise.
    bool bmp;
    int32_t width;
    int32_t height;
    // The frames are stacked from top to bottom, so the height is a multiple of this. There may be
    // more frames than `states` compares: the check indicator has 192 / 16 = 12 frames, of which
    // the first 4 are compared.
    int32_t frameHeight;
    int32_t states;  // frames whose middles differ, from the first
    int32_t probeX { -1 };  // where a frame's middle row shows its state; the middle by default
};

// The title bar buttons set probeX to 2, near the left edge, in place of the middle column, which
// would be 10 for a width of 21. A `states` of 1 compares nothing and leaves only the size to be
// checked.
const compiled_picture compiled[] = {
    { 0, &mdiBorderPicture, false, 11, 62, 31, 2 },
    { 1, &mdiTitlePicture, false, 66, 58, 29, 2 },
    { 2, &mdiTitleRestoredPicture, false, 66, 58, 29, 2 },
    { 3, &mdiClosePicture, false, 21, 168, 21, 8, 2 },
    { 4, &mdiMaximisePicture, false, 21, 168, 21, 8, 2 },
    { 5, &mdiMinimisePicture, false, 21, 168, 21, 8, 2 },
    { 6, &mdiRestorePicture, false, 21, 168, 21, 8, 2 },
    { 7, &buttonFacePicture, true, 20, 115, 23, 5 },
    { 8, &radioIndicatorPicture, true, 16, 128, 16, 4 },
    { 9, &checkIndicatorPicture, true, 16, 192, 16, 4 },
    { 10, &arrowGlyphsPicture, false, 10, 160, 10, 1 },
    { 11, &arrowFacePicture, false, 17, 272, 17, 4 },
    { 12, &verticalTroughPicture, false, 17, 68, 17, 4 },
    { 13, &horizontalTroughPicture, false, 17, 68, 17, 4 },
    { 14, &verticalThumbPicture, false, 15, 88, 22, 4 },
    { 15, &horizontalThumbPicture, false, 22, 60, 15, 4 },
    { 16, &verticalGripPicture, false, 8, 32, 8, 1 },
    { 17, &horizontalGripPicture, false, 8, 32, 8, 1 },
    { 19, &progressSegmentPicture, false, 10, 12, 12, 1 },
    { 20, &progressTrackPicture, false, 9, 19, 19, 1 },
    { 21, &headerItemPicture, false, 18, 90, 18, 5 },
    { 22, &headerFillerPicture, false, 4, 17, 17, 1 },
    { 23, &mdiSmallTitlePicture, false, 66, 38, 19, 2 },
    { 24, &mdiSmallClosePicture, false, 13, 104, 13, 8, 2 },
    { 25, &mdiSmallMaximisePicture, false, 13, 104, 13, 8, 2 },
    { 26, &mdiSmallMinimisePicture, false, 13, 104, 13, 8, 2 },
};

// Decodes the bytes afresh instead of using the theme's image, so the pixels can be read directly.
// The caller owns the result, which has not been created as a drawable.
std::unique_ptr<FXImage> decoded(const compiled_picture& picture, FXApp* app)
{
    if (picture.bmp)
        return std::make_unique<FXBMPImage>(app, picture.bytes->data(), picture.bytes->size(), IMG_ALPHA);
    return std::make_unique<FXPNGImage>(app, picture.bytes->data(), picture.bytes->size(), IMG_ALPHA);
}

TEST_F(Theme, EveryCompiledPictureHasItsSizeAndItsStates)
{
    for (const auto& picture : compiled) {
        SCOPED_TRACE(picture.index);
        FXImage* image = FXThemeXP::image(picture.index);
        EXPECT_EQ(image->width(), picture.width);
        EXPECT_EQ(image->height(), picture.height);
        // The shared image has a handle because application() has created the theme as well as
        // constructed it.
        EXPECT_NE(image->handle(), nullptr);
        auto pixels = decoded(picture, &application());
        ASSERT_NE(pixels->pixels(), nullptr);
        // With whole frames only, the rows computed below fall in the middle of a frame.
        ASSERT_EQ(pixels->height() % picture.frameHeight, 0);
        std::vector<FXColor> middles;
        for (int32_t state = 0; state < picture.states; ++state) {
            const int32_t x = picture.probeX < 0 ? picture.width / 2 : picture.probeX;
            // The middle row of the frame: for state 2 of the button face, 2 * 23 + 11 = 57, at x
            // = 10.
            const int32_t y = state * picture.frameHeight + picture.frameHeight / 2;
            const FXColor middle = pictureAt(*pixels, x, y);
            // Compares with all earlier states, not just the one before, so any two equal frames
            // are found.
            EXPECT_EQ(std::count(middles.begin(), middles.end(), middle), 0) << "state " << state;
            middles.push_back(middle);
        }
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Theme, TheMessageBoxPicturesAreSixtyPixelsWithOpaqueMiddles)
{
    for (auto bytes : { errorBoxPicture, informationBoxPicture }) {
        FXPNGImage picture(&application(), bytes.data(), bytes.size(), IMG_ALPHA);
        ASSERT_NE(picture.pixels(), nullptr);
        EXPECT_EQ(picture.width(), 60);
        EXPECT_EQ(picture.height(), 60);
        // The corner is fully transparent and the middle fully opaque, so the alpha channel has
        // survived decoding and the picture is not a plain square.
        EXPECT_EQ(alphaAt(picture, 0, 0), 0);
        EXPECT_EQ(alphaAt(picture, 30, 30), 255);
    }
    EXPECT_TRUE(reports.empty());
}

// The fixed answers.

TEST_F(Theme, FixedAnswers)
{
    // The expected colours hold red in the lowest byte, so 0xFF743C00 is red 0, green 0x3C, blue
    // 0x74. Index 5 expects the value the caller passed in: the answer is true but the colour is
    // left alone.
    const struct {
        int32_t index;
        FXColor expected;
    } colours[] = { { 0, 0xFFE6F6F8 }, { 1, 0xFF743C00 }, { 2, 0xFFFFFFFF }, { 5, 0x12345678 } };
    for (const auto& c : colours) {
        FXColor colour = 0x12345678;
        EXPECT_TRUE(theme().getColor(colour, c.index));
        EXPECT_EQ(colour, c.expected) << c.index;
    }
    int32_t size = 0;
    for (int32_t kind : { 0, 1 }) {
        // Cleared for each kind, so the second cannot pass on the value left by the first.
        size = 0;
        EXPECT_TRUE(theme().getCheckSize(size, kind));
        EXPECT_EQ(size, 16) << kind;
    }
    EXPECT_TRUE(theme().getScrollbarSize(size));
    EXPECT_EQ(size, 17);
    EXPECT_TRUE(theme().isHotTracking());
}

// The frame routines, on an 8 x 8 opaque picture whose pixel (x, y) is
// source(x, y), drawn into a white canvas and read back.

FXColor source(int32_t x, int32_t y)
{
    // The largest value is 20 + 25 * 7 = 195, so nothing overflows a byte. Every position has its
    // own colour, for example (120, 45, 90) at (4, 1), and with blue fixed at 90 none is white; a
    // pixel read back thus names the source pixel it came from.
    return fxrgb(uint8_t(20 + 25 * x), uint8_t(20 + 25 * y), 90);
}

std::unique_ptr<FXImage> numberedPicture()
{
    // The array is passed on with IMG_OWNED and must not be deleted here.
    auto* pixels = new uint8_t[8 * 8 * 4];
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const FXColor colour = source(x, y);
            uint8_t* p = pixels + (y * 8 + x) * 4;
            p[0] = colour & 0xFF;
            p[1] = (colour >> 8) & 0xFF;
            p[2] = (colour >> 16) & 0xFF;
            p[3] = 255;
        }
    auto image = std::make_unique<FXImage>(&application(), pixels, IMG_OWNED | IMG_ALPHA | IMG_OPAQUE, 8, 8);
    // The picture has to be created before a drawing context can copy from it.
    image->create();
    return image;
}

struct probe {
    int32_t x;
    int32_t y;
    FXColor expected;
};

TEST_F(Theme, ImageFrameKeepsCornersAndStretchesTheInnerLines)
{
    // The right corners start at 2 + 20 - 4 = 18 and the lower ones at 1 + 14 - 4 = 11. Between
    // the corners one inner line is repeated: column 4 along the top but column 3 along the
    // bottom, and row 4 on the left but row 3 on the right. A height of 2 leaves corners one row
    // high, taken from the outermost rows 0 and 7, with their width still 4.
    auto picture = numberedPicture();
    // Into (2, 1, 20, 14): corners of 4, xc 6, yc 5, xr 18, yb 11.
    const struct {
        const char* what;
        FXRectangle destination;
        FXRectangle part;
        std::vector<probe> probes;
        // No source colour is white, so this count shows that the destination was filled without
        // gaps and nothing outside it was touched: 384 - 280 = 104 for the whole picture. When
        // there is no room for two corners side by side, all 384 stay white.
        int32_t unchanged;  // white pixels of the 24 x 16 canvas after the draw
    } cases[] = {
        { "the whole picture", { 2, 1, 20, 14 }, { 0, 0, 8, 8 },
          { { 2, 1, source(0, 0) }, { 5, 4, source(3, 3) }, { 10, 2, source(4, 1) }, { 3, 8, source(1, 4) },
            { 18, 1, source(4, 0) }, { 21, 4, source(7, 3) }, { 20, 8, source(6, 3) }, { 21, 14, source(7, 7) },
            { 10, 13, source(3, 6) }, { 2, 11, source(0, 4) }, { 5, 14, source(3, 7) }, { 10, 8, source(4, 4) },
            { 1, 1, white }, { 22, 8, white }, { 10, 15, white } },
          24 * 16 - 20 * 14 },
        { "two pixels high", { 2, 1, 20, 2 }, { 0, 0, 8, 8 },
          { { 2, 1, source(0, 0) }, { 6, 1, source(4, 0) }, { 2, 2, source(0, 7) }, { 21, 2, source(7, 7) },
            { 4, 3, white } },
          24 * 16 - 20 * 2 },
        { "one pixel wide", { 2, 1, 1, 14 }, { 0, 0, 8, 8 }, {}, 24 * 16 },
        { "a part without corners", { 2, 1, 20, 14 }, { 0, 0, 1, 8 }, {}, 24 * 16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = canvas(application(), 24, 16);
        {
            // The inner block ends the drawing context before the canvas is read back.
            FXDCWindow dc(target.get());
            dc.setForeground(fxrgb(1, 2, 3));
            FXThemeXP::drawImageFrame(dc, c.destination, picture.get(), c.part);
            // The frame routine must leave the caller's foreground colour as it was.
            EXPECT_EQ(dc.foreground(), fxrgb(1, 2, 3));
        }
        for (const probe& p : c.probes)
            EXPECT_EQ(pixelAt(*target, p.x, p.y), p.expected) << p.x << ", " << p.y;
        int32_t whites = 0;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 24; ++x)
                whites += pixelAt(*target, x, y) == white;
        EXPECT_EQ(whites, c.unchanged);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Theme, ImageEdgesDrawOnlyTheChosenParts)
{
    auto picture = numberedPicture();
    using E = FXThemeXP::edge;
    // Into (2, 1, 20, 14) as above; one probe a part: the four corners, the
    // four bands and the middle.
    struct part_probe {
        probe at;
        // A corner needs both of its sides: EDGE_LEFT alone paints the left band but not the
        // corner at (3, 2).
        uint32_t needs;
    };
    const part_probe parts[] = {
        { { 3, 2, source(1, 1) }, E::EDGE_LEFT | E::EDGE_TOP },
        { { 3, 8, source(1, 4) }, E::EDGE_LEFT },
        { { 10, 2, source(4, 1) }, E::EDGE_TOP },
        { { 20, 2, source(6, 1) }, E::EDGE_TOP | E::EDGE_RIGHT },
        { { 20, 8, source(6, 4) }, E::EDGE_RIGHT },
        { { 20, 13, source(6, 6) }, E::EDGE_RIGHT | E::EDGE_BOTTOM },
        { { 10, 13, source(4, 6) }, E::EDGE_BOTTOM },
        { { 3, 13, source(1, 6) }, E::EDGE_BOTTOM | E::EDGE_LEFT },
        { { 10, 8, source(4, 4) }, E::EDGE_MIDDLE },
    };
    // The empty set must draw nothing, and the pair of right and bottom must bring in the one
    // corner they share but neither of the other two they touch.
    const uint32_t sets[] = { 0, E::EDGE_LEFT, E::EDGE_TOP, E::EDGE_RIGHT | E::EDGE_BOTTOM, E::EDGE_MIDDLE,
                              E::EDGE_LEFT | E::EDGE_TOP | E::EDGE_MIDDLE, E::EDGE_ALL };
    for (uint32_t edges : sets) {
        SCOPED_TRACE(edges);
        auto target = canvas(application(), 24, 16);
        {
            FXDCWindow dc(target.get());
            FXThemeXP::drawImageEdges(dc, { 2, 1, 20, 14 }, picture.get(), { 0, 0, 8, 8 }, edges);
        }
        for (const part_probe& p : parts) {
            const FXColor expected = (p.needs & edges) == p.needs ? p.at.expected : white;
            EXPECT_EQ(pixelAt(*target, p.at.x, p.at.y), expected) << p.at.x << ", " << p.at.y;
        }
        // The nearest pixels diagonally outside the destination, whose far corner lies at 2 + 20 =
        // 22 and 1 + 14 = 15.
        EXPECT_EQ(pixelAt(*target, 1, 1), white);
        EXPECT_EQ(pixelAt(*target, 22, 15), white);
    }
    // Corners below two pixels draw nothing.
    auto target = canvas(application(), 24, 16);
    {
        FXDCWindow dc(target.get());
        // Half of 3 is 1, which is too small for a corner, once in the destination's height and
        // once in the part's width. Both calls paint on one canvas, so a single check covers them.
        // drawImageFrame differs here: it does draw a destination two pixels high.
        FXThemeXP::drawImageEdges(dc, { 2, 1, 20, 3 }, picture.get(), { 0, 0, 8, 8 }, E::EDGE_ALL);
        FXThemeXP::drawImageEdges(dc, { 2, 1, 20, 14 }, picture.get(), { 0, 0, 3, 8 }, E::EDGE_ALL);
    }
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 24; ++x)
            ASSERT_EQ(pixelAt(*target, x, y), white) << x << ", " << y;
    EXPECT_TRUE(reports.empty());
}

// A picture that could not be read stays 1 x 1: a frame taken from it as if
// it had its size draws nothing, and a part that starts on its one pixel
// draws that pixel only.
TEST_F(Theme, BlendingFromAFailedPictureStaysInsideIt)
{
    FXPNGImage failed(&application(), nullptr, 0, IMG_ALPHA | IMG_OPAQUE);
    failed.create();
    // The failed picture still has real pixel memory after create, so the draws below have
    // something to read and their limits are put to the test.
    ASSERT_NE(failed.sectionBits(), nullptr);
    auto target = canvas(application(), 20, 20);
    {
        FXDCWindow dc(target.get());
        dc.setBackground(fxrgb(9, 9, 9));
        // Row 48 lies far below the picture's single row, so all 400 pixels must stay white; not
        // even the background colour may be filled in.
        dc.drawImage({ 2, 2, 16, 16 }, &failed, 0, 48);
    }
    int32_t whites = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            whites += pixelAt(*target, x, y) == white;
    EXPECT_EQ(whites, 400);
    {
        FXDCWindow dc(target.get());
        dc.setBackground(fxrgb(9, 9, 9));
        // The same rectangle, now starting on the pixel that exists. Of the 16 x 16 area only (2,
        // 2) changes, and it takes the background colour set above, which tells it from the white
        // canvas; its neighbours to the right and below stay white.
        dc.drawImage({ 2, 2, 16, 16 }, &failed, 0, 0);
    }
    EXPECT_EQ(pixelAt(*target, 2, 2), fxrgb(9, 9, 9));
    EXPECT_EQ(pixelAt(*target, 3, 2), white);
    EXPECT_EQ(pixelAt(*target, 2, 3), white);
    EXPECT_TRUE(reports.empty());
}

}
