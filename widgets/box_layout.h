#pragma once

#include "widgets/layout_child.h"

#include <span>

// The layouts of the horizontal and vertical frames: the shown children in
// one row (or column), the spare length shared among the stretching ones in
// proportion to their natural sizes, the far-end children taken from the
// far edge. Across the row a child is aligned in the interior; the vertical
// frame also keeps a child's width within it, the horizontal frame lets a
// tall child stand out.
FXLayoutPlacements fxhorizontallayout(const FXLayoutArea& area, std::span<const FXLayoutChild> children);
FXLayoutPlacements fxverticallayout(const FXLayoutArea& area, std::span<const FXLayoutChild> children);

// The room the children need, without the frame's border and paddings.
int32_t fxhorizontalwidth(const FXLayoutArea& area, std::span<const FXLayoutChild> children);
int32_t fxhorizontalheight(const FXLayoutArea& area, std::span<const FXLayoutChild> children);
int32_t fxverticalwidth(const FXLayoutArea& area, std::span<const FXLayoutChild> children);
int32_t fxverticalheight(const FXLayoutArea& area, std::span<const FXLayoutChild> children);
