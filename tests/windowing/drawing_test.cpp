/*
 * Checks the application object, visuals, cursors, drawables, regions and fonts against the live
 * Win32 system, reading native handles back through GDI and USER calls. The Drawing fixture gives
 * a test its own application with an open display and captures the reports, and the other suite
 * names are aliases of it. A replaced array delete records freed addresses while a flag is set,
 * which shows whether a cursor released its arrays or left them to the caller. The font
 * substitution tests extend the fixture and redirect the user's registry key before the
 * application is made.
 */
#include "foundation/FXMemoryStream.h"
#include "tests/support/captured_reports.h"
#include "tests/support/saved_bytes.h"
#include "windowing/FXApp.h"
#include "windowing/FXCursor.h"
#include "windowing/FXDrawable.h"
#include "windowing/FXFont.h"
#include "windowing/FXRegion.h"
#include "windowing/FXVisual.h"
#include "windowing/stipple_patterns.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

// The arrays freed while a test watches, so that it can tell whose memory a
// cursor gave back.
namespace {
// Set only around the code under test. The replaced operator serves the whole program, so without
// the flag unrelated frees would fill the list.
bool watching = false;
// A fixed array, because the recording happens inside operator delete[] and must not allocate or
// free memory itself.
std::array<const void*, 16> freed {};
size_t freedCount = 0;
}

// Replaces the array delete of the whole program. Null is not recorded, and after 16 addresses
// further arrays are still freed but no longer noted. Using std::free requires that operator new[]
// takes its memory from malloc.
void operator delete[](void* pointer) noexcept
{
    if (watching && pointer && freedCount < freed.size())
        freed[freedCount++] = pointer;
    std::free(pointer);
}

// The compiler may call this sized form instead, so it forwards to the other one and the free is
// recorded either way.
void operator delete[](void* pointer, size_t) noexcept
{
    operator delete[](pointer);
}

namespace {

// Looks only at the entries recorded so far and compares addresses without reading through them,
// so the pointer may already be dangling.
bool wasFreed(const void* pointer)
{
    return std::find(freed.begin(), freed.begin() + freedCount, pointer) != freed.begin() + freedCount;
}

// Every test runs with an application object whose display is open, and
// with the reports captured.
class Drawing : public CapturedReports {
protected:
    // The capture is set up before the application and taken down after it, so it spans the
    // application's whole life.
    void SetUp() override
    {
        CapturedReports::SetUp();
        m_app = new FXApp(u"DrawingTest", u"FXDefault");
        // If the display does not open, the fatal failure makes the framework skip the test body;
        // TearDown still runs and deletes the application.
        ASSERT_TRUE(m_app->initDisplay());
    }

    void TearDown() override
    {
        delete m_app;
        CapturedReports::TearDown();
    }

    FXApp* app() const { return m_app; }

private:
    FXApp* m_app { nullptr };
};

using ApplicationObject = Drawing;
using Stipples = Drawing;
using Visuals = Drawing;
using Cursors = Drawing;
using Drawables = Drawing;
using Regions = Drawing;
using Fonts = Drawing;

// GetSysColor leaves the top byte 0, while an FXColor keeps its alpha there, so the expected value
// has that byte filled: 0x00332211 becomes 0xFF332211.
TEST_F(ApplicationObject, SystemColoursBecomeOpaque)
{
    struct colour {
        FXColor value;
        int index;
    };
    const colour cases[] = {
        { app()->borderColor(), COLOR_WINDOWFRAME },
        { app()->baseColor(), COLOR_BTNFACE },
        { app()->hiliteColor(), COLOR_BTNHIGHLIGHT },
        { app()->shadowColor(), COLOR_BTNSHADOW },
        { app()->backColor(), COLOR_WINDOW },
        { app()->foreColor(), COLOR_BTNTEXT },
        { app()->selforeColor(), COLOR_HIGHLIGHTTEXT },
        { app()->selbackColor(), COLOR_HIGHLIGHT },
        { app()->tipforeColor(), COLOR_INFOTEXT },
        { app()->tipbackColor(), COLOR_INFOBK },
    };
    for (const colour& c : cases)
        EXPECT_EQ(c.value, FXColor(GetSysColor(c.index)) | 0xFF000000u) << "system colour " << c.index;
}

TEST_F(ApplicationObject, MakesItsVisualsAndKnowsItself)
{
    EXPECT_EQ(FXApp::instance(), app());
    EXPECT_EQ(app()->monoVisual()->flags(), 1u);
    EXPECT_EQ(app()->monoVisual()->depth(), 32u);
    EXPECT_EQ(app()->defaultVisual()->flags(), 0u);
    EXPECT_EQ(app()->defaultVisual()->depth(), 32u);
    EXPECT_EQ(app()->registry().applicationKey(), FXWString(u"DrawingTest"));
    EXPECT_EQ(app()->registry().vendorKey(), FXWString(u"FXDefault"));
    EXPECT_NE(app()->display(), nullptr);
    EXPECT_TRUE(reports.empty());
}

// The fixture's application is still alive when the second is made. The newcomer is reported, yet
// it takes over as the current instance.
TEST_F(ApplicationObject, SecondApplicationIsReportedAndBecomesTheCurrentOne)
{
    {
        FXApp second(u"Second", u"FXDefault");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], u"Warning: Trying to construct multiple application objects.\n");
        EXPECT_EQ(FXApp::instance(), &second);
    }
    // Destroying the second clears the current instance; it does not hand the place back to the
    // first application, which still exists.
    EXPECT_EQ(FXApp::instance(), nullptr);
}

TEST_F(ApplicationObject, DisplayOpensOnceAndClosesOnce)
{
    EXPECT_TRUE(app()->displayOpen());
    // The first stipple's handle serves as a witness: a second initDisplay must succeed without
    // making the bitmaps anew, so the handle has to stay the same.
    HBITMAP first = reinterpret_cast<HBITMAP>(app()->stipple(0));
    EXPECT_TRUE(app()->initDisplay());
    EXPECT_EQ(reinterpret_cast<HBITMAP>(app()->stipple(0)), first);
    app()->closeDisplay();
    EXPECT_FALSE(app()->displayOpen());
    EXPECT_EQ(app()->display(), nullptr);
    // Closing a display that is already closed must change nothing.
    app()->closeDisplay();
    EXPECT_FALSE(app()->displayOpen());
}

