#pragma once

#include "windowing/FXWindow.h"

// The base of every window that holds child windows. It owns its children:
// deleting it deletes them.
class FXComposite : public FXWindow {
    FX_DECLARE_CLASS(FXComposite, FXWindow);

public:
    FXComposite(FXApp* application, FXVisual* visual)
        : FXWindow(application, visual)
    {
    }
    FXComposite(FXApp* application, FXWindow* owner, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height)
        : FXWindow(application, owner, options, x, y, width, height)
    {
    }
    FXComposite(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
        : FXWindow(parent, options, x, y, width, height)
    {
    }
    // Deletes the children first; each unlinks itself as it goes.
    ~FXComposite() override;

    bool isComposite() const override;

protected:
    FXComposite() = default;
};
