/*
 * Draws on a window or an image through a GDI device context. begin borrows the context from the
 * drawable, saves its state and selects a pen and brush of its own; end takes them out, restores
 * the state and gives the context back. Setters mark the pen or the brush dirty where it depends
 * on them, and the next outline or fill rebuilds it. Outlines and fills run through
 * drawKeepingGaps, while pictures are blitted, or blended in a scratch image when they carry
 * alpha. m_drawable and m_dc are set together in begin, and connected tests m_drawable to refuse
 * calls on a context that never got one.
 */
#include "windowing/FXDCWindow.h"

#include "foundation/FXEventRecord.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXDrawable.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXImage.h"
#include "windowing/FXRegion.h"
#include "windowing/FXVisual.h"
#include "windowing/FXWindow.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The line raster modes of the raster functions; 0 for ROP_DST, which
// leaves the mode as it was.
constexpr int line_modes[16] = {
    R2_BLACK, R2_MASKPEN, R2_MASKPENNOT, R2_COPYPEN, R2_MASKNOTPEN, 0, R2_XORPEN, R2_MERGEPEN,
    R2_NOTMERGEPEN, R2_NOTXORPEN, R2_NOT, R2_MERGEPENNOT, R2_NOTCOPYPEN, R2_MERGENOTPEN,
    R2_NOTMASKPEN, R2_WHITE,
};

// The blit codes of the raster functions; ROP_DST makes no blit.
constexpr DWORD blit_codes[16] = {
    0x000042, 0x8800C6, 0x440328, 0xCC0020, 0x220326, 0, 0x660046, 0xEE0086,
    0x1100A6, 0x990066, 0x550009, 0xDD0228, 0x330008, 0xBB0226, 0x7700E6, 0xFF0062,
};

// The blit codes of the shaded and sunken icon looks.
constexpr DWORD shade_pattern_code = 0xA803A9;
constexpr DWORD etch_code = 0xB8074A;

// The stipple pattern of shading and the hash box: the 50 % checkerboard.
constexpr uint32_t checkerboard = 8;

// Point lists up to these sizes are converted on the stack.
constexpr uint32_t most_polyline_points = 8192;
// Kept below most_polyline_points, so that a full piece of a relative line still goes to the
// system as one Polyline call.
constexpr uint32_t most_relative_points = 2048;
// A POINT takes 8 bytes, so this many cost 8 KB of stack; a longer polygon goes to the heap.
constexpr uint32_t most_polygon_points = 1024;

HDC native(HDC__* dc)
{
    return static_cast<HDC>(dc);
}

// The state of the device context that a draw changes and puts back.
class kept_colours {
public:
    // The initialisers run in member order, and each Set call returns the colour it replaces, so
    // the old colours are taken at the moment the new ones go in.
    kept_colours(HDC dc, COLORREF background, COLORREF text)
        : m_dc(dc)
        , m_background(SetBkColor(dc, background))
        , m_text(SetTextColor(dc, text))
    {
    }
    // Objects of this class must end in the reverse order of their making when they overlap on one
    // context, or the wrong colours stay behind.
    ~kept_colours()
    {
        SetBkColor(m_dc, m_background);
        SetTextColor(m_dc, m_text);
    }
    kept_colours(const kept_colours&) = delete;
    kept_colours& operator=(const kept_colours&) = delete;

private:
    HDC m_dc;
    COLORREF m_background;
    COLORREF m_text;
};