// The stock cursor table: which stock shape each entry is, or the size and
// hot spot of a bitmap one.
struct stock_entry {
    FXApp::stock_cursor index;
    FXCursor::stock_shape shape;
    // Stock shapes expect a hot spot of -1, -1. Their zero sizes are never compared, as the test
    // checks width and height for bitmap cursors only.
    int32_t width, height, hotX, hotY;
};

const stock_entry stock_table[] = {
    { FXApp::arrowCursor, FXCursor::arrow_shape, 0, 0, -1, -1 },
    { FXApp::rarrowCursor, FXCursor::rarrow_shape, 0, 0, -1, -1 },
    { FXApp::textCursor, FXCursor::text_shape, 0, 0, -1, -1 },
    { FXApp::hsplitCursor, FXCursor::bitmap_shape, 32, 32, 11, 11 },
    { FXApp::vsplitCursor, FXCursor::bitmap_shape, 32, 32, 11, 11 },
    { FXApp::xsplitCursor, FXCursor::bitmap_shape, 32, 32, 11, 11 },
    { FXApp::swatchCursor, FXCursor::bitmap_shape, 32, 32, 5, 5 },
    { FXApp::moveCursor, FXCursor::move_shape, 0, 0, -1, -1 },
    { FXApp::dragVCursor, FXCursor::vsize_shape, 0, 0, -1, -1 },
    { FXApp::dragHCursor, FXCursor::hsize_shape, 0, 0, -1, -1 },
    { FXApp::dragTLCursor, FXCursor::nwse_shape, 0, 0, -1, -1 },
    { FXApp::dragTRCursor, FXCursor::nesw_shape, 0, 0, -1, -1 },
    { FXApp::dndStopCursor, FXCursor::no_shape, 0, 0, -1, -1 },
    { FXApp::dndCopyCursor, FXCursor::bitmap_shape, 32, 32, 3, 2 },
    { FXApp::dndMoveCursor, FXCursor::bitmap_shape, 32, 32, 3, 2 },
    { FXApp::dndLinkCursor, FXCursor::bitmap_shape, 32, 32, 3, 2 },
    { FXApp::crosshairCursor, FXCursor::bitmap_shape, 32, 32, 15, 15 },
    { FXApp::cornerNECursor, FXCursor::bitmap_shape, 16, 16, 12, 3 },
    { FXApp::cornerNWCursor, FXCursor::bitmap_shape, 16, 16, 3, 3 },
    { FXApp::cornerSECursor, FXCursor::bitmap_shape, 16, 16, 12, 12 },
    { FXApp::cornerSWCursor, FXCursor::bitmap_shape, 16, 16, 3, 12 },
    { FXApp::rotateCursor, FXCursor::bitmap_shape, 32, 32, 9, 9 },
};

// The system's own cursor of each stock shape.
LPCSTR systemCursor(FXCursor::stock_shape shape)
{
    // The arrow and the right-hand arrow both reach the default, so rarrow_shape is expected to
    // give the ordinary system arrow.
    switch (shape) {
    case FXCursor::text_shape: return IDC_IBEAM;
    case FXCursor::wait_shape: return IDC_WAIT;
    case FXCursor::cross_shape: return IDC_CROSS;
    case FXCursor::vsize_shape: return IDC_SIZENS;
    case FXCursor::hsize_shape: return IDC_SIZEWE;
    case FXCursor::move_shape: return IDC_SIZEALL;
    case FXCursor::no_shape: return IDC_NO;
    case FXCursor::nesw_shape: return IDC_SIZENESW;
    case FXCursor::nwse_shape: return IDC_SIZENWSE;
    default: return IDC_ARROW;
    }
}

