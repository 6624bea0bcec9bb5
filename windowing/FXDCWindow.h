#pragma once

#include "windowing/FXDC.h"
#include "windowing/alpha_blend.h"

#include <cstdint>
#include <memory>
#include <vector>

class FXVisual;
struct FXEventRecord;
struct HBRUSH__;
struct HDC__;
struct HPALETTE__;
struct HPEN__;
struct HWND__;

// The device context that draws on windows and images through the system's
// drawing. It connects to a drawable when made and lets it go when
// destroyed; the pen and the brush follow the drawing state lazily, rebuilt
// only before an operation that needs them after a setter changed them.
class FXDCWindow : public FXDC {
public:
    // Drawing limited to the paint event's rectangle.
    FXDCWindow(FXDrawable* drawable, FXEventRecord* event);
    explicit FXDCWindow(FXDrawable* drawable);
    ~FXDCWindow() override;

    // Connects to the drawable: nothing is drawn while it is not connected.
    void begin(FXDrawable* drawable);
    // Gives the surface back; the context is then not connected. A window
    // clips its children again from then on.
    void end();
    // Whether drawing on a window covers its child windows (false) or leaves
    // them alone (true, the style windows are made with). The desktop always
    // clips.
    void clipChildren(bool yes);

    FXDrawable* drawable() const { return m_drawable; }
    HDC__* dc() const { return m_dc; }

