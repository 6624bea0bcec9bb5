/*
 * Tests a point against the popup's own area first and asks the focus child only when that fails.
 */
#include "widgets/FXMenuPane.h"

#include "foundation/FXAccelTable.h"

FX_IMPLEMENT(FXMenuPane)

FXMenuPane::FXMenuPane(FXWindow* owner, uint32_t options)
    : FXPopup(owner, options, 0, 0, 0, 0)
{
    setAccelTable(new FXAccelTable);
}

bool FXMenuPane::contains(int32_t parentX, int32_t parentY) const
{
    if (FXPopup::contains(parentX, parentY))
        return true;
    if (!focusChild())
        return false;
    int32_t x = parentX;
    int32_t y = parentY;
    // The point arrives in the parent's coordinates, while the focus child expects those of this
    // pane.
    parent()->translateCoordinatesTo(x, y, this, parentX, parentY);
    return focusChild()->contains(x, y);
}