TEST_F(ApplicationObject, StockCursorsFollowTheTableAndBecomeNativeCursors)
{
    for (const stock_entry& e : stock_table) {
        FXCursor* cursor = app()->stockCursor(e.index);
        ASSERT_NE(cursor, nullptr) << int(e.index);
        EXPECT_EQ(cursor->shape(), e.shape) << int(e.index);
        EXPECT_EQ(cursor->hotX(), e.hotX) << int(e.index);
        EXPECT_EQ(cursor->hotY(), e.hotY) << int(e.index);
        cursor->create();
        ASSERT_NE(cursor->handle(), nullptr) << int(e.index);
        if (e.shape != FXCursor::bitmap_shape) {
            // LoadCursorA returns the system's shared handle for a predefined cursor, so loading
            // it again must give the very handle that the cursor object holds.
            EXPECT_EQ(cursor->handle(), LoadCursorA(nullptr, systemCursor(e.shape))) << int(e.index);
            continue;
        }
        EXPECT_EQ(cursor->width(), e.width) << int(e.index);
        EXPECT_EQ(cursor->height(), e.height) << int(e.index);
        ICONINFO info {};
        // Reads the hot spot back from the native cursor, which shows that it reached the system
        // and not just the object's fields.
        ASSERT_TRUE(GetIconInfo(static_cast<HCURSOR>(cursor->handle()), &info)) << int(e.index);
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(int32_t(info.xHotspot), e.hotX) << int(e.index);
        EXPECT_EQ(int32_t(info.yHotspot), e.hotY) << int(e.index);
        // GetIconInfo hands out new bitmaps that the caller must delete. A monochrome cursor has
        // no colour bitmap, hence the check before the second deletion.
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    // The wait cursor has its own accessor and no entry in the table, so it is checked separately.
    FXCursor* wait = app()->waitCursor();
    EXPECT_EQ(wait->shape(), FXCursor::wait_shape);
    wait->create();
    EXPECT_EQ(wait->handle(), LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_TRUE(reports.empty());
}

TEST_F(Stipples, EachBitmapHoldsItsRowsAndGoesWithTheDisplay)
{
    // The handles are kept past closeDisplay, when the application no longer gives them out, so
    // that their deletion can be checked.
    std::array<HBITMAP, FXApp::stipple_count> made {};
    for (uint32_t k = 0; k < FXApp::stipple_count; ++k) {
        made[k] = reinterpret_cast<HBITMAP>(app()->stipple(k));
        ASSERT_NE(made[k], nullptr) << k;
        BITMAP shape {};
        ASSERT_EQ(GetObjectW(made[k], sizeof shape, &shape), int(sizeof shape));
        EXPECT_EQ(shape.bmWidth, 8);
        EXPECT_EQ(shape.bmHeight, 8);
        EXPECT_EQ(shape.bmBitsPixel, 1);
        // GetBitmapBits pads rows to 16 bits, so 8 rows of 8 pixels take 16 bytes and row r lies
        // at byte 2 * r; the byte after it is padding.
        uint8_t bits[16] {};
        ASSERT_EQ(GetBitmapBits(made[k], sizeof bits, bits), LONG(sizeof bits)) << k;
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(bits[2 * row], stipple_rows[k][row]) << "pattern " << k << " row " << row;
    }
    // The loop compares the bitmaps with the table they share, so it would not notice a wrong
    // table. These two literals pin one pattern: 0xAA and 0x55 are alternating bits shifted by one
    // pixel, a checkerboard.
    EXPECT_EQ(stipple_rows[8][0], 0xAA);
    EXPECT_EQ(stipple_rows[8][1], 0x55);
    // The count itself is the first index out of range and must give null.
    EXPECT_EQ(app()->stipple(FXApp::stipple_count), nullptr);
    app()->closeDisplay();
    for (uint32_t k = 0; k < FXApp::stipple_count; ++k) {
        EXPECT_EQ(app()->stipple(k), nullptr);
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(made[k]), 0u) << "pattern " << k << " was not deleted";
    }
}

// The top byte is replaced, whatever alpha it held, by 0x02, the mark of a PALETTERGB value:
// 0x80332211 keeps 0x332211 and becomes 0x02332211.
TEST_F(Visuals, DevicePixelDropsAlphaForThePaletteMark)
{
    const std::pair<FXColor, uint32_t> cases[] = {
        { 0x00332211, 0x02332211 },
        { 0x80332211, 0x02332211 },
        { 0xFF332211, 0x02332211 },
        { 0xFFFFFFFF, 0x02FFFFFF },
        { 0x00000000, 0x02000000 },
    };
    for (const auto& [colour, pixel] : cases)
        EXPECT_EQ(FXVisual::getPixel(colour), pixel) << std::hex << colour;
}

TEST_F(Visuals, ColourLimitIsAtLeastTwoAndReportedAfterCreate)
{
    // A requested depth of 0 is raised to 1.
    FXVisual visual(app(), 0, 0);
    EXPECT_EQ(visual.depth(), 1u);
    EXPECT_EQ(visual.getMaxColors(), 1000000u);
    visual.setMaxColors(1);
    EXPECT_EQ(visual.getMaxColors(), 2u);
    visual.setMaxColors(125);
    EXPECT_EQ(visual.getMaxColors(), 125u);
    EXPECT_TRUE(reports.empty());
    visual.create();
    ASSERT_TRUE(visual.created());
    // After create the call is reported but still takes effect: the limit goes from 125 to 2, the
    // lowest value allowed.
    visual.setMaxColors(1);
    EXPECT_EQ(visual.getMaxColors(), 2u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXVisual::setMaxColors: visual already initialized.\n");
}

// This screen has no palette: the visual is plain, with no colour levels.
TEST_F(Visuals, CreateOnTheTrueColourScreenMarksTheVisualOnly)
{
    // The expectations below hold only on a screen without a palette, so that is asserted first.
    // The context is released before the assertion, which may leave the test.
    HDC screen = GetDC(nullptr);
    const bool palette = GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE;
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(palette);
    FXVisual* visual = app()->defaultVisual();
    visual->create();
    EXPECT_TRUE(visual->created());
    EXPECT_EQ(visual->type(), FXVisual::plain);
    EXPECT_EQ(visual->totalColors(), 0u);
    EXPECT_EQ(visual->palette(), nullptr);
    visual->destroy();
    EXPECT_FALSE(visual->created());
}

TEST_F(Visuals, CreateWaitsForTheDisplay)
{
    // With the display closed, create must return without marking the visual as created.
    app()->closeDisplay();
    FXVisual visual(app(), 0, 32);
    visual.create();
    EXPECT_FALSE(visual.created());
}

TEST_F(Visuals, FlagsAndColourCountTravelThroughAStream)
{
    FXVisual visual(app(), 7, 32);
    // The application travels as the stream's container.
    const std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(&visual); }, app());
    // The reading stream gets the same application as its container, so the reference saved with
    // the visual resolves to app() again.
    FXMemoryStream in(app());
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(loaded, nullptr);
    // The type is checked before the casts below, which do no checking of their own.
    ASSERT_TRUE(loaded->isInstanceOf<FXVisual>());
    EXPECT_EQ(static_cast<FXVisual*>(loaded)->flags(), 7u);
    EXPECT_EQ(static_cast<FXVisual*>(loaded)->numColors(), 0u);
    EXPECT_EQ(static_cast<FXVisual*>(loaded)->app(), app());
    // loadObject made a new object, and it belongs to the caller.
    delete loaded;
}

// A 16 x 16 cursor, two bytes a row: a black square with a white rim.
struct cursor_bits {
    // A cursor made from these arrays keeps the pointers and copies nothing, so the cursor_bits
    // object must outlive it.
    std::vector<uint8_t> source = std::vector<uint8_t>(32, 0x00);
    std::vector<uint8_t> mask = std::vector<uint8_t>(32, 0x00);

    cursor_bits()
    {
        // Only the first byte of rows 2 to 7 is set. Bit 0 is the leftmost pixel, so mask 0xFC
        // makes pixels 2 to 7 opaque, and source 0x78 makes pixels 3 to 6 black on rows 3 to 6.
        // The opaque pixels left over form the white rim, one pixel wide.
        for (int y = 2; y < 8; ++y) {
            mask[2 * y] = 0xFC;
            source[2 * y] = y > 2 && y < 7 ? 0x78 : 0x00;
        }
    }
};

// Either array missing is enough: create reports it and leaves the handle null, so two cursors
// give two reports.
TEST_F(Cursors, MissingArrayGivesNoNativeCursor)
{
    cursor_bits bits;
    FXCursor noMask(app(), bits.source.data(), nullptr, 16, 16, 1, 1);
    noMask.create();
    EXPECT_EQ(noMask.handle(), nullptr);
    FXCursor noSource(app(), nullptr, bits.mask.data(), 16, 16, 1, 1);
    noSource.create();
    EXPECT_EQ(noSource.handle(), nullptr);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], u"FXCursor::create: cursor needs both source and mask.\n");
}

