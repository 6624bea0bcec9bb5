#pragma once

#include "windowing/FXComposite.h"

// The base of the top-level windows and the popups. It takes its preferred
// size when created without one, follows the geometry Windows reports,
// restarts the update walk at itself when it asks for layout, holds the
// default button and moves the focus among its children with wrap-around.
class FXShell : public FXComposite {
    FX_DECLARE_CLASS(FXShell, FXComposite);

public:
    FXShell(FXApp* application, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);
    FXShell(FXWindow* owner, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);

    // Takes the preferred width or height for one below 2.
    void create() override;
    // The Windows focus of shells comes from the window procedure and the
    // top window; these only keep the flags and the chain below.
    void setFocus() override;
    void killFocus() override;
    // Restarts the update walk here; the request goes no further up.
    void requestLayout() override;
    FXWindow* getDefaultButton() const override { return m_defaultButton; }
    // The end of the chain of focus children when it has the focus.
    FXWindow* getFocus() const override;

    void setDefaultButton(FXWindow* button) { m_defaultButton = button; }

    // Takes the geometry Windows reports; a minimised window keeps its size.
    int32_t onConfigure(FXObject* sender, FXSelector selector, void* data);
    // Down the chain of focus children, and on to every control that hot
    // keys of the shell pressed without the focus
    // (FXApp::noteUnfocusedKeyPress).
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    // As the composite's, through every child, shown or not, and around
    // from the end to the start.
    int32_t onFocusNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusPrev(FXObject* sender, FXSelector selector, void* data);

protected:
    FXShell() = default;

private:
    // Takes the focus from the child; false when that deleted the shell.
    bool killFocusSurvives(FXWindow& current);

    FXWindow* m_defaultButton { nullptr };
};
