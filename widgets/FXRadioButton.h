#pragma once

#include "widgets/FXButton.h"
#include "widgets/FXIndicatorLabel.h"

// A label with a round indicator that a press checks. A changed check is
// told first to the parent (MSG_RADIO_CHECKED, which a group box answers by
// clearing its other children), then to the target. Return on a focused
// radio button also reaches its shell's default button.
class FXRadioButton : public FXIndicatorLabel {
    FX_DECLARE_CLASS(FXRadioButton, FXLabel);

public:
    FXRadioButton(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message, uint32_t options,
        int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom);

    int32_t indicatorKind() const override { return 0; }

    // A checked button clears itself and tells its target, whose answer it
    // gives; an unchecked one answers 0.
    int32_t onRadioUncheck(FXObject* sender, FXSelector selector, void* data);

protected:
    FXRadioButton() = default;

    uint8_t pressedCheck(uint8_t before) const override;
    bool isTriggerKey(uint32_t code) const override;
    void notifyChanged() override;
    void drawIndicator(FXDC& dc, int32_t x, int32_t y) const override;
};