// A cursor left for its first use is made by the first read of its handle
// or by create, and stays unmade when it is destroyed or detached, or the
// display closes, before either.
TEST_F(Cursors, ACursorLeftForItsFirstUseIsMadeByItsFirstRead)
{
    cursor_bits bits;
    FXCursor bitmap(app(), bits.source.data(), bits.mask.data(), 16, 16, 4, 5);
    bitmap.createOnFirstUse();
    // A read through the const base only looks at the stored handle, while the cursor's own
    // handle() makes a waiting cursor. This reference lets the test look without causing the
    // creation.
    const FXId& unread = bitmap;
    EXPECT_EQ(unread.handle(), nullptr);
    void* made = bitmap.handle();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(unread.handle(), made);
    EXPECT_EQ(bitmap.handle(), made);

    FXCursor move(app(), FXCursor::move_shape);
    move.createOnFirstUse();
    move.create();
    // Read through the const base again, so the handle found must come from create and not from a
    // first read.
    EXPECT_EQ(static_cast<const FXId&>(move).handle(), LoadCursorA(nullptr, IDC_SIZEALL));

    const struct {
        const char* what;
        // Run between createOnFirstUse and the first read; each of the three must cancel the
        // pending creation.
        void (*before)(FXApp*, FXCursor&);
    } unmade[] = {
        { "destroyed", [](FXApp*, FXCursor& cursor) { cursor.destroy(); } },
        { "detached", [](FXApp*, FXCursor& cursor) { cursor.detach(); } },
        { "the display closed", [](FXApp* application, FXCursor&) { application->closeDisplay(); } },
    };
    // The entry that closes the display has to stay last. Nothing opens it again, so a later entry
    // would find a null handle for that reason alone.
    for (const auto& c : unmade) {
        FXCursor cursor(app(), bits.source.data(), bits.mask.data(), 16, 16, 4, 5);
        cursor.createOnFirstUse();
        c.before(app(), cursor);
        EXPECT_EQ(cursor.handle(), nullptr) << c.what;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Cursors, OversizedCursorIsReportedAndCut)
{
    // Forty pixels take 5 bytes a row, so the arrays have the full 40 * 5 bytes the cursor claims.
    std::vector<uint8_t> source(40 * 5, 0x00);
    std::vector<uint8_t> mask(40 * 5, 0xFF);
    FXCursor cursor(app(), source.data(), mask.data(), 40, 40, 20, 20);
    cursor.create();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXCursor::create: cursor exceeds maximum size of 32x32 pixels\n");
    // Too large a cursor is reported but not refused: the part that fits still becomes a native
    // cursor.
    EXPECT_NE(cursor.handle(), nullptr);
}

TEST_F(Cursors, DestroyReleasesBitmapCursorsAndOnlyForgetsStockOnes)
{
    cursor_bits bits;
    FXCursor bitmap(app(), bits.source.data(), bits.mask.data(), 16, 16, 4, 5);
    bitmap.create();
    HCURSOR made = static_cast<HCURSOR>(bitmap.handle());
    ASSERT_NE(made, nullptr);
    bitmap.destroy();
    EXPECT_EQ(bitmap.handle(), nullptr);
    ICONINFO info {};
    // GetIconInfo fails on a destroyed cursor, which shows that the native object is gone and not
    // just the stored handle.
    EXPECT_FALSE(GetIconInfo(made, &info)) << "the bitmap cursor was not destroyed";

    FXCursor arrow(app(), FXCursor::arrow_shape);
    arrow.create();
    HCURSOR shared = static_cast<HCURSOR>(arrow.handle());
    arrow.destroy();
    EXPECT_EQ(arrow.handle(), nullptr);
    // Stock cursors are shared by the whole system, so destroy may drop only the object's handle.
    // The call succeeding here shows the arrow still exists.
    ASSERT_TRUE(GetIconInfo(shared, &info)) << "the shared arrow was destroyed";
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);

    // A destroyed cursor can be created again, because its source and mask are kept.
    bitmap.create();
    EXPECT_NE(bitmap.handle(), nullptr);
    bitmap.detach();
    EXPECT_EQ(bitmap.handle(), nullptr);
    EXPECT_TRUE(reports.empty());
}

std::vector<uint8_t> saved(const FXCursor& cursor)
{
    // savePixels writes the bare cursor record without an object header, so its fields lie at
    // fixed positions that a test can check.
    return saved_bytes([&](FXStream& out) { cursor.savePixels(out); });
}

TEST_F(Cursors, ReloadedCursorOwnsItsArraysAndTheCallersStayTheCallers)
{
    // The list is global and keeps its entries between tests, so it starts again from empty here.
    freedCount = 0;
    std::vector<uint8_t> bytes;
    // These outlive the loaded cursor so that its arrays can be looked up after it is gone; by
    // then they may only be compared.
    const uint8_t* loadedSource = nullptr;
    const uint8_t* loadedMask = nullptr;
    {
        // Made with new[] so that a cursor wrongly freeing them would go through the replaced
        // delete[] and be seen.
        auto* source = new uint8_t[32];
        auto* mask = new uint8_t[32];
        cursor_bits bits;
        std::copy(bits.source.begin(), bits.source.end(), source);
        std::copy(bits.mask.begin(), bits.mask.end(), mask);
        watching = true;
        {
            FXCursor borrowed(app(), source, mask, 16, 16, 4, 5);
            bytes = saved(borrowed);
        }
        watching = false;
        EXPECT_FALSE(wasFreed(source));
        EXPECT_FALSE(wasFreed(mask));
        // width, height, hot spot, shape, then 32 bytes of each array.
        ASSERT_EQ(bytes.size(), 4u * 4 + 1 + 2 * 32);
        // The header takes four 4-byte fields and one shape byte, 17 in all, so the source begins
        // at byte 17 and the mask at 17 + 32 = 49.
        EXPECT_TRUE(std::equal(bits.source.begin(), bits.source.end(), bytes.begin() + 17));
        EXPECT_TRUE(std::equal(bits.mask.begin(), bits.mask.end(), bytes.begin() + 49));
        delete[] source;
        delete[] mask;
    }

    watching = true;
    {
        // Starts as a stock arrow with no arrays of its own, so the bitmap shape, size and hot
        // spot found below must come from the stream.
        FXCursor loaded(app(), FXCursor::arrow_shape);
        FXMemoryStream in;
        in.open(bytes.data(), bytes.size());
        loaded.loadPixels(in);
        EXPECT_EQ(in.status(), STREAM_OK);
        EXPECT_TRUE(loaded.owned());
        EXPECT_EQ(loaded.shape(), FXCursor::bitmap_shape);
        EXPECT_EQ(loaded.width(), 16);
        EXPECT_EQ(loaded.hotX(), 4);
        EXPECT_EQ(loaded.hotY(), 5);
        loadedSource = loaded.source();
        loadedMask = loaded.mask();
        // Saving the loaded cursor must give the same bytes, so nothing in the record is lost on
        // the way in or out.
        EXPECT_EQ(saved(loaded), bytes);
        loaded.create();
        ICONINFO info {};
        ASSERT_TRUE(GetIconInfo(static_cast<HCURSOR>(loaded.handle()), &info));
        EXPECT_EQ(info.xHotspot, 4u);
        DeleteObject(info.hbmMask);
    }
    watching = false;
    // The loaded cursor has ended by now, and since it owned both arrays it must have freed them.
    EXPECT_TRUE(wasFreed(loadedSource));
    EXPECT_TRUE(wasFreed(loadedMask));
    EXPECT_TRUE(reports.empty());
}