    FXColor readPixel(int32_t x, int32_t y) override;
    void drawPoint(int32_t x, int32_t y) override;
    void drawPoints(const FXPoint* points, uint32_t count) override;
    void drawPointsRel(const FXPoint* points, uint32_t count) override;
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawLines(const FXPoint* points, uint32_t count) override;
    // Long lists are drawn in pieces that share their joining point.
    void drawLinesRel(const FXPoint* points, uint32_t count) override;
    void drawLineSegments(const FXSegment* segments, uint32_t count) override;
    void drawRectangle(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void drawRectangles(const FXRectangle* rectangles, uint32_t count) override;
    void drawArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2) override;
    void drawArcs(const FXArc* arcs, uint32_t count) override;
    void fillRectangle(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void fillRectangles(const FXRectangle* rectangles, uint32_t count) override;
    void fillArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2) override;
    void fillArcs(const FXArc* arcs, uint32_t count) override;
    void fillPolygon(const FXPoint* points, uint32_t count) override;
    void fillConcavePolygon(const FXPoint* points, uint32_t count) override;
    void fillComplexPolygon(const FXPoint* points, uint32_t count) override;
    void fillPolygonRel(const FXPoint* points, uint32_t count) override;
    void fillConcavePolygonRel(const FXPoint* points, uint32_t count) override;
    void fillComplexPolygonRel(const FXPoint* points, uint32_t count) override;
    void drawHashBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderWidth) override;
    void drawArea(const FXDrawable* source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                  int32_t dy) override;
    void drawImage(const FXImage* image, int32_t dx, int32_t dy) override;
    void drawBitmap(const FXDrawable* bitmap, int32_t dx, int32_t dy) override;
    void drawIcon(const FXIcon* icon, int32_t dx, int32_t dy) override;
    void drawIconShaded(const FXIcon* icon, int32_t dx, int32_t dy) override;
    void drawIconSunken(const FXIcon* icon, int32_t dx, int32_t dy) override;
    void drawText(int32_t x, int32_t y, const char16_t* text, uint32_t length) override;
    void drawImageText(int32_t x, int32_t y, const char16_t* text, uint32_t length) override;
    void setForeground(FXColor color) override;
    void setBackground(FXColor color) override;
    void setDashes(uint32_t offset, const uint16_t* lengths, uint32_t count) override;
    void setLineWidth(uint32_t width) override;
    void setLineCap(FXLineCap cap) override;
    void setLineJoin(FXLineJoin join) override;
    void setLineStyle(FXLineStyle style) override;
    void setFillStyle(FXFillStyle style) override;
    void setFillRule(FXFillRule rule) override;
    void setFunction(FXFunction function) override;
    void setTile(FXImage* tile, int32_t x, int32_t y) override;
    void setStipple(FXDrawable* bitmap, int32_t x, int32_t y) override;
    void setStipple(FXStipplePattern pattern, int32_t x, int32_t y) override;
    void setClipRegion(const FXRegion& region) override;
    // Clipped to the visible rectangle: the whole drawable, or the paint
    // event's rectangle.
    void setClipRectangle(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void setClipRectangle(const FXRectangle& rectangle) override;
    void clearClipRectangle() override;
    void setClipMask(FXDrawable* mask, int32_t x, int32_t y) override;
    void clearClipMask() override;
    void setTextFont(FXFont* font) override;

    // The part of the image from (sx, sy) into the rectangle: blended when
    // the image has alpha (over the destination unless IMG_OPAQUE), else
    // copied with the raster function.
    void drawImage(const FXRectangle& rectangle, const FXImage* image, int32_t sx, int32_t sy);
    // The whole image blended at (dx, dy).
    void drawImageAlpha(const FXImage* image, int32_t dx, int32_t dy,
                        const FXBlendParameters& parameters);
    // The part of a created alpha image from (sx, sy) blended into the
    // rectangle, both cut to what the image holds; a rectangle of the
    // foreground at the constant alpha without image. Nothing for an image
    // without alpha or not created.
    void blendImage(const FXRectangle& rectangle, const FXImage* image, int32_t sx, int32_t sy,
                    const FXBlendParameters& parameters);
    // The device's value of the pixel, unchecked.
    uint32_t getPixelRaw(int32_t x, int32_t y);

private:
    // False, after the report "FXDCWindow::<operation>: DC not connected to
    // drawable.", when there is no drawable.
    bool connected(const char16_t* operation) const;
    // The window whose children drawing clips, when the drawable is one.
    HWND__* clippableWindow() const;
    void updatePen();
    void updateBrush();
    // Whether the fill style draws a pattern of two colours: the text
    // colour's pixels are its ink, the background colour's its gaps.
    bool drawsTwoColourPattern() const;
    // Runs a drawing with the pen or the brush, in passes that keep the gaps
    // of a two-colour pattern where fill style 2 asks for it.
    template<class Draw>
    void drawKeepingGaps(const Draw& draw);
    void selectClip(const FXRectangle& clip);
    void drawPolyline(const FXPoint* points, uint32_t count);
    void fillPoints(const FXPoint* points, uint32_t count, bool relative);
    void blit(HDC__* source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy);
    void drawIconTransparent(const FXIcon* icon, int32_t dx, int32_t dy);
    bool validIcon(const FXIcon* icon, const char16_t* operation) const;
    void arc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2, bool pie);
    // The units with the background mode given, each glyph at the advance
    // the text font measures for it.
    void drawRun(int32_t x, int32_t y, const char16_t* text, uint32_t length, int backgroundMode);

    FXDrawable* m_drawable { nullptr };
    FXVisual* m_visual { nullptr };
    FXRectangle m_visible { 0, 0, 32767, 32767 };
    HPALETTE__* m_savedPalette { nullptr };
    HBRUSH__* m_savedBrush { nullptr };
    HPEN__* m_savedPen { nullptr };
    HBRUSH__* m_brush { nullptr };
    HPEN__* m_pen { nullptr };
    uint32_t m_deviceForeground { 0 };
    uint32_t m_deviceBackground { 0 };
    HDC__* m_dc { nullptr };
    // The section blends go through, kept for the next one.
    std::unique_ptr<FXImage> m_scratch;
    // The advances of the run being drawn, kept for the next one.
    std::vector<int32_t> m_advances;
    bool m_brushDirty { false };
    bool m_penDirty { false };
    bool m_strokeAsPath { false };
};
