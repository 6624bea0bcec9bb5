#pragma once

#include "widgets/FXLabel.h"

class FXPopup;

// Menu button options: bits above the label's. The popup opens below the
// button unless told otherwise; it starts at the button's near edge unless
// aligned.
constexpr uint32_t MENUBTN_GRAY_UNANSWERED = 0x800000;
constexpr uint32_t MENUBTN_HIDE_UNANSWERED = 0x1000000;
// Flat until the pointer is over it.
constexpr uint32_t MENUBTN_FLAT = 0x2000000;
// Above; with sideways, to the right.
constexpr uint32_t MENUBTN_OPEN_UP = 0x4000000;
// To the left; with up, to the right.
constexpr uint32_t MENUBTN_OPEN_SIDEWAYS = 0x8000000;
// No arrow where there is no icon.
constexpr uint32_t MENUBTN_NO_ARROW = 0x10000000;
// Aligned with the button's far edge; with centre as well, as wide (or
// tall) as the button.
constexpr uint32_t MENUBTN_ALIGN_FAR = 0x20000000;
constexpr uint32_t MENUBTN_ALIGN_CENTER = 0x40000000;

// A label that posts a popup next to itself and takes it down again: a
// press toggles it, as do space and the hot key. While it is up the button
// is its grab owner and holds the pointer grab while the pointer is outside
// the popup, so that a press anywhere else comes to it and closes the
// popup; keys go to the popup first. Without an icon it shows an arrow
// pointing where the popup opens. The popup is not owned.
class FXMenuButton : public FXLabel {
    FX_DECLARE_CLASS(FXMenuButton, FXLabel);

public:
    FXMenuButton(FXWindow* parent, const FXWString& text, FXIcon* icon, FXPopup* popup, uint32_t options,
        int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom);
    ~FXMenuButton() override;

    // Also the popup's.
    void create() override;
    void detach() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // The arrow's, without an icon: what the label's own layout keeps room
    // for beside the text.
    int32_t iconWidth() const override;
    bool canFocus() const override { return true; }
    // Losing the focus takes the popup down.
    void killFocus() override;
    // Only the shown popup's area counts, not the button's own.
    bool contains(int32_t parentX, int32_t parentY) const override;

    // None when not set.
    FXPopup* popupPane() const;
    void setPopupPane(FXPopup* popup) { m_popup = popup; }
    bool isPosted() const { return m_posted; }
    int32_t offsetX() const { return m_offsetX; }
    int32_t offsetY() const { return m_offsetY; }
    void setOffsets(int32_t x, int32_t y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }

    // FXLabel's part, the popup as an object reference, and the offsets.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    // Hands the grab to the popup's children while the pointer is over it.
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    // A release after a drag takes the popup down; a still click leaves it.
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdPost(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDismiss(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no popup until loaded, offsets 0, not posted.
    FXMenuButton();

private:
    // The size of the arrow or the icon, 0 by 0 for neither.
    void pictureSize(int32_t& width, int32_t& height) const;
    bool alignedToFill() const;
    void sendSelf(uint32_t type, uint32_t id);
    // The popup's key handling first; true when it took the key.
    bool popupTakes(FXSelector selector, void* data);
    // Tells the target of a key; true when it took the key or deleted the button.
    bool forwardTakesOrDeletes(FXSelector selector, void* data);

    FXPopup* m_popup { nullptr };
    int32_t m_offsetX { 0 };
    int32_t m_offsetY { 0 };
    uint8_t m_posted { 0 };
};
