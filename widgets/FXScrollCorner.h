#pragma once

#include "windowing/FXWindow.h"

// The plain square that fills the corner where a horizontal and a vertical
// scroll bar meet. It never changes its enabled state.
class FXScrollCorner : public FXWindow {
    FX_DECLARE_CLASS(FXScrollCorner, FXWindow);

public:
    // Shown and enabled, in the application's base colour.
    explicit FXScrollCorner(FXWindow* parent);

    void enable() override;
    void disable() override;

    // Fills the exposed rectangle with the back colour.
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXScrollCorner();
};
