#pragma once

#include "widgets/FXIndicatorLabel.h"

// A label with a square check box that a press toggles (unknown becomes
// unchecked). Only the target is told of a change. Return is no trigger: on
// a focused check button it goes on to the shell's default button.
class FXCheckButton : public FXIndicatorLabel {
    FX_DECLARE_CLASS(FXCheckButton, FXLabel);

public:
    FXCheckButton(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message, uint32_t options,
        int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom);

    int32_t indicatorKind() const override { return 1; }

protected:
    FXCheckButton() = default;

    uint8_t pressedCheck(uint8_t before) const override;
    bool isTriggerKey(uint32_t code) const override;
    // Without text a focused button puts its focus box around the box.
    void drawIndicator(FXDC& dc, int32_t x, int32_t y) const override;
};
