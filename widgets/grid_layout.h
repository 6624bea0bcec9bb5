#pragma once

#include "widgets/layout_child.h"

#include <span>

// Inside a matrix the packer's side bits let the child's column and row
// stretch.
constexpr uint32_t HINT_FILL_COLUMN = 0x1;
constexpr uint32_t HINT_FILL_ROW = 0x2;

// Option of the matrix: n counts columns, and the children fill the grid row
// by row; without it n counts rows and they fill it column by column.
constexpr uint32_t MATRIX_COLUMN_COUNT = 0x20000;

// The matrix's grid: every column as wide as its widest shown child, every
// row as tall as its tallest; the spare room goes to the columns (rows)
// whose shown children all have HINT_FILL_COLUMN (HINT_FILL_ROW), in
// proportion to their natural sizes. A child's cell comes from its place in
// the child list, hidden children keeping theirs empty. Columns and rows
// beyond the grid's limit hold children that are left where they are.
class FXGridLayout {
public:
    static constexpr int32_t max_lines = 512;

    // n is the count of rows, or of columns with MATRIX_COLUMN_COUNT in the
    // area's options; it must lie in 1..max_lines.
    FXGridLayout(const FXLayoutArea& area, int32_t n);

    int32_t rowOf(int32_t index) const { return m_byColumns ? index / m_n : index % m_n; }
    int32_t columnOf(int32_t index) const { return m_byColumns ? index % m_n : index / m_n; }
    // The list index of a cell (which may lie past the last child).
    int32_t indexAt(int32_t row, int32_t column) const { return m_byColumns ? column + row * m_n : row + column * m_n; }

    FXLayoutPlacements place(std::span<const FXLayoutChild> children) const;
    // The room the grid needs, without the matrix's border and paddings.
    int32_t width(std::span<const FXLayoutChild> children) const;
    int32_t height(std::span<const FXLayoutChild> children) const;

private:
    // One direction of the grid: the natural size of each column (or row),
    // whether it may stretch, and how many are not empty.
    struct Lines {
        std::vector<int32_t> sizes;
        std::vector<bool> stretchable;
        int32_t used { 0 };

        int32_t extent(int32_t spacing) const;
        // The start of every line, and after them the end mark, once the
        // stretchable lines have shared `room`.
        std::vector<int32_t> positions(int32_t start, int32_t room, int32_t spacing) const;
    };

    int32_t lineCount(size_t childCount, bool columns) const;
    // The columns, or the rows.
    Lines lines(std::span<const FXLayoutChild> children, bool columns) const;
    bool inGrid(int32_t index) const { return rowOf(index) < max_lines && columnOf(index) < max_lines; }

    FXLayoutArea m_area;
    int32_t m_n;
    bool m_byColumns;
};
