/*
 * Gives device contexts their common base: the drawing operations are empty bodies for a derived
 * class to override, and most setters store a value that the accessors hand back. Nothing here
 * reaches the system or checks a value against another. Fonts, tiles, stipples and masks are kept
 * as plain pointers that this class never deletes, so they must live as long as something may draw
 * with them. Tile and stipple share one origin, while the clip mask has its own.
 */
#include "windowing/FXDC.h"

#include "foundation/fxreport.h"

#include <algorithm>
#include <numeric>

FXDC::FXDC(FXApp* application)
    : m_app(application)
{
    if (!application)
        fxreporterror(u"Application object cannot be NULL\n");
}

FXColor FXDC::readPixel(int32_t, int32_t)
{
    return 0;
}

// Empty rather than pure virtual, so a derived class need override only the operations it
// supports.
void FXDC::drawPoint(int32_t, int32_t) { }
void FXDC::drawPoints(const FXPoint*, uint32_t) { }
void FXDC::drawPointsRel(const FXPoint*, uint32_t) { }
void FXDC::drawLine(int32_t, int32_t, int32_t, int32_t) { }
void FXDC::drawLines(const FXPoint*, uint32_t) { }
void FXDC::drawLinesRel(const FXPoint*, uint32_t) { }
void FXDC::drawLineSegments(const FXSegment*, uint32_t) { }
void FXDC::drawRectangle(int32_t, int32_t, int32_t, int32_t) { }
void FXDC::drawRectangles(const FXRectangle*, uint32_t) { }
void FXDC::drawArc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { }
void FXDC::drawArcs(const FXArc*, uint32_t) { }
void FXDC::fillRectangle(int32_t, int32_t, int32_t, int32_t) { }
void FXDC::fillRectangles(const FXRectangle*, uint32_t) { }
void FXDC::fillArc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { }
void FXDC::fillArcs(const FXArc*, uint32_t) { }
void FXDC::fillPolygon(const FXPoint*, uint32_t) { }
void FXDC::fillConcavePolygon(const FXPoint*, uint32_t) { }
void FXDC::fillComplexPolygon(const FXPoint*, uint32_t) { }
void FXDC::fillPolygonRel(const FXPoint*, uint32_t) { }
void FXDC::fillConcavePolygonRel(const FXPoint*, uint32_t) { }
void FXDC::fillComplexPolygonRel(const FXPoint*, uint32_t) { }
void FXDC::drawHashBox(int32_t, int32_t, int32_t, int32_t, int32_t) { }
void FXDC::drawArea(const FXDrawable*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { }
void FXDC::drawImage(const FXImage*, int32_t, int32_t) { }
void FXDC::drawBitmap(const FXDrawable*, int32_t, int32_t) { }
void FXDC::drawIcon(const FXIcon*, int32_t, int32_t) { }
void FXDC::drawIconShaded(const FXIcon*, int32_t, int32_t) { }
void FXDC::drawIconSunken(const FXIcon*, int32_t, int32_t) { }
void FXDC::drawText(int32_t, int32_t, const char16_t*, uint32_t) { }
void FXDC::drawImageText(int32_t, int32_t, const char16_t*, uint32_t) { }

void FXDC::setForeground(FXColor color)
{
    m_fg = color;
}

void FXDC::setBackground(FXColor color)
{
    m_bg = color;
}

// The list holds at most 32 lengths, so more are dropped; with none given it
// keeps one zero length. Lengths that sum to 0 leave nothing to reduce the
// offset by, and it becomes 0.
void FXDC::setDashes(uint32_t offset, const uint16_t* lengths, uint32_t count)
{
    // Also bounds the copy to the size of m_dashPattern, which is declared with the same constant.
    const uint32_t taken = std::min(count, largest_dash_count);
    std::copy_n(lengths, taken, m_dashPattern);
    if (taken == 0)
        m_dashPattern[0] = 0;
    // Entries past this length may be left from an earlier, longer list and must not be read.
    m_dashLength = std::max(taken, 1u);
    const uint32_t sum = std::accumulate(m_dashPattern, m_dashPattern + m_dashLength, 0u);
    // Lengths 4 and 2 sum to 6, so an offset of 15 becomes 3, the same place in the repeating
    // pattern. The test for 0 avoids a division by zero.
    m_dashOffset = sum ? offset % sum : 0;
}

void FXDC::setLineWidth(uint32_t width)
{
    m_width = width;
}

void FXDC::setLineCap(FXLineCap cap)
{
    m_cap = cap;
}

void FXDC::setLineJoin(FXLineJoin join)
{
    m_join = join;
}

void FXDC::setLineStyle(FXLineStyle style)
{
    m_style = style;
}

void FXDC::setFillStyle(FXFillStyle style)
{
    m_fill = style;
}

void FXDC::setFillRule(FXFillRule rule)
{
    m_rule = rule;
}

void FXDC::setFunction(FXFunction function)
{
    m_rop = function;
}

void FXDC::setTile(FXImage* tile, int32_t x, int32_t y)
{
    m_tile = tile;
    // This origin is also the stipple's, so whichever of setTile and setStipple is called last
    // decides it for both.
    m_tx = x;
    m_ty = y;
}

void FXDC::setStipple(FXDrawable* bitmap, int32_t x, int32_t y)
{
    m_stipple = bitmap;
    // Resets the code, so a pattern set earlier does not linger beside the bitmap.
    m_pattern = STIPPLE_0;
    m_tx = x;
    m_ty = y;
}

void FXDC::setStipple(FXStipplePattern pattern, int32_t x, int32_t y)
{
    // Drops the bitmap, so stippleBitmap returns null and the code alone describes the stipple.
    m_stipple = nullptr;
    m_pattern = pattern;
    m_tx = x;
    m_ty = y;
}

// Records nothing: the clip rectangle stays as it was, and an override has to apply the region
// itself.
void FXDC::setClipRegion(const FXRegion&) { }

void FXDC::setClipRectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Values are cut to 16 bits, so callers must stay within -32768 to 32767; 40000 would turn
    // into -25536.
    m_clip = { int16_t(x), int16_t(y), int16_t(w), int16_t(h) };
}

void FXDC::setClipRectangle(const FXRectangle& rectangle)
{
    m_clip = rectangle;
}

void FXDC::clearClipRectangle()
{
    // No clipping is expressed as the initial rectangle, from the origin to the largest 16-bit
    // extent, not by a separate flag.
    m_clip = { 0, 0, 32767, 32767 };
}

void FXDC::setClipMask(FXDrawable* mask, int32_t x, int32_t y)
{
    m_mask = mask;
    m_cx = x;
    m_cy = y;
}

void FXDC::clearClipMask()
{
    m_mask = nullptr;
    // The offset goes back to 0 with the mask, so no old position outlives it.
    m_cx = 0;
    m_cy = 0;
}

void FXDC::setTextFont(FXFont* font)
{
    m_font = font;
}

// The choice is not stored and has no accessor, so an override must act on it when called.
void FXDC::clipChildren(bool) { }
