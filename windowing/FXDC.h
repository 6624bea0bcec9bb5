#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

class FXApp;
class FXDrawable;
class FXFont;
class FXIcon;
class FXImage;
class FXRegion;

// Raster functions: how a drawn source combines with the destination.
enum FXFunction : uint8_t {
    ROP_CLR = 0,                 // black
    ROP_SRC_AND_DST = 1,         // source AND destination
    ROP_SRC_AND_NOT_DST = 2,     // source AND NOT destination
    ROP_SRC = 3,                 // source (copy)
    ROP_NOT_SRC_AND_DST = 4,     // NOT source AND destination
    ROP_DST = 5,                 // destination unchanged
    ROP_SRC_XOR_DST = 6,         // source XOR destination
    ROP_SRC_OR_DST = 7,          // source OR destination
    ROP_NOT_SRC_AND_NOT_DST = 8, // NOT (source OR destination)
    ROP_NOT_SRC_XOR_DST = 9,     // NOT (source XOR destination)
    ROP_NOT_DST = 10,            // NOT destination
    ROP_SRC_OR_NOT_DST = 11,     // source OR NOT destination
    ROP_NOT_SRC = 12,            // NOT source
    ROP_NOT_SRC_OR_DST = 13,     // NOT source OR destination
    ROP_NOT_SRC_OR_NOT_DST = 14, // NOT (source AND destination)
    ROP_SET = 15,                // white
};

// Stipple codes: 0 to 16 pick one of the application's 8 x 8 patterns, from
// all set to none set (8 is the 50 % checkerboard); 17 to 22 the hatch styles,
// and any other code above 16 the cross hatch.
enum FXStipplePattern : uint8_t {
    STIPPLE_0 = 0,
    STIPPLE_1 = 1,
    STIPPLE_2 = 2,
    STIPPLE_3 = 3,
    STIPPLE_4 = 4,
    STIPPLE_5 = 5,
    STIPPLE_6 = 6,
    STIPPLE_7 = 7,
    STIPPLE_8 = 8,
    STIPPLE_GRAY = 8,
    STIPPLE_9 = 9,
    STIPPLE_10 = 10,
    STIPPLE_11 = 11,
    STIPPLE_12 = 12,
    STIPPLE_13 = 13,
    STIPPLE_14 = 14,
    STIPPLE_15 = 15,
    STIPPLE_16 = 16,
    STIPPLE_HORZ = 17,
    STIPPLE_VERT = 18,
    STIPPLE_CROSS = 19,
    STIPPLE_DIAG = 20,
    STIPPLE_REVDIAG = 21,
    STIPPLE_CROSSDIAG = 22,
};

// The number of the application's stipple patterns.
constexpr int32_t stipple_pattern_count = 17;

enum FXLineCap : uint8_t {
    CAP_NOT_LAST = 0,
    CAP_BUTT = 1,
    CAP_ROUND = 2,
    CAP_PROJECTING = 3,
};

enum FXLineJoin : uint8_t {
    JOIN_MITER = 0,
    JOIN_ROUND = 1,
    JOIN_BEVEL = 2,
};

// Any style other than solid is dashed by the dash list.
enum FXLineStyle : uint8_t {
    LINE_SOLID = 0,
    LINE_ONOFF_DASH = 1,
    LINE_DOUBLE_DASH = 2,
};

enum FXFillStyle : uint8_t {
    FILL_SOLID = 0,
    FILL_TILED = 1,
    FILL_STIPPLED = 2,        // the gaps stay transparent
    FILL_OPAQUESTIPPLED = 3,  // the gaps take the background
};

// Any rule other than even-odd is winding.
enum FXFillRule : uint8_t {
    RULE_EVEN_ODD = 0,
    RULE_WINDING = 1,
};

// The device-context interface every paint handler, the theme and the image
// code draw through. It holds the whole drawing state; its own drawing
// operations draw nothing and its setters only record the state. The
// windowing core's device context on windows and images maps each operation
// onto the system's drawing.
class FXDC {
public:
    // A null application is reported, and the state is set all the same.
    explicit FXDC(FXApp* application);
    virtual ~FXDC() = default;

    FXDC(const FXDC&) = delete;
    FXDC& operator=(const FXDC&) = delete;

