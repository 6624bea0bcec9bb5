/*
 * Tests images, icons, cursors and the device context that draws on them, against real system
 * bitmaps but without a window. A typical test builds an FXImage or a subclass from bytes in
 * memory, calls create() to get a bitmap, draws on it or transforms it, and then compares pixels,
 * system object data or captured reports. The tests share one application, made on first use, and
 * a fixture that captures the reports. Drawing is mostly done in an inner block, so that the
 * device context has ended before the pixels are read. Helpers build small pictures whose bytes
 * show where each pixel went.
 */
#include "foundation/FXEventRecord.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "tests/support/captured_reports.h"
#include "tests/support/image_canvas.h"
#include "tests/support/picture_fixtures.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXGIFIcon.h"
#include "windowing/FXIcon.h"
#include "windowing/FXImage.h"
#include "windowing/FXPNGCursor.h"
#include "windowing/FXPNGIcon.h"
#include "windowing/FXPNGImage.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pixel_bytes = std::vector<uint8_t>;

constexpr FXColor white = fxrgb(255, 255, 255);
constexpr FXColor black = fxrgb(0, 0, 0);
constexpr FXColor red = fxrgb(255, 0, 0);
constexpr FXColor blue = fxrgb(0, 0, 255);

// One application for the whole program, its display open: images and
// device contexts on memory bitmaps need no window.
FXApp& application()
{
    // The lambda runs on the first call only, and its result is kept for later calls. Nothing
    // deletes the object, so the images of a test can hold its address for as long as they live.
    static FXApp* app = [] {
        auto* made = new FXApp(u"images_test", u"tests");
        made->initDisplay();
        return made;
    }();
    return *app;
}

// Every test captures its reports and expects none unless it says so.
class Images : public CapturedReports {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so its part is done before the first test makes the
        // application and opens the display.
        CapturedReports::SetUp();
        application();
    }
};

// A copy of pixels that an image may own and free.
uint8_t* ownedCopy(const pixel_bytes& pixels)
{
    // The array comes from the library's own allocator, and IMG_OWNED is what hands it over. An
    // image built from this copy without that flag would leave nobody to free it.
    uint8_t* copy = nullptr;
    fxduplicatememory(&copy, pixels.size(), pixels.data());
    return copy;
}

// The result is packed, rows from the top with no padding between them: 3 x 2 pixels of 3 channels
// give 18 bytes.
pixel_bytes pixelsOf(const FXImage& image)
{
    // An image without an array gives an empty vector, so a comparison with expected bytes fails
    // instead of reading through null.
    if (!image.pixels())
        return {};
    // The cast comes first, so that the whole product is computed in size_t.
    return pixel_bytes(image.pixels(),
                       image.pixels() + size_t(image.width()) * image.height() * image.channels());
}

// How many pixels of the image have the colour.
int countOf(FXImage& image, FXColor colour)
{
    // Each comparison adds 0 or 1. The match is on the whole colour value, so a colour given here
    // needs the opaque top byte that fxrgb colours have.
    int count = 0;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            count += pixelAt(image, x, y) == colour;
    return count;
}

// Pixel i of a picture in reading order is (i, 100 + i, 200 - i).
pixel_bytes numbered(int32_t width, int32_t height, int32_t channels)
{
    // The first byte is the pixel's index, which order() reads back after a transform. Pixel 3,
    // for example, is (3, 103, 197). The casts wrap past 255, so indexes are distinct only in
    // pictures of up to 256 pixels.
    pixel_bytes out;
    for (int32_t i = 0; i < width * height; ++i) {
        out.insert(out.end(), { uint8_t(i), uint8_t(100 + i), uint8_t(200 - i) });
        if (channels == 4)
            out.push_back(255);
    }
    return out;
}

// The first byte of each pixel.
std::vector<uint8_t> order(const FXImage& image)
{
    // Reduces a picture made by numbered() to the list of its original indexes, which shows where
    // each pixel moved. With no pixel array the loop ends at once and the list is empty.
    std::vector<uint8_t> out;
    for (size_t i = 0; image.pixels() && i < size_t(image.width()) * image.height(); ++i)
        out.push_back(image.pixels()[i * image.channels()]);
    return out;
}

// The pixel store: the transforms on an image, created or not.

TEST_F(Images, OwnedWithoutPixelsIsZeroed)
{
    FXImage image(&application(), nullptr, IMG_OWNED, 3, 2);
    // 3 x 2 pixels of 3 channels make 18 bytes.
    EXPECT_EQ(pixelsOf(image), pixel_bytes(18, 0));
    // Sizes below 1 are raised to 1, here both 0 and -5, so one pixel of 4 channels remains.
    FXImage alpha(&application(), nullptr, IMG_OWNED | IMG_ALPHA, 0, -5);
    EXPECT_EQ(alpha.width(), 1);
    EXPECT_EQ(alpha.height(), 1);
    EXPECT_EQ(alpha.channels(), 4);
    EXPECT_EQ(pixelsOf(alpha), pixel_bytes(4, 0));
}

TEST_F(Images, ScaleRotateAndCropThroughTheImage)
{
    // Without IMG_OWNED the image uses this vector's storage, which must therefore outlive it.
    // Scaling puts an array of the image's own in its place, which is why IMG_OWNED is set
    // afterwards. The one target pixel is the mean of both: (10 + 20) / 2 = 15.
    pixel_bytes row { 10, 10, 10, 20, 20, 20 };
    FXImage scaled(&application(), row.data(), 0, 2, 1);
    scaled.scale(1, 1);
    EXPECT_EQ(pixelsOf(scaled), (pixel_bytes { 15, 15, 15 }));
    EXPECT_TRUE(scaled.options() & IMG_OWNED);

    // Three rows into two: each new row covers one and a half old ones. The first is (0 + 30 / 2)
    // / 1.5 = 10 and the second (30 / 2 + 60) / 1.5 = 50, so samples are weighted by area and not
    // picked.
    pixel_bytes three { 0, 0, 0, 30, 30, 30, 60, 60, 60 };
    FXImage column(&application(), three.data(), 0, 1, 3);
    column.scale(1, 2);
    EXPECT_EQ(pixelsOf(column), (pixel_bytes { 10, 10, 10, 50, 50, 50 }));

    struct rotate_case {
        int32_t degrees;
        int32_t width, height;
        std::vector<uint8_t> order;
    };
    // The source has the rows 0 1, 2 3 and 4 5. Turning by 90 is counterclockwise: the right
    // column 1 3 5 becomes the top row. Turning by -90 must equal 270, and both swap width and
    // height.
    const rotate_case cases[] = {
        { 90, 3, 2, { 1, 3, 5, 0, 2, 4 } },
        { 180, 2, 3, { 5, 4, 3, 2, 1, 0 } },
        { 270, 3, 2, { 4, 2, 0, 5, 3, 1 } },
        { -90, 3, 2, { 4, 2, 0, 5, 3, 1 } },
    };
    for (const rotate_case& c : cases) {
        FXImage image(&application(), ownedCopy(numbered(2, 3, 3)), IMG_OWNED, 2, 3);
        image.rotate(c.degrees);
        EXPECT_EQ(image.width(), c.width) << c.degrees;
        EXPECT_EQ(image.height(), c.height) << c.degrees;
        EXPECT_EQ(order(image), c.order) << c.degrees;
    }
    EXPECT_TRUE(reports.empty());

    // An angle that is not supported gives a report and leaves size and pixels as they were, so
    // the same image serves for the crops below.
    FXImage image(&application(), ownedCopy(numbered(2, 3, 3)), IMG_OWNED, 2, 3);
    image.rotate(45);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXImage::rotate: rotation by 45 degrees not implemented.\n");
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(order(image), (std::vector<uint8_t> { 0, 1, 2, 3, 4, 5 }));

    // The arguments are x, y, width and height. Column 1 of rows 1 and 2 holds the pixels 3 and 5.
    image.crop(1, 1, 1, 2);
    EXPECT_EQ(image.width(), 1);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(order(image), (std::vector<uint8_t> { 3, 5 }));
    // The image is now 1 x 2, so two rows from row 1 would reach past its end. The crop is refused
    // whole and not cut down to what fits.
    image.crop(0, 1, 1, 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], u"FXImage::crop: rectangle outside of image.\n");
    EXPECT_EQ(order(image), (std::vector<uint8_t> { 3, 5 }));

    // The second flag turns the picture upside down; in a picture one pixel wide, only that flag
    // can change the order.
    image.mirror(false, true);
    EXPECT_EQ(order(image), (std::vector<uint8_t> { 5, 3 }));
}

