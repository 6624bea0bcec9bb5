#pragma once

#include "widgets/layout_child.h"

class FXWindow;

// A layout manager's children as its arithmetic reads them, in list order:
// every child, the hidden ones only marked so (their preferred sizes are
// not asked for).
std::vector<FXLayoutChild> fxlayoutchildren(const FXWindow& parent);

// Gives each child its placement through position; a child without one is
// left as it is.
void fxplacechildren(const FXWindow& parent, const FXLayoutPlacements& placements);
