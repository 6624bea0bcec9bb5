#pragma once

#include "windowing/FXComposite.h"

// The desktop: the top of the window tree and the parent of every shell. It
// makes no native window of its own but attaches to the system's desktop
// window, takes the screen's size and ignores every geometry and focus
// request. The application object makes exactly one.
class FXRootWindow : public FXComposite {
    FX_DECLARE_CLASS(FXRootWindow, FXComposite);

public:
    FXRootWindow(FXApp* application, FXVisual* visual)
        : FXComposite(application, visual)
    {
    }
    // The desktop is forgotten, never destroyed.
    ~FXRootWindow() override;

    // Attaches to the desktop, takes the screen size and creates the shells.
    void create() override;
    void detach() override;
    void destroy() override;
    // Drawing on the root draws over every window: the desktop's updates are
    // locked while its device context is held.
    HDC__* getDC() override;
    void releaseDC(HDC__* dc) override;
    void resize(int32_t width, int32_t height) override;
    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    void setFocus() override;
    void killFocus() override;
    void move(int32_t x, int32_t y) override;
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Layout requests from the shells stop here.
    void requestLayout() override;
    bool allowsInputWhenModal() const override;

private:
    FXRootWindow() = default;
};