// A memory context holding one bitmap for the time of a blit.
class bitmap_dc {
public:
    // If no context can be made, both members are null, get returns null and the destructor has
    // nothing to undo. A bitmap can be selected into one context at a time, so the bitmap must not
    // be in use by another bitmap_dc.
    bitmap_dc(HDC like, HBITMAP bitmap)
        : m_dc(CreateCompatibleDC(like))
        , m_previous(m_dc ? SelectObject(m_dc, bitmap) : nullptr)
    {
    }
    ~bitmap_dc()
    {
        if (!m_dc)
            return;
        // The bitmap belongs to the caller: it is taken out first, so that it is free for another
        // context once this one is gone.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    // A copy would delete the same context a second time.
    bitmap_dc(const bitmap_dc&) = delete;
    bitmap_dc& operator=(const bitmap_dc&) = delete;

    HDC get() const { return m_dc; }

private:
    // Declared before m_previous, whose initialiser already uses it.
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A brush selected for the time of a blit, deleted afterwards.
class selected_brush {
public:
    // Takes ownership of the brush. A null brush, from a failed creation, selects nothing and
    // leaves the context's own brush in use.
    selected_brush(HDC dc, HBRUSH brush)
        : m_dc(dc)
        , m_brush(brush)
        , m_previous(brush ? SelectObject(dc, brush) : nullptr)
    {
    }
    ~selected_brush()
    {
        if (!m_brush)
            return;
        // A brush cannot be deleted properly while it is selected, so the former one goes back
        // first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_brush);
    }
    selected_brush(const selected_brush&) = delete;
    selected_brush& operator=(const selected_brush&) = delete;

private:
    HDC m_dc;
    HBRUSH m_brush;
    HGDIOBJ m_previous;
};

// Points for the system: on the stack up to N, beyond that on the heap.
template<uint32_t N>
class point_list {
public:
    // With relative set, the first point is absolute and each later one is an offset from the
    // point before: (10, 10), (5, 0), (0, 5) become (10, 10), (15, 10), (15, 15). The sums are
    // kept in LONG, so they may pass the 16-bit range.
    point_list(const FXPoint* points, uint32_t count, bool relative)
    {
        // The heap list must get its size before data is called, because data chooses between the
        // two stores by whether the heap list is empty.
        if (count > N)
            m_heap.resize(count);
        POINT* out = data();
        LONG x = 0;
        LONG y = 0;
        for (uint32_t i = 0; i < count; ++i) {
            x = relative && i ? x + points[i].x : points[i].x;
            y = relative && i ? y + points[i].y : points[i].y;
            out[i] = { x, y };
        }
    }
    POINT* data() { return m_heap.empty() ? m_local.data() : m_heap.data(); }

private:
    // Left uninitialised; just the first count entries are written, and none when the heap is
    // used.
    std::array<POINT, N> m_local;
    std::vector<POINT> m_heap;
};

// The point of an angle (1/64 degree) on the ellipse's direction from its
// centre; only the direction matters to the system.
POINT arcPoint(double cx, double cy, int32_t w, int32_t h, int32_t angle)
{
    // A half turn is 180 * 64 = 11520 units, hence the divisor.
    const double radians = angle * std::numbers::pi / 11520.0;
    // The full width and height serve as radii, which puts the point outside the ellipse but on
    // the right ray. In a 100 x 50 box at the origin the centre is (50, 25): angle 0 gives (150,
    // 25) and angle 5760, a quarter turn, gives (50, -25), since y grows downwards.
    return { LONG(cx + w * std::cos(radians)), LONG(cy - h * std::sin(radians)) };
}

// The brush of the pen and of fills: the foreground, the stipple bitmap or
// pattern, or a hatch of the foreground.
LOGBRUSH brushOf(const FXDC& dc, uint32_t foreground)
{
    // Fill styles other than the two stippled ones end up with this solid foreground brush.
    LOGBRUSH brush { BS_SOLID, foreground, 0 };
    if (dc.fillStyle() != FILL_STIPPLED && dc.fillStyle() != FILL_OPAQUESTIPPLED)
        return brush;
    // A stipple bitmap takes precedence over a pattern number. Pattern brushes carry no colour of
    // their own here: a two-colour pattern takes the context's text and background colours when it
    // is drawn.
    if (dc.stippleBitmap()) {
        brush = { BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(dc.stippleBitmap()->handle()) };
    } else if (dc.stipplePattern() < FXApp::stipple_count) {
        brush = { BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(dc.app()->stipple(dc.stipplePattern())) };
    } else {
        // Pattern numbers beyond the application's bitmaps become system hatches; one without a
        // case below is drawn as a cross hatch.
        ULONG_PTR hatch = HS_CROSS;
        switch (dc.stipplePattern()) {
        case STIPPLE_HORZ: hatch = HS_HORIZONTAL; break;
        case STIPPLE_VERT: hatch = HS_VERTICAL; break;
        case STIPPLE_DIAG: hatch = HS_BDIAGONAL; break;
        case STIPPLE_REVDIAG: hatch = HS_FDIAGONAL; break;
        case STIPPLE_CROSSDIAG: hatch = HS_DIAGCROSS; break;
        default: break;
        }
        brush = { BS_HATCHED, foreground, hatch };
    }
    return brush;
}

// What a raster function makes of source bits over destination bits: bit
// (1 - s) * 2 + (1 - d) of its code is the result of source bit s over
// destination bit d. Red, green and blue only.
uint32_t rasterResult(uint32_t function, uint32_t source, uint32_t destination)
{
    // Each set bit of the code adds one of the four source and destination combinations. Code 6
    // has the second and third, which together make XOR: source 0xFF over destination 0x0F gives
    // 0xF0.
    uint32_t result = 0;
    if (function & 1)
        result |= source & destination;
    if (function & 2)
        result |= source & ~destination;
    if (function & 4)
        result |= ~source & destination;
    if (function & 8)
        result |= ~source & ~destination;
    // The complements also set the top byte, which is no part of a colour and is cut off here.
    return result & 0xFFFFFF;
}

// The stock dash styles, which the system draws itself.
struct stock_dashes {
    // Just the first count lengths take part in the comparison in updatePen; the rest of the array
    // is zero fill.
    uint32_t count;
    uint16_t lengths[6];
    DWORD style;
};
constexpr stock_dashes stock_dash_styles[] = {
    { 2, { 1, 1 }, PS_DOT },
    { 2, { 3, 1 }, PS_DASH },
    { 4, { 3, 1, 1, 1 }, PS_DASHDOT },
    { 6, { 3, 1, 1, 1, 1, 1 }, PS_DASHDOTDOT },
};

}

FXDCWindow::FXDCWindow(FXDrawable* drawable, FXEventRecord* event)
    : FXDC(drawable ? drawable->app() : nullptr)
{
    // begin returns early when there is no drawable, no handle or no context, and m_dc then stays
    // null. Without an event the clip remains the whole drawable.
    begin(drawable);
    if (!m_dc || !event)
        return;
    const FXRectangle paint { event->rectangle.x, event->rectangle.y, event->rectangle.width,
                              event->rectangle.height };
    // The paint rectangle becomes the outer limit: later clip rectangles are cut to it, and
    // clearClipRectangle returns to it instead of to the whole drawable.
    m_visible = paint;
    // The base version is named so that the rectangle is just recorded; selectClip then hands it
    // to the context.
    FXDC::setClipRectangle(paint);
    selectClip(paint);
}

FXDCWindow::FXDCWindow(FXDrawable* drawable)
    : FXDC(drawable ? drawable->app() : nullptr)
{
    begin(drawable);
}

FXDCWindow::~FXDCWindow()
{
    // A call to end made earlier does no harm: m_dc is null by then, and the fields are merely
    // cleared again.
    end();
}

// Nothing is stored before all three checks have passed, so after a failure m_drawable is still
// unset and connected refuses the drawing calls.
void FXDCWindow::begin(FXDrawable* drawable)
{
    if (!drawable) {
        fxreporterror(u"FXDCWindow::begin: NULL drawable.\n");
        return;
    }
    if (!drawable->handle()) {
        fxreporterror(u"FXDCWindow::begin: drawable not created yet.\n");
        return;
    }
    HDC dc = native(drawable->getDC());
    if (!dc)
        return;
    // An image lends the same context to every device context drawing on
    // it: what this one changes is put back at the end.
    SaveDC(dc);
    m_drawable = drawable;
    m_visual = drawable->visual();
    m_dc = dc;
    m_visible = { 0, 0, int16_t(drawable->width()), int16_t(drawable->height()) };
    FXDC::setClipRectangle(m_visible);
    // A palette has to be selected and then realised before colours are mapped through it. The
    // former one is remembered for end.
    if (m_visual->palette()) {
        m_savedPalette = SelectPalette(dc, m_visual->palette(), FALSE);
        RealizePalette(dc);
    }
    m_deviceForeground = 0xFFFFFFFF;
    m_deviceBackground = 0;
    const LOGBRUSH black { BS_SOLID, 0x2000000, 0 };
    // The pen and brush are owned by this object from here on; updatePen and updateBrush replace
    // them, and end deletes the last ones. What was selected before is kept so that they can be
    // taken out of the context.
    m_pen = ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, 1, &black, 0, nullptr);
    m_savedPen = static_cast<HPEN>(SelectObject(dc, m_pen));
    m_brush = CreateSolidBrush(0x2FFFFFF);
    m_savedBrush = static_cast<HBRUSH>(SelectObject(dc, m_brush));
    // Text positions are therefore the baseline of the run, not the top of its cell.
    SetTextAlign(dc, TA_BASELINE);
    SetPolyFillMode(dc, ALTERNATE);
}

// The desktop window is left out because its style is not this program's to change; a drawable
// that is no window has no such style at all.
HWND FXDCWindow::clippableWindow() const
{
    if (!m_drawable || !m_drawable->isInstanceOf<FXWindow>())
        return nullptr;
    HWND window = static_cast<HWND>(m_drawable->handle());
    return window && window != GetDesktopWindow() ? window : nullptr;
}

