/*
 * Places children one after another against the sides of a shrinking rectangle, and works out the
 * size a container needs to hold them. Layout walks the children forwards, measuring each against
 * the space left by those before it and then cutting its strip off that space. The preferred size
 * walks them backwards, building up from the innermost child. Both share the same order of size
 * rules, so fixed and uniform sizes agree between them; filling applies only in layout, where
 * there is a space to fill.
 */
#include "windowing/packing.h"

#include "windowing/layout_hints.h"

#include <algorithm>

namespace {

bool onHorizontalSide(uint32_t hints)
{
    // Tests a single bit, so it holds for right (0x3) as well as left (0x2).
    return (hints & HINT_SIDE_LEFT) != 0;
}

bool onFarSide(uint32_t hints)
{
    // Likewise true for bottom (0x1) and right (0x3).
    return (hints & HINT_SIDE_BOTTOM) != 0;
}

// A size fixed by the hints or the uniform rule, before anything is measured.
struct fixed_extent {
    bool known { false };
    int32_t value { 0 };
};

// The remaining rectangle, shrinking as children are placed.
struct remaining {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

// The first rule that applies wins: the child's own fixed width, the uniform width, then filling.
// A null `space` means a preferred size is being worked out, so the fill hint is ignored and the
// child's natural width counts.
fixed_extent fixedWidth(const FXPackingChild& child, uint32_t hints, const FXPackingRules& rules,
                        int32_t uniformWidth, const remaining* space)
{
    if (hints & HINT_FIXED_WIDTH)
        return { true, child.width() };
    if (rules.uniformWidth)
        return { true, uniformWidth };
    if (space && (hints & HINT_FILL_X))
        return { true, space->right - space->left };
    return {};
}

// The vertical twin of fixedWidth, with the same precedence.
fixed_extent fixedHeight(const FXPackingChild& child, uint32_t hints, const FXPackingRules& rules,
                         int32_t uniformHeight, const remaining* space)
{
    if (hints & HINT_FIXED_HEIGHT)
        return { true, child.height() };
    if (rules.uniformHeight)
        return { true, uniformHeight };
    if (space && (hints & HINT_FILL_Y))
        return { true, space->bottom - space->top };
    return {};
}

struct extent {
    int32_t width;
    int32_t height;
};

// The child's size in the layout, from the rectangle as it stands before it.
extent measure(const FXPackingChild& child, uint32_t hints, const FXPackingRules& rules,
               int32_t uniformWidth, int32_t uniformHeight, const remaining& space)
{
    fixed_extent w = fixedWidth(child, hints, rules, uniformWidth, &space);
    fixed_extent h = fixedHeight(child, hints, rules, uniformHeight, &space);
    if (rules.measure == FXPackingMeasure::alongSideFirst) {
        // A child on the left or right settles its height first and derives its width from that;
        // one at the top or bottom does the reverse. This suits children whose one extent depends
        // on the other, such as wrapped text. A known extent replaces the derived one.
        if (onHorizontalSide(hints)) {
            int32_t height = h.known ? h.value : child.preferredHeight();
            return { w.known ? w.value : child.preferredWidthForHeight(height), height };
        }
        int32_t width = w.known ? w.value : child.preferredWidth();
        return { width, h.known ? h.value : child.preferredHeightForWidth(width) };
    }
    // Under the other measuring rule the two extents are asked for independently.
    return { w.known ? w.value : child.preferredWidth(), h.known ? h.value : child.preferredHeight() };
}

// The preferred extent of the children along one axis: children placed one
// after another along it add up, the others need the largest of their own
// extent and everything packed after them, and children at a fixed
// coordinate need their far edge.
template<class Extent, class Coordinate>
int32_t packedExtent(std::span<FXPackingChild* const> children, bool alongHorizontal,
                     uint32_t fixedHint, int32_t spacing, Extent extentOf, Coordinate coordinateOf)
{
    int32_t packed = 0;
    int32_t fixedEnd = 0;
    // The order must be backwards because a child across the axis shares its extent with
    // everything placed after it, not before. For widths, a left child of 40 with spacing 4
    // followed by a top child of 100 gives max(0, 100) = 100, then 100 + 44 = 144; walking
    // forwards would give only 100.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        uint32_t hints = (*child)->layoutHints();
        int32_t size = extentOf(**child, hints);
        // The fixed hint is two bits, either of which alone means something else, so both must be
        // set. Such a child stays out of the running sum: at coordinate 150 with size 30 it just
        // demands an extent of at least 180.
        if ((hints & fixedHint) == fixedHint)
            fixedEnd = std::max(fixedEnd, coordinateOf(**child) + size);
        else if (onHorizontalSide(hints) == alongHorizontal)
            packed += size + ((*child)->hasNextSibling() ? spacing : 0);
        else
            packed = std::max(packed, size);
    }
    return std::max(packed, fixedEnd);
}

} // namespace

// A child with a fixed width counts with that width here, although the uniform width is not
// applied to it afterwards. No children give 0.
int32_t fxpackmaxwidth(std::span<FXPackingChild* const> children)
{
    int32_t widest = 0;
    for (const FXPackingChild* child : children)
        widest = std::max(widest,
            (child->layoutHints() & HINT_FIXED_WIDTH) ? child->width() : child->preferredWidth());
    return widest;
}

