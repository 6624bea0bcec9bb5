/*
 * Copies a window's child list into plain records for layout arithmetic, and later walks the same
 * list to apply the results. Only the index ties a placement to its child, so the list must keep
 * its order and members between the two calls.
 */
#include "widgets/layout_children.h"

#include "windowing/FXWindow.h"

std::vector<FXLayoutChild> fxlayoutchildren(const FXWindow& parent)
{
    std::vector<FXLayoutChild> children;
    for (FXWindow* child = parent.firstChild(); child; child = child->nextSibling()) {
        // Hidden children get a record too, which keeps the indexes of later ones right.
        FXLayoutChild& read = children.emplace_back();
        read.hints = child->getLayoutFlags();
        read.shown = child->isShown();
        read.x = child->x();
        read.y = child->y();
        read.width = child->width();
        read.height = child->height();
        if (read.shown) {
            read.preferredWidth = child->preferredWidth();
            read.preferredHeight = child->preferredHeight();
        }
    }
    return children;
}

void fxplacechildren(const FXWindow& parent, const FXLayoutPlacements& placements)
{
    size_t index = 0;
    for (FXWindow* child = parent.firstChild(); child && index < placements.size();
         child = child->nextSibling(), ++index)
        if (const std::optional<FXLayoutRect>& placement = placements[index])
            child->position(placement->x, placement->y, placement->width, placement->height);
}
