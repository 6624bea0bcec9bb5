#pragma once

#include "windowing/FXWindow.h"

// The base of every window that holds child windows. It creates, detaches
// and destroys its children with itself and deletes them when it is deleted,
// measures itself from them and re-applies their geometry when laid out.
// Keys go first down the chain of focus children, then Return to the
// shell's default button, then to the target and the accelerator table;
// the navigation keys that are left move the focus among the children.
class FXComposite : public FXWindow {
    FX_DECLARE_CLASS(FXComposite, FXWindow);

public:
    // A window with this flag takes the Return key itself (the buttons).
    static constexpr uint32_t FLAG_TAKES_RETURN = 0x400000;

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
    // Deletes the children first, in order; each unlinks itself as it goes.
    ~FXComposite() override;

    // Each after the window itself (create) or before it (detach, destroy).
    void create() override;
    void detach() override;
    void destroy() override;
    // Positions every shown child at its own geometry, which lays it out
    // when its layout is pending or its size changed.
    void layout() override;
    // The far edges of the shown children.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool isComposite() const override;

    // The widest (tallest) shown child: its own width with the fixed-width
    // hint, else its preferred width; 0 without shown children.
    int32_t maxChildWidth() const;
    int32_t maxChildHeight() const;

    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    // Through the children in their order: the next or previous shown child
    // that takes the focus, or a composite child that passes it on.
    int32_t onFocusNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusPrev(FXObject* sender, FXSelector selector, void* data);
    // Repaints the whole window, then passes the command to every shown child.
    int32_t onCmdUpdate(FXObject* sender, FXSelector selector, void* data);

protected:
    FXComposite() = default;

    // Whether the child takes the focus, itself or through a child of its own,
    // for the focus message `selector`; a child taking it is sent
    // MSG_FOCUS_SELF.
    bool offerFocus(FXWindow* child, FXSelector selector, void* data);

private:
    // Return, having gone to the focus chain, also goes to the shell's
    // default button unless the focused window takes Return itself.
    void alsoToDefaultButton(FXObject* sender, FXSelector selector, void* data);
    // A key's release that the focus chain took also goes to the accelerator
    // table, which lets go only a press it dispatched itself.
    void alsoToAcceleratorTable(FXObject* sender, FXSelector selector, void* data);
    bool offerKey(FXObject* sender, FXSelector selector, void* data);
};