// The style takes effect for device contexts got after the change: the
// context is given back and got anew, with what was selected in it.
void FXDCWindow::clipChildren(bool yes)
{
    if (!m_drawable) {
        fxreporterror(u"FXDCWindow::clipChildren: window has not yet been created.\n");
        return;
    }
    HWND window = static_cast<HWND>(m_drawable->handle());
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // Nothing happens when the style already is as wanted, which saves giving the context back.
    // Clipping is also never turned off for the desktop.
    if (bool(style & WS_CLIPCHILDREN) == yes || (!yes && window == GetDesktopWindow()))
        return;
    HDC dc = native(m_dc);
    // Stock objects take the places of the pen, brush and font in use, so that these are not
    // selected in the context when it is released. SelectObject returns the ones it replaces, and
    // they go into the new context below.
    HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const COLORREF textColour = GetTextColor(dc);
    const COLORREF backColour = GetBkColor(dc);
    const int fillMode = GetPolyFillMode(dc);
    m_drawable->releaseDC(m_dc);
    SetWindowLongA(window, GWL_STYLE, yes ? style | WS_CLIPCHILDREN : style & ~WS_CLIPCHILDREN);
    m_dc = m_drawable->getDC();
    dc = native(m_dc);
    SelectObject(dc, font);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    if (m_visual->palette()) {
        SelectPalette(dc, m_visual->palette(), FALSE);
        RealizePalette(dc);
    }
    // The new context need not carry the alignment, colours and fill mode of the old one, so they
    // are set again.
    SetTextAlign(dc, TA_BASELINE);
    SetTextColor(dc, textColour);
    SetBkColor(dc, backColour);
    SetPolyFillMode(dc, fillMode);
}

void FXDCWindow::end()
{
    // The order matters: the pen and brush are taken out before they are deleted, the state saved
    // in begin is restored while the context is still held, and the context is released last.
    if (m_dc) {
        HDC dc = native(m_dc);
        SelectObject(dc, m_savedPen);
        DeleteObject(m_pen);
        SelectObject(dc, m_savedBrush);
        DeleteObject(m_brush);
        if (m_visual->palette())
            SelectPalette(dc, m_savedPalette, FALSE);
        // Undoes the one SaveDC made in begin, and with it the clip, font, colours and modes that
        // were set while drawing.
        RestoreDC(dc, -1);
        m_drawable->releaseDC(m_dc);
        // Changing a style costs a round of messages: only a style that
        // lacks the bit is written.
        if (HWND window = clippableWindow()) {
            const LONG style = GetWindowLongA(window, GWL_STYLE);
            // This also ends the effect of an earlier clipChildren(false), so that a window does
            // not keep painting over its children.
            if (!(style & WS_CLIPCHILDREN))
                SetWindowLongA(window, GWL_STYLE, style | WS_CLIPCHILDREN);
        }
    }
    // The scratch image belongs to this connection; blendImage makes a new one when it is needed
    // again.
    m_scratch.reset();
    m_dc = nullptr;
    m_pen = nullptr;
    m_brush = nullptr;
    m_savedPen = nullptr;
    m_savedBrush = nullptr;
    m_savedPalette = nullptr;
    m_drawable = nullptr;
    m_visual = nullptr;
}

// The check at the head of the drawing calls and setters: a caller that gets false must return
// without touching m_dc. The operation's name goes into the report.
bool FXDCWindow::connected(const char16_t* operation) const
{
    if (m_drawable)
        return true;
    fxreporterror(u"FXDCWindow::%s: DC not connected to drawable.\n", operation);
    return false;
}

// A pen of the line attributes, with the fill's brush; one the system
// cannot make leaves the current pen in place.
void FXDCWindow::updatePen()
{
    // The pen bakes in the foreground and the stipple as well as the line attributes, which is why
    // setForeground, setFillStyle and setStipple mark it dirty too.
    const LOGBRUSH brush = brushOf(*this, m_deviceForeground);
    DWORD style = PS_GEOMETRIC;
    style |= lineCap() == CAP_ROUND ? PS_ENDCAP_ROUND
        : lineCap() == CAP_PROJECTING ? PS_ENDCAP_SQUARE : PS_ENDCAP_FLAT;
    style |= lineJoin() == JOIN_MITER ? PS_JOIN_MITER
        : lineJoin() == JOIN_ROUND ? PS_JOIN_ROUND : PS_JOIN_BEVEL;
    // The array is filled up to dashLength(), which must therefore not exceed largest_dash_count.
    DWORD dashes[largest_dash_count] {};
    DWORD dashCount = 0;
    if (lineStyle() == LINE_SOLID) {
        style |= PS_SOLID;
    } else {
        // A stock style is used just when the dashes start at their beginning and both the number
        // and the lengths match. Any offset leads to a user style.
        const stock_dashes* stock = nullptr;
        for (const stock_dashes& candidate : stock_dash_styles)
            if (dashOffset() == 0 && candidate.count == dashLength()
                && std::equal(candidate.lengths, candidate.lengths + candidate.count, dashPattern()))
                stock = &candidate;
        if (stock) {
            style |= stock->style;
        } else {
            style |= PS_USERSTYLE;
            dashCount = dashLength();
            // The offset counts entries of the list, not pixels, and wraps around: lengths 3, 1,
            // 1, 1 with offset 2 are given as 1, 1, 3, 1.
            for (DWORD i = 0; i < dashCount; ++i)
                dashes[i] = dashPattern()[(dashOffset() + i) % dashCount];
        }
    }
    // A width of 0 is raised to 1 for the system's pen. The style array is passed just for a user
    // style; without one the count must be 0 and the pointer null.
    HPEN pen = ExtCreatePen(style, std::max<uint32_t>(lineWidth(), 1), &brush, dashCount,
                            dashCount ? dashes : nullptr);
    if (pen) {
        // The new pen is selected first, which takes the old one out of the context so that it can
        // be deleted.
        SelectObject(native(m_dc), pen);
        DeleteObject(m_pen);
        m_pen = pen;
    }
    // The mode settles the gaps of dashes and hatches: left alone for FILL_STIPPLED, painted in
    // the background colour otherwise. Two-colour patterns ignore it, and drawKeepingGaps deals
    // with those.
    SetBkMode(native(m_dc), fillStyle() == FILL_STIPPLED ? TRANSPARENT : OPAQUE);
    if (fillStyle() != FILL_SOLID)
        SetBrushOrgEx(native(m_dc), tileX(), tileY(), nullptr);
    m_penDirty = false;
    // Wide lines are gathered into a path and stroked in one go, so that segments drawn by
    // separate calls get proper joins and overlapping parts are inked once.
    m_strokeAsPath = lineWidth() > 1;
}

// The counterpart of updatePen for fills: a brush that cannot be made leaves the former one
// selected, and the dirty flag is cleared either way, so it is not tried again until an attribute
// changes.
void FXDCWindow::updateBrush()
{
    const LOGBRUSH description = brushOf(*this, m_deviceForeground);
    HBRUSH brush = CreateBrushIndirect(&description);
    if (brush) {
        // Selecting the new brush frees the old one for deletion, as with the pen.
        SelectObject(native(m_dc), brush);
        DeleteObject(m_brush);
        m_brush = brush;
    }
    SetBkMode(native(m_dc), fillStyle() == FILL_STIPPLED ? TRANSPARENT : OPAQUE);
    if (fillStyle() != FILL_SOLID)
        SetBrushOrgEx(native(m_dc), tileX(), tileY(), nullptr);
    m_brushDirty = false;
}

// Tells the patterns whose gaps take the background colour from hatches and colour bitmaps. A
// bitmap counts when it has one bit per pixel; if it cannot be described, the answer is no.
bool FXDCWindow::drawsTwoColourPattern() const
{
    if (fillStyle() != FILL_STIPPLED && fillStyle() != FILL_OPAQUESTIPPLED)
        return false;
    if (const FXDrawable* bitmap = stippleBitmap()) {
        BITMAP description {};
        return GetObjectA(bitmap->handle(), sizeof description, &description) && description.bmBitsPixel == 1;
    }
    return stipplePattern() < FXApp::stipple_count;
}

