#pragma once

#include "widgets/FXPacker.h"

// Lays its shown children out in one row, left to right, sharing the spare
// length among the children that stretch in proportion to their natural
// sizes (widgets/box_layout.h). The next and previous focus moves travel
// geometrically along the same axis.
class FXHorizontalFrame : public FXPacker {
    FX_DECLARE_CLASS(FXHorizontalFrame, FXPacker);

public:
    FXHorizontalFrame(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing,
        int32_t vSpacing);

    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

protected:
    FXHorizontalFrame() = default;
};
