/*
 * Places the children of a box frame along one axis and works out the length and breadth such a
 * frame needs. Placement takes two passes: the first subtracts the rigid widths and the gaps from
 * the interior, the second shares out what is left while a left and a right cursor close in on
 * each other. The size functions measure children the same way but ignore the interior's edges, so
 * their results hold no margins. Nothing is kept between calls.
 */
#include "widgets/box_layout.h"

#include <algorithm>
#include <utility>

// Both frames run one algorithm, written for a row: the vertical frame
// hands it its children turned sideways (x for y, width for height, each
// hint for its partner on the other axis) and turns the result back.

namespace {

// Both masks must be single bits: a mask of several would set all of its partner when just one of
// them is present. With a = 1 and b = 2, the word 5 becomes 6.
uint32_t swapbits(uint32_t word, uint32_t a, uint32_t b)
{
    return (word & ~(a | b)) | (word & a ? b : 0) | (word & b ? a : 0);
}

// Bits outside these pairs pass through unchanged, and turning twice gives the first value back.
uint32_t transposed(uint32_t hints)
{
    hints = swapbits(hints, HINT_X_RIGHT, HINT_Y_BOTTOM);
    hints = swapbits(hints, HINT_X_CENTER, HINT_Y_CENTER);
    hints = swapbits(hints, HINT_FIXED_WIDTH, HINT_FIXED_HEIGHT);
    hints = swapbits(hints, HINT_FILL_X, HINT_FILL_Y);
    return swapbits(hints, PACKER_UNIFORM_WIDTH, PACKER_UNIFORM_HEIGHT);
}

FXLayoutArea transposed(const FXLayoutArea& area)
{
    return { area.top, area.bottom, area.left, area.right, area.vSpacing, area.hSpacing, transposed(area.options) };
}

std::vector<FXLayoutChild> transposed(std::span<const FXLayoutChild> children)
{
    std::vector<FXLayoutChild> turned;
    turned.reserve(children.size());
    for (const FXLayoutChild& child : children)
        turned.push_back({ transposed(child.hints), child.shown, child.y, child.x, child.height, child.width,
            child.preferredHeight, child.preferredWidth });
    return turned;
}

// Empty slots stay empty, so a hidden child is still told apart by its index.
FXLayoutPlacements transposed(FXLayoutPlacements placements)
{
    for (std::optional<FXLayoutRect>& placement : placements)
        if (placement)
            placement = FXLayoutRect { placement->y, placement->x, placement->height, placement->width };
    return placements;
}

// A centred child takes a share even at a fixed width: the share becomes space around it. This
// test must agree with the branches that call the divider in rowlayout.
bool stretches(uint32_t hints)
{
    return fxhintxcenter(hints) || (hints & HINT_FILL_X && !(hints & HINT_FIXED_WIDTH));
}

// How the cross axis treats a child: the vertical frame keeps its width
// within the interior and centres it only when there is room.
enum class Across { free, contained };

FXLayoutPlacements rowlayout(const FXLayoutArea& area, std::span<const FXLayoutChild> children, Across across)
{
    const FXChildMeasure measure(children, area.options);
    int32_t remain = area.right - area.left;
    int64_t sum = 0;
    int32_t count = 0;
    int32_t counted = 0;
    for (const FXLayoutChild& child : children) {
        // A child at a fixed x stands outside the row: it takes neither room nor a gap.
        if (!child.shown || fxhintxfixed(child.hints))
            continue;
        const int32_t w = measure.width(child);
        if (stretches(child.hints)) {
            sum += w;
            ++count;
        } else {
            remain -= w;
        }
        ++counted;
    }
    if (counted > 1)
        remain -= (counted - 1) * area.hSpacing;

    // In an interior of 100 with spacing 4, a rigid child of 20 and a filling one of 30 leave 100
    // - 20 - 4 = 76 to divide, with sum 30 and count 1.
    FXShareDivider divider(remain, sum, count);
    int32_t left = area.left;
    int32_t right = area.right;
    const int32_t breadth = area.bottom - area.top;
    FXLayoutPlacements placements(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const FXLayoutChild& child = children[i];
        if (!child.shown)
            continue;
        const uint32_t hints = child.hints & HINT_MASK;
        int32_t w = measure.width(child);
        int32_t x = child.x;
        if (!fxhintxfixed(hints)) {
            int32_t extra = 0;
            int32_t offset = 0;
            // Filling is tested before centring, so a child with both hints takes its whole share
            // as width.
            if (hints & HINT_FILL_X && !(hints & HINT_FIXED_WIDTH)) {
                w = divider.share(w);
            } else if (fxhintxcenter(hints)) {
                // A child of 30 with a share of 50 has 20 extra: it starts 10 in, and the cursor
                // still moves by the full 50 and the gap.
                extra = divider.share(w) - w;
                offset = extra / 2;
            }
            // Right-hinted children pack inwards from the right edge, so the first in the list
            // ends up outermost.
            if (fxhintxright(hints)) {
                x = right - w - offset;
                right -= w + area.hSpacing + extra;
            } else {
                x = left + offset;
                left += w + area.hSpacing + extra;
            }
        }

        // A settled height wins over filling, and filling over the preferred height.
        const int32_t h = measure.heightSettled(child) ? measure.height(child)
            : hints & HINT_FILL_Y                      ? breadth
            : across == Across::contained              ? std::min(child.preferredHeight, breadth)
                                                       : child.preferredHeight;
        int32_t y = child.y;
        if (fxhintycenter(hints)) {
            const int32_t offset = (breadth - h) / 2;
            // A settled height can exceed the breadth. At 30 in 20 the offset is -5: the free row
            // lets the child overhang both sides, the contained one starts it at the top edge.
            y = area.top + (across == Across::contained ? std::max(offset, 0) : offset);
        } else if (fxhintybottom(hints)) {
            y = area.bottom - h;
        } else if (!fxhintyfixed(hints)) {
            y = area.top;
        }
        placements[i] = FXLayoutRect { x, y, w, h };
    }
    return placements;
}

// A child at a fixed x counts by its far end. Widths 20 and 30 with spacing 4 need 54, but a fixed
// child of 10 at x = 50 raises that to 60.
int32_t rowlength(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    const FXChildMeasure measure(children, area.options);
    int32_t longest = 0;
    int32_t sum = 0;
    int32_t count = 0;
    for (const FXLayoutChild& child : children) {
        if (!child.shown)
            continue;
        const int32_t w = measure.width(child);
        if (fxhintxfixed(child.hints)) {
            longest = std::max(longest, child.x + w);
        } else {
            longest = std::max(longest, w);
            sum += w;
            ++count;
        }
    }
    if (count > 1)
        sum += (count - 1) * area.hSpacing;
    return std::max(longest, sum);
}

// The y offset counts only where it is fixed, since other children are placed from the interior's
// edges. With no shown child the result is 0.
int32_t rowbreadth(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    const FXChildMeasure measure(children, area.options);
    int32_t broadest = 0;
    for (const FXLayoutChild& child : children)
        if (child.shown)
            broadest = std::max(broadest, measure.height(child) + (fxhintyfixed(child.hints) ? child.y : 0));
    return broadest;
}

}

FXLayoutPlacements fxhorizontallayout(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return rowlayout(area, children, Across::free);
}

FXLayoutPlacements fxverticallayout(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return transposed(rowlayout(transposed(area), transposed(children), Across::contained));
}

int32_t fxhorizontalwidth(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return rowlength(area, children);
}

int32_t fxhorizontalheight(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return rowbreadth(area, children);
}

// A column's width is the breadth of its turned row, and its height below is that row's length.
int32_t fxverticalwidth(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return rowbreadth(transposed(area), transposed(children));
}

int32_t fxverticalheight(const FXLayoutArea& area, std::span<const FXLayoutChild> children)
{
    return rowlength(transposed(area), transposed(children));
}