// The system paints the gaps of a two-colour pattern in the background
// colour whatever the background mode. So that they keep what lies beneath,
// the ink goes on in passes whose gaps change nothing: one clears the bits
// the raster function makes constant (AND with all ones in the gaps), one
// sets those it makes 1 (OR with none), and one flips those it inverts (XOR
// with none). Each pass is drawn only where it changes something.
template<class Draw>
void FXDCWindow::drawKeepingGaps(const Draw& draw)
{
    // The callable may run not at all or up to three times, so it must draw the same thing each
    // time and change nothing else. It must not set the raster mode or the text and background
    // colours, which belong to the passes here.
    HDC dc = native(m_dc);
    if (fillStyle() != FILL_STIPPLED || !drawsTwoColourPattern()) {
        draw();
        return;
    }
    // The top byte of the device colour says how the colour is looked up and is no part of the
    // bits to combine.
    const uint32_t ink = m_deviceForeground & 0xFFFFFF;
    // Running the function over all zeros and over all ones tells for each bit what it does: equal
    // results mean a constant, 0 then 1 means the bit is kept, 1 then 0 means it is inverted.
    const uint32_t overClear = rasterResult(function(), ink, 0);
    const uint32_t overSet = rasterResult(function(), ink, 0xFFFFFF);
    struct pass {
        int mode;
        uint32_t ink;
        uint32_t gap;
    };
    // The order matters, since the OR relies on constant bits being settled and the XOR must flip
    // bits the first two left alone. Plain copying of ink 0x0000FF gives 0x0000FF for both
    // results: the AND pass has ink 0, the OR pass ink 0x0000FF, and the XOR pass is skipped.
    const pass passes[] = {
        { R2_MASKPEN, overClear ^ overSet, 0xFFFFFF },
        { R2_MERGEPEN, overClear & overSet, 0 },
        { R2_XORPEN, overClear & ~overSet, 0 },
    };
    const int mode = GetROP2(dc);
    for (const pass& step : passes) {
        // Equal ink and gap are both the neutral value of the mode, so the pass would change
        // nothing. For XOR drawing just the last pass remains, and for ROP_DST none, so nothing is
        // drawn.
        if (step.ink == step.gap)
            continue;
        SetROP2(dc, step.mode);
        // In a two-colour pattern the 0 bits take the text colour and the 1 bits the background
        // colour, so the ink goes in as text and the gap as background.
        SetTextColor(dc, FXVisual::getPixel(step.ink));
        SetBkColor(dc, FXVisual::getPixel(step.gap));
        draw();
    }
    // Text and later draws rely on the context holding the current function and colours, so they
    // are put back from the saved mode and the device colours.
    SetROP2(dc, mode);
    SetTextColor(dc, m_deviceForeground);
    SetBkColor(dc, m_deviceBackground);
}

FXColor FXDCWindow::readPixel(int32_t x, int32_t y)
{
    if (!connected(u"readPixel"))
        return 0;
    if (x < 0 || y < 0 || x >= m_drawable->width() || y >= m_drawable->height())
        return 0;
    // The system's value holds red in the low byte and nothing in the top one; the top byte is
    // filled so that the colour counts as opaque. A point outside the drawable gives 0 instead,
    // which has that byte clear.
    return GetPixel(native(m_dc), x, y) | 0xFF000000u;
}

// Makes no check of connection or bounds, so the context must be connected. Where the system
// cannot read the pixel, its CLR_INVALID, 0xFFFFFFFF, is returned as it is.
uint32_t FXDCWindow::getPixelRaw(int32_t x, int32_t y)
{
    return GetPixel(native(m_dc), x, y);
}

void FXDCWindow::drawPoint(int32_t x, int32_t y)
{
    if (!connected(u"drawPoint"))
        return;
    // Points take the device colour directly, so a dirty pen need not be rebuilt for them.
    SetPixelV(native(m_dc), x, y, m_deviceForeground);
}

void FXDCWindow::drawPoints(const FXPoint* points, uint32_t count)
{
    if (!connected(u"drawPoints"))
        return;
    for (uint32_t i = 0; i < count; ++i)
        SetPixelV(native(m_dc), points[i].x, points[i].y, m_deviceForeground);
}

void FXDCWindow::drawPointsRel(const FXPoint* points, uint32_t count)
{
    if (!connected(u"drawPointsRel"))
        return;
    int32_t x = 0;
    int32_t y = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // The first point counts from the origin and each later one from its predecessor, as in
        // the other relative calls.
        x += points[i].x;
        y += points[i].y;
        SetPixelV(native(m_dc), x, y, m_deviceForeground);
    }
}

// One polyline, inside a stroked path for wide lines.
void FXDCWindow::drawPolyline(const FXPoint* points, uint32_t count)
{
    // The pen must be brought up to date before the drawing starts, because m_strokeAsPath is set
    // there too.
    if (m_penDirty)
        updatePen();
    HDC dc = native(m_dc);
    drawKeepingGaps([&] {
        if (m_strokeAsPath)
            BeginPath(dc);
        // Very short lines are not worth a converted list and very long ones would not fit on the
        // stack, so both go point by point. Within this range the list never needs its heap store.
        // A count of 0 draws nothing.
        if (count >= 4 && count <= most_polyline_points) {
            point_list<most_polyline_points> list(points, count, false);
            Polyline(dc, list.data(), int(count));
        } else if (count > 0) {
            MoveToEx(dc, points[0].x, points[0].y, nullptr);
            for (uint32_t i = 1; i < count; ++i)
                LineTo(dc, points[i].x, points[i].y);
        }
        if (m_strokeAsPath) {
            EndPath(dc);
            StrokePath(dc);
        }
    });
}

void FXDCWindow::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!connected(u"drawLine"))
        return;
    // Coordinates are narrowed to 16 bits here, as FXPoint holds them.
    const FXPoint points[2] { { int16_t(x1), int16_t(y1) }, { int16_t(x2), int16_t(y2) } };
    drawPolyline(points, 2);
}

void FXDCWindow::drawLines(const FXPoint* points, uint32_t count)
{
    if (!connected(u"drawLines"))
        return;
    drawPolyline(points, count);
}

void FXDCWindow::drawLinesRel(const FXPoint* points, uint32_t count)
{
    if (!connected(u"drawLinesRel"))
        return;
    // Each piece starts at the point the one before ended on.
    std::array<FXPoint, most_relative_points> piece;
    uint32_t filled = 0;
    int32_t x = 0;
    int32_t y = 0;
    for (uint32_t i = 0; i < count; ++i) {
        x += points[i].x;
        y += points[i].y;
        piece[filled++] = { int16_t(x), int16_t(y) };
        // A piece is drawn when it is full or when the points run out. Its last point is then kept
        // as the first of the next, so 2049 points give one piece of 2048 and one of 2.
        if (filled == most_relative_points || i + 1 == count) {
            drawPolyline(piece.data(), filled);
            piece[0] = piece[filled - 1];
            filled = 1;
        }
    }
}

