#pragma once

#include "widgets/FXMenuCaption.h"

// Command option: the enabled looks draw the label and the accelerator text
// twice, a pixel apart, in bold.
constexpr uint32_t MENUCMD_BOLD = 0x8000;

// The menu entry that does something: highlighted while the pointer or the
// keyboard focus is on it, with an accelerator text at its right edge and a
// tick or a radio dot at its left. Activated (a release over it while
// highlighted, space or Return let go, its hot key let go) it first closes
// the chain of menus, through a dismissal to its pane, and then sends its
// target MSG_COMMAND with the data word 1, so the target's handler runs
// with the menus down. Its accelerator, bound in the accelerator table of
// its pane's owner, sends the command without touching the menus.
class FXMenuCommand : public FXMenuCaption {
    FX_DECLARE_CLASS(FXMenuCommand, FXMenuCaption);

public:
    // The highlight; while it lasts the entry asks its target no updates.
    static constexpr uint32_t FLAG_ACTIVE = 0x20;

    // The signs at the left: none, a tick, a radio dot (only loaded).
    enum : uint8_t {
        CHECK_NONE = 0,
        CHECK_TICK = 1,
        CHECK_RADIO = 2,
    };

    // The text is the label, the accelerator text and the help, separated
    // by tabs; `accelKey` (a hot-key code, 0 for none) is bound in the
    // accelerator table of the pane's owner.
    FXMenuCommand(FXWindow* parent, const FXWString& text, FXIcon* icon, FXObject* target, uint32_t message,
        uint32_t options, uint32_t accelKey = 0);
    // Unbinds the accelerator.
    ~FXMenuCommand() override;

    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool canFocus() const override { return true; }
    // The focus is the highlight.
    void setFocus() override;
    void killFocus() override;

    // Repaint when the sign changes.
    void setCheck();
    void clearCheck();
    // True for the tick only.
    bool getCheck() const { return m_check == CHECK_TICK; }
    uint8_t checkState() const { return m_check; }
    const FXWString& accelText() const { return m_accelText; }
    uint32_t accelKey() const { return m_accelKey; }
    bool isHighlighted() const { return flags() & FLAG_ACTIVE; }

    // The caption's part, the sign as one byte, the accelerator text and key.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onButtonPress(FXObject* sender, FXSelector selector, void* data);
    // Closes the menus; only a release over the highlighted entry commands.
    int32_t onButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    // The hot key highlights the entry; its release activates the entry only
    // after that press, while the highlight lasts.
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCheck(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdUncheck(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdAccel(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no sign, no accelerator, enabled.
    FXMenuCommand();

private:
    void setCheckState(uint8_t state);
    // Dismisses the menus, then, when `command`, tells the target; nothing of
    // the entry is touched after the first send, as its handlers may delete
    // it.
    void activate(bool command);
    FXAccelTable* ownersTable() const;

    uint8_t m_check { CHECK_NONE };
    FXWString m_accelText;
    uint32_t m_accelKey { 0 };
    // The hot key went down on this entry and the highlight has stayed.
    bool m_hotKeyPressed { false };
};
