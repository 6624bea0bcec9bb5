#pragma once

#include <cstdint>
#include <span>

class FXComposite;

// Packing: the children of a composite are placed one after another against
// the sides of a shrinking rectangle, as their layout hints (layout_hints.h)
// ask. The packer and the top windows lay out their children this way; they
// differ only in how a child's size is measured when no hint fixes it.
//
// The arithmetic works on FXPackingChild, so it needs no window and is tested
// on its own; the composite forms at the end wrap a composite's shown
// children and are what the window classes call.

// How a child is measured when neither a fixed-size hint, the uniform size
// nor a fill hint decides.
enum class FXPackingMeasure {
    // Width and height each from the child's preferred width and height.
    preferred,
    // The extent along the child's side first, then the other one from it: a
    // child on the left or right gets its height and then its width from
    // preferredWidthForHeight; one on the top or bottom gets its width and
    // then its height from preferredHeightForWidth.
    alongSideFirst,
};

// The packing composite's own numbers.
struct FXPackingRules {
    int32_t border { 0 };
    int32_t padLeft { 0 };
    int32_t padRight { 0 };
    int32_t padTop { 0 };
    int32_t padBottom { 0 };
    int32_t hSpacing { 0 };
    int32_t vSpacing { 0 };
    bool uniformWidth { false };
    bool uniformHeight { false };
    FXPackingMeasure measure { FXPackingMeasure::preferred };
};

// One shown child, as the packing reads and places it.
class FXPackingChild {
public:
    // The child's options AND HINT_MASK.
    virtual uint32_t layoutHints() const = 0;
    virtual int32_t x() const = 0;
    virtual int32_t y() const = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    virtual int32_t preferredWidth() const = 0;
    virtual int32_t preferredHeight() const = 0;
    virtual int32_t preferredWidthForHeight(int32_t height) const = 0;
    virtual int32_t preferredHeightForWidth(int32_t width) const = 0;
    // Whether a sibling, shown or not, follows the child in its parent's
    // list: the preferred sizes count a spacing after every such child.
    virtual bool hasNextSibling() const = 0;
    virtual void position(int32_t x, int32_t y, int32_t width, int32_t height) = 0;

protected:
    ~FXPackingChild() = default;
};

// The widest and the tallest of the children: each one's own size when it
// has the fixed-width (fixed-height) hint, else its preferred size; 0 for
// none.
int32_t fxpackmaxwidth(std::span<FXPackingChild* const> children);
int32_t fxpackmaxheight(std::span<FXPackingChild* const> children);

// Places the children, in list order, inside a width x height composite.
void fxpacklayout(const FXPackingRules& rules, int32_t width, int32_t height,
                  std::span<FXPackingChild* const> children);

// The size the children need: the paddings, twice the border and the larger
// of the packed extent and the extent of the children at fixed positions.
int32_t fxpackwidth(const FXPackingRules& rules, std::span<FXPackingChild* const> children);
int32_t fxpackheight(const FXPackingRules& rules, std::span<FXPackingChild* const> children);

// The same over a composite's shown children. fxpacklayout leaves the
// composite's layout-pending flag to its caller.
int32_t fxpackmaxwidth(const FXComposite& composite);
int32_t fxpackmaxheight(const FXComposite& composite);
void fxpacklayout(FXComposite& composite, const FXPackingRules& rules);
int32_t fxpackwidth(const FXComposite& composite, const FXPackingRules& rules);
int32_t fxpackheight(const FXComposite& composite, const FXPackingRules& rules);
