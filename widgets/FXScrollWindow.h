#pragma once

#include "widgets/FXScrollArea.h"

// A scroll area whose contents are one ordinary child window, the one
// created after the corner: it is placed at the scroll position with its
// preferred size, below the bars, and moved as the bars move.
class FXScrollWindow : public FXScrollArea {
    FX_DECLARE_CLASS(FXScrollWindow, FXScrollArea);

public:
    FXScrollWindow(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);

    // The scroll area's layout, then the content child at the position.
    void layout() override;
    // The content child's preferred size; 1 without one.
    int32_t contentWidth() override;
    int32_t contentHeight() override;
    // Moves the content child; the bars' pixels stay.
    void scrollContentTo(int32_t x, int32_t y) override;

    // The child after the corner, or null.
    FXWindow* contentWindow() const;

    // Page Up and Page Down scroll by the vertical bar's page when no child
    // took them.
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    // The focus goes to the content child when it takes it.
    int32_t onFocusSelf(FXObject* sender, FXSelector selector, void* data);

protected:
    FXScrollWindow() = default;
};