void FXDCWindow::drawLineSegments(const FXSegment* segments, uint32_t count)
{
    if (!connected(u"drawLineSegments"))
        return;
    // Each segment is a line of its own: no join is made where one ends on the start of the next.
    for (uint32_t i = 0; i < count; ++i) {
        const FXPoint points[2] { { segments[i].x1, segments[i].y1 }, { segments[i].x2, segments[i].y2 } };
        drawPolyline(points, 2);
    }
}

void FXDCWindow::drawRectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!connected(u"drawRectangle"))
        return;
    const FXRectangle rectangle { int16_t(x), int16_t(y), int16_t(w), int16_t(h) };
    drawRectangles(&rectangle, 1);
}

// The outline covers columns x to x + w and rows y to y + h.
void FXDCWindow::drawRectangles(const FXRectangle* rectangles, uint32_t count)
{
    if (!connected(u"drawRectangles"))
        return;
    if (m_penDirty)
        updatePen();
    HDC dc = native(m_dc);
    // The system's rectangle would also fill the inside; the null brush leaves just the outline.
    // The current brush is put back afterwards, since it has to stay selected between draws.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_BRUSH));
    drawKeepingGaps([&] {
        for (uint32_t i = 0; i < count; ++i) {
            const FXRectangle& r = rectangles[i];
            Rectangle(dc, r.x, r.y, r.x + r.w + 1, r.y + r.h + 1);
        }
    });
    SelectObject(dc, previous);
}

// Shared by outlines and fills. The caller has already brought the pen or brush up to date, and
// for a pie has selected the null pen. angle2 is the extent from angle1, not an end angle.
void FXDCWindow::arc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2,
                     bool pie)
{
    // Equal start and end points make the system draw the whole ellipse, so an extent of 0 has to
    // be stopped here.
    if (angle2 == 0)
        return;
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    POINT from = arcPoint(cx, cy, w, h, angle1);
    POINT to = arcPoint(cx, cy, w, h, angle1 + angle2);
    // The system runs from the first point to the second counterclockwise. A negative extent goes
    // clockwise, and with the ends exchanged the same stretch is covered: from 5760 by -5760 is
    // drawn as 0 to 5760.
    if (angle2 < 0)
        std::swap(from, to);
    HDC dc = native(m_dc);
    drawKeepingGaps([&] {
        if (pie) {
            Pie(dc, x, y, x + w, y + h, from.x, from.y, to.x, to.y);
            return;
        }
        if (m_strokeAsPath)
            BeginPath(dc);
        Arc(dc, x, y, x + w, y + h, from.x, from.y, to.x, to.y);
        if (m_strokeAsPath) {
            EndPath(dc);
            StrokePath(dc);
        }
    });
}

void FXDCWindow::drawArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2)
{
    if (!connected(u"drawArc"))
        return;
    if (m_penDirty)
        updatePen();
    arc(x, y, w, h, angle1, angle2, false);
}

void FXDCWindow::drawArcs(const FXArc* arcs, uint32_t count)
{
    if (!connected(u"drawArcs"))
        return;
    for (uint32_t i = 0; i < count; ++i)
        drawArc(arcs[i].x, arcs[i].y, arcs[i].w, arcs[i].h, arcs[i].a, arcs[i].b);
}

void FXDCWindow::fillRectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!connected(u"fillRectangle"))
        return;
    const FXRectangle rectangle { int16_t(x), int16_t(y), int16_t(w), int16_t(h) };
    fillRectangles(&rectangle, 1);
}

// Without a pen the system's rectangle fills exactly w x h pixels.
void FXDCWindow::fillRectangles(const FXRectangle* rectangles, uint32_t count)
{
    if (!connected(u"fillRectangles"))
        return;
    if (m_brushDirty)
        updateBrush();
    HDC dc = native(m_dc);
    // The null pen keeps the border out of the fill. The system then leaves off one more column
    // and row, which the + 1 below makes up for.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_PEN));
    drawKeepingGaps([&] {
        for (uint32_t i = 0; i < count; ++i) {
            const FXRectangle& r = rectangles[i];
            Rectangle(dc, r.x, r.y, r.x + r.w + 1, r.y + r.h + 1);
        }
    });
    SelectObject(dc, previous);
}

void FXDCWindow::fillArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle1, int32_t angle2)
{
    if (!connected(u"fillArc"))
        return;
    if (m_brushDirty)
        updateBrush();
    HDC dc = native(m_dc);
    // Without the null pen the pie's edge and its two radii would be stroked as well.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_PEN));
    arc(x, y, w, h, angle1, angle2, true);
    SelectObject(dc, previous);
}

void FXDCWindow::fillArcs(const FXArc* arcs, uint32_t count)
{
    if (!connected(u"fillArcs"))
        return;
    for (uint32_t i = 0; i < count; ++i)
        fillArc(arcs[i].x, arcs[i].y, arcs[i].w, arcs[i].h, arcs[i].a, arcs[i].b);
}

// The fill rule decides how a polygon crossing itself is filled.
void FXDCWindow::fillPoints(const FXPoint* points, uint32_t count, bool relative)
{
    if (m_brushDirty)
        updateBrush();
    HDC dc = native(m_dc);
    // Converted once, outside the callable, because drawKeepingGaps may draw the polygon several
    // times.
    point_list<most_polygon_points> list(points, count, relative);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_PEN));
    drawKeepingGaps([&] { Polygon(dc, list.data(), int(count)); });
    SelectObject(dc, previous);
}

void FXDCWindow::fillPolygon(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillPolygon"))
        fillPoints(points, count, false);
}

void FXDCWindow::fillConcavePolygon(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillConcavePolygon"))
        fillPoints(points, count, false);
}

void FXDCWindow::fillComplexPolygon(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillComplexPolygon"))
        fillPoints(points, count, false);
}

void FXDCWindow::fillPolygonRel(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillPolygonRel"))
        fillPoints(points, count, true);
}

void FXDCWindow::fillConcavePolygonRel(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillConcavePolygonRel"))
        fillPoints(points, count, true);
}

void FXDCWindow::fillComplexPolygonRel(const FXPoint* points, uint32_t count)
{
    if (connected(u"fillComplexPolygonRel"))
        fillPoints(points, count, true);
}

void FXDCWindow::drawHashBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderWidth)
{
    if (!connected(u"drawHashBox"))
        return;
    HDC dc = native(m_dc);
    const int32_t b = borderWidth;
    selected_brush pattern(dc, CreatePatternBrush(app()->stipple(checkerboard)));
    // The pattern's 1 bits are white and so invert what is beneath; its 0 bits take the text
    // colour the context has at the moment.
    COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    // The four strips meet without overlapping, since a pixel inverted twice would be back as it
    // was. With w = 10, h = 8 and b = 2 the top takes columns 0 to 7, the right rows 0 to 5, the
    // bottom columns 2 to 9 and the left rows 2 to 7, so each corner belongs to one strip. Drawing
    // the same box again with the same colour takes it away.
    PatBlt(dc, x, y, w - b, b, PATINVERT);
    PatBlt(dc, x + w - b, y, b, h - b, PATINVERT);
    PatBlt(dc, x + b, y + h - b, w - b, b, PATINVERT);
    PatBlt(dc, x, y + b, b, h - b, PATINVERT);
    SetBkColor(dc, background);
}

