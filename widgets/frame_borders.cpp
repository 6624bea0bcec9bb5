/*
 * Paints window borders as one-pixel strips inside the rectangle x, y, w, h. drawBorderOfStyle
 * picks a drawer from the option bits, and the two-tone and double drawers pass their strips to
 * fill, one call per colour. Call order and strip lengths together decide which colour each corner
 * pixel gets. The drawers only read m_colors, which starts as a copy of the application's colours
 * or is replaced from a stream by loadColors.
 */
#include "widgets/frame_borders.h"

#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDC.h"

#include <initializer_list>

namespace {

struct Line {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

// The context keeps this colour as its foreground afterwards. Where strips of two calls overlap,
// the later call's colour stays.
void fill(FXDC& dc, FXColor color, std::initializer_list<Line> lines)
{
    dc.setForeground(color);
    for (const Line& line : lines)
        dc.fillRectangle(line.x, line.y, line.w, line.h);
}

}

void FXBorderDrawers::drawLineBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    dc.setForeground(m_colors.border);
    // The outline reaches one pixel past the size passed in, so the reduced size keeps its right
    // and bottom sides inside the rectangle.
    dc.drawRectangle(x, y, w - 1, h - 1);
}

void FXBorderDrawers::drawRaisedBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    // Shadow goes first: the top-right and bottom-left corners belong to strips of both colours
    // and must end up hilite.
    fill(dc, m_colors.shadow, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
    fill(dc, m_colors.hilite, { { x, y, w, 1 }, { x, y, 1, h } });
}

void FXBorderDrawers::drawSunkenBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    fill(dc, m_colors.shadow, { { x, y, w, 1 }, { x, y, 1, h } });
    fill(dc, m_colors.hilite, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

void FXBorderDrawers::drawRidgeBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    fill(dc, m_colors.hilite,
        { { x, y, w, 1 }, { x, y, 1, h },
            { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
    // The inner strips stop at w - 3 and h - 3 to spare the inner hilite corners: with w = 10 the
    // shadow ends at x + 7 and the hilite column at x + 8 survives.
    fill(dc, m_colors.shadow,
        { { x + 1, y + 1, w - 3, 1 }, { x + 1, y + 1, 1, h - 3 },
            { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

// The outer hilite lines end at the rectangle's own far edges, so a groove
// drawn inside a larger window stays inside its rectangle.
void FXBorderDrawers::drawGrooveBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    fill(dc, m_colors.shadow,
        { { x, y, w, 1 }, { x, y, 1, h },
            { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
    fill(dc, m_colors.hilite,
        { { x + 1, y + 1, w - 2, 1 }, { x + 1, y + 1, 1, h - 2 },
            { x + 1, y + h - 1, w - 1, 1 }, { x + w - 1, y + 1, 1, h - 1 } });
}

void FXBorderDrawers::drawDoubleRaisedBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    fill(dc, m_colors.hilite, { { x, y, w - 1, 1 }, { x, y, 1, h - 1 } });
    fill(dc, m_colors.base, { { x + 1, y + 1, w - 2, 1 }, { x + 1, y + 1, 1, h - 2 } });
    fill(dc, m_colors.shadow, { { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 1 } });
    // Has to come last, since the right-hand shadow strip runs one pixel into the bottom row and
    // this covers it.
    fill(dc, m_colors.border, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

void FXBorderDrawers::drawDoubleSunkenBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    fill(dc, m_colors.shadow, { { x, y, w - 1, 1 }, { x, y, 1, h - 1 } });
    fill(dc, m_colors.border, { { x + 1, y + 1, w - 3, 1 }, { x + 1, y + 1, 1, h - 3 } });
    fill(dc, m_colors.hilite, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
    fill(dc, m_colors.base, { { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
}

void FXBorderDrawers::drawFocusBox(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    dc.setFillStyle(FILL_STIPPLED);
    dc.setStipple(STIPPLE_GRAY, 0, 0);
    dc.setForeground(m_colors.border);
    dc.drawRectangle(x, y, w - 1, h - 1);
    // Puts back fixed values, not those in force before, so a caller using its own fill style or
    // stipple must set it again.
    dc.setFillStyle(FILL_SOLID);
    dc.setStipple(STIPPLE_0, 0, 0);
}

void FXBorderDrawers::drawBorderOfStyle(FXDC& dc, uint32_t options, int32_t x, int32_t y, int32_t w,
    int32_t h) const
{
    // Other option bits are masked off: 0x5003 gives 0x5000, double sunken. Seven of the mask's
    // eight values have a case, which leaves only BORDER_NONE for the default.
    switch (options & FRAME_STYLE_MASK) {
    case BORDER_LINE:
        return drawLineBorder(dc, x, y, w, h);
    case BORDER_SUNKEN:
        return drawSunkenBorder(dc, x, y, w, h);
    case BORDER_RAISED:
        return drawRaisedBorder(dc, x, y, w, h);
    case BORDER_GROOVE:
        return drawGrooveBorder(dc, x, y, w, h);
    case BORDER_RIDGE:
        return drawRidgeBorder(dc, x, y, w, h);
    case BORDER_DOUBLE_SUNKEN:
        return drawDoubleSunkenBorder(dc, x, y, w, h);
    case BORDER_DOUBLE_RAISED:
        return drawDoubleRaisedBorder(dc, x, y, w, h);
    default:
        return;
    }
}

FXBorderColors FXBorderColors::of(const FXApp& application)
{
    return { application.baseColor(), application.hiliteColor(), application.shadowColor(),
        application.borderColor() };
}

void FXBorderDrawers::saveColors(FXStream& stream) const
{
    stream << m_colors.base << m_colors.hilite << m_colors.shadow << m_colors.border;
}

void FXBorderDrawers::loadColors(FXStream& stream)
{
    // Must read in the order saveColors writes, or the colours change places.
    stream >> m_colors.base >> m_colors.hilite >> m_colors.shadow >> m_colors.border;
}