TEST_F(Cursors, DamagedStreamsAreRefusedAndChangeNothing)
{
    // Builds a record with any claimed size: hot spot 1, 1, shape byte 0, then as many 0xFF bytes
    // as asked for, whether or not they match the size.
    const auto record = [](int32_t width, int32_t height, size_t arrayBytes) {
        return saved_bytes([&](FXStream& out) {
            out << width << height << int32_t(1) << int32_t(1) << uint8_t(0);
            for (size_t i = 0; i < arrayBytes; ++i)
                out << uint8_t(0xFF);
        });
    };
    struct damaged {
        const char* what;
        std::vector<uint8_t> bytes;
        FXStreamStatus status;
    };
    // The first two cases carry all the data they claim, 2 * 8 * 5 and 2 * 33 bytes, so only their
    // size can be the reason for refusal. The huge height carries no arrays, yet must give
    // STREAM_BAD_OBJECT and not STREAM_END: the size is judged before any array is read. Seven
    // bytes end inside the 17-byte header.
    const damaged cases[] = {
        { "width 33", record(33, 8, 2 * 8 * 5), STREAM_BAD_OBJECT },
        { "height 33", record(8, 33, 2 * 33), STREAM_BAD_OBJECT },
        { "negative width", record(-1, 8, 0), STREAM_BAD_OBJECT },
        { "huge height", record(8, 0x7FFFFFFF, 0), STREAM_BAD_OBJECT },
        { "cut in the header", std::vector<uint8_t>(7, 0), STREAM_END },
    };
    cursor_bits bits;
    for (const damaged& c : cases) {
        FXCursor cursor(app(), bits.source.data(), bits.mask.data(), 16, 16, 4, 5);
        FXMemoryStream in;
        in.open(c.bytes.data(), c.bytes.size());
        cursor.loadPixels(in);
        EXPECT_EQ(in.status(), c.status) << c.what;
        // A refused record must leave the cursor as it was: still borrowing the same arrays, with
        // its old size and hot spot.
        EXPECT_FALSE(cursor.owned()) << c.what;
        EXPECT_EQ(cursor.source(), bits.source.data()) << c.what;
        EXPECT_EQ(cursor.width(), 16) << c.what;
        EXPECT_EQ(cursor.height(), 16) << c.what;
        EXPECT_EQ(cursor.hotX(), 4) << c.what;
    }
    // Arrays cut short: the cursor owns what it was given room for, zeros past the end.
    std::vector<uint8_t> cut = record(8, 8, 4);
    // An 8 x 8 record needs 8 bytes for each array, 16 together, and only 4 are there. The stream
    // ends early, but the header was good, so the cursor takes ownership all the same.
    FXCursor cursor(app(), FXCursor::arrow_shape);
    FXMemoryStream in;
    in.open(cut.data(), cut.size());
    cursor.loadPixels(in);
    EXPECT_EQ(in.status(), STREAM_END);
    EXPECT_TRUE(cursor.owned());
}

// The smallest concrete drawable: it supplies the two context methods with nothing behind them,
// which is enough to test the size rules of the base class.
class TestDrawable : public FXDrawable {
public:
    TestDrawable(FXApp* application, int32_t width, int32_t height)
        : FXDrawable(application, width, height)
    {
    }
    HDC__* getDC() override { return nullptr; }
    void releaseDC(HDC__*) override { }
};

TEST_F(Drawables, SizeIsNeverBelowOne)
{
    // Zero and negative sizes are both raised to 1, in the constructor and in resize alike, and
    // one side does not affect the other: 0 by 7 becomes 1 by 7.
    TestDrawable drawable(app(), 0, -5);
    EXPECT_EQ(drawable.width(), 1);
    EXPECT_EQ(drawable.height(), 1);
    EXPECT_EQ(drawable.visual(), nullptr);
    drawable.resize(0, 7);
    EXPECT_EQ(drawable.width(), 1);
    EXPECT_EQ(drawable.height(), 7);
    drawable.resize(30, 40);
    EXPECT_EQ(drawable.width(), 30);
    EXPECT_EQ(drawable.height(), 40);
}

// What a region covers: the points given inside or outside, and its box.
struct coverage {
    const char* what;
    // Borrowed, so the region must outlive the case, and the check sees the region as it is at
    // that time.
    const FXRegion* region;
    std::vector<POINT> inside;
    std::vector<POINT> outside;
    RECT box;
};

void expectCoverage(const coverage& c)
{
    HRGN region = reinterpret_cast<HRGN>(c.region->handle());
    for (POINT p : c.inside)
        EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << c.what << ": (" << p.x << ", " << p.y << ")";
    for (POINT p : c.outside)
        EXPECT_FALSE(PtInRegion(region, p.x, p.y)) << c.what << ": (" << p.x << ", " << p.y << ")";
    RECT box {};
    // The right and bottom edges of the box lie just outside the region: a 10 x 10 square at 0, 0
    // has the box 0, 0, 10, 10, but its last point is 9, 9.
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, c.box.left) << c.what;
    EXPECT_EQ(box.top, c.box.top) << c.what;
    EXPECT_EQ(box.right, c.box.right) << c.what;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
}

