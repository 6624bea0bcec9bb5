#include "widgets/frame_borders.h"

#include "windowing/FXDC.h"

#include <initializer_list>

namespace {

struct Line {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

void fill(FXDC& dc, FXColor color, std::initializer_list<Line> lines)
{
    dc.setForeground(color);
    for (const Line& line : lines)
        dc.fillRectangle(line.x, line.y, line.w, line.h);
}

}

void fxdrawlineborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    dc.setForeground(colors.border);
    dc.drawRectangle(x, y, w - 1, h - 1);
}

void fxdrawraisedborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.shadow, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
    fill(dc, colors.hilite, { { x, y, w, 1 }, { x, y, 1, h } });
}

void fxdrawsunkenborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.shadow, { { x, y, w, 1 }, { x, y, 1, h } });
    fill(dc, colors.hilite, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

void fxdrawridgeborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.hilite,
        { { x, y, w, 1 }, { x, y, 1, h },
            { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
    fill(dc, colors.shadow,
        { { x + 1, y + 1, w - 3, 1 }, { x + 1, y + 1, 1, h - 3 },
            { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

// The outer hilite lines end at the rectangle's own far edges, so a groove
// drawn inside a larger window stays inside its rectangle.
void fxdrawgrooveborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.shadow,
        { { x, y, w, 1 }, { x, y, 1, h },
            { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
    fill(dc, colors.hilite,
        { { x + 1, y + 1, w - 2, 1 }, { x + 1, y + 1, 1, h - 2 },
            { x + 1, y + h - 1, w - 1, 1 }, { x + w - 1, y + 1, 1, h - 1 } });
}

void fxdrawdoubleraisedborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.hilite, { { x, y, w - 1, 1 }, { x, y, 1, h - 1 } });
    fill(dc, colors.base, { { x + 1, y + 1, w - 2, 1 }, { x + 1, y + 1, 1, h - 2 } });
    fill(dc, colors.shadow, { { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 1 } });
    fill(dc, colors.border, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
}

void fxdrawdoublesunkenborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    fill(dc, colors.shadow, { { x, y, w - 1, 1 }, { x, y, 1, h - 1 } });
    fill(dc, colors.border, { { x + 1, y + 1, w - 3, 1 }, { x + 1, y + 1, 1, h - 3 } });
    fill(dc, colors.hilite, { { x, y + h - 1, w, 1 }, { x + w - 1, y, 1, h } });
    fill(dc, colors.base, { { x + 1, y + h - 2, w - 2, 1 }, { x + w - 2, y + 1, 1, h - 2 } });
}

void fxdrawfocusbox(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h)
{
    dc.setFillStyle(FILL_STIPPLED);
    dc.setStipple(STIPPLE_GRAY, 0, 0);
    dc.setForeground(colors.border);
    dc.drawRectangle(x, y, w - 1, h - 1);
    dc.setFillStyle(FILL_SOLID);
    dc.setStipple(STIPPLE_NONE, 0, 0);
}

void fxdrawborder(FXDC& dc, const FXBorderColors& colors, uint32_t options, int32_t x, int32_t y, int32_t w,
    int32_t h)
{
    switch (options & FRAME_STYLE_MASK) {
    case BORDER_LINE:
        return fxdrawlineborder(dc, colors, x, y, w, h);
    case BORDER_SUNKEN:
        return fxdrawsunkenborder(dc, colors, x, y, w, h);
    case BORDER_RAISED:
        return fxdrawraisedborder(dc, colors, x, y, w, h);
    case BORDER_GROOVE:
        return fxdrawgrooveborder(dc, colors, x, y, w, h);
    case BORDER_RIDGE:
        return fxdrawridgeborder(dc, colors, x, y, w, h);
    case BORDER_DOUBLE_SUNKEN:
        return fxdrawdoublesunkenborder(dc, colors, x, y, w, h);
    case BORDER_DOUBLE_RAISED:
        return fxdrawdoubleraisedborder(dc, colors, x, y, w, h);
    default:
        return;
    }
}
