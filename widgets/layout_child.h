#pragma once

#include "windowing/layout_hints.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The two-bit placement fields are read whole: a single bit means right
// (bottom) or centre only when its partner is clear.
constexpr bool fxhintxfixed(uint32_t hints) { return (hints & HINT_X_FIXED) == HINT_X_FIXED; }
constexpr bool fxhintxcenter(uint32_t hints) { return (hints & HINT_X_FIXED) == HINT_X_CENTER; }
constexpr bool fxhintxright(uint32_t hints) { return (hints & HINT_X_FIXED) == HINT_X_RIGHT; }
constexpr bool fxhintyfixed(uint32_t hints) { return (hints & HINT_Y_FIXED) == HINT_Y_FIXED; }
constexpr bool fxhintycenter(uint32_t hints) { return (hints & HINT_Y_FIXED) == HINT_Y_CENTER; }
constexpr bool fxhintybottom(uint32_t hints) { return (hints & HINT_Y_FIXED) == HINT_Y_BOTTOM; }

// What a layout manager reads of one child, gathered before it places any:
// its hints, whether it is shown, its own geometry and its preferred size.
struct FXLayoutChild {
    uint32_t hints { 0 };
    bool shown { true };
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t preferredWidth { 0 };
    int32_t preferredHeight { 0 };
};

struct FXLayoutRect {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };

    bool operator==(const FXLayoutRect&) const = default;
};

// Where each child goes, in child order; none for a child the layout leaves
// alone (a hidden one).
using FXLayoutPlacements = std::vector<std::optional<FXLayoutRect>>;

// The interior a layout manager shares among its children (inside its
// border and paddings), its spacings and its uniform-size options.
struct FXLayoutArea {
    int32_t left { 0 };
    int32_t right { 0 };
    int32_t top { 0 };
    int32_t bottom { 0 };
    int32_t hSpacing { 0 };
    int32_t vSpacing { 0 };
    uint32_t options { 0 };

    bool uniformWidth() const { return options & PACKER_UNIFORM_WIDTH; }
    bool uniformHeight() const { return options & PACKER_UNIFORM_HEIGHT; }
};

// A child's width when the layout does not stretch it: its own with a fixed
// width, else its preferred one. The uniform width is the largest of these
// among the shown children, 0 without any.
inline int32_t fxnaturalwidth(const FXLayoutChild& child)
{
    return child.hints & HINT_FIXED_WIDTH ? child.width : child.preferredWidth;
}

inline int32_t fxnaturalheight(const FXLayoutChild& child)
{
    return child.hints & HINT_FIXED_HEIGHT ? child.height : child.preferredHeight;
}

inline int32_t fxuniformwidth(std::span<const FXLayoutChild> children)
{
    int32_t widest = 0;
    for (const FXLayoutChild& child : children)
        if (child.shown)
            widest = std::max(widest, fxnaturalwidth(child));
    return widest;
}

inline int32_t fxuniformheight(std::span<const FXLayoutChild> children)
{
    int32_t tallest = 0;
    for (const FXLayoutChild& child : children)
        if (child.shown)
            tallest = std::max(tallest, fxnaturalheight(child));
    return tallest;
}

// A layout's sizing of its children before it stretches any: the own size
// with a fixed size, else the uniform size when the options ask for it
// (measured once, when the measure is made), else the preferred size.
class FXChildMeasure {
public:
    FXChildMeasure(std::span<const FXLayoutChild> children, uint32_t options)
        : m_uniformWidth(options & PACKER_UNIFORM_WIDTH ? std::optional(fxuniformwidth(children)) : std::nullopt)
        , m_uniformHeight(options & PACKER_UNIFORM_HEIGHT ? std::optional(fxuniformheight(children)) : std::nullopt)
    {
    }

    // Whether the width comes from the child's own width or the uniform one,
    // so that no fill hint changes it.
    bool widthSettled(const FXLayoutChild& child) const { return child.hints & HINT_FIXED_WIDTH || m_uniformWidth; }
    bool heightSettled(const FXLayoutChild& child) const { return child.hints & HINT_FIXED_HEIGHT || m_uniformHeight; }

    int32_t width(const FXLayoutChild& child) const
    {
        return child.hints & HINT_FIXED_WIDTH ? child.width : m_uniformWidth.value_or(child.preferredWidth);
    }
    int32_t height(const FXLayoutChild& child) const
    {
        return child.hints & HINT_FIXED_HEIGHT ? child.height : m_uniformHeight.value_or(child.preferredHeight);
    }

private:
    std::optional<int32_t> m_uniformWidth;
    std::optional<int32_t> m_uniformHeight;
};

// One share of a length divided among stretching children in proportion to
// their weights (by count when the weights add up to nothing). The pixels
// lost to truncation collect in the carry and go, one at a time, to later
// children, so the shares add up to the whole length.
class FXShareDivider {
public:
    FXShareDivider(int32_t length, int64_t weightSum, int32_t count)
        : m_length(length), m_weightSum(weightSum), m_count(count)
    {
    }

    // The share of the next child, of this weight.
    int32_t share(int32_t weight)
    {
        const int64_t divisor = m_weightSum > 0 ? m_weightSum : m_count;
        const int64_t dividend = m_weightSum > 0 ? int64_t(weight) * m_length : m_length;
        int64_t result = dividend / divisor;
        m_carry += dividend % divisor;
        if (m_carry >= divisor) {
            m_carry -= divisor;
            ++result;
        }
        return static_cast<int32_t>(result);
    }

private:
    int32_t m_length;
    int64_t m_weightSum;
    int32_t m_count;
    int64_t m_carry { 0 };
};