TEST_F(Images, SavedImageLoadsBackAndDamagedStreamsAreRefused)
{
    FXImage image(&application(), ownedCopy(numbered(2, 2, 3)), IMG_OWNED, 2, 2);
    FXMemoryStream out(&application());
    out.open(STREAM_SAVING);
    out.saveObject(&image);
    // The bytes are copied while the stream is still open, because the buffer belongs to the
    // stream. Its position is the number of bytes written.
    const pixel_bytes saved(out.buffer(), out.buffer() + out.position());
    out.close();

    FXMemoryStream in(&application());
    in.open(saved.data(), saved.size());
    FXObject* object = nullptr;
    in.loadObject(object);
    // Ownership is taken before the assertions, which leave the test on failure, so the loaded
    // object is freed on each path. The raw pointer stays usable for the cast below.
    std::unique_ptr<FXObject> loaded(object);
    ASSERT_EQ(in.status(), STREAM_OK);
    auto* copy = dynamic_cast<FXImage*>(object);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->channels(), 3);
    EXPECT_EQ(pixelsOf(*copy), numbered(2, 2, 3));

    // The last 16 bytes: options, channels, the pixel flag and 12 pixel bytes.
    struct damage_case {
        size_t at;
        uint8_t value;
        FXStreamStatus status;
    };
    // Counted back from the end: 12 pixel bytes for 2 x 2 pixels of 3 channels, 1 byte for the
    // pixel flag and 4 for the channel count. A change to what an image saves after its channels
    // moves this position.
    const size_t channelsAt = saved.size() - 12 - 1 - 4;
    for (const damage_case& c : { damage_case { channelsAt, 5, STREAM_BAD_OBJECT },
                                  damage_case { channelsAt, 2, STREAM_BAD_OBJECT },
                                  damage_case { saved.size(), 0, STREAM_END } }) {
        // Only the last case keeps this shortened copy: its position is the full size, so the
        // minimum picks one byte less than was saved. The other two cases take the full bytes
        // below and change one of them.
        pixel_bytes damaged(saved.begin(), saved.begin() + std::min(c.at + 1, saved.size() - 1));
        if (c.at < saved.size()) {
            damaged = saved;
            damaged[c.at] = c.value;
        }
        FXMemoryStream stream(&application());
        stream.open(damaged.data(), damaged.size());
        FXObject* made = nullptr;
        stream.loadObject(made);
        // The pointer starts as null and deleting null does nothing, so this holds whether or not
        // the refused load left an object behind.
        delete made;
        EXPECT_EQ(stream.status(), c.status) << c.at;
    }
}

// The bitmap side.

TEST_F(Images, OpaqueImageRendersPaddedRowsAndRestores)
{
    pixel_bytes pixels { 10, 20, 30, 40, 50, 60, 70, 80, 90 };
    // IMG_KEEP holds the pixel array past create(), which would otherwise free it. The test writes
    // to that array and restores into it.
    FXImage image(&application(), ownedCopy(pixels), IMG_OWNED | IMG_KEEP, 3, 1);
    image.create();
    ASSERT_NE(image.handle(), nullptr);
    ASSERT_NE(image.pixels(), nullptr);

    // The bitmap read as 24-bit rows: 9 bytes of blue, green, red and 3 of padding.
    BITMAPINFO info {};
    // Three pixels of 24 bits take 9 bytes, and a row is rounded up to a multiple of 4, so the
    // system writes 12. With a single row it makes no difference that a positive height means
    // bottom-up.
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), 3, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
    uint8_t rows[16];
    // The filler shows how far the system wrote: byte 12, the first after the padded row, must
    // still hold it.
    std::fill(std::begin(rows), std::end(rows), 0xEE);
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(screen, static_cast<HBITMAP>(image.handle()), 0, 1, rows, &info, DIB_RGB_COLORS), 1);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixel_bytes(rows, rows + 9), (pixel_bytes { 30, 20, 10, 60, 50, 40, 90, 80, 70 }));
    EXPECT_EQ(rows[12], 0xEE);

    // The array is cleared first, so the old values can only come back out of the bitmap.
    std::fill(image.pixels(), image.pixels() + 9, 0);
    image.restore();
    EXPECT_EQ(pixelsOf(image), pixels);
}

// Once the bitmap exists, an owned array is no longer needed and create() frees it, clearing
// IMG_OWNED along with the pointer so that the flag never speaks for an array that is gone.
TEST_F(Images, CreateReleasesAnOwnedArrayUnlessKept)
{
    FXImage freed(&application(), nullptr, IMG_OWNED, 2, 2);
    freed.create();
    EXPECT_EQ(freed.pixels(), nullptr);
    EXPECT_FALSE(freed.options() & IMG_OWNED);
    FXImage kept(&application(), nullptr, IMG_OWNED | IMG_KEEP, 2, 2);
    kept.create();
    EXPECT_NE(kept.pixels(), nullptr);
}