TEST_F(Regions, CombiningShapesCoversWhatItShould)
{
    const FXRegion empty;
    const FXRegion square(0, 0, 10, 10);
    // The last two values are width and height, so this region reaches from 5 up to, but not
    // including, 15 on both axes.
    const FXRegion fromRectangle(FXRectangle { 5, 5, 10, 10 });
    FXRegion both = square;
    both += fromRectangle;
    FXRegion notch = square;
    notch -= fromRectangle;
    FXRegion nothing(0, 0, 10, 10);
    // Both operands are the same object, so the subtraction must read its right side properly
    // while changing the left. The result is empty.
    nothing -= nothing;
    FXRegion self(2, 2, 4, 4);
    // Assigning a region to itself must not release the native region it is about to copy.
    self = self;
    FXRegion copy(square);
    FXRegion assigned;
    assigned = square;
    // Changing the copies leaves the original alone.
    copy += FXRegion(20, 20, 5, 5);
    // Takes away the left half, so x starts at 5 in this copy while the square still starts at 0.
    assigned -= FXRegion(0, 0, 5, 10);

    // The table comes after all the changes, so the last entry, the square once more, shows
    // whether changing a copy reached it. The point 12, 2 lies in the union's box but in neither
    // square, which tells a true union from a bounding box. Cutting one corner leaves the box of
    // the difference at 10 x 10.
    const coverage cases[] = {
        { "empty", &empty, {}, { { 0, 0 } }, { 0, 0, 0, 0 } },
        { "square", &square, { { 0, 0 }, { 9, 9 } }, { { 10, 10 }, { 10, 0 }, { 0, 10 }, { -1, 0 } },
            { 0, 0, 10, 10 } },
        { "from a rectangle", &fromRectangle, { { 5, 5 }, { 14, 14 } }, { { 15, 15 }, { 4, 5 } },
            { 5, 5, 15, 15 } },
        { "union", &both, { { 0, 0 }, { 9, 9 }, { 14, 14 } }, { { 12, 2 }, { 2, 12 } }, { 0, 0, 15, 15 } },
        { "difference", &notch, { { 0, 0 }, { 4, 9 }, { 9, 4 } }, { { 5, 5 }, { 9, 9 } }, { 0, 0, 10, 10 } },
        { "self-difference", &nothing, {}, { { 0, 0 }, { 5, 5 } }, { 0, 0, 0, 0 } },
        { "self-assignment", &self, { { 2, 2 }, { 5, 5 } }, { { 6, 6 }, { 1, 1 } }, { 2, 2, 6, 6 } },
        { "copy", &copy, { { 0, 0 }, { 20, 20 } }, { { 15, 15 } }, { 0, 0, 25, 25 } },
        { "assigned", &assigned, { { 5, 0 } }, { { 4, 0 } }, { 5, 0, 10, 10 } },
        { "original", &square, { { 4, 0 } }, { { 20, 20 } }, { 0, 0, 10, 10 } },
    };
    for (const coverage& c : cases)
        expectCoverage(c);
    // Equal contents are not enough: each of the three must hold a native region of its own.
    EXPECT_NE(copy.handle(), square.handle());
    EXPECT_NE(assigned.handle(), square.handle());
}

// The height is points * dpi / 72, rounded to the nearest pixel: 9 * 96 / 72 = 12, 8 * 96 / 72 =
// 10.67 becomes 11, and 10 * 96 / 72 = 13.33 becomes 13. It is negative because GDI then takes it
// as the character height without the internal leading.
TEST_F(Fonts, RequestFollowsSizeHintsAndEncoding)
{
    struct request_case {
        const char* what;
        uint32_t points, slant, encoding, hints;
        int32_t dpi;
        LONG height;
        BYTE italic, charset, precision, pitchAndFamily;
    };
    // Where two hints conflict, one wins: fixed over variable pitch, decorative over swiss, modern
    // over roman, roman over script, script over swiss, scalable over raster. Pitch and family are
    // combined in one byte, as in "swiss, fixed". Encoding 3 has no character set of its own here
    // and gets the default. OUT_DEFAULT_PRECIS is 0, so both spellings in the table mean the same.
    const request_case cases[] = {
        { "9 points at 96 dpi", 9, SLANT_REGULAR, 1, 0, 96, -12, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0 },
        { "8 points at 96 dpi", 8, SLANT_REGULAR, 0, 0, 96, -11, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, 0 },
        { "12 points at 120 dpi", 12, SLANT_ITALIC, 2, 0, 120, -20, 1, EASTEUROPE_CHARSET, 0, 0 },
        { "oblique", 10, SLANT_OBLIQUE, 5, 0, 96, -13, 1, RUSSIAN_CHARSET, 0, 0 },
        { "fixed over variable pitch", 9, 0, 7, 0x01 | 0x02, 96, -12, 0, GREEK_CHARSET, 0, FIXED_PITCH },
        { "variable pitch", 9, 0, 6, 0x02, 96, -12, 0, ARABIC_CHARSET, 0, VARIABLE_PITCH },
        { "decorative over swiss", 9, 0, 8, 0x04 | 0x40, 96, -12, 0, HEBREW_CHARSET, 0, FF_DECORATIVE },
        { "modern over roman", 9, 0, 9, 0x08 | 0x10, 96, -12, 0, TURKISH_CHARSET, 0, FF_MODERN },
        { "roman over script", 9, 0, 11, 0x10 | 0x20, 96, -12, 0, THAI_CHARSET, 0, FF_ROMAN },
        { "script over swiss", 9, 0, 13, 0x20 | 0x40, 96, -12, 0, BALTIC_CHARSET, 0, FF_SCRIPT },
        { "swiss, fixed", 9, 0, 0, 0x40 | 0x01, 96, -12, 0, DEFAULT_CHARSET, 0, FF_SWISS | FIXED_PITCH },
        { "raster", 9, 0, 0, 0x80, 96, -12, 0, DEFAULT_CHARSET, OUT_RASTER_PRECIS, 0 },
        { "scalable over raster", 9, 0, 0, 0x80 | 0x200, 96, -12, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0 },
        { "polymorphic", 9, 0, 0, 0x400, 96, -12, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0 },
        { "encoding 3", 9, 0, 3, 0, 96, -12, 0, DEFAULT_CHARSET, 0, 0 },
    };
    for (const request_case& c : cases) {
        FXFont font(app(), u"Tahoma", c.points, 700, c.slant, c.encoding, 0, c.hints);
        // Left without initial values, so describeRequest has to fill every field checked below,
        // including those that are plain zero. The resolution is passed in, which keeps the
        // heights independent of the screen.
        LOGFONTW request;
        font.describeRequest(request, c.dpi);
        EXPECT_EQ(request.lfHeight, c.height) << c.what;
        EXPECT_EQ(request.lfWidth, 0) << c.what;
        EXPECT_EQ(request.lfWeight, 700) << c.what;
        EXPECT_EQ(request.lfItalic, c.italic) << c.what;
        EXPECT_EQ(request.lfUnderline, 0) << c.what;
        EXPECT_EQ(request.lfStrikeOut, 0) << c.what;
        EXPECT_EQ(request.lfCharSet, c.charset) << c.what;
        EXPECT_EQ(request.lfOutPrecision, c.precision) << c.what;
        EXPECT_EQ(request.lfClipPrecision, 0) << c.what;
        EXPECT_EQ(request.lfQuality, 0) << c.what;
        EXPECT_EQ(request.lfPitchAndFamily, c.pitchAndFamily) << c.what;
    }
}

