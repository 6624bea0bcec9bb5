/*
 * Works out an icon grid's shape, an item's cell in it and the scroll position that reveals a
 * span, all from plain numbers with no state kept.
 */
#include "widgets/icon_grid.h"

#include <algorithm>

namespace {

int32_t ceilingOf(int32_t count, int32_t by)
{
    return (count + by - 1) / by;
}

int32_t fitting(int32_t length, int32_t cell)
{
    return std::max(length / std::max(cell, 1), 1);
}

}

icon_grid fxarrangeicons(const icon_grid_room& room)
{
    icon_grid grid;
    if (room.details) {
        grid.rows = room.count;
        grid.columns = 1;
        return grid;
    }
    if (room.byRows) {
        grid.columns = fitting(room.width, room.itemSpace);
        grid.rows = ceilingOf(room.count, grid.columns);
        // One retry is enough: the bar can only reduce the columns, so the rows still overflow.
        // Ten items 100 wide in a width of 310 make 3 columns and 4 rows; a 15-wide bar leaves 2
        // columns and 5 rows.
        if (int64_t(grid.rows) * room.itemHeight > room.height) {
            grid.columns = fitting(room.width - room.verticalBarWidth, room.itemSpace);
            grid.rows = ceilingOf(room.count, grid.columns);
        }
        grid.rows = std::max(grid.rows, 1);
        return grid;
    }
    grid.rows = fitting(room.height, room.itemHeight);
    grid.columns = ceilingOf(room.count, grid.rows);
    if (int64_t(grid.columns) * room.itemSpace > room.width) {
        grid.rows = fitting(room.height - room.horizontalBarHeight, room.itemHeight);
        grid.columns = ceilingOf(room.count, grid.rows);
    }
    grid.columns = std::max(grid.columns, 1);
    return grid;
}

icon_cell fxiconcell(const icon_grid& grid, bool byRows, int32_t index)
{
    // Clamping avoids dividing by zero, as the details arrangement of an empty list has 0 rows.
    if (byRows) {
        const int32_t columns = std::max(grid.columns, 1);
        return { index / columns, index % columns };
    }
    const int32_t rows = std::max(grid.rows, 1);
    return { index % rows, index / rows };
}

int32_t fxpositionshowing(int32_t position, int32_t start, int32_t size, int32_t viewport)
{
    if (position + start + size >= viewport)
        position = viewport - start - size;
    // Runs second so that the start wins when the span is larger than the viewport.
    if (start + position <= 0)
        position = -start;
    return position;
}
