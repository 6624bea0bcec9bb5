/*
 * Owns the bitmap theme's shared picture set and paints stretched picture parts from it. The first
 * theme constructed builds the set and the last one destroyed deletes it, with a file-level count
 * deciding which is which, so every live theme reads the same images. The logo's bytes have to be
 * set before that first construction to appear in the set. Pictures are reached through a lookup
 * that creates an image late if the display has opened since. The two frame routines share one
 * corner calculation: one blends corners and reads colours back from the destination, the other
 * reads them from the picture itself. The remaining hooks answer sizes, colours and window shape,
 * or paint the logo.
 */
#include "windowing/FXThemeXP.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXBMPImage.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXPNGImage.h"
#include "windowing/FXRegion.h"
#include "windowing/FXWindow.h"
#include "windowing/theme_pictures.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Holds the address of a span, not a copy, so the table does not depend on whether the picture
// definitions have been initialised before it.
struct picture_entry {
    const std::span<const unsigned char>* bytes;  // none for the logo
    bool bmp;
    uint32_t options;
};

constexpr uint32_t alpha_opaque = IMG_ALPHA | IMG_OPAQUE;

// The set in index order: where each picture comes from and how it is drawn.
const std::array<picture_entry, FXThemeXP::picture_count> pictures { {
    { &mdiBorderPicture, false, IMG_OPAQUE },
    { &mdiTitlePicture, false, IMG_OPAQUE },
    { &mdiTitleRestoredPicture, false, IMG_OPAQUE },
    { &mdiClosePicture, false, IMG_OPAQUE },
    { &mdiMaximisePicture, false, IMG_OPAQUE },
    { &mdiMinimisePicture, false, IMG_OPAQUE },
    { &mdiRestorePicture, false, IMG_OPAQUE },
    { &buttonFacePicture, true, alpha_opaque },
    { &radioIndicatorPicture, true, alpha_opaque },
    { &checkIndicatorPicture, true, alpha_opaque },
    { &arrowGlyphsPicture, false, IMG_ALPHA },
    { &arrowFacePicture, false, IMG_OPAQUE },
    { &verticalTroughPicture, false, IMG_OPAQUE },
    { &horizontalTroughPicture, false, IMG_OPAQUE },
    { &verticalThumbPicture, false, IMG_OPAQUE },
    { &horizontalThumbPicture, false, IMG_OPAQUE },
    { &verticalGripPicture, false, IMG_ALPHA },
    { &horizontalGripPicture, false, IMG_ALPHA },
    { nullptr, false, alpha_opaque },
    { &progressSegmentPicture, false, alpha_opaque },
    { &progressTrackPicture, false, alpha_opaque },
    { &headerItemPicture, false, 0 },
    { &headerFillerPicture, false, 0 },
    { &mdiSmallTitlePicture, false, IMG_OPAQUE },
    { &mdiSmallClosePicture, false, IMG_OPAQUE },
    { &mdiSmallMaximisePicture, false, IMG_OPAQUE },
    { &mdiSmallMinimisePicture, false, IMG_OPAQUE },
} };

// The order the first theme builds the set in.
constexpr std::array<int32_t, FXThemeXP::picture_count> build_order {
    0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 26, 25, 18,
};

// The set shared by every theme, and how many themes share it.
FXImage** theImages = nullptr;
int32_t theInstances = 0;

const uint8_t* logoBytes = nullptr;
size_t logoSize = 0;

// The caller owns the returned image; the shared set keeps it until the last theme goes.
FXImage* buildPicture(FXApp* application, int32_t index)
{
    const picture_entry& entry = pictures[size_t(index)];
    // The logo's entry has no span, so it reads whatever logoBytes holds at this moment, which is
    // null with size 0 when no logo was set.
    if (!entry.bytes)
        return new FXPNGImage(application, logoBytes, logoSize, entry.options, 1, 1);
    if (entry.bmp)
        return new FXBMPImage(application, entry.bytes->data(), entry.bytes->size(), entry.options, 1, 1);
    return new FXPNGImage(application, entry.bytes->data(), entry.bytes->size(), entry.options, 1, 1);
}