TEST_F(Images, AlphaSectionHoldsBottomUpBlueGreenRedAlpha)
{
    // 1 x 2: top (1, 2, 3, 4), bottom (5, 6, 7, 8).
    pixel_bytes pixels { 1, 2, 3, 4, 5, 6, 7, 8 };
    // With IMG_ALPHA the bitmap is a section whose memory can be read directly through
    // sectionBits(), so no GetDIBits is needed here.
    FXImage image(&application(), ownedCopy(pixels), IMG_OWNED | IMG_KEEP | IMG_ALPHA, 1, 2);
    image.create();
    ASSERT_NE(image.sectionBits(), nullptr);
    // The bottom row comes first and red and blue change places: (5, 6, 7, 8) is stored as 7, 6,
    // 5, 8.
    EXPECT_EQ(pixel_bytes(image.sectionBits(), image.sectionBits() + 8),
              (pixel_bytes { 7, 6, 5, 8, 3, 2, 1, 4 }));
    DIBSECTION section {};
    // GetObject fills a whole DIBSECTION only for a section bitmap; for another kind it returns
    // the smaller size of BITMAP, so the size returned is itself a check. A positive height means
    // the rows run bottom-up.
    ASSERT_EQ(GetObject(static_cast<HBITMAP>(image.handle()), sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    EXPECT_EQ(section.dsBmih.biHeight, 2);

    // Rendering again must write into the existing section and not make a new bitmap, so the
    // handle stays the same.
    const HGDIOBJ first = image.handle();
    image.pixels()[0] = 99;
    image.render();
    EXPECT_EQ(image.handle(), first);
    // The top row starts at byte 4 of the section, and red is the third byte of a pixel, so the
    // changed first byte lands at 4 + 2 = 6.
    EXPECT_EQ(image.sectionBits()[6], 99);

    // A new size needs a new section, so the bits and the description are asked for again and
    // nothing read before the call is used after it.
    image.resize(3, 4);
    ASSERT_NE(image.sectionBits(), nullptr);
    ASSERT_EQ(GetObject(static_cast<HBITMAP>(image.handle()), sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBmih.biWidth, 3);
    EXPECT_EQ(section.dsBmih.biHeight, 4);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Images, OpaqueResizeMakesABitmapOfTheNewSize)
{
    FXImage image(&application(), nullptr, IMG_OWNED | IMG_KEEP, 2, 2);
    image.create();
    // Scaling a created image changes both sides: the bitmap takes the new size, and the kept
    // array becomes 5 x 3 x 3 = 45 bytes.
    image.scale(5, 3);
    BITMAP bitmap {};
    ASSERT_EQ(GetObject(static_cast<HBITMAP>(image.handle()), sizeof bitmap, &bitmap), int(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 5);
    EXPECT_EQ(bitmap.bmHeight, 3);
    EXPECT_EQ(pixelsOf(image).size(), 45u);
}

TEST_F(Images, RepeatedGetDCSharesOneContextUntilDestroy)
{
    FXImage image(&application(), nullptr, 0, 2, 2);
    image.create();
    // The second call returns the context of the first, so uses may nest as long as each getDC()
    // has its releaseDC().
    HDC__* first = image.getDC();
    HDC__* second = image.getDC();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    image.releaseDC(second);
    image.releaseDC(first);
    // Releasing the last use does not delete the context: the handle is still a memory context,
    // and the next getDC() hands it out again.
    EXPECT_EQ(GetObjectType(static_cast<HDC>(first)), DWORD(OBJ_MEMDC));
    EXPECT_EQ(image.getDC(), first);
    image.releaseDC(first);
    image.destroy();
    // GetObjectType gives 0 for a handle that is no longer valid, so destroy() is what deleted the
    // context.
    EXPECT_EQ(GetObjectType(static_cast<HDC>(first)), 0u);
}

TEST_F(Images, RenderBeforeCreateIsReported)
{
    FXImage image(&application(), nullptr, 0, 2, 2);
    // Both calls need a bitmap. Without one they report and return, and the image can still be
    // created later.
    image.render();
    image.restore();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], u"FXImage::render: trying to render image before it has been created.\n");
    EXPECT_EQ(reports[1], u"FXImage::restore: trying to restore image before it has been created.\n");
}

}

namespace {

// Icons.

// The bit of (x, y) of a created monochrome bitmap.
bool maskBit(HBITMAP__* mask, int32_t width, int32_t height, int32_t x, int32_t y)
{
    // BITMAPINFO has room for one colour, but for a bitmap of 1 bit per pixel GetDIBits writes a
    // table of two. The second entry keeps that write inside the structure.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info {};
    // The negative height asks for rows from the top, so y can index the buffer directly.
    info.header = { sizeof(BITMAPINFOHEADER), width, -height, 1, 1, BI_RGB, 0, 0, 0, 0, 0 };
    // Rows of single bits are rounded up to 32 bits: a width of 2 takes 4 bytes and a width of 33
    // takes 8. The zeroed buffer makes the answer false when nothing could be read.
    std::vector<uint8_t> rows(size_t((width + 31) / 32) * 4 * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, mask, 0, height, rows.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // The leftmost pixel is the highest bit of its byte, so x = 1 tests 0x40.
    return rows[size_t(y) * ((width + 31) / 32) * 4 + x / 8] & (0x80 >> (x % 8));
}

TEST_F(Images, IconMasksReadBackAndTransparentPixelsAreBlack)
{
    // Transparent blue, dark red, bright grey (128, 127, 127) and dim grey.
    pixel_bytes pixels { 0, 0, 255, 200, 0, 0, 128, 127, 127, 127, 127, 127 };
    // The two masks differ in one place. Both have a set bit for the transparent pixel, but the
    // etch mask also has one for a bright pixel. The two greys lie a single step of red apart, so
    // together they pin the limit between bright and dim.
    FXIcon icon(&application(), ownedCopy(pixels), blue, IMG_OWNED | IMG_KEEP, 2, 2);
    icon.create();
    ASSERT_NE(icon.shapeMask(), nullptr);
    const bool shape[4] { true, false, false, false };
    const bool etch[4] { true, false, true, false };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(maskBit(icon.shapeMask(), 2, 2, i % 2, i / 2), shape[i]) << i;
        EXPECT_EQ(maskBit(icon.etchMask(), 2, 2, i % 2, i / 2), etch[i]) << i;
    }
    // The transparent pixel was given as blue but shows black in the created icon, while opaque
    // pixels keep their colours.
    EXPECT_EQ(pixelAt(icon, 0, 0), black);
    EXPECT_EQ(pixelAt(icon, 1, 0), fxrgb(200, 0, 0));
    EXPECT_TRUE(reports.empty());
}

TEST_F(Images, AlphaIconKeepsItsAlphaAndOpaqueIconHasNoShape)
{
    pixel_bytes pixels { 10, 20, 30, 0, 40, 50, 60, 128 };
    // The alpha alone decides the shape here: the pixel with alpha 0 has its mask bit set and the
    // one with 128 has not. The section keeps both alpha values and also the colour of the
    // invisible pixel.
    FXIcon alpha(&application(), ownedCopy(pixels), 0, IMG_OWNED | IMG_ALPHA, 2, 1);
    alpha.create();
    ASSERT_NE(alpha.sectionBits(), nullptr);
    EXPECT_EQ(pixel_bytes(alpha.sectionBits(), alpha.sectionBits() + 8),
              (pixel_bytes { 30, 20, 10, 0, 60, 50, 40, 128 }));
    EXPECT_TRUE(maskBit(alpha.shapeMask(), 2, 1, 0, 0));
    EXPECT_FALSE(maskBit(alpha.shapeMask(), 2, 1, 1, 0));

    // The first pixel has alpha 0 and also equals the transparent colour, yet IMG_OPAQUE overrides
    // both and its mask bit stays clear.
    FXIcon opaque(&application(), ownedCopy(pixels), fxrgb(10, 20, 30), IMG_OWNED | IMG_OPAQUE | IMG_ALPHA, 2, 1);
    opaque.create();
    EXPECT_FALSE(maskBit(opaque.shapeMask(), 2, 1, 0, 0));
}

TEST_F(Images, IconGeometryAndGuess)
{
    // A three-state icon stacks three pictures, so a third of the height shows. 50 / 3 is rounded
    // down to 16, and without the flag the full 50 counts.
    FXIcon threeState(&application(), nullptr, 0, IMG_THREESTATE, 4, 48);
    EXPECT_EQ(threeState.getVisibleHeight(), 16);
    FXIcon fifty(&application(), nullptr, 0, IMG_THREESTATE, 4, 50);
    EXPECT_EQ(fifty.getVisibleHeight(), 16);
    EXPECT_EQ(FXIcon(&application(), nullptr, 0, 0, 4, 50).getVisibleHeight(), 50);
    // With no pixels to look at, the guess falls back to a fixed light grey.
    EXPECT_EQ(fifty.guessTransparentColor(), 0xFFC0C0C0u);
    // The corners are red, blue, blue and red. With two of each, the guess is red, the colour of
    // the top left corner.
    pixel_bytes corners { 255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0 };
    FXIcon guessed(&application(), corners.data(), 0, 0, 2, 2);
    EXPECT_EQ(guessed.guessTransparentColor(), red);
}

TEST_F(Images, IconResizeRemakesEveryBitmap)
{
    FXIcon icon(&application(), nullptr, 0, 0, 2, 2);
    icon.create();
    icon.resize(5, 4);
    // The icon's picture and its two masks must agree in size, so a resize has to replace all
    // three.
    for (HGDIOBJ bitmap : { static_cast<HGDIOBJ>(icon.handle()), static_cast<HGDIOBJ>(icon.shapeMask()),
                            static_cast<HGDIOBJ>(icon.etchMask()) }) {
        BITMAP info {};
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
        EXPECT_EQ(info.bmWidth, 5);
        EXPECT_EQ(info.bmHeight, 4);
    }
}

// Drawing through the device context, read back from the image drawn on.

TEST_F(Images, RectanglesArcsAndLinesCoverWhatTheGeometrySays)
{
    auto image = canvas(application(), 20, 20);
    {
        // The context lives in its own block so that its destructor has run before the image is
        // read or replaced. The blocks below do the same.
        FXDCWindow dc(image.get());
        dc.setForeground(black);
        dc.fillRectangle(0, 0, 10, 5);
    }
    // A fill covers exactly width x height: 10 x 5 = 50.
    EXPECT_EQ(countOf(*image, black), 50);

    image = canvas(application(), 20, 20);
    {
        FXDCWindow dc(image.get());
        dc.setForeground(black);
        dc.drawRectangle(0, 0, 10, 5);
    }
    // An outline reaches one pixel further than a fill of the same size, to (10, 5). It is the
    // edge of an 11 x 6 box: two rows of 11 and two columns of 4 between them, 30 in all.
    EXPECT_EQ(countOf(*image, black), 30);
    EXPECT_EQ(pixelAt(*image, 10, 5), black);
    EXPECT_EQ(pixelAt(*image, 11, 5), white);

    image = canvas(application(), 20, 20);
    {
        FXDCWindow dc(image.get());
        dc.setForeground(black);
        // An arc of no extent must draw nothing. The system's own arc call takes equal end points
        // as a full ellipse, so this case cannot simply be passed on to it.
        dc.drawArc(2, 2, 10, 10, 0, 0);
    }
    EXPECT_EQ(countOf(*image, black), 0);
    {
        FXDCWindow dc(image.get());
        dc.setForeground(black);
        // The same image is still all white and is used again. This extent gives a ring around an
        // empty centre at (7, 7), so the arc is drawn and not filled.
        dc.drawArc(2, 2, 10, 10, 0, 23040);
    }
    EXPECT_GT(countOf(*image, black), 20);
    EXPECT_EQ(pixelAt(*image, 7, 7), white);

    // Three points are drawn as lines, four as one polyline: the same pixels.
    const FXPoint three[3] { { 1, 1 }, { 15, 1 }, { 15, 15 } };
    // The last point is repeated, which makes a fourth point without adding a visible segment.
    const FXPoint four[4] { { 1, 1 }, { 15, 1 }, { 15, 15 }, { 15, 15 } };
    auto lines = canvas(application(), 20, 20);
    auto polyline = canvas(application(), 20, 20);
    {
        FXDCWindow dc(lines.get());
        dc.setForeground(black);
        dc.drawLines(three, 3);
    }
    {
        FXDCWindow dc(polyline.get());
        dc.setForeground(black);
        dc.drawLines(four, 4);
    }
    // Each segment leaves out its end point: 14 pixels along the top and 14 down the side. The
    // corner (15, 1) is the start of the second segment, so only (15, 15) stays white.
    EXPECT_EQ(countOf(*lines, black), 28);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(pixelAt(*lines, x, y), pixelAt(*polyline, x, y)) << x << "," << y;
}

TEST_F(Images, ClipRectangleOutsideThePaintRectangleDrawsNothing)
{
    auto image = canvas(application(), 20, 20);
    FXEventRecord event {};
    // The event limits drawing to these 25 pixels, whatever clip is set later.
    event.rectangle = { 0, 0, 5, 5 };
    {
        FXDCWindow dc(image.get(), &event);
        dc.setClipRectangle(10, 10, 5, 5);
        // The two rectangles do not meet, so the clip is empty. An empty clip must stop all
        // drawing and must not be taken for having no clip.
        EXPECT_EQ(dc.clipRectangle().w, 0);
        dc.setForeground(black);
        dc.fillRectangle(0, 0, 20, 20);
    }
    EXPECT_EQ(countOf(*image, black), 0);
    {
        FXDCWindow dc(image.get(), &event);
        dc.setForeground(black);
        dc.fillRectangle(0, 0, 20, 20);
    }
    EXPECT_EQ(countOf(*image, black), 25);

    // A clip cleared gives back the whole paint rectangle, and no more.
    image = canvas(application(), 20, 20);
    {
        FXDCWindow dc(image.get(), &event);
        dc.setClipRectangle(1, 1, 2, 2);
        // The fill that follows tells three states apart: 4 pixels if the clip had stayed, 400 if
        // the paint rectangle had been lost as well, and 25 when only the clip is gone.
        dc.clearClipRectangle();
        dc.setForeground(black);
        dc.fillRectangle(0, 0, 20, 20);
    }
    EXPECT_EQ(countOf(*image, black), 25);
}

TEST_F(Images, LongPointListsAreDrawnWhole)
{
    // 3000 relative steps along one row, drawn in pieces that share their
    // joints: every pixel but the last end point.
    auto image = canvas(application(), 3001, 1);
    // The first entry is the starting point and the other 2999 are steps of one pixel to the
    // right, so the line ends at x 2999.
    std::vector<FXPoint> steps(3000, FXPoint { 1, 0 });
    steps[0] = { 0, 0 };
    {
        FXDCWindow dc(image.get());
        dc.setForeground(black);
        dc.drawLinesRel(steps.data(), uint32_t(steps.size()));
    }
    // The pixels 0 to 2998 are drawn and the end point 2999 is not. A joint left open, or a piece
    // begun at the wrong place, would lower this count.
    EXPECT_EQ(countOf(*image, black), 2999);
    EXPECT_EQ(pixelAt(*image, 2047, 0), black);

    // A polygon of 2000 points along the edges of a 40 x 40 square.
    auto filled = canvas(application(), 50, 50);
    // The four runs go around the square in one direction: top, right, bottom, left. The division
    // rounds down, so 500 points share 40 positions on each side and neighbouring points are often
    // equal; the polygon has to bear such repeats.
    std::vector<FXPoint> outline;
    for (int16_t i = 0; i < 500; ++i)
        outline.push_back({ int16_t(5 + i * 40 / 500), 5 });
    for (int16_t i = 0; i < 500; ++i)
        outline.push_back({ 45, int16_t(5 + i * 40 / 500) });
    for (int16_t i = 0; i < 500; ++i)
        outline.push_back({ int16_t(45 - i * 40 / 500), 45 });
    for (int16_t i = 0; i < 500; ++i)
        outline.push_back({ 5, int16_t(45 - i * 40 / 500) });
    {
        FXDCWindow dc(filled.get());
        dc.setForeground(black);
        dc.fillPolygon(outline.data(), uint32_t(outline.size()));
    }
    EXPECT_EQ(pixelAt(*filled, 25, 25), black);
    EXPECT_EQ(pixelAt(*filled, 2, 2), white);
}

TEST_F(Images, RasterFunctionsAndDashesReachTheSystem)
{
    auto image = canvas(application(), 4, 4);
    FXDCWindow dc(image.get());
    // The table is indexed by function code. Entry 5 repeats entry 4 because code 5 leaves the
    // line mode as it was, so the loop has to run in rising order for this entry to hold.
    const int modes[16] { R2_BLACK, R2_MASKPEN, R2_MASKPENNOT, R2_COPYPEN, R2_MASKNOTPEN, R2_MASKNOTPEN,
                          R2_XORPEN, R2_MERGEPEN, R2_NOTMERGEPEN, R2_NOTXORPEN, R2_NOT, R2_MERGEPENNOT,
                          R2_NOTCOPYPEN, R2_MERGENOTPEN, R2_NOTMASKPEN, R2_WHITE };
    for (int code = 0; code < 16; ++code) {
        dc.setFunction(FXFunction(code));
        EXPECT_EQ(GetROP2(static_cast<HDC>(dc.dc())), modes[code]) << code;
    }
    // Puts the plain source function back before the pens are looked at, since the context is used
    // on.
    dc.setFunction(ROP_SRC);

    struct dash_case {
        std::vector<uint16_t> lengths;
        uint32_t offset;
        DWORD style;
        std::vector<DWORD> user;
    };
    // Four patterns with offset 0 map to a style of the system and carry no lengths of their own;
    // others are passed as lengths. An offset also forces lengths: in the last case 3 uses up the
    // first length, so the list starts with the next and becomes 1, 3.
    const dash_case cases[] = {
        { { 1, 1 }, 0, PS_DOT, {} },
        { { 3, 1 }, 0, PS_DASH, {} },
        { { 3, 1, 1, 1 }, 0, PS_DASHDOT, {} },
        { { 3, 1, 1, 1, 1, 1 }, 0, PS_DASHDOTDOT, {} },
        { { 2, 5 }, 0, PS_USERSTYLE, { 2, 5 } },
        { { 3, 1 }, 3, PS_USERSTYLE, { 1, 3 } },
    };
    dc.setLineStyle(LINE_ONOFF_DASH);
    for (const dash_case& c : cases) {
        dc.setDashes(c.offset, c.lengths.data(), uint32_t(c.lengths.size()));
        // A line is drawn before the pen is read, so the check also holds for a pen that is made
        // only when needed.
        dc.drawLine(0, 0, 3, 0);
        HGDIOBJ pen = GetCurrentObject(static_cast<HDC>(dc.dc()), OBJ_PEN);
        // The pen's description varies in size with its lengths. The first GetObject call, given
        // no buffer, returns the size needed and the second fills the buffer.
        std::vector<uint8_t> buffer(GetObject(pen, 0, nullptr));
        // EXTLOGPEN is declared with one length at its end, and a pen without lengths may be
        // described without it, hence one DWORD less as the lower limit.
        ASSERT_GE(buffer.size(), sizeof(EXTLOGPEN) - sizeof(DWORD));
        GetObject(pen, int(buffer.size()), buffer.data());
        const auto* logical = reinterpret_cast<const EXTLOGPEN*>(buffer.data());
        EXPECT_EQ(logical->elpPenStyle & PS_STYLE_MASK, c.style) << c.lengths.size();
        EXPECT_EQ(logical->elpPenStyle & PS_TYPE_MASK, DWORD(PS_GEOMETRIC));
        EXPECT_EQ(std::vector<DWORD>(logical->elpStyleEntry, logical->elpStyleEntry + logical->elpNumEntries),
                  c.user);
    }
}

TEST_F(Images, HashBoxInvertsHalfOfItsBorder)
{
    // A border 2 wide around 10 x 10 has 100 - 36 = 64 pixels, of which the pattern inverts half.
    // If strips overlapped at a corner, pixels there could be inverted twice and turn white again.
    auto image = canvas(application(), 10, 10);
    {
        FXDCWindow dc(image.get());
        dc.drawHashBox(0, 0, 10, 10, 2);
    }
    // The four strips cover the 64 pixels of the border once each.
    EXPECT_EQ(countOf(*image, black), 32);
    for (int32_t y = 2; y < 8; ++y)
        for (int32_t x = 2; x < 8; ++x)
            ASSERT_EQ(pixelAt(*image, x, y), white) << x << "," << y;
    EXPECT_NE(pixelAt(*image, 0, 0), pixelAt(*image, 1, 0));
}

// A drawable that is an 8 x 8 two-colour bitmap of vertical stripes, two
// pixels wide: a stipple given as a bitmap.
class StripedStipple : public FXDrawable {
public:
    StripedStipple()
        : FXDrawable(&application(), 8, 8)
    {
        // CreateBitmap takes rows in units of 16 bits, and the low byte comes first in memory and
        // holds the 8 pixels. 0x33 is 00110011, so pixels 0 and 1 are clear, 2 and 3 set, and so
        // on.
        const WORD rows[8] { 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33 };
        setHandle(CreateBitmap(8, 8, 1, 1, rows));
    }
    // The bitmap is made by this class, so it is deleted here. A device context that uses it as a
    // stipple has to end before this object does.
    ~StripedStipple() override { DeleteObject(static_cast<HBITMAP>(handle())); }
    // There is no context to hand out, so the stipple can only be used through its handle.
    HDC__* getDC() override { return nullptr; }
    void releaseDC(HDC__*) override { }
};

// What a raster function makes of a source colour over a destination colour,
// bit by bit as its name says; opaque.
FXColor rasterResult(FXFunction function, FXColor source, FXColor destination)
{
    // The operators work on all channels at once, as each bit is independent of its neighbours.
    // With the ink (200, 20, 40) and the ground (10, 200, 30) used below, the and function gives
    // (8, 0, 8).
    const FXColor s = source;
    const FXColor d = destination;
    FXColor result = 0;
    switch (function) {
    case ROP_CLR: result = 0; break;
    case ROP_SRC_AND_DST: result = s & d; break;
    case ROP_SRC_AND_NOT_DST: result = s & ~d; break;
    case ROP_SRC: result = s; break;
    case ROP_NOT_SRC_AND_DST: result = ~s & d; break;
    case ROP_DST: result = d; break;
    case ROP_SRC_XOR_DST: result = s ^ d; break;
    case ROP_SRC_OR_DST: result = s | d; break;
    case ROP_NOT_SRC_AND_NOT_DST: result = ~(s | d); break;
    case ROP_NOT_SRC_XOR_DST: result = ~(s ^ d); break;
    case ROP_NOT_DST: result = ~d; break;
    case ROP_SRC_OR_NOT_DST: result = s | ~d; break;
    case ROP_NOT_SRC: result = ~s; break;
    case ROP_NOT_SRC_OR_DST: result = ~s | d; break;
    case ROP_NOT_SRC_OR_NOT_DST: result = ~(s & d); break;
    case ROP_SET: result = 0xFFFFFF; break;
    }
    // The complements also flip the top byte, so it is set again whatever the function did to it.
    // The result then compares equal to a colour made by fxrgb.
    return result | 0xFF000000u;
}

// Over a coloured canvas, the pixels a stipple or a hatch leaves out keep the
// canvas in fill style 2, under every raster function but code 5, and take the
// background colour in fill style 3, in fills and in lines alike; the ink
// takes the raster function. A solid fill drawn next on the same context
// takes the context's raster function again, not one of the passes' own.
TEST_F(Images, StippleAndHatchGapsKeepTheCanvasOrTakeTheBackground)
{
    // Three colours that differ in each channel, so that ink, untouched canvas and background
    // cannot be mistaken for one another.
    const FXColor ground = fxrgb(10, 200, 30);
    const FXColor ink = fxrgb(200, 20, 40);
    const FXColor background = fxrgb(30, 60, 230);
    StripedStipple striped;
    // A case uses either its pattern or its bitmap. When the bitmap is set, the pattern beside it
    // is ignored.
    struct pattern_case {
        const char* what;
        FXStipplePattern pattern;
        FXDrawable* bitmap;
    } patterns[] = {
        { "the checkerboard", STIPPLE_GRAY, nullptr },
        { "a sparse pattern", STIPPLE_2, nullptr },
        { "a bitmap", STIPPLE_0, &striped },
        { "the horizontal hatch", STIPPLE_HORZ, nullptr },
        { "the diagonal cross hatch", STIPPLE_CROSSDIAG, nullptr },
    };
    // The drawing call and the test of what it covers belong together and must change together.
    // Both shapes end at pixel 13: a fill of 12 from 2 does, and so does an outline of 11, which
    // reaches one further.
    struct shape_case {
        const char* what;
        void (*draw)(FXDCWindow&);
        bool (*covers)(int32_t x, int32_t y);
    } shapes[] = {
        { "a filled rectangle", [](FXDCWindow& dc) { dc.fillRectangle(2, 2, 12, 12); },
            [](int32_t x, int32_t y) { return x >= 2 && x < 14 && y >= 2 && y < 14; } },
        { "a rectangle's outline", [](FXDCWindow& dc) { dc.drawRectangle(2, 2, 11, 11); },
            [](int32_t x, int32_t y) {
                return x >= 2 && x <= 13 && y >= 2 && y <= 13 && (x == 2 || x == 13 || y == 2 || y == 13);
            } },
    };
    struct style_case {
        FXFillStyle style;
        FXFunction function;
        FXColor inked;
        FXColor gap;
    };
    // Code 5 is left out: it leaves the line mode as it was rather than
    // keep the destination.
    std::vector<style_case> styles;
    // Fill style 2 is run with each function but one, and the gap is always the untouched ground.
    // Fill style 3 is added once, with the plain source function, where the gaps become the
    // background colour.
    for (int function = ROP_CLR; function <= ROP_SET; ++function) {
        const auto each = FXFunction(function);
        if (each != ROP_DST)
            styles.push_back({ FILL_STIPPLED, each, rasterResult(each, ink, ground), ground | 0xFF000000u });
    }
    styles.push_back({ FILL_OPAQUESTIPPLED, ROP_SRC, ink, background });
    // The row below every shape, filled solid after it.
    constexpr int32_t solid_row = 15;
    for (const style_case& style : styles) {
        for (const pattern_case& pattern : patterns) {
            for (const shape_case& shape : shapes) {
                // One body runs for each combination, so the trace names the pattern, shape, style
                // and function in a failure message.
                SCOPED_TRACE(std::string(pattern.what) + ", " + shape.what + ", fill style "
                    + std::to_string(style.style) + ", function " + std::to_string(style.function));
                auto image = canvas(application(), 16, 16, ground);
                {
                    FXDCWindow dc(image.get());
                    dc.setForeground(ink);
                    dc.setBackground(background);
                    dc.setFunction(style.function);
                    dc.setFillStyle(style.style);
                    if (pattern.bitmap)
                        dc.setStipple(pattern.bitmap, 0, 0);
                    else
                        dc.setStipple(pattern.pattern, 0, 0);
                    shape.draw(dc);
                    // Only the fill style is changed back. The function is deliberately not set
                    // again, so this row shows whether the patterned drawing left the context's
                    // own function in force.
                    dc.setFillStyle(FILL_SOLID);
                    dc.fillRectangle(0, solid_row, 16, 1);
                }
                int inked = 0;
                int gaps = 0;
                for (int32_t y = 0; y < 16; ++y) {
                    for (int32_t x = 0; x < 16; ++x) {
                        const FXColor shown = pixelAt(*image, x, y);
                        if (y == solid_row) {
                            // The fill lies on canvas that no shape touched, so the expected
                            // colour comes from the ink and the ground alone.
                            ASSERT_EQ(shown, rasterResult(style.function, ink, ground))
                                << x << "," << y << " filled solid";
                            continue;
                        }
                        if (!shape.covers(x, y)) {
                            ASSERT_EQ(shown, ground) << x << "," << y << " lies outside the shape";
                            continue;
                        }
                        // The ink and the gap are counted separately. For a function whose result
                        // happened to equal the gap colour, one pixel would count as both.
                        inked += shown == (style.inked | 0xFF000000u);
                        gaps += shown == (style.gap | 0xFF000000u);
                        // Inside the shape only two colours may appear. A third one would mean
                        // that a pass of its own changed a pixel it should have left alone.
                        ASSERT_TRUE(shown == (style.inked | 0xFF000000u) || shown == (style.gap | 0xFF000000u))
                            << x << "," << y << " shows " << std::hex << shown;
                    }
                }
                // Both counts must be above 0: a pattern ignored, drawn solid or not drawn at all
                // would otherwise pass the checks on single pixels.
                EXPECT_GT(inked, 0);
                EXPECT_GT(gaps, 0);
            }
        }
    }
}

// Text goes where the font measures it: every unit advances by its own
// width, as views that add widths up unit by unit expect, and a run drawn
// in two pieces, the second at the width of the first, inks what the whole
// run inks. Letters, a surrogate pair, combining marks and a tab alike.
TEST_F(Images, TextDrawnInPiecesInksWhatTheWholeRunInks)
{
    FXFont font(&application(), u"Tahoma", 8);
    font.create();
    // The split counts units of 16 bits, not characters. Each one falls after a complete
    // character: 4 in the second text lies behind the surrogate pair, 4 in the third behind the
    // letter after the mark, and 4 in the last behind the tab.
    const struct {
        const char* what;
        std::u16string text;
        uint32_t split;
    } cases[] = {
        { "letters", u"Type words here and there", 11 },
        { "a surrogate pair", u"ab\U0001D400cd\U0001F600", 4 },
        { "combining marks", u"re\u0301sume\u0301 done", 4 },
        { "a tab", u"one\ttwo", 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char16_t* text = c.text.data();
        const auto length = static_cast<uint32_t>(c.text.size());
        std::vector<int32_t> advances(length);
        ASSERT_TRUE(font.getTextAdvances(text, length, advances.data()));
        int32_t sum = 0;
        for (uint32_t i = 0; i < length; ++i) {
            // The sum of the advances before unit i must equal the width of the first i units. At
            // i = 0 both are 0, and the check after the loop covers the full length.
            EXPECT_EQ(sum, font.getTextWidth(text, i)) << i;
            // Each unit is also measured by itself, including a single half of a surrogate pair,
            // and must give the same advance as it does within the run.
            EXPECT_EQ(advances[i], font.getTextWidth(text + i, 1)) << i;
            sum += advances[i];
        }
        EXPECT_EQ(sum, font.getTextWidth(text, length));
        // Draws the text in two parts on a fresh canvas. With the split at the full length the
        // second part is empty, so the same code draws the whole run for comparison.
        const auto drawn = [&](uint32_t split) {
            auto image = canvas(application(), 160, 20);
            FXDCWindow dc(image.get());
            dc.setTextFont(&font);
            dc.setForeground(black);
            dc.drawText(2, 14, text, split);
            dc.drawText(2 + font.getTextWidth(text, split), 14, text + split, length - split);
            // The image lives on the heap and only its pointer is handed out, so the device
            // context, which ends as the lambda returns, still refers to a living image.
            return image;
        };
        const auto whole = drawn(length);
        const auto pieces = drawn(c.split);
        int32_t differing = 0;
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 160; ++x)
                differing += pixelAt(*whole, x, y) != pixelAt(*pieces, x, y);
        EXPECT_EQ(differing, 0);
        // Two empty canvases would also agree, so the whole run has to have left some ink.
        EXPECT_LT(countOf(*whole, white), 160 * 20) << "something is drawn";
    }
}

// The image's context is shared: what one device context set is gone for
// the next.
TEST_F(Images, DrawingStateEndsWithItsDeviceContext)
{
    auto image = canvas(application(), 10, 10);
    {
        FXDCWindow dc(image.get());
        dc.setFunction(ROP_SRC_XOR_DST);
        dc.setClipRectangle(0, 0, 1, 1);
        dc.setForeground(red);
    }
    // A second device context on the same image gets the same native context, so what is checked
    // below is whether the first one put its state back when it ended.
    FXDCWindow dc(image.get());
    HDC native = static_cast<HDC>(dc.dc());
    EXPECT_EQ(GetROP2(native), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(native), RGB(0, 0, 0));
    RECT clip {};
    // A plain rectangular region reaching x 10 is the full width of the image; the clip of one
    // pixel set above would have ended at 1.
    EXPECT_EQ(GetClipBox(native, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 10);
}

TEST_F(Images, XorTwiceRestoresTheDestination)
{
    auto image = canvas(application(), 10, 10, fxrgb(10, 200, 30));
    {
        FXDCWindow dc(image.get());
        dc.setFunction(ROP_SRC_XOR_DST);
        dc.setForeground(white);
        dc.drawLine(0, 5, 9, 5);
        // Exclusive or with white inverts each channel: 255 - 10 = 245, 255 - 200 = 55 and 255 -
        // 30 = 225. The pixel is read while the context is still open, between the two lines.
        EXPECT_EQ(dc.readPixel(3, 5), fxrgb(245, 55, 225));
        dc.drawLine(0, 5, 9, 5);
    }
    // Both lines cover the same pixels, so the second undoes the first and all 10 x 10 pixels have
    // the ground colour again.
    EXPECT_EQ(countOf(*image, fxrgb(10, 200, 30)), 100);
}

TEST_F(Images, UncreatedDrawableDrawsNothing)
{
    FXImage image(&application(), nullptr, 0, 4, 4);
    // The context finds no bitmap, reports it and stays unattached. It can still be used: the line
    // that follows gives a report of its own and draws nothing.
    FXDCWindow dc(&image);
    dc.drawLine(0, 0, 3, 3);
    // A null drawable causes two reports, one for the missing application and one for the drawable
    // itself, in that order.
    FXDCWindow none(nullptr);
    const std::vector<std::u16string> expected {
        u"FXDCWindow::begin: drawable not created yet.\n",
        u"FXDCWindow::drawLine: DC not connected to drawable.\n",
        u"Application object cannot be NULL\n",
        u"FXDCWindow::begin: NULL drawable.\n",
    };
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(dc.drawable(), nullptr);
}

}

namespace {

// Blending and icons through the device context.

std::unique_ptr<FXImage> alphaImage(const pixel_bytes& rgba, int32_t width, int32_t height,
                                    uint32_t options = 0)
{
    // IMG_KEEP is not set unless the caller adds it, so create() frees the copied pixels and the
    // blending has to work from the section.
    auto image = std::make_unique<FXImage>(&application(), ownedCopy(rgba),
                                           IMG_OWNED | IMG_ALPHA | options, width, height);
    image->create();
    return image;
}

TEST_F(Images, BlendTable)
{
    // The parameters are used only when useAlphaCall is set. In the rows below, the first value
    // chooses the destination, rather than the background colour, as what lies beneath; the second
    // turns the constant on and the third is the constant.
    struct blend_case {
        const char* what;
        pixel_bytes pixel;
        uint32_t options;
        bool useAlphaCall;
        FXBlendParameters parameters;
        FXColor expected;
    };
    // Black at alpha 128 leaves 127 parts of what is beneath: 255 x 127 / 256 rounds down to 126.
    // A constant of 0 makes even an opaque pixel vanish, leaving the white canvas or the red
    // background. With IMG_ALPHACOLOR the pixel's green is ignored and the blue foreground is
    // used.
    const blend_case cases[] = {
        { "black at 128 over white", { 0, 0, 0, 128 }, 0, false, {}, fxrgb(126, 126, 126) },
        { "opaque at 128 over the background", { 0, 0, 0, 128 }, IMG_OPAQUE, false, {}, fxrgb(126, 0, 0) },
        { "constant 0 over the destination", { 0, 0, 0, 255 }, 0, true, { 1, 1, 0 }, white },
        { "constant 0 over the background", { 0, 0, 0, 255 }, 0, true, { 0, 1, 0 }, red },
        { "the foreground through the alpha", { 0, 255, 0, 255 }, IMG_ALPHACOLOR, false, {}, blue },
    };
    for (const blend_case& c : cases) {
        auto target = canvas(application(), 3, 3);
        auto image = alphaImage(c.pixel, 1, 1, c.options);
        {
            FXDCWindow dc(target.get());
            dc.setForeground(blue);
            dc.setBackground(red);
            if (c.useAlphaCall)
                dc.drawImageAlpha(image.get(), 1, 1, c.parameters);
            else
                dc.drawImage(image.get(), 1, 1);
        }
        EXPECT_EQ(pixelAt(*target, 1, 1), c.expected) << c.what;
        // Only the centre of the 3 x 3 canvas may change, so 8 pixels stay white, or all 9 when
        // the blend leaves white there too.
        EXPECT_EQ(countOf(*target, white), c.expected == white ? 9 : 8) << c.what;
    }
    EXPECT_TRUE(reports.empty());
}

// A 3 x 2 picture whose pixel i is grey 10 x (i + 1), opaque.
pixel_bytes greyRamp()
{
    // Seen as rows, the picture is 10 20 30 above 40 50 60, so a grey value tells which source
    // pixel arrived.
    pixel_bytes out;
    for (uint8_t i = 0; i < 6; ++i)
        out.insert(out.end(), { uint8_t(10 * (i + 1)), uint8_t(10 * (i + 1)), uint8_t(10 * (i + 1)), 255 });
    return out;
}

TEST_F(Images, BlendTakesTheSourceRectangleInsideThePicture)
{
    auto image = alphaImage(greyRamp(), 3, 2);
    auto target = canvas(application(), 6, 4);
    {
        FXDCWindow dc(target.get());
        // Source (1, 1) is the middle of the lower row, so 50 and 60 arrive at the top left of the
        // target.
        dc.blendImage({ 0, 0, 2, 1 }, image.get(), 1, 1, { 1, 0, 0 });
        // From (2, 1) only one pixel lies inside the picture.
        dc.blendImage({ 0, 2, 5, 5 }, image.get(), 2, 1, { 1, 0, 0 });
        // From (-1, 0) the first column lies outside: it starts at x 1.
        dc.blendImage({ 3, 0, 2, 1 }, image.get(), -1, 0, { 1, 0, 0 });
        FXImage plain(&application(), nullptr, 0, 2, 2);
        plain.create();
        // An image without alpha is not blended at all: the target keeps its white, even though
        // the parameters ask for the background colour.
        dc.blendImage({ 0, 3, 2, 1 }, &plain, 0, 0, { 0, 1, 0 });
    }
    EXPECT_EQ(pixelAt(*target, 0, 0), fxrgb(50, 50, 50));
    EXPECT_EQ(pixelAt(*target, 1, 0), fxrgb(60, 60, 60));
    EXPECT_EQ(pixelAt(*target, 0, 2), fxrgb(60, 60, 60));
    EXPECT_EQ(pixelAt(*target, 1, 2), white);
    EXPECT_EQ(pixelAt(*target, 0, 3), white);
    EXPECT_EQ(pixelAt(*target, 3, 0), white);
    EXPECT_EQ(pixelAt(*target, 4, 0), fxrgb(10, 10, 10));
    // Four of the 24 pixels changed: two from the first call and one each from the second and
    // third. This also shows that the parts outside the picture wrote nothing elsewhere.
    EXPECT_EQ(countOf(*target, white), 24 - 4);
}

TEST_F(Images, ThreeStateAlphaIconDrawsOneThird)
{
    pixel_bytes pixels;
    for (int i = 0; i < 4 * 48; ++i)
        pixels.insert(pixels.end(), { 255, 0, 0, 255 });
    FXIcon icon(&application(), ownedCopy(pixels), 0, IMG_OWNED | IMG_ALPHA | IMG_THREESTATE, 4, 48);
    icon.create();
    // The target is higher than the icon, so drawing more than the upper 16 rows would show up in
    // the count.
    auto target = canvas(application(), 4, 60);
    {
        FXDCWindow dc(target.get());
        dc.drawIcon(&icon, 0, 0);
    }
    EXPECT_EQ(countOf(*target, red), 4 * 16);
    EXPECT_EQ(pixelAt(*target, 0, 15), red);
    EXPECT_EQ(pixelAt(*target, 0, 16), white);
}

TEST_F(Images, TransparentOpaqueAndSunkenIcons)
{
    // Blue is transparent; a red pixel and a black one.
    pixel_bytes pixels { 0, 0, 255, 255, 0, 0, 0, 0, 0 };
    const FXColor green = fxrgb(0, 255, 0);
    FXIcon icon(&application(), ownedCopy(pixels), blue, IMG_OWNED | IMG_KEEP, 3, 1);
    icon.create();
    // The same pixels with IMG_OPAQUE: the transparent colour has no effect and the blue pixel is
    // drawn.
    FXIcon opaque(&application(), ownedCopy(pixels), blue, IMG_OWNED | IMG_OPAQUE, 3, 1);
    opaque.create();
    // Each way of drawing has its own row. The sunken icon takes two, rows 2 and 3, because its
    // hilite lies one pixel lower.
    auto target = canvas(application(), 4, 6, green);
    {
        FXDCWindow dc(target.get());
        dc.drawIcon(&icon, 0, 0);
        dc.drawIcon(&opaque, 0, 1);
        dc.drawIconSunken(&icon, 0, 2);
        // Shaded on both phases of the checkerboard, by a context drawing in
        // colours of its own.
        dc.setForeground(red);
        dc.setBackground(blue);
        dc.drawIconShaded(&icon, 0, 4);
        dc.drawIconShaded(&icon, 0, 5);
    }
    EXPECT_EQ(pixelAt(*target, 0, 0), green);
    EXPECT_EQ(pixelAt(*target, 1, 0), red);
    EXPECT_EQ(pixelAt(*target, 2, 0), black);
    EXPECT_EQ(pixelAt(*target, 0, 1), blue);
    // Sunken: the dark opaque pixels take the shadow, one pixel down and right the hilite.
    const FXColor shadow = application().shadowColor() | 0xFF000000u;
    const FXColor hilite = application().hiliteColor() | 0xFF000000u;
    EXPECT_EQ(pixelAt(*target, 0, 2), green);
    EXPECT_EQ(pixelAt(*target, 1, 2), shadow);
    EXPECT_EQ(pixelAt(*target, 2, 2), shadow);
    // The hilite is the same shape moved to (2, 3) and (3, 3). The shadow covers none of row 3,
    // and (1, 3) lies below the transparent pixel's shifted place, so it keeps the green.
    EXPECT_EQ(pixelAt(*target, 3, 3), hilite);
    EXPECT_EQ(pixelAt(*target, 1, 3), green);
    // Shaded: the transparent pixels keep what was there, the opaque ones
    // take the selection colour.
    const FXColor selection = application().selbackColor() | 0xFF000000u;
    for (int32_t y : { 4, 5 }) {
        EXPECT_EQ(pixelAt(*target, 0, y), green) << y;
        // The comparison holds when each bit of the selection colour is also set in the pixel.
        // Other bits may be set too, so this asks for less than an equal colour, and it has to
        // hold on both phases of the pattern.
        for (int32_t x : { 1, 2 })
            EXPECT_EQ(pixelAt(*target, x, y) | selection, pixelAt(*target, x, y)) << x << "," << y;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Images, IllegalImagesAreReported)
{
    auto target = canvas(application(), 2, 2);
    FXImage uncreated(&application(), nullptr, 0, 2, 2);
    // This icon is valid but has not been created, which is refused in the same way as a null one.
    FXIcon icon(&application(), nullptr, 0, 0, 2, 2);
    {
        FXDCWindow dc(target.get());
        dc.drawImage(&uncreated, 0, 0);
        dc.drawIcon(nullptr, 0, 0);
        dc.drawIconShaded(&icon, 0, 0);
        dc.drawArea(nullptr, 0, 0, 1, 1, 0, 0);
    }
    const std::vector<std::u16string> expected {
        u"FXDCWindow::drawImage: illegal image specified.\n",
        u"FXDCWindow::drawIcon: illegal icon specified.\n",
        u"FXDCWindow::drawIconShaded: illegal icon specified.\n",
        u"FXDCWindow::drawArea: illegal source specified.\n",
    };
    // One report for each of the four calls, in the order of the calls. The context goes on
    // working after each refusal, and the canvas stays white.
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(countOf(*target, white), 4);
}

// The picture classes.

picture_file pngOf(const pixel_bytes& rgba, uint32_t width, uint32_t height)
{
    png_fixture file;
    file.width = width;
    file.height = height;
    file.rows = rgba;
    return file.bytes();
}

TEST_F(Images, PngImageOptionsAndRoundTrip)
{
    const pixel_bytes rgba { 1, 2, 3, 4, 5, 6, 7, 8 };
    const picture_file file = pngOf(rgba, 2, 1);
    // The options given and the options expected after loading. Loading adds IMG_OWNED, since the
    // decoded array belongs to the image, and leaves the others alone.
    struct option_case {
        uint32_t given;
        uint32_t after;
    };
    for (const option_case& c : { option_case { 0, IMG_OWNED }, option_case { IMG_ALPHA, IMG_ALPHA | IMG_OWNED },
                                  option_case { IMG_KEEP, IMG_KEEP | IMG_OWNED } }) {
        FXPNGImage image(&application(), file.data(), file.size(), c.given);
        EXPECT_EQ(image.options(), c.after) << c.given;
        // The pixels have 4 channels whether or not IMG_ALPHA was given.
        EXPECT_EQ(image.channels(), 4);
        EXPECT_EQ(pixelsOf(image), rgba);
    }
    EXPECT_EQ(FXPNGImage(&application()).options(), uint32_t(IMG_ALPHA));

    FXPNGImage image(&application(), file.data(), file.size());
    FXMemoryStream out;
    out.open(STREAM_SAVING);
    // PNG loses nothing, so the second image must have exactly the same bytes, alpha included.
    ASSERT_TRUE(image.savePixels(out));
    const picture_file saved(out.buffer(), out.buffer() + out.position());
    FXPNGImage back(&application(), saved.data(), saved.size());
    EXPECT_EQ(pixelsOf(back), rgba);
}

TEST_F(Images, TruncatedPictureLeavesNoPixelsAndTheGivenSize)
{
    picture_file png = pngOf({ 1, 2, 3, 4 }, 1, 1);
    png.resize(png.size() / 2);
    bmp_fixture bmpFile;
    bmpFile.data = { 1, 2, 3, 0 };
    picture_file bmp = bmpFile.bytes();
    // The file holds one pixel of 3 bytes and 1 of padding. Without its last 3 bytes, not even the
    // first pixel is complete.
    bmp.resize(bmp.size() - 3);
    // The 7 and 9 are the size to use when the picture gives none. After a failed load they must
    // stand, with no pixels and no report; code that uses such an image has to test pixels().
    FXPNGImage pngImage(&application(), png.data(), png.size(), 0, 7, 9);
    FXPNGIcon pngIcon(&application(), png.data(), png.size(), 0, 0, 7, 9);
    FXBMPImage bmpImage(&application(), bmp.data(), bmp.size(), 0, 7, 9);
    for (const FXImage* image : std::initializer_list<const FXImage*> { &pngImage, &pngIcon, &bmpImage }) {
        EXPECT_EQ(image->pixels(), nullptr);
        EXPECT_EQ(image->width(), 7);
        EXPECT_EQ(image->height(), 9);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Images, IconClassesTakeTheirTransparentColour)
{
    // Corners: three red and one green; PNG alpha 255.
    const pixel_bytes rgba { 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255 };
    const picture_file png = pngOf(rgba, 2, 2);
    gif_fixture gifFile;
    gifFile.width = 2;
    gifFile.height = 1;
    // Two colours: index 0 is (9, 8, 7) and index 1, the background, is (1, 2, 3).
    gifFile.global = { 9, 8, 7, 1, 2, 3 };
    gifFile.background = 1;
    // Code 4 clears the table, 0 and 1 are the two pixels and 5 ends the data.
    gifFile.codes = { 4, 0, 1, 5 };
    const picture_file gif = gifFile.bytes();
    const FXColor given = fxrgb(1, 1, 1);
    struct icon_case {
        const char* what;
        bool isGif;
        uint32_t options;
        FXColor given;
        FXColor transparent;
        uint32_t after;
        int32_t channels;
    };
    // The given colour counts only with IMG_ALPHACOLOR; otherwise a PNG icon has 0 and a GIF icon
    // its background colour. A guess looks at the corners: red has three of four in the PNG, and
    // in the GIF, with one pixel each, the first wins. A GIF icon drops IMG_ALPHA and keeps 3
    // channels, and a given colour of 0 makes it opaque.
    const icon_case cases[] = {
        { "png", false, 0, given, 0, IMG_ALPHA | IMG_OWNED, 4 },
        { "png, given colour", false, IMG_ALPHACOLOR, given, given, IMG_ALPHA | IMG_ALPHACOLOR | IMG_OWNED, 4 },
        { "png, guessed", false, IMG_ALPHAGUESS, given, red, IMG_ALPHA | IMG_ALPHAGUESS | IMG_OWNED, 4 },
        { "gif", true, IMG_ALPHA, given, fxrgb(1, 2, 3), IMG_OWNED, 3 },
        { "gif, given 0", true, IMG_ALPHACOLOR, 0, 0, IMG_ALPHACOLOR | IMG_OPAQUE | IMG_OWNED, 3 },
        { "gif, guessed", true, IMG_ALPHAGUESS, given, fxrgb(9, 8, 7), IMG_ALPHAGUESS | IMG_OWNED, 3 },
    };
    for (const icon_case& c : cases) {
        std::unique_ptr<FXIcon> icon;
        if (c.isGif)
            icon = std::make_unique<FXGIFIcon>(&application(), gif.data(), gif.size(), c.given, c.options);
        else
            icon = std::make_unique<FXPNGIcon>(&application(), png.data(), png.size(), c.given, c.options);
        EXPECT_EQ(icon->transparentColor(), c.transparent) << c.what;
        EXPECT_EQ(icon->options(), c.after) << c.what;
        EXPECT_EQ(icon->channels(), c.channels) << c.what;
        EXPECT_NE(icon->pixels(), nullptr) << c.what;
    }
}

TEST_F(Images, BmpImageTakesTheChannelsOfItsOptions)
{
    bmp_fixture rgbFile;
    // One pixel stored as blue, green, red, then a byte of padding to fill the row to 4. The
    // loaded pixel is turned to red, green, blue, and its alpha is filled with 255.
    rgbFile.data = { 3, 2, 1, 0 };
    const picture_file rgb = rgbFile.bytes();
    FXBMPImage withAlpha(&application(), rgb.data(), rgb.size(), IMG_ALPHA);
    EXPECT_EQ(pixelsOf(withAlpha), (pixel_bytes { 1, 2, 3, 255 }));
    withAlpha.create();
    EXPECT_EQ(pixelAt(withAlpha, 0, 0), fxrgb(1, 2, 3));

    FXMemoryStream out;
    out.open(STREAM_SAVING);
    // A new image is loaded for saving, because create() has freed the pixel array of the first
    // one.
    FXBMPImage kept(&application(), rgb.data(), rgb.size(), IMG_ALPHA);
    ASSERT_TRUE(kept.savePixels(out));
    // A file header of 14 bytes, an information header of 40 and one padded row of 4 make 58. The
    // row starts at 54 and has no alpha: its fourth byte is the padding.
    EXPECT_EQ(out.position(), 58u);
    EXPECT_EQ(pixel_bytes(out.buffer() + 54, out.buffer() + 58), (pixel_bytes { 3, 2, 1, 0 }));
}

TEST_F(Images, PngCursorHasItsHotSpot)
{
    pixel_bytes rgba;
    // The alpha alternates by index, and as the width is even this makes columns: even ones
    // transparent, odd ones opaque.
    for (int i = 0; i < 16 * 16; ++i)
        rgba.insert(rgba.end(), { 0, 0, 0, uint8_t(i % 2 ? 255 : 0) });
    const picture_file png = pngOf(rgba, 16, 16);
    FXPNGCursor cursor(&application(), png.data(), png.size(), FXCursor::move_shape, 5, 7);
    // As a cursor, it has its picture's size and its hot spot.
    const FXCursor& asCursor = cursor;
    EXPECT_EQ(asCursor.width(), 16);
    EXPECT_EQ(asCursor.height(), 16);
    EXPECT_EQ(asCursor.hotX(), 5);
    EXPECT_EQ(asCursor.hotY(), 7);
    cursor.create();
    ASSERT_NE(cursor.handle(), nullptr);
    ICONINFO info {};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(cursor.handle()), &info));
    // The system keeps icons and cursors in the same kind of object; only this flag being false
    // makes it a cursor, for which the hot spot is used.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    // GetIconInfo makes new copies of both bitmaps, which the caller has to delete; the cursor
    // keeps its own.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);

    // Without picture data the cursor falls back to the system's cursor for the shape given. The
    // system shares that one, so loading it again returns the same handle and the two can be
    // compared.
    FXPNGCursor stock(&application(), nullptr, 0, FXCursor::move_shape);
    stock.create();
    EXPECT_EQ(stock.handle(), LoadCursorA(nullptr, IDC_SIZEALL));
}

TEST_F(Images, PictureClassesAreMadeByName)
{
    for (const char16_t* name : { u"FXImage", u"FXIcon", u"FXPNGImage", u"FXPNGIcon", u"FXBMPImage",
                                  u"FXGIFIcon", u"FXPNGCursor" }) {
        // The lookup goes by the class name as text, so renaming a class changes what is found
        // here.
        const FXClassRecord* record = FXClassRecord::findByName(name);
        ASSERT_NE(record, nullptr) << std::string(name, name + std::char_traits<char16_t>::length(name));
        ASSERT_NE(record->factory, nullptr);
        // The factory takes no arguments and gives an object that the caller owns. It is held and
        // deleted through the base class.
        std::unique_ptr<FXObject> made(record->factory());
        // Asks the object itself for its class, so a factory that made an object of a base class
        // instead would fail here.
        EXPECT_TRUE(made->isInstanceOf(record));
    }
}

}
