#pragma once

#include "widgets/frame_borders.h"
#include "windowing/FXShell.h"

// Popup options: bits of the options word above the frame style.
constexpr uint32_t PANE_UNIFORM_HEIGHT = 0x8000;
constexpr uint32_t PANE_UNIFORM_WIDTH = 0x10000;
constexpr uint32_t PANE_HORIZONTAL = 0x20000;
constexpr uint32_t PANE_SHRINKWRAP = 0x40000;

// The shell of a transient pane shown above everything else: its children
// stacked from the top (or side by side from the left), a frame border
// around them, the arrow keys moving the focus among them with wrap-around.
// It works with the window that posted it, its grab owner: the owner holds
// the pointer grab while the pointer is outside the popup and lets it go
// inside, so that the children get the pointer directly. A press outside, a
// release after a drag, Escape, an Alt key or the loss of the grab dismisses
// it: the dismissal goes up to the owner, which takes its popup down; a
// popup posted by nobody takes itself down and lets the grab go.
class FXPopup : public FXShell, public FXBorderDrawers {
    FX_DECLARE_CLASS(FXPopup, FXShell);

public:
    // Hidden, without a grab owner, in the application's colours, with the
    // border of the options' frame style.
    FXPopup(FXWindow* owner, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);
    ~FXPopup() override;

    // A popup made by name takes the application's colours, and the border
    // of its style, when it is created.
    void create() override;
    const char* getWindowClassName() const override;
    bool isPopup() const override { return true; }
    bool allowsInputWhenModal() const override { return true; }
    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // Shows the popup at x, y above every window, kept on the screen, with
    // its preferred size for a size below 2 (always when it shrink-wraps);
    // `owner` becomes its grab owner, and without one the popup grabs the
    // pointer itself.
    virtual void popup(FXWindow* owner, int32_t x, int32_t y, int32_t width, int32_t height);
    // Forgets the owner and hides; the grab stays where it is.
    virtual void popdown();

    // The owner, or the popup itself when it has none: the window every grab
    // decision is taken on.
    FXWindow* getGrabOwner() { return m_grabOwner ? m_grabOwner : this; }
    bool isShrinkWrap() const { return options() & PANE_SHRINKWRAP; }
    bool isHorizontal() const { return options() & PANE_HORIZONTAL; }
    int32_t borderWidth() const { return m_border; }

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onMap(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusUp(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusDown(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusLeft(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusRight(FXObject* sender, FXSelector selector, void* data);
    int32_t onButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDismiss(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdAbsorb(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no owner, colours or border until created.
    FXPopup() = default;

private:
    void dismiss();
    // Gives the focus to the next child around from the focus child that
    // is enabled and takes it; false when none does.
    bool moveFocus(bool forwards);
    // A shown child's extent along or across the stacking, its fixed size
    // when a hint fixes it.
    int32_t extentOf(FXWindow* child, bool horizontal) const;
    int32_t largestExtent(bool horizontal) const;

    FXWindow* m_grabOwner { nullptr };
    int32_t m_border { 0 };
};
