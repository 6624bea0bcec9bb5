/*
 * Both layout and measuring gather the shown children, pass them with the layout area to the row
 * arithmetic of widgets/box_layout.h, and use the answer to place them or to size the frame.
 */
#include "widgets/FXHorizontalFrame.h"

#include "widgets/box_layout.h"
#include "widgets/layout_children.h"

FX_IMPLEMENT(FXHorizontalFrame,
    FX_MAPFUNC(MSG_FOCUS_PREV, 0, onFocusLeft),
    FX_MAPFUNC(MSG_FOCUS_NEXT, 0, onFocusRight))

FXHorizontalFrame::FXHorizontalFrame(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width,
    int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
    int32_t vSpacing)
    : FXPacker(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom, hSpacing, vSpacing)
{
}

void FXHorizontalFrame::layout()
{
    fxplacechildren(*this, fxhorizontallayout(layoutArea(), fxlayoutchildren(*this)));
    clearFlags(FLAG_LAYOUT);
}

int32_t FXHorizontalFrame::preferredWidth()
{
    // Paddings of 2 and 2 with a border of 1 add 6 to the children's row.
    return m_padLeft + m_padRight + 2 * m_border + fxhorizontalwidth(layoutArea(), fxlayoutchildren(*this));
}

int32_t FXHorizontalFrame::preferredHeight()
{
    return m_padTop + m_padBottom + 2 * m_border + fxhorizontalheight(layoutArea(), fxlayoutchildren(*this));
}
