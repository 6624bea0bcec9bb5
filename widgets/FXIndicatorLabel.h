#pragma once

#include "widgets/FXLabel.h"

// What the radio and check buttons share: a label whose icon place holds a
// 13 by 13 indicator of a check state (0 unchecked, 1 checked, 2 unknown),
// checked with the left mouse button, a trigger key or the hot key and told
// to the target, with MSG_COMMAND and the new check, when the press ends
// with another check than it began with. Moving the pointer out while
// pressed shows the old check again. Raw presses, releases and keys are
// offered to the target first; a nonzero answer ends the own handling. The
// theme draws the indicator first; the classic look is drawn when it
// declines.
//
// It is no registered class of its own: the radio and the check button each
// name FXLabel as their base and list these handlers in their own maps.
class FXIndicatorLabel : public FXLabel {
public:
    enum : uint8_t {
        CHECK_OFF = 0,
        CHECK_ON = 1,
        CHECK_UNKNOWN = 2,
    };
    // The indicator's size for placing it, whatever size the theme gives.
    static constexpr int32_t indicator_size = 13;

    // Stores the low 8 bits; a change repaints the whole window.
    void setCheck(uint32_t check);
    uint8_t check() const { return m_check; }
    uint8_t oldCheck() const { return m_oldCheck; }
    // The inside of the indicator: the application's back colour at first.
    FXColor indicatorColor() const { return m_indicatorColor; }

    // The indicator beside, above or below the text by the label options.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // Always, even without text.
    bool canFocus() const override;
    // The indicator's size as the theme gives it.
    int32_t iconWidth() const override;

    // The theme's check kind: 0 radio, 1 check.
    virtual int32_t indicatorKind() const = 0;

    // The label's part, then the indicator colour.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    // Without an answer from the target: hides itself (BUTTON_AUTO_HIDE) and
    // disables itself (BUTTON_AUTO_DISABLE).
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    // A press by a key or the hot key ends with the old check.
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    // The grab was taken away: the press ends with the old check.
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);
    // The commands set the check silently.
    int32_t onCheck(FXObject* sender, FXSelector selector, void* data);
    int32_t onUncheck(FXObject* sender, FXSelector selector, void* data);
    int32_t onUnknown(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    // Reads the first byte of the value the data points to.
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);

protected:
    // The label without an icon, reporting to the target under the message.
    FXIndicatorLabel(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message,
        uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
        int32_t padTop, int32_t padBottom);
    // For the class registry: the label's default, check and colour 0.
    FXIndicatorLabel() = default;

    // The check a press gives, from the check before it.
    virtual uint8_t pressedCheck(uint8_t before) const = 0;
    // Whether the key code presses the button.
    virtual bool isTriggerKey(uint32_t code) const = 0;
    // Tells that a press changed the check: the target, with the new check.
    virtual void notifyChanged();
    // The classic indicator with its origin at x, y.
    virtual void drawIndicator(FXDC& dc, int32_t x, int32_t y) const = 0;

private:
    void press();
    // Ends a press; a changed check is told.
    void release();
    // Ends a press that is not to count: the old check shown again, the
    // theme's pressed look too.
    void abandonPress();
    // The same, for the pointer and the keys, which also show the theme's
    // hover look afresh; the hot key's release repaints the indicator.
    void pressShown();
    void releaseShown();
    // The theme's hover look follows crossings, focus, presses and releases.
    void updateWhenHotTracking();

    uint8_t m_check { CHECK_OFF };
    uint8_t m_oldCheck { CHECK_OFF };
    FXColor m_indicatorColor { 0 };
};