// A blit with the raster function; ROP_DST draws nothing.
void FXDCWindow::blit(HDC__* source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                      int32_t dy)
{
    if (function() != ROP_DST)
        BitBlt(native(m_dc), dx, dy, w, h, native(source), sx, sy, blit_codes[function()]);
}

void FXDCWindow::drawArea(const FXDrawable* source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                          int32_t dx, int32_t dy)
{
    if (!connected(u"drawArea"))
        return;
    if (!source || !source->handle()) {
        fxreporterror(u"FXDCWindow::drawArea: illegal source specified.\n");
        return;
    }
    // Lending the surface changes no picture.
    FXDrawable* lender = const_cast<FXDrawable*>(source);
    // Each context lent by the source is given back after the blit, so nothing between the two
    // calls may return early.
    HDC__* dc = lender->getDC();
    blit(dc, sx, sy, w, h, dx, dy);
    lender->releaseDC(dc);
}

void FXDCWindow::drawImage(const FXImage* image, int32_t dx, int32_t dy)
{
    if (!connected(u"drawImage"))
        return;
    if (!image || !image->handle()) {
        fxreporterror(u"FXDCWindow::drawImage: illegal image specified.\n");
        return;
    }
    drawImage(FXRectangle { int16_t(dx), int16_t(dy), int16_t(image->width()), int16_t(image->height()) },
              image, 0, 0);
}

void FXDCWindow::drawImage(const FXRectangle& rectangle, const FXImage* image, int32_t sx, int32_t sy)
{
    if (!connected(u"drawImage"))
        return;
    if (!image || !image->handle()) {
        fxreporterror(u"FXDCWindow::drawImage: illegal image specified.\n");
        return;
    }
    // A picture with alpha cannot go through a raster code, so it is blended and the current
    // function plays no part.
    if (image->options() & IMG_ALPHA) {
        blendImage(rectangle, image, sx, sy, { uint8_t(!(image->options() & IMG_OPAQUE)), 0, 0 });
        return;
    }
    FXImage* lender = const_cast<FXImage*>(image);
    HDC__* dc = lender->getDC();
    blit(dc, sx, sy, rectangle.w, rectangle.h, rectangle.x, rectangle.y);
    lender->releaseDC(dc);
}

void FXDCWindow::drawBitmap(const FXDrawable* bitmap, int32_t dx, int32_t dy)
{
    if (!connected(u"drawBitmap"))
        return;
    if (!bitmap || !bitmap->handle()) {
        fxreporterror(u"FXDCWindow::drawBitmap: illegal bitmap specified.\n");
        return;
    }
    FXDrawable* lender = const_cast<FXDrawable*>(bitmap);
    HDC__* dc = lender->getDC();
    // A bitmap of one bit per pixel is drawn in two colours: its 0 bits take the context's text
    // colour and its 1 bits the background colour.
    blit(dc, 0, 0, bitmap->width(), bitmap->height(), dx, dy);
    lender->releaseDC(dc);
}

// Checks the connection first, so that an unconnected context is reported as such and not as a bad
// icon. The report carries the name of the calling operation.
bool FXDCWindow::validIcon(const FXIcon* icon, const char16_t* operation) const
{
    if (!connected(operation))
        return false;
    if (icon && icon->handle())
        return true;
    fxreporterror(u"FXDCWindow::%s: illegal icon specified.\n", operation);
    return false;
}

// Transparent pixels, black in the icon's bitmap, keep the destination:
// AND with the shape mask clears the opaque ones, OR then paints them.
void FXDCWindow::drawIconTransparent(const FXIcon* icon, int32_t dx, int32_t dy)
{
    HDC dc = native(m_dc);
    // White and black are needed for the mask alone: its 1 bits become white and survive the AND,
    // its 0 bits become black and clear. Whatever colours were being drawn in would otherwise tint
    // the result.
    kept_colours colours(dc, RGB(255, 255, 255), RGB(0, 0, 0));
    bitmap_dc shape(dc, icon->shapeMask());
    BitBlt(dc, dx, dy, icon->width(), icon->height(), shape.get(), 0, 0, SRCAND);
    FXIcon* lender = const_cast<FXIcon*>(icon);
    HDC__* image = lender->getDC();
    BitBlt(dc, dx, dy, icon->width(), icon->height(), native(image), 0, 0, SRCPAINT);
    lender->releaseDC(image);
}

void FXDCWindow::drawIcon(const FXIcon* icon, int32_t dx, int32_t dy)
{
    if (!validIcon(icon, u"drawIcon"))
        return;
    const uint32_t options = icon->options();
    if (options & IMG_ALPHA) {
        const FXBlendParameters over { uint8_t(!(options & IMG_OPAQUE)), 0, 0 };
        // Such an icon stacks its three looks in one picture, so just the top third is the normal
        // one. With a height of 48, rows 0 to 15 are normal, 16 to 31 shaded and 32 to 47 sunken.
        if (options & IMG_THREESTATE)
            blendImage({ int16_t(dx), int16_t(dy), int16_t(icon->width()), int16_t(icon->height() / 3) },
                       icon, 0, 0, over);
        else
            drawImageAlpha(icon, dx, dy, over);
        return;
    }
    if (options & IMG_OPAQUE) {
        FXIcon* lender = const_cast<FXIcon*>(icon);
        HDC__* image = lender->getDC();
        // An opaque icon needs no mask, and a plain copy replaces everything beneath it.
        BitBlt(native(m_dc), dx, dy, icon->width(), icon->height(), native(image), 0, 0, SRCCOPY);
        lender->releaseDC(image);
        return;
    }
    drawIconTransparent(icon, dx, dy);
}

