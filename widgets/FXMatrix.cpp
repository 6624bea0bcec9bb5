/*
 * Arranges children by handing the list of layout children to a grid object that is built afresh
 * from the layout area and m_n on each call. Sizes, places and cell lookups all go through that
 * grid, so they follow the current options and padding without cached state. Focus moves turn a
 * child into its row and column, step by one and turn the cell back into a child.
 */
#include "widgets/FXMatrix.h"

#include "widgets/layout_children.h"

#include <algorithm>

FX_IMPLEMENT(FXMatrix,
    FX_MAPFUNC(MSG_FOCUS_UP, 0, onFocusUp),
    FX_MAPFUNC(MSG_FOCUS_DOWN, 0, onFocusDown),
    FX_MAPFUNC(MSG_FOCUS_LEFT, 0, onFocusLeft),
    FX_MAPFUNC(MSG_FOCUS_RIGHT, 0, onFocusRight))

FXMatrix::FXMatrix(FXWindow* parent, int32_t n, uint32_t options, int32_t x, int32_t y, int32_t width,
    int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
    int32_t vSpacing)
    : FXPacker(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom, hSpacing, vSpacing)
    , m_n(std::clamp(n, 1, FXGridLayout::max_lines))
{
}

void FXMatrix::layout()
{
    fxplacechildren(*this, grid().place(fxlayoutchildren(*this)));
    clearFlags(FLAG_LAYOUT);
}

int32_t FXMatrix::preferredWidth()
{
    // The grid measures the cells only; paddings and both borders are added here.
    return m_padLeft + m_padRight + 2 * m_border + grid().width(fxlayoutchildren(*this));
}

int32_t FXMatrix::preferredHeight()
{
    return m_padTop + m_padBottom + 2 * m_border + grid().height(fxlayoutchildren(*this));
}

FXWindow* FXMatrix::childAtRowCol(int32_t row, int32_t column) const
{
    return childAtIndex(grid().indexAt(row, column));
}

int32_t FXMatrix::rowOfChild(const FXWindow* child) const
{
    return grid().rowOf(indexOfChild(child));
}

int32_t FXMatrix::colOfChild(const FXWindow* child) const
{
    return grid().columnOf(indexOfChild(child));
}

int32_t FXMatrix::onFocusUp(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, -1, 0);
}

int32_t FXMatrix::onFocusDown(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, 1, 0);
}

int32_t FXMatrix::onFocusLeft(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, 0, -1);
}

int32_t FXMatrix::onFocusRight(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, 0, 1);
}

// Exactly one of the steps is -1 or 1, the other 0.
int32_t FXMatrix::moveFocus(FXSelector selector, void* data, int32_t rowStep, int32_t columnStep)
{
    FXWindow* focus = focusChild();
    if (!focus)
        return focusFromEnd(selector, data, rowStep < 0 || columnStep < 0);
    // The lookup goes by list index: with three rows, moving down from the third child reaches the
    // fourth, at the top of the next column.
    FXWindow* neighbour = childAtRowCol(rowOfChild(focus) + rowStep, colOfChild(focus) + columnStep);
    return neighbour && offerFocus(neighbour, selector, data) ? 1 : 0;
}