// A pixel read back from a device, as an opaque colour.
FXColor readColour(FXDCWindow& dc, int32_t x, int32_t y)
{
    // Replaces the top byte of the raw value: 0x00123456 becomes 0xFF123456.
    return FXColor(dc.getPixelRaw(x, y) & 0xFFFFFF) | 0xFF000000u;
}

// Narrows to 16 bits, so callers must keep every coordinate and extent within -32768 to 32767.
FXRectangle rectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return { int16_t(x), int16_t(y), int16_t(w), int16_t(h) };
}

// A band's line, which ends before its last point; drawn only when it runs
// forwards, since one drawn backwards would paint its start point outside
// the destination.
void drawBand(FXDCWindow& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Bands are horizontal or vertical, so one pair of coordinates is equal and the other decides.
    // From (5, 3) to (5, 8) rows 3 to 7 are painted; equal ends paint nothing.
    if (x1 < x2 || y1 < y2)
        dc.drawLine(x1, y1, x2, y2);
}

// The corners both frame routines keep: half the smallest of the image, the
// source part and the destination, across and down.
struct frame_geometry {
    // Halves round down. For an image and source 20 wide and a destination 100 wide at x = 10, c
    // is 10, the left corner covers 10 to 19, the stretched part runs from xc = 20 up to xr = 100,
    // and the right corner covers 100 to 109.
    frame_geometry(const FXRectangle& destination, const FXImage* image, const FXRectangle& source)
        : c(std::min({ image->width() / 2, source.w / 2, destination.w / 2 }))
        , r(std::min({ image->height() / 2, source.h / 2, destination.h / 2 }))
        , x0(destination.x)
        , y0(destination.y)
        , x1(destination.x + destination.w)
        , y1(destination.y + destination.h)
        , xc(x0 + c)
        , yc(y0 + r)
        , xr(x1 - c)
        , yb(y1 - r)
        , sxc(source.x + c)
        , syc(source.y + r)
        , sxr(source.x + source.w - c)
        , syb(source.y + source.h - r)
    {
    }

    // Members are initialised in declaration order, and the later ones are computed from c, r and
    // the outer bounds, so these must stay first.
    int32_t c, r;
    // x1 and y1 lie one past the destination's last column and row.
    int32_t x0, y0, x1, y1;
    int32_t xc, yc, xr, yb;
    int32_t sxc, syc, sxr, syb;
};

}

FXThemeXP::FXThemeXP(FXApp* application)
    : m_app(application)
{
    if (theInstances == 0) {
        theImages = new FXImage*[picture_count];
        // The order names each index once, so no slot is left unset for the destructor to delete.
        for (int32_t index : build_order)
            theImages[index] = buildPicture(application, index);
    }
    ++theInstances;
}

FXThemeXP::~FXThemeXP()
{
    if (--theInstances > 0)
        return;
    for (int32_t index = 0; index < picture_count; ++index)
        delete theImages[index];
    delete[] theImages;
    // A null set makes image() return none, and a later first theme builds a new one.
    theImages = nullptr;
}

void FXThemeXP::setLogoPicture(const uint8_t* bytes, size_t size)
{
    // Keeps the pointer, not a copy, so the bytes must stay readable until a set is built. A set
    // that already exists keeps its logo.
    logoBytes = bytes;
    logoSize = bytes ? size : 0;
}

FXImage* FXThemeXP::image(int32_t index)
{
    if (!theImages || index < 0 || index >= picture_count)
        return nullptr;
    // The application makes the set once its first page is painted: a
    // picture drawn before then is made here.
    FXImage* picture = theImages[index];
    if (!picture->handle() && picture->app()->displayOpen())
        picture->create();
    return picture;
}

int32_t FXThemeXP::instanceCount() { return theInstances; }