// The pattern hint cannot be made here, so it is dropped wherever a font's
// description comes from.
TEST_F(Fonts, PatternHintIsNeverKept)
{
    // The hint bit 0x100 must be dropped on three routes: here by the constructor, then by
    // setFontDesc, and at last on loading from a stream. The other bit, 0x01, has to survive each
    // time.
    FXFont font(app(), u"Tahoma", 9, 400, 1, 0, 0, 0x100 | 0x01);
    EXPECT_EQ(font.hints(), 0x01u);
    FXFontDesc desc;
    // 257 is 0x101, the same two bits in decimal.
    ASSERT_TRUE(parseFontDesc(desc, u"[Tahoma] 100 700 2 0 3 257"));
    font.setFontDesc(desc);
    EXPECT_EQ(font.face(), FXWString(u"Tahoma"));
    EXPECT_EQ(font.size(), 100u);
    EXPECT_EQ(font.weight(), 700u);
    EXPECT_EQ(font.slant(), 2u);
    EXPECT_EQ(font.setwidth(), 3u);
    EXPECT_EQ(font.hints(), 0x01u);


    // A saved font whose hints, the last field, a stream then says have the bit.
    std::vector<uint8_t> bytes = saved_bytes([&](FXStream& out) { out.saveObject(&font); }, app());
    // The hints are the last four bytes, lowest byte first. The byte at size - 4 holds 0x01, and
    // setting bit 0 of the next one adds 0x100 to the value. The assertion makes sure the change
    // below hits the right field.
    ASSERT_EQ(bytes[bytes.size() - 4], 0x01);
    bytes[bytes.size() - 3] |= 0x01;
    FXMemoryStream in(app());
    in.open(bytes.data(), bytes.size());
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    EXPECT_EQ(in.status(), STREAM_OK);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->isInstanceOf<FXFont>());
    auto* loadedFont = static_cast<FXFont*>(loaded);
    EXPECT_EQ(loadedFont->app(), app());
    EXPECT_EQ(loadedFont->face(), FXWString(u"Tahoma"));
    EXPECT_EQ(loadedFont->size(), 100u);
    EXPECT_EQ(loadedFont->setwidth(), 3u);
    EXPECT_EQ(loadedFont->hints(), 0x01u);
    delete loaded;
    EXPECT_TRUE(reports.empty());
}

// Before create there is no native font to ask, so the metrics are fixed: a height of 1, split
// into ascent 1 and descent 0, text of width 0, and no report.
TEST_F(Fonts, MetricsHaveFixedValuesBeforeCreate)
{
    FXFont font(app(), u"Tahoma", 9);
    EXPECT_TRUE(font.isFixedPitch());
    EXPECT_FALSE(font.hasChar(u'A'));
    EXPECT_EQ(font.getFontWidth(), 1);
    EXPECT_EQ(font.getFontHeight(), 1);
    EXPECT_EQ(font.getFontSpacing(), 1);
    EXPECT_EQ(font.getFontAscent(), 1);
    EXPECT_EQ(font.getFontDescent(), 0);
    EXPECT_EQ(font.getFontLeading(), 0);
    EXPECT_EQ(font.getTextWidth(FXWString(u"Hello")), 0);
    EXPECT_EQ(font.getTextHeight(FXWString(u"Hello")), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Fonts, CreatedFontMeasuresText)
{
    FXFont font(app(), u"Tahoma", 9);
    font.create();
    ASSERT_NE(font.handle(), nullptr);
    EXPECT_TRUE(font.hasChar(u'A'));
    EXPECT_GT(font.getFontHeight(), 1);
    EXPECT_EQ(font.getFontSpacing(), font.getFontHeight());
    EXPECT_GT(font.getFontAscent(), font.getFontDescent());
    // The two parts make up the whole height, so a baseline placed at the ascent leaves exactly
    // the descent below it.
    EXPECT_EQ(font.getFontAscent() + font.getFontDescent(), font.getFontHeight());
    const int32_t one = font.getTextWidth(FXWString(u"W"));
    const int32_t many = font.getTextWidth(FXWString(u"WWWW"));
    EXPECT_GT(one, 0);
    // Compared with three widths and not with exactly four, which leaves room for rounding or
    // spacing between the letters.
    EXPECT_GT(many, 3 * one);
    EXPECT_LE(one, font.getFontWidth());
    EXPECT_EQ(font.getTextHeight(FXWString(u"W")), font.getFontHeight());
    // The length argument limits the measuring: one unit of "WWWW" is as wide as "W" alone.
    EXPECT_EQ(font.getTextWidth(u"WWWW", 1), one);
    EXPECT_TRUE(reports.empty());

    // A created font refuses a new description: the call is reported, and face and size stay as
    // they were.
    font.setFontDesc(FXFontDesc());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"FXFont::setFontDesc: trying to change font after creation.\n");
    EXPECT_EQ(font.face(), FXWString(u"Tahoma"));
    // The size is kept in tenths of a point, so the 9 given to the constructor reads as 90.
    EXPECT_EQ(font.size(), 90u);

    font.destroy();
    EXPECT_EQ(font.handle(), nullptr);
    // A destroyed font measures like one that was never created.
    EXPECT_EQ(font.getTextWidth(FXWString(u"W")), 0);
}

