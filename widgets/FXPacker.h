#pragma once

#include "widgets/frame_borders.h"
#include "widgets/layout_child.h"
#include "windowing/FXComposite.h"

struct FXPackingRules;

// The general composite: it places its children one after another against
// the sides of a shrinking rectangle, as their layout hints ask, inside its
// border and paddings. The base of the box frames, the switcher, the matrix
// and the group box, which keep its fields, paint and geometric focus moves
// and replace its layout and preferred sizes.
class FXPacker : public FXComposite, public FXBorderDrawers {
    FX_DECLARE_CLASS(FXPacker, FXComposite);

public:
    FXPacker(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
        int32_t vSpacing);

    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // A new spacing asks for layout and repaints the whole window; the same
    // one does nothing.
    void setVSpacing(int32_t spacing);

    void drawBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    int32_t padTop() const { return m_padTop; }
    int32_t padBottom() const { return m_padBottom; }
    int32_t padLeft() const { return m_padLeft; }
    int32_t padRight() const { return m_padRight; }
    int32_t hSpacing() const { return m_hSpacing; }
    int32_t vSpacing() const { return m_vSpacing; }
    int32_t borderWidth() const { return m_border; }

    // FXWindow's part, the four colours, then pad top, bottom, left, right,
    // the spacings and the border width.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    // Fills only the exposed rectangle with the back colour, then draws the
    // border.
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    // Move the focus to the nearest shown child beyond the focus child in
    // the direction, passing over children that share the coordinate of one
    // that declined; without a focus child to the first that takes it,
    // walking from the end the move comes from.
    int32_t onFocusUp(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusDown(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusLeft(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusRight(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: shown, nothing else set.
    FXPacker();

    // The interior the children share, the spacings and the options.
    FXLayoutArea layoutArea() const;
    // The child takes the focus (it is sent MSG_FOCUS_SELF with the data)
    // when it is enabled and can, or, being a composite, takes the move on.
    bool offerFocus(FXWindow* child, FXSelector selector, void* data);
    // Offers the move to the shown children in turn, from the last or the
    // first; 1 when one took it.
    int32_t focusFromEnd(FXSelector selector, void* data, bool fromLast);

    int32_t m_padTop { 0 };
    int32_t m_padBottom { 0 };
    int32_t m_padLeft { 0 };
    int32_t m_padRight { 0 };
    int32_t m_hSpacing { 0 };
    int32_t m_vSpacing { 0 };
    int32_t m_border { 0 };

private:
    FXPackingRules packingRules() const;
    // The one focus search: along x or y, towards the smaller or the larger
    // coordinates.
    int32_t moveFocus(FXSelector selector, void* data, bool alongX, bool towardsSmaller);
};
