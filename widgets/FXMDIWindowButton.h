#pragma once

#include "widgets/FXMenuButton.h"

// The menu button at the left of a multiple-document child's title bar: it
// shows the child's icon, or without one a small window picture, and posts
// the child's window menu. The theme draws it first.
class FXMDIWindowButton : public FXMenuButton {
    FX_DECLARE_CLASS(FXMDIWindowButton, FXMenuButton);

public:
    FXMDIWindowButton(FXWindow* parent, FXPopup* menu, uint32_t options, int32_t padLeft, int32_t padRight,
        int32_t padTop, int32_t padBottom);

    // The icon (16 by 14 without one) in the paddings and the border.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXMDIWindowButton() = default;

private:
    void drawWindowPicture(FXDC& dc, int32_t x, int32_t y) const;
};
