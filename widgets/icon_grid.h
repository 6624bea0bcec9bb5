#pragma once

#include <cstdint>

// The arithmetic of an icon list's grid of equal cells: how many rows and
// columns the items take, where an item's cell lies, and how far to scroll
// to show one.

struct icon_grid {
    int32_t rows { 1 };
    int32_t columns { 1 };
    bool operator==(const icon_grid&) const = default;
};

// What the arrangement is made from: the view and its order, the item
// count, the window's size, the cell's, and the bars' breadths that a grid
// too large for the window must leave room for.
struct icon_grid_room {
    bool details { false };
    bool byRows { false };
    int32_t count { 0 };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t itemSpace { 1 };
    int32_t itemHeight { 1 };
    int32_t verticalBarWidth { 0 };
    int32_t horizontalBarHeight { 0 };
};

// In the details view one row an item. By rows the columns come from the
// width, less a vertical bar's when the rows then overflow the height; by
// columns the rows come from the height, less a horizontal bar's when the
// columns overflow the width.
icon_grid fxarrangeicons(const icon_grid_room& room);

// The row and column of item `index` in a grid filled by rows or by columns.
struct icon_cell {
    int32_t row { 0 };
    int32_t column { 0 };
    bool operator==(const icon_cell&) const = default;
};
icon_cell fxiconcell(const icon_grid& grid, bool byRows, int32_t index);

// The scroll position (0 or negative) that shows the span of `size` at
// `start` of the contents in a viewport of `viewport`, moving as little as
// that takes: first so that its end is in view, then its start.
int32_t fxpositionshowing(int32_t position, int32_t start, int32_t size, int32_t viewport);
