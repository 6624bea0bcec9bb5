/*
 * Sizes and places children in a grid by treating its columns and its rows as two independent sets
 * of lines. lines gathers each line's largest natural size and whether it may stretch. extent adds
 * these up for width and height, while place turns them into start marks with positions and cuts
 * each child's cell from two neighbouring marks. Nothing is cached, so each of these calls
 * measures the children afresh. A line of size zero takes neither room nor spacing.
 */
#include "widgets/grid_layout.h"

#include <algorithm>

// n must not be zero: rowOf, columnOf and lineCount all divide by it.
FXGridLayout::FXGridLayout(const FXLayoutArea& area, int32_t n)
    : m_area(area), m_n(n), m_byColumns(area.options & MATRIX_COLUMN_COUNT)
{
}

int32_t FXGridLayout::lineCount(size_t childCount, bool columns) const
{
    // Rounds up, so 7 children with n = 3 need 3 lines in the other direction; no children need
    // none. The 64-bit sum cannot overflow before the cap is applied.
    const int64_t across = (int64_t(childCount) + m_n - 1) / m_n;
    return static_cast<int32_t>(std::min<int64_t>(columns == m_byColumns ? m_n : across, max_lines));
}

FXGridLayout::Lines FXGridLayout::lines(std::span<const FXLayoutChild> children, bool columns) const
{
    const FXChildMeasure measure(children, m_area.options);
    const uint32_t fill = columns ? HINT_FILL_COLUMN : HINT_FILL_ROW;
    Lines lines;
    const int32_t count = lineCount(children.size(), columns);
    lines.sizes.assign(count, 0);
    // Lines start out stretchable and a single shown child without the fill hint pins its line. An
    // empty line stays marked stretchable, so positions has to test the size first.
    lines.stretchable.assign(count, true);
    for (size_t i = 0; i < children.size(); ++i) {
        const FXLayoutChild& child = children[i];
        const int32_t index = static_cast<int32_t>(i);
        // Children past the line limit must be skipped here, as their line number would index
        // beyond the vectors.
        if (!child.shown || !inGrid(index))
            continue;
        const int32_t line = columns ? columnOf(index) : rowOf(index);
        const int32_t natural = columns ? measure.width(child) : measure.height(child);
        // Counts a line once, when its size first leaves zero; this has to run before the maximum
        // is stored.
        if (lines.sizes[line] == 0 && natural > 0)
            ++lines.used;
        lines.sizes[line] = std::max(lines.sizes[line], natural);
        if (!(child.hints & fill))
            lines.stretchable[line] = false;
    }
    return lines;
}

int32_t FXGridLayout::Lines::extent(int32_t spacing) const
{
    int32_t total = 0;
    for (int32_t size : sizes)
        total += size;
    // Spacing lies only between used lines: sizes 40, 0, 60 with spacing 4 need 104.
    return total + (used > 1 ? (used - 1) * spacing : 0);
}

// Takes fixed lines and spacings out of the room, then shares the rest. With room 200, spacing 4
// and sizes 40 (fixed), 0 and 60 (stretching), 156 is left to share; the starts are 0, 44 and 44,
// counted from start.
std::vector<int32_t> FXGridLayout::Lines::positions(int32_t start, int32_t room, int32_t spacing) const
{
    int64_t weightSum = 0;
    int32_t stretchCount = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] == 0)
            continue;
        if (stretchable[i]) {
            weightSum += sizes[i];
            ++stretchCount;
        } else {
            room -= sizes[i];
        }
    }
    if (used > 1)
        room -= (used - 1) * spacing;

    FXShareDivider divider(room, weightSum, stretchCount);
    std::vector<int32_t> starts;
    starts.reserve(sizes.size() + 1);
    int32_t at = start;
    for (size_t i = 0; i < sizes.size(); ++i) {
        starts.push_back(at);
        if (sizes[i] != 0)
            at += (stretchable[i] ? divider.share(sizes[i]) : sizes[i]) + spacing;
    }
    // This end mark lies one spacing past the last used line, like every mark after a used line,
    // so place can subtract the spacing from each cell alike.
    starts.push_back(at);
    return starts;
}

int32_t FXGridLayout::width(std::span<const FXLayoutChild> children) const
{
    return lines(children, true).extent(m_area.hSpacing);
}

int32_t FXGridLayout::height(std::span<const FXLayoutChild> children) const
{
    return lines(children, false).extent(m_area.vSpacing);
}

FXLayoutPlacements FXGridLayout::place(std::span<const FXLayoutChild> children) const
{
    const FXChildMeasure measure(children, m_area.options);
    const std::vector<int32_t> xs
        = lines(children, true).positions(m_area.left, m_area.right - m_area.left, m_area.hSpacing);
    const std::vector<int32_t> ys
        = lines(children, false).positions(m_area.top, m_area.bottom - m_area.top, m_area.vSpacing);
    FXLayoutPlacements placements(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const FXLayoutChild& child = children[i];
        const int32_t index = static_cast<int32_t>(i);
        // A skipped child keeps its default entry, so the placements still match the children
        // index by index.
        if (!child.shown || !inGrid(index))
            continue;
        const int32_t column = columnOf(index);
        const int32_t row = rowOf(index);
        // An empty column's cell would be the spacing short of nothing.
        const int32_t cellWidth = std::max(xs[column + 1] - xs[column] - m_area.hSpacing, 0);
        const int32_t cellHeight = std::max(ys[row + 1] - ys[row] - m_area.vSpacing, 0);
        const uint32_t hints = child.hints;
        // A fixed size wins over filling, and filling over the natural size.
        const int32_t w = hints & HINT_FIXED_WIDTH ? child.width
            : hints & HINT_FILL_X                  ? cellWidth
                                                   : measure.width(child);
        const int32_t h = hints & HINT_FIXED_HEIGHT ? child.height
            : hints & HINT_FILL_Y                   ? cellHeight
                                                    : measure.height(child);
        // Both bits of a placement pair centre: the grid keeps no own position.
        const int32_t x = hints & HINT_X_CENTER ? xs[column] + (cellWidth - w) / 2
            : hints & HINT_X_RIGHT              ? xs[column] + cellWidth - w
                                                : xs[column];
        const int32_t y = hints & HINT_Y_CENTER ? ys[row] + (cellHeight - h) / 2
            : hints & HINT_Y_BOTTOM             ? ys[row] + cellHeight - h
                                                : ys[row];
        placements[i] = FXLayoutRect { x, y, w, h };
    }
    return placements;
}
