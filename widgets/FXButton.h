#pragma once

#include "widgets/FXLabel.h"

// Button options (the frame style and the label options keep their meaning).
// The auto options act when the target does not answer the update query.
constexpr uint32_t BUTTON_AUTO_DISABLE = 0x800000;
constexpr uint32_t BUTTON_AUTO_HIDE = 0x1000000;
// Never takes the focus, is not drawn by the theme, and shows its border
// only while under the pointer or pressed.
constexpr uint32_t BUTTON_FLAT = 0x2000000;
// Becomes its shell's default button when created; drawn with an extra
// outer line.
constexpr uint32_t BUTTON_PRIMARY = 0x4000000;

// Whether the key code presses a button or a radio button: space, Return or
// the keypad's space.
bool fxistriggerkey(uint32_t code);
// Whether the key code is space or the keypad's space, the keys that press a
// check button, an arrow button or a menu button.
bool fxisspacekey(uint32_t code);

// What a button, a radio or a check button does when its target did not
// answer its update query: hides itself and asks for layout with
// BUTTON_AUTO_HIDE, disables itself with BUTTON_AUTO_DISABLE. Other widgets
// name their own option bits for the two.
void fxunansweredupdate(FXWindow& button, uint32_t hideOption = BUTTON_AUTO_HIDE,
    uint32_t disableOption = BUTTON_AUTO_DISABLE);

// The push button: a label pressed with the left mouse button, the space
// bar, Return or its hot key, that tells its target with MSG_COMMAND when it
// is released over itself. Raw presses, releases and keys are offered to
// the target first; a nonzero answer ends the button's own handling. The
// application's theme draws it first; the classic look is drawn when the
// theme declines.
class FXButton : public FXLabel {
    FX_DECLARE_CLASS(FXButton, FXLabel);

public:
    // Up; down (pressed while the pointer is over it); engaged (held down by
    // a command: presses and releases leave it, only commands change it).
    enum : uint8_t {
        STATE_UP = 0,
        STATE_DOWN = 1,
        STATE_ENGAGED = 2,
    };

    // Up, and taking Return itself while it has the focus.
    FXButton(FXWindow* parent, const FXWString& text, FXIcon* icon, FXObject* target, uint32_t message,
        uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
        int32_t padTop, int32_t padBottom);

    // With BUTTON_PRIMARY the button makes itself its shell's default button.
    void create() override;
    // Unless flat.
    bool canFocus() const override;
    // A press by a key or the hot key ends without the command. A flat
    // button, which never takes the focus, has no loss of it to end such a
    // press.
    void hide() override;

    // Repaints only when the state changes.
    void setState(uint8_t state);
    uint8_t state() const { return m_state; }
    // Whether it carries BUTTON_PRIMARY; the theme draws the default look.
    bool isDefaultButton() const;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    // Without an answer from the target: hides itself (BUTTON_AUTO_HIDE) and
    // disables itself (BUTTON_AUTO_DISABLE).
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    // While pressed, the pointer's crossings move the state between down and
    // up, so that only a release over the button gives the command.
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    // A press by a key or the hot key ends without the command.
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    // The grab was taken away: the press ends without a command.
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCheck(FXObject* sender, FXSelector selector, void* data);
    int32_t onUncheck(FXObject* sender, FXSelector selector, void* data);
    // Store the state the data gives; anything above engaged is engaged.
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: up, taking Return itself.
    FXButton();

private:
    // The steps every way of pressing and releasing shares. A press that
    // ends while the button was down over itself tells the target.
    void press();
    void release(bool wasDown);
    bool isEngaged() const { return m_state == STATE_ENGAGED; }

    uint8_t m_state { STATE_UP };
};