void FXDCWindow::drawIconShaded(const FXIcon* icon, int32_t dx, int32_t dy)
{
    if (!validIcon(icon, u"drawIconShaded"))
        return;
    const uint32_t options = icon->options();
    if ((options & IMG_ALPHA) && (options & IMG_THREESTATE)) {
        const int32_t third = icon->height() / 3;
        // The shaded look is the middle third, so the source starts one third down.
        blendImage({ int16_t(dx), int16_t(dy), int16_t(icon->width()), int16_t(third) }, icon, 0,
                   third, { uint8_t(!(options & IMG_OPAQUE)), 0, 0 });
        return;
    }
    // The mask is selected into another context inside this call. It is released again on return,
    // which lets the shape below select it.
    drawIconTransparent(icon, dx, dy);
    HDC dc = native(m_dc);
    bitmap_dc shape(dc, icon->shapeMask());
    selected_brush pattern(dc, CreatePatternBrush(app()->stipple(checkerboard)));
    // The pixels around the icon are not the icon's: the shading leaves them
    // as they are. The mask's 1 bits, white here, keep them through the
    // checkerboard's AND, whatever colours the context was drawing in; its 0
    // bits, black, let the checkerboard clear every other opaque pixel.
    {
        // The inner scope puts the former colours back before the second pair is set, so that each
        // pair restores what it found.
        kept_colours colours(dc, RGB(255, 255, 255), RGB(0, 0, 0));
        BitBlt(dc, dx, dy, icon->width(), icon->height(), shape.get(), 0, 0, shade_pattern_code);
    }
    // The selection colour then goes into the opaque pixels only: the mask's
    // 0 bits take the text colour, its 1 bits black. Through the brush too,
    // it would tint every other pixel around the icon.
    const FXColor back = app()->selbackColor();
    // The selection colour is taken apart and built anew from its red, green and blue bytes, which
    // drops the top byte.
    kept_colours colours(dc, RGB(0, 0, 0), RGB(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    BitBlt(dc, dx, dy, icon->width(), icon->height(), shape.get(), 0, 0, SRCPAINT);
}

// The dark opaque pixels, 0 in the etch mask, take the brush: the hilite one
// pixel down and right, the shadow over it.
void FXDCWindow::drawIconSunken(const FXIcon* icon, int32_t dx, int32_t dy)
{
    if (!validIcon(icon, u"drawIconSunken"))
        return;
    const uint32_t options = icon->options();
    if ((options & IMG_ALPHA) && (options & IMG_THREESTATE)) {
        // The sunken look is the last third, so the source starts two thirds down.
        const int32_t third = icon->height() / 3;
        blendImage({ int16_t(dx), int16_t(dy), int16_t(icon->width()), int16_t(third) }, icon, 0,
                   2 * third, { uint8_t(!(options & IMG_OPAQUE)), 0, 0 });
        return;
    }
    HDC dc = native(m_dc);
    kept_colours colours(dc, RGB(255, 255, 255), RGB(0, 0, 0));
    // The mask's 1 bits are white here and keep the destination; just its 0 bits take the brush.
    bitmap_dc etch(dc, icon->etchMask());
    {
        // The brush lives for this one blit. It has to be out of the context before the shadow's
        // goes in, so that the two are taken out in order.
        selected_brush hilite(dc, CreateSolidBrush(FXVisual::getPixel(app()->hiliteColor())));
        BitBlt(dc, dx + 1, dy + 1, icon->width(), icon->height(), etch.get(), 0, 0, etch_code);
    }
    // Drawn second, so that the shadow covers the hilite where they overlap and just a one pixel
    // edge of the hilite shows.
    selected_brush shadow(dc, CreateSolidBrush(FXVisual::getPixel(app()->shadowColor())));
    BitBlt(dc, dx, dy, icon->width(), icon->height(), etch.get(), 0, 0, etch_code);
}

void FXDCWindow::drawText(int32_t x, int32_t y, const char16_t* text, uint32_t length)
{
    if (!connected(u"drawText"))
        return;
    // Text leaves the ground between the glyphs alone, while drawImageText fills it with the
    // background colour.
    drawRun(x, y, text, length, TRANSPARENT);
}

void FXDCWindow::drawImageText(int32_t x, int32_t y, const char16_t* text, uint32_t length)
{
    if (!connected(u"drawImageText"))
        return;
    drawRun(x, y, text, length, OPAQUE);
}

// The widgets place cursors, selections and partly repainted pieces by the
// font's measuring, which need not agree with the glyph advances the window
// would use on its own: the font's advances are given with every run, so
// that a run drawn whole and the same run drawn in pieces meet.
void FXDCWindow::drawRun(int32_t x, int32_t y, const char16_t* text, uint32_t length, int backgroundMode)
{
    HDC dc = native(m_dc);
    // The mode in force belongs to the pen and brush, which set it when they are rebuilt, so it is
    // changed for this run alone.
    const int mode = SetBkMode(dc, backgroundMode);
    const FXFont* font = textFont();
    // The list is a member so that its storage is reused from run to run. It must hold one entry
    // for each 16-bit unit of the text, as the system reads that many.
    m_advances.resize(length);
    if (font && font->getTextAdvances(text, length, m_advances.data())) {
        ExtTextOutW(dc, x, y, 0, nullptr, reinterpret_cast<LPCWSTR>(text), UINT(length),
            reinterpret_cast<const INT*>(m_advances.data()));
    } else {
        // Without a font, or when it cannot measure the run, the system spaces the glyphs itself.
        TextOutW(dc, x, y, reinterpret_cast<LPCWSTR>(text), int(length));
    }
    SetBkMode(dc, mode);
}

void FXDCWindow::drawImageAlpha(const FXImage* image, int32_t dx, int32_t dy,
                                const FXBlendParameters& parameters)
{
    if (!connected(u"drawImageAlpha") || !image)
        return;
    blendImage({ int16_t(dx), int16_t(dy), int16_t(image->width()), int16_t(image->height()) },
               image, 0, 0, parameters);
}

// The destination goes through a 32-bit section of the area's size: copied
// in when blending over it, blended in place, copied back. The section stays
// with the context for the next blend: making one costs far more than the
// blend.
void FXDCWindow::blendImage(const FXRectangle& rectangle, const FXImage* image, int32_t sx,
                            int32_t sy, const FXBlendParameters& parameters)
{
    if (!connected(u"blendImage"))
        return;
    blend_area area { rectangle.x, rectangle.y, rectangle.w, rectangle.h, sx, sy };
    const uint8_t* source = nullptr;
    ptrdiff_t stride = 0;
    // Without an image there is no source to clip: source stays null, and the blend works from the
    // colours and parameters over the whole rectangle.
    if (image) {
        // The blend reads the pixels directly, so the image needs alpha and its bits in memory.
        // Clipping adjusts the area to the image; if nothing remains, nothing is drawn.
        if (!(image->options() & IMG_ALPHA) || !image->sectionBits()
            || !fxclipblendarea(area, image->width(), image->height()))
            return;
        stride = ptrdiff_t(image->width()) * 4;
        // The rows lie bottom up in memory, so the area's lowest row comes first. For an image 10
        // wide and 8 high, with sx = 2, sy = 1 and 3 rows, 8 - 1 - 3 = 4 rows are skipped, and the
        // start is (4 * 10 + 2) * 4 = 168 bytes in.
        source = image->sectionBits()
            + (size_t(image->height() - area.sy - area.h) * image->width() + area.sx) * 4;
    } else if (area.w <= 0 || area.h <= 0) {
        return;
    }
    if (!m_scratch) {
        m_scratch = std::make_unique<FXImage>(app(), nullptr, IMG_ALPHA, area.w, area.h);
        m_scratch->create();
    }
    // The bits are fetched after this call, since a change of size may move them.
    m_scratch->resize(area.w, area.h);
    HDC__* scratchDC = m_scratch->getDC();
    uint8_t* target = const_cast<uint8_t*>(m_scratch->sectionBits());
    if (!scratchDC || !target)
        return;
    if (parameters.overDestination) {
        BitBlt(native(scratchDC), 0, 0, area.w, area.h, native(m_dc), area.x, area.y, SRCCOPY);
        // The system may still hold the copy in its batch; it must be finished before the pixels
        // are read directly from memory.
        GdiFlush();
    }
    const bool sourceColours = image && !(image->options() & IMG_ALPHACOLOR);
    fxblendpixels(target, area.w, area.h, source, stride, sourceColours, foreground(), background(),
                  parameters);
    BitBlt(native(m_dc), area.x, area.y, area.w, area.h, native(scratchDC), 0, 0, SRCCOPY);
}

void FXDCWindow::setForeground(FXColor color)
{
    if (!connected(u"setForeground"))
        return;
    // The base keeps the colour as given, while m_deviceForeground holds the form the system
    // takes. Text uses the latter at once; the pen and brush are rebuilt at the next draw that
    // needs them, so several setters in a row cost one rebuild.
    FXDC::setForeground(color);
    m_deviceForeground = FXVisual::getPixel(color);
    SetTextColor(native(m_dc), m_deviceForeground);
    m_penDirty = true;
    m_brushDirty = true;
}

void FXDCWindow::setBackground(FXColor color)
{
    if (!connected(u"setBackground"))
        return;
    FXDC::setBackground(color);
    m_deviceBackground = FXVisual::getPixel(color);
    // The pen and brush need no rebuild, since the background is read from the context when the
    // gaps are drawn.
    SetBkColor(native(m_dc), m_deviceBackground);
}

void FXDCWindow::setDashes(uint32_t offset, const uint16_t* lengths, uint32_t count)
{
    if (!connected(u"setDashes"))
        return;
    FXDC::setDashes(offset, lengths, count);
    // Dashes affect lines alone, so the brush stays valid; the same holds for the width, cap, join
    // and style below.
    m_penDirty = true;
}

void FXDCWindow::setLineWidth(uint32_t width)
{
    if (!connected(u"setLineWidth"))
        return;
    FXDC::setLineWidth(width);
    m_penDirty = true;
}

void FXDCWindow::setLineCap(FXLineCap cap)
{
    if (!connected(u"setLineCap"))
        return;
    FXDC::setLineCap(cap);
    m_penDirty = true;
}

void FXDCWindow::setLineJoin(FXLineJoin join)
{
    if (!connected(u"setLineJoin"))
        return;
    FXDC::setLineJoin(join);
    m_penDirty = true;
}

void FXDCWindow::setLineStyle(FXLineStyle style)
{
    if (!connected(u"setLineStyle"))
        return;
    FXDC::setLineStyle(style);
    m_penDirty = true;
}

void FXDCWindow::setFillStyle(FXFillStyle style)
{
    if (!connected(u"setFillStyle"))
        return;
    FXDC::setFillStyle(style);
    // The stipple goes into the pen as well as the brush, and both rebuilds also set the
    // background mode.
    m_penDirty = true;
    m_brushDirty = true;
}

void FXDCWindow::setFillRule(FXFillRule rule)
{
    if (!connected(u"setFillRule"))
        return;
    FXDC::setFillRule(rule);
    // Goes straight to the context and needs no rebuild, because the rule is no part of the brush.
    SetPolyFillMode(native(m_dc), rule == RULE_EVEN_ODD ? ALTERNATE : WINDING);
}

void FXDCWindow::setFunction(FXFunction function)
{
    if (!connected(u"setFunction"))
        return;
    FXDC::setFunction(function);
    // The bound keeps the table lookup in range, and ROP_DST leaves the former mode in the
    // context. Drawing in stipple passes asks function() itself, so it follows the recorded value.
    if (function < 16 && line_modes[function])
        SetROP2(native(m_dc), line_modes[function]);
}

void FXDCWindow::setTile(FXImage* tile, int32_t x, int32_t y)
{
    if (!connected(u"setTile"))
        return;
    FXDC::setTile(tile, x, y);
}

void FXDCWindow::setStipple(FXDrawable* bitmap, int32_t x, int32_t y)
{
    if (!connected(u"setStipple"))
        return;
    FXDC::setStipple(bitmap, x, y);
    m_penDirty = true;
    m_brushDirty = true;
}

void FXDCWindow::setStipple(FXStipplePattern pattern, int32_t x, int32_t y)
{
    if (!connected(u"setStipple"))
        return;
    FXDC::setStipple(pattern, x, y);
    m_penDirty = true;
    m_brushDirty = true;
}

void FXDCWindow::setClipRegion(const FXRegion& region)
{
    if (!connected(u"setClipRegion"))
        return;
    // The system selects a copy, so the region stays the caller's and may be changed or deleted
    // afterwards.
    SelectClipRgn(native(m_dc), region.handle());
}

void FXDCWindow::selectClip(const FXRectangle& clip)
{
    HRGN region = CreateRectRgn(clip.x, clip.y, clip.x + clip.w, clip.y + clip.h);
    SelectClipRgn(native(m_dc), region);
    // The context has its own copy by now, so the region must be deleted here or it would leak
    // with each change of the clip.
    DeleteObject(region);
}

void FXDCWindow::setClipRectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!connected(u"setClipRectangle"))
        return;
    // The request is cut to m_visible, so a caller cannot draw outside the paint rectangle. With a
    // visible area of 100 x 100 at the origin, a request at (80, -10) of 50 x 40 gives (80, 0) of
    // 20 x 30.
    const int32_t left = std::max<int32_t>(m_visible.x, x);
    const int32_t top = std::max<int32_t>(m_visible.y, y);
    const int32_t right = std::min<int32_t>(m_visible.x + m_visible.w, x + w);
    const int32_t bottom = std::min<int32_t>(m_visible.y + m_visible.h, y + h);
    // Rectangles that do not meet would give a negative size; it becomes 0, and the empty region
    // then lets nothing be drawn.
    const FXRectangle clip { int16_t(left), int16_t(top), int16_t(std::max(right - left, 0)),
                             int16_t(std::max(bottom - top, 0)) };
    FXDC::setClipRectangle(clip);
    selectClip(clip);
}