    // The operations, in their fixed order.
    virtual FXColor readPixel(int32_t x, int32_t y);
    virtual void drawPoint(int32_t x, int32_t y);
    virtual void drawPoints(const FXPoint* points, uint32_t count);
    // Each point relative to the one before it.
    virtual void drawPointsRel(const FXPoint* points, uint32_t count);
    virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawLines(const FXPoint* points, uint32_t count);
    virtual void drawLinesRel(const FXPoint* points, uint32_t count);
    virtual void drawLineSegments(const FXSegment* segments, uint32_t count);
    virtual void drawRectangle(int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void drawRectangles(const FXRectangle* rectangles, uint32_t count);
    virtual void drawArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2);
    virtual void drawArcs(const FXArc* arcs, uint32_t count);
    virtual void fillRectangle(int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void fillRectangles(const FXRectangle* rectangles, uint32_t count);
    virtual void fillArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2);
    virtual void fillArcs(const FXArc* arcs, uint32_t count);
    virtual void fillPolygon(const FXPoint* points, uint32_t count);
    virtual void fillConcavePolygon(const FXPoint* points, uint32_t count);
    virtual void fillComplexPolygon(const FXPoint* points, uint32_t count);
    virtual void fillPolygonRel(const FXPoint* points, uint32_t count);
    virtual void fillConcavePolygonRel(const FXPoint* points, uint32_t count);
    virtual void fillComplexPolygonRel(const FXPoint* points, uint32_t count);
    virtual void drawHashBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderWidth);
    virtual void drawArea(const FXDrawable* source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
        int32_t dy);
    virtual void drawImage(const FXImage* image, int32_t dx, int32_t dy);
    virtual void drawBitmap(const FXDrawable* bitmap, int32_t dx, int32_t dy);
    virtual void drawIcon(const FXIcon* icon, int32_t dx, int32_t dy);
    virtual void drawIconShaded(const FXIcon* icon, int32_t dx, int32_t dy);
    virtual void drawIconSunken(const FXIcon* icon, int32_t dx, int32_t dy);
    // At the baseline y; the length in UTF-16 units.
    virtual void drawText(int32_t x, int32_t y, const char16_t* text, uint32_t length);
    virtual void drawImageText(int32_t x, int32_t y, const char16_t* text, uint32_t length);
    virtual void setForeground(FXColor color);
    virtual void setBackground(FXColor color);
    // Takes 1 to 32 lengths (more are dropped, none keeps one zero length);
    // the offset is reduced modulo their sum, and is 0 when they sum to 0.
    virtual void setDashes(uint32_t offset, const uint16_t* lengths, uint32_t count);
    virtual void setLineWidth(uint32_t width);
    virtual void setLineCap(FXLineCap cap);
    virtual void setLineJoin(FXLineJoin join);
    virtual void setLineStyle(FXLineStyle style);
    virtual void setFillStyle(FXFillStyle style);
    virtual void setFillRule(FXFillRule rule);
    virtual void setFunction(FXFunction function);
    virtual void setTile(FXImage* tile, int32_t x, int32_t y);
    // A stipple is a bitmap or a pattern code; setting one clears the other.
    virtual void setStipple(FXDrawable* bitmap, int32_t x, int32_t y);
    virtual void setStipple(FXStipplePattern pattern, int32_t x, int32_t y);
    virtual void setClipRegion(const FXRegion& region);
    virtual void setClipRectangle(int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void setClipRectangle(const FXRectangle& rectangle);
    virtual void clearClipRectangle();
    virtual void setClipMask(FXDrawable* mask, int32_t x, int32_t y);
    virtual void clearClipMask();
    virtual void setTextFont(FXFont* font);
    virtual void clipChildren(bool yes);

    // The state.
    FXApp* app() const { return m_app; }
    FXFont* textFont() const { return m_font; }
    FXStipplePattern stipplePattern() const { return m_pattern; }
    FXDrawable* stippleBitmap() const { return m_stipple; }
    FXImage* tile() const { return m_tile; }
    FXDrawable* clipMask() const { return m_mask; }
    const FXRectangle& clipRectangle() const { return m_clip; }
    FXColor foreground() const { return m_fg; }
    FXColor background() const { return m_bg; }
    uint32_t lineWidth() const { return m_width; }
    FXLineCap lineCap() const { return m_cap; }
    FXLineJoin lineJoin() const { return m_join; }
    FXLineStyle lineStyle() const { return m_style; }
    FXFillStyle fillStyle() const { return m_fill; }
    FXFillRule fillRule() const { return m_rule; }
    FXFunction function() const { return m_rop; }
    static constexpr uint32_t largest_dash_count = 32;
    const uint16_t* dashPattern() const { return m_dashPattern; }
    uint32_t dashLength() const { return m_dashLength; }
    uint32_t dashOffset() const { return m_dashOffset; }
    int32_t tileX() const { return m_tx; }
    int32_t tileY() const { return m_ty; }
    int32_t clipMaskX() const { return m_cx; }
    int32_t clipMaskY() const { return m_cy; }

private:
    FXApp* m_app;
    FXFont* m_font { nullptr };
    FXStipplePattern m_pattern { STIPPLE_0 };
    FXDrawable* m_stipple { nullptr };
    FXImage* m_tile { nullptr };
    FXDrawable* m_mask { nullptr };
    FXRectangle m_clip { 0, 0, 32767, 32767 };
    FXColor m_fg { 0 };
    FXColor m_bg { 1 };
    uint32_t m_width { 0 };
    FXLineCap m_cap { CAP_BUTT };
    FXLineJoin m_join { JOIN_MITER };
    FXLineStyle m_style { LINE_SOLID };
    FXFillStyle m_fill { FILL_SOLID };
    FXFillRule m_rule { RULE_EVEN_ODD };
    FXFunction m_rop { ROP_SRC };
    uint16_t m_dashPattern[largest_dash_count] { 4, 4 };
    uint32_t m_dashLength { 2 };
    uint32_t m_dashOffset { 0 };
    int32_t m_tx { 0 };
    int32_t m_ty { 0 };
    int32_t m_cx { 0 };
    int32_t m_cy { 0 };
};