// The face of the font selected into a fresh context.
std::u16string selectedFace(const FXFont& font)
{
    // Selects the font into a memory context and asks for the face in use there, which is the one
    // the system chose and may differ from the one requested. The font must have been created. The
    // previous font goes back before the context is deleted, so the caller's font is not left
    // selected.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, static_cast<HFONT>(font.handle()));
    WCHAR face[LF_FACESIZE] {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return reinterpret_cast<const char16_t*>(face);
}

// The system's menu font names "MS Shell Dlg", which Wine gives as its own
// Tahoma: the two measure alike.
TEST_F(Fonts, MenuFaceIsTahoma)
{
    FXFont tahoma(app(), u"Tahoma", 8);
    tahoma.create();
    ASSERT_NE(tahoma.handle(), nullptr);
    // Without this check, both names could fall back to some third font and still measure alike.
    EXPECT_EQ(selectedFace(tahoma), u"Tahoma");
    FXFont menu(app(), u"MS Shell Dlg", 8);
    menu.create();
    ASSERT_NE(menu.handle(), nullptr);
    const FXWString sample(u"Prepare a boot diskette");
    EXPECT_EQ(menu.getTextWidth(sample), tahoma.getTextWidth(sample));
    EXPECT_EQ(menu.getFontHeight(), tahoma.getFontHeight());
    EXPECT_EQ(menu.getFontWidth(), tahoma.getFontWidth());
}

TEST_F(Fonts, NullTextsAreReported)
{
    FXFont font(app(), u"Tahoma", 9);
    font.create();
    // A null text with a length is reported and measured as 0 wide.
    EXPECT_EQ(font.getTextWidth(nullptr, 3), 0);
    // No text at all is measured as the empty text.
    EXPECT_EQ(font.getTextHeight(nullptr, 0), font.getTextHeight(u"", 0));
    EXPECT_EQ(font.getTextHeight(nullptr, 2), font.getFontHeight());
    // Three calls passed null but only two reports came: a null text of length 0 is accepted
    // silently.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], u"FXFont::getTextWidth: NULL string argument\n");
    EXPECT_EQ(reports[1], u"FXFont::getTextHeight: NULL string argument\n");
}

TEST_F(Fonts, FittingWithARealFontKeepsWithinTheWidth)
{
    FXFont font(app(), u"Tahoma", 9);
    font.create();
    const FXWString text(u"Insert a clean formatted diskette into the drive");
    FXWString result;
    // The limit is exactly the width of the text, which must still count as fitting, so no dots
    // are added.
    fxfittext(result, text, &font, font.getTextWidth(text), true);
    EXPECT_EQ(result, text);
    const int32_t width = font.getTextWidth(text) / 2;
    fxfittext(result, text, &font, width, true);
    // More than the three dots must remain, or the check of the kept start below would have
    // nothing to compare.
    ASSERT_GT(result.length(), 3);
    EXPECT_TRUE(result.endsWith(FXWString(u"...")));
    // The bound allows the result to be up to one "W" wider than the limit.
    EXPECT_LE(font.getTextWidth(result), width + font.getTextWidth(FXWString(u"W")));
    EXPECT_TRUE(text.startsWith(result.tempSubString(0, result.length() - 3)));
}

// The settings of a scratch user key: the application's section
// FONTSUBSTITUTIONS names the face to ask for in place of a face.
class FontSubstitution : public Drawing {
protected:
    void SetUp() override
    {
        // Removes what a run that broke off may have left. The result is not checked, since the
        // key is normally absent.
        RegDeleteTreeW(HKEY_CURRENT_USER, scratch);
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, scratch, &m_user), ERROR_SUCCESS);
        // From here on HKEY_CURRENT_USER means the scratch key throughout this process. It must
        // happen before Drawing::SetUp makes the application, so that its settings come from the
        // scratch key and not from the user's own.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
        Drawing::SetUp();
    }

    void TearDown() override
    {
        // The application goes first, while the redirection still holds. The redirection must end
        // before the tree is deleted, as the scratch path would otherwise be looked up inside the
        // scratch key itself.
        Drawing::TearDown();
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(m_user);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratch);
    }

    static void substitute(const WCHAR* face, const WCHAR* by)
    {
        HKEY section = nullptr;
        // The path is built from the vendor and application names the fixture passes to FXApp; if
        // either changes there, it must change here too.
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\FXDefault\\DrawingTest\\FONTSUBSTITUTIONS", &section),
            ERROR_SUCCESS);
        // The size is in bytes and includes the terminator: "Tahoma" takes (6 + 1) * 2 = 14.
        RegSetValueExW(section, face, 0, REG_SZ, reinterpret_cast<const BYTE*>(by),
            DWORD((lstrlenW(by) + 1) * sizeof(WCHAR)));
        RegCloseKey(section);
    }

    // The face the created font asked for.
    static std::u16string requestedFace(const FXFont& font)
    {
        LOGFONTW request {};
        // GetObjectW returns the description the font was made from, not the font the system
        // picked, so the test works with faces that are not installed.
        GetObjectW(static_cast<HFONT>(font.handle()), sizeof request, &request);
        return reinterpret_cast<const char16_t*>(request.lfFaceName);
    }

private:
    static constexpr const WCHAR* scratch = L"Software\\ZnDrawingTestScratch";
    // Stays open from SetUp to TearDown, for as long as the redirection uses it.
    HKEY m_user { nullptr };
};

// LOGFONTW has room for 32 units of a face name, the last of them the terminator, so at most 31
// can be asked for.
TEST_F(FontSubstitution, SubstituteIsCutToThirtyOneUnits)
{
    const std::u16string forty = u"Substitute face whose name is forty long";
    ASSERT_EQ(forty.size(), 40u);
    substitute(L"Long Face", reinterpret_cast<const WCHAR*>(forty.c_str()));
    substitute(L"Menu Face", L"Tahoma");
    // The application was made in SetUp, before these entries existed, so the registry has to be
    // read now for the fonts below to find them.
    ASSERT_TRUE(app()->registry().read());

    // The cut applies to a substitute and to a face used as given. A face without an entry passes
    // unchanged, and the empty face stays empty yet still gives a font.
    const std::pair<const char16_t*, std::u16string> cases[] = {
        { u"Long Face", forty.substr(0, 31) },
        { u"Menu Face", u"Tahoma" },
        { u"Unlisted", u"Unlisted" },
        { u"", u"" },
        { u"A face named here with more than thirty-one units", u"A face named here with more tha" },
    };
    for (const auto& [face, requested] : cases) {
        FXFont font(app(), face, 9);
        font.create();
        ASSERT_NE(font.handle(), nullptr);
        EXPECT_EQ(requestedFace(font), requested);
    }
    EXPECT_TRUE(reports.empty());
}

}