int32_t fxpackmaxheight(std::span<FXPackingChild* const> children)
{
    int32_t tallest = 0;
    for (const FXPackingChild* child : children)
        tallest = std::max(tallest,
            (child->layoutHints() & HINT_FIXED_HEIGHT) ? child->height() : child->preferredHeight());
    return tallest;
}

void fxpacklayout(const FXPackingRules& rules, int32_t width, int32_t height,
                  std::span<FXPackingChild* const> children)
{
    // Edges are kept rather than sizes, so each side can move on its own. With width 200, border 2
    // and padding 3 on both sides, left is 5 and right 195.
    remaining space { rules.border + rules.padLeft, width - rules.border - rules.padRight,
                      rules.border + rules.padTop, height - rules.border - rules.padBottom };
    // Found once before placing anything, since the uniform size depends on all children; the 0 is
    // never used when the rule is off.
    int32_t uniformWidth = rules.uniformWidth ? fxpackmaxwidth(children) : 0;
    int32_t uniformHeight = rules.uniformHeight ? fxpackmaxheight(children) : 0;
    for (FXPackingChild* child : children) {
        uint32_t hints = child->layoutHints();
        // Read before placing, as a fixed coordinate is passed back unchanged.
        int32_t x = child->x();
        int32_t y = child->y();
        // Measured before the space is cut, so a filling child gets all that its predecessors
        // left.
        auto [w, h] = measure(*child, hints, rules, uniformWidth, uniformHeight, space);
        // Must be settled before the centre test below, because the fixed hint contains the centre
        // bit.
        bool xFixed = (hints & HINT_X_FIXED) == HINT_X_FIXED;
        bool yFixed = (hints & HINT_Y_FIXED) == HINT_Y_FIXED;
        if (onHorizontalSide(hints)) {
            if (!yFixed) {
                if (hints & HINT_Y_CENTER)
                    y = space.top + (space.bottom - space.top - h) / 2;
                else if (hints & HINT_Y_BOTTOM)
                    y = space.bottom - h;
                else
                    y = space.top;
            }
            if (!xFixed) {
                // Centring along the packing axis takes nothing from the remaining space, and
                // neither does a fixed coordinate; only the two branches below shrink it.
                if (hints & HINT_X_CENTER) {
                    x = space.left + (space.right - space.left - w) / 2;
                } else if (onFarSide(hints)) {
                    x = space.right - w;
                    space.right -= w + rules.hSpacing;
                } else {
                    x = space.left;
                    // With left at 5, a child 40 wide and spacing 4, the next one starts at 49.
                    space.left += w + rules.hSpacing;
                }
            }
        } else {
            if (!xFixed) {
                if (hints & HINT_X_CENTER)
                    x = space.left + (space.right - space.left - w) / 2;
                else if (hints & HINT_X_RIGHT)
                    x = space.right - w;
                else
                    x = space.left;
            }
            // The same steps as for the horizontal sides with the axes swapped: here the height is
            // what gets cut off.
            if (!yFixed) {
                if (hints & HINT_Y_CENTER) {
                    y = space.top + (space.bottom - space.top - h) / 2;
                } else if (onFarSide(hints)) {
                    y = space.bottom - h;
                    space.bottom -= h + rules.vSpacing;
                } else {
                    y = space.top;
                    space.top += h + rules.vSpacing;
                }
            }
        }
        child->position(x, y, w, h);
    }
}

int32_t fxpackwidth(const FXPackingRules& rules, std::span<FXPackingChild* const> children)
{
    int32_t uniformWidth = rules.uniformWidth ? fxpackmaxwidth(children) : 0;
    auto widthOf = [&](const FXPackingChild& child, uint32_t hints) {
        // No space is passed, so a filling child asks for its preferred width.
        fixed_extent w = fixedWidth(child, hints, rules, uniformWidth, nullptr);
        return w.known ? w.value : child.preferredWidth();
    };
    auto xOf = [](const FXPackingChild& child) { return child.x(); };
    // The border counts twice, once for each side, matching what layout takes off the rectangle.
    return rules.padLeft + rules.padRight + 2 * rules.border
        + packedExtent(children, true, HINT_X_FIXED, rules.hSpacing, widthOf, xOf);
}

int32_t fxpackheight(const FXPackingRules& rules, std::span<FXPackingChild* const> children)
{
    int32_t uniformHeight = rules.uniformHeight ? fxpackmaxheight(children) : 0;
    auto heightOf = [&](const FXPackingChild& child, uint32_t hints) {
        fixed_extent h = fixedHeight(child, hints, rules, uniformHeight, nullptr);
        return h.known ? h.value : child.preferredHeight();
    };
    auto yOf = [](const FXPackingChild& child) { return child.y(); };
    // Children on the top and bottom add up here, while those on the left and right only compete
    // for the largest height.
    return rules.padTop + rules.padBottom + 2 * rules.border
        + packedExtent(children, false, HINT_Y_FIXED, rules.vSpacing, heightOf, yOf);
}