void FXThemeXP::drawImageFrame(FXDCWindow& dc, const FXRectangle& destination, FXImage* image,
                               const FXRectangle& source)
{
    const frame_geometry g(destination, image, source);
    // A side shorter than 2 pixels halves to 0, and then nothing is drawn.
    if (g.c < 1 || g.r < 1)
        return;
    const FXColor saved = dc.foreground();
    const FXBlendParameters blend { uint8_t(!(image->options() & IMG_OPAQUE)), 0, 0 };
    // One column and one row more than the corner are blended, because the bands below take their
    // colours from that extra line at xc and yc.
    dc.blendImage(rectangle(g.x0, g.y0, g.c + 1, g.r + 1), image, source.x, source.y, blend);
    // The left and top bands repeat the top-left corner's inner lines.
    for (int32_t x = g.xc; x >= g.x0; --x) {
        // Read after blending, so the band matches the corner as it looks over this background.
        // The band starts at yc + 1 to leave the sampled pixel as it is.
        dc.setForeground(readColour(dc, x, g.yc));
        drawBand(dc, x, g.yc + 1, x, g.yb);
    }
    for (int32_t y = g.yc; y >= g.y0; --y) {
        dc.setForeground(readColour(dc, g.xc, y));
        drawBand(dc, g.xc + 1, y, g.xr, y);
    }
    dc.setForeground(saved);
    dc.blendImage(rectangle(g.xr, g.y0, g.c, g.r), image, g.sxr, source.y, blend);
    // This corner starts one pixel early on both axes, giving the right and bottom bands their
    // sample line at xr - 1 and yb - 1.
    dc.blendImage(rectangle(g.xr - 1, g.yb - 1, g.c + 1, g.r + 1), image, g.sxr - 1, g.syb - 1, blend);
    // The right and bottom bands repeat the bottom-right corner's.
    for (int32_t x = g.xr; x < g.x1; ++x) {
        dc.setForeground(readColour(dc, x, g.yb - 1));
        drawBand(dc, x, g.yc, x, g.yb - 1);
    }
    for (int32_t y = g.yb; y < g.y1; ++y) {
        dc.setForeground(readColour(dc, g.xr - 1, y));
        drawBand(dc, g.xc, y, g.xr - 1, y);
    }
    dc.setForeground(saved);
    dc.blendImage(rectangle(g.x0, g.yb, g.c, g.r), image, source.x, g.syb, blend);
    // The fill comes after the bands and covers the extra sample lines that reach into the middle.
    dc.setForeground(readColour(dc, g.xc, g.yc));
    dc.fillRectangle(g.xc, g.yc, g.xr - g.xc, g.yb - g.yc);
    dc.setForeground(saved);
}

void FXThemeXP::drawImageEdges(FXDCWindow& dc, const FXRectangle& destination, FXImage* image,
                               const FXRectangle& source, uint32_t edges)
{
    const frame_geometry g(destination, image, source);
    // Corners need at least 2 pixels each way here: a destination 3 wide gives c = 1 and draws
    // nothing, while 4 wide gives c = 2.
    if (g.c < 2 || g.r < 2 || !(edges & EDGE_ALL))
        return;
    const FXColor saved = dc.foreground();
    // Colours come from the picture, so what the destination already shows does not affect them.
    FXDCWindow picture(image);
    if (edges & EDGE_LEFT) {
        // x and s step together from the inner line to the outer edge, c + 1 columns in all. The
        // bands span yc to yb, so a left edge chosen alone leaves the corner areas unpainted.
        for (int32_t x = g.xc, s = g.sxc; x >= g.x0; --x, --s) {
            dc.setForeground(readColour(picture, s, g.syc));
            drawBand(dc, x, g.yc, x, g.yb);
        }
        // Each corner is drawn under just one of its two edges, so choosing both does not draw it
        // twice.
        if (edges & EDGE_TOP)
            dc.drawImage(rectangle(g.x0, g.y0, g.c, g.r), image, source.x, source.y);
    }
    if (edges & EDGE_RIGHT) {
        for (int32_t x = g.xr, s = g.sxr; x < g.x1; ++x, ++s) {
            dc.setForeground(readColour(picture, s, g.syb));
            drawBand(dc, x, g.yc, x, g.yb);
        }
        if (edges & EDGE_BOTTOM)
            dc.drawImage(rectangle(g.xr, g.yb, g.c, g.r), image, g.sxr, g.syb);
    }
    if (edges & EDGE_TOP) {
        for (int32_t y = g.yc, t = g.syc; y >= g.y0; --y, --t) {
            dc.setForeground(readColour(picture, g.sxc, t));
            drawBand(dc, g.xc, y, g.xr, y);
        }
        if (edges & EDGE_RIGHT)
            dc.drawImage(rectangle(g.xr, g.y0, g.c, g.r), image, g.sxr, source.y);
    }
    if (edges & EDGE_BOTTOM) {
        for (int32_t y = g.yb, t = g.syb; y < g.y1; ++y, ++t) {
            dc.setForeground(readColour(picture, g.sxr, t));
            drawBand(dc, g.xc, y, g.xr, y);
        }
        if (edges & EDGE_LEFT)
            dc.drawImage(rectangle(g.x0, g.yb, g.c, g.r), image, source.x, g.syb);
    }
    // The middle also covers the innermost line of the left and top bands, at xc and yc; without
    // EDGE_MIDDLE those lines stay visible.
    if (edges & EDGE_MIDDLE) {
        dc.setForeground(readColour(picture, g.sxc, g.syc));
        dc.fillRectangle(g.xc, g.yc, g.xr - g.xc, g.yb - g.yc);
    }
    dc.setForeground(saved);
}