void FXDCWindow::setClipRectangle(const FXRectangle& rectangle)
{
    setClipRectangle(rectangle.x, rectangle.y, rectangle.w, rectangle.h);
}

void FXDCWindow::clearClipRectangle()
{
    if (!connected(u"clearClipRectangle"))
        return;
    // Returns to the limit set at the start: the paint rectangle of the event, or the whole
    // drawable.
    FXDC::setClipRectangle(m_visible);
    selectClip(m_visible);
}

void FXDCWindow::setClipMask(FXDrawable* mask, int32_t x, int32_t y)
{
    if (!connected(u"setClipMask"))
        return;
    FXDC::setClipMask(mask, x, y);
}

void FXDCWindow::clearClipMask()
{
    if (!connected(u"clearClipMask"))
        return;
    FXDC::clearClipMask();
}

void FXDCWindow::setTextFont(FXFont* font)
{
    if (!connected(u"setTextFont"))
        return;
    // The font needs its system handle already; a refused font leaves the former one in use.
    if (!font || !font->handle()) {
        fxreporterror(u"FXDCWindow::setTextFont: illegal or NULL font specified.\n");
        return;
    }
    // The recorded font and the selected one must stay the same, because drawRun measures with the
    // first and the system draws with the second.
    FXDC::setTextFont(font);
    SelectObject(native(m_dc), static_cast<HFONT>(font->handle()));
}