void FXThemeXP::create()
{
    // Acts on the shared images, so it applies to every live theme, as destroy() does.
    for (int32_t index = 0; index < picture_count; ++index)
        theImages[index]->create();
}

void FXThemeXP::destroy()
{
    for (int32_t index = 0; index < picture_count; ++index)
        theImages[index]->destroy();
}

bool FXThemeXP::getColor(FXColor& colour, int32_t index)
{
    static constexpr FXColor colours[] = { 0xFFE6F6F8, 0xFF743C00, 0xFFFFFFFF };
    // An index outside 0 to 2 leaves the caller's colour unchanged, yet the result is still true.
    if (index >= 0 && index < int32_t(std::size(colours)))
        colour = colours[index];
    return true;
}

bool FXThemeXP::getCheckSize(int32_t& size, int32_t kind)
{
    // Kind 0 means the radio picture and any other kind the check picture. The set needs no null
    // test, since it exists as long as a theme does.
    size = theImages[kind == 0 ? radio_indicator : check_indicator]->width();
    return true;
}

bool FXThemeXP::getScrollbarSize(int32_t& size)
{
    size = theImages[arrow_face]->width();
    return true;
}

bool FXThemeXP::isHotTracking() { return true; }

bool FXThemeXP::getWindowRegion(FXWindow* window, FXRegion& region)
{
    constexpr uint32_t square_options = 0x1000700;
    // Any one of these bits is enough to take the square path.
    if (window->options() & square_options) {
        // The qualified call runs FXWindow's own version even if the window's class overrides it.
        window->FXWindow::addClientRegion(region);
        return true;
    }
    const int32_t w = window->width();
    const int32_t h = window->height();
    // Each row is inset equally on both sides: for w = 100, row 0 covers columns 5 to 94, row 1
    // covers 3 to 96, row 2 covers 2 to 97, rows 3 and 4 cover 1 to 98, and row 5 onwards the full
    // width.
    region = FXRegion(5, 0, w - 10, 1);
    region += FXRegion(3, 1, w - 6, 1);
    region += FXRegion(2, 2, w - 4, 1);
    region += FXRegion(1, 3, w - 2, 2);
    region += FXRegion(0, 5, w, h - 5);
    return true;
}

bool FXThemeXP::drawMDIClient(FXWindow* client, FXEventRecord* event)
{
    // The logo keeps this distance from the client's right and bottom edges.
    constexpr int32_t logo_margin = 10;
    FXImage* picture = image(logo);
    // A 100 x 50 logo in a 400 x 300 client lands at (290, 240).
    const FXRectangle place = rectangle(client->width() - picture->width() - logo_margin,
        client->height() - picture->height() - logo_margin, picture->width(), picture->height());
    const FXRectangle paint = rectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width,
        event->rectangle.height);
    FXDCWindow dc(client, event);
    dc.setBackground(client->backColor());
    dc.drawImage(place, picture, 0, 0);
    FXRegion around(paint.x, paint.y, paint.w, paint.h);
    // Cutting the logo's rectangle out of the clip keeps the fill below from painting over the
    // logo just drawn.
    around -= FXRegion(place.x, place.y, place.w, place.h);
    dc.setClipRegion(around);
    dc.setForeground(client->backColor());
    dc.fillRectangle(paint.x, paint.y, paint.w, paint.h);
    dc.clearClipRectangle();
    return true;
}
