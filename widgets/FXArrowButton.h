#pragma once

#include "widgets/FXFrame.h"

struct FXTimeoutRecord;

// Arrow button options, beside the frame style and the label's
// justification bits (which place the triangle). The first direction set
// wins; none draws no triangle.
constexpr uint32_t ARROWBUTTON_UP = 0x80000;
constexpr uint32_t ARROWBUTTON_DOWN = 0x100000;
constexpr uint32_t ARROWBUTTON_LEFT = 0x200000;
constexpr uint32_t ARROWBUTTON_RIGHT = 0x400000;
// Commands repeat while the button is held.
constexpr uint32_t ARROWBUTTON_REPEAT = 0x800000;
// What it does when the target does not answer its update query.
constexpr uint32_t ARROWBUTTON_AUTO_DISABLE = 0x1000000;
constexpr uint32_t ARROWBUTTON_AUTO_HIDE = 0x2000000;
// The raised border shows only while the pointer is over the enabled button.
constexpr uint32_t ARROWBUTTON_FLAT = 0x4000000;

// A triangle's size and place inside a button: its horizontal and vertical
// extents, and the points of its polygon.
struct FXArrowShape {
    int32_t width { 0 };
    int32_t height { 0 };
    FXPoint points[3];
};

// The small push button that shows a filled triangle. It tells its target
// MSG_COMMAND (data 1) when released over itself after a press by mouse,
// Space or hot key; with ARROWBUTTON_REPEAT a held button repeats the
// command, first after the application's scroll delay and then at its
// scroll speed, and the release then sends nothing more.
class FXArrowButton : public FXFrame {
    FX_DECLARE_CLASS(FXArrowButton, FXFrame);

public:
    enum : uint32_t {
        CMD_ARROWBUTTON_REPEAT = 51,
    };

    // Up, enabled, with the application's fore colour as the arrow's and an
    // arrow size of 9.
    FXArrowButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);
    // Removes a pending repeat.
    ~FXArrowButton() override;

    // The arrow size, the paddings and the border.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool canFocus() const override;
    void enable() override;
    void disable() override;

    // A new size asks for layout.
    void setArrowSize(int32_t size);
    int32_t arrowSize() const { return m_arrowSize; }
    // Shown down or up; a change repaints.
    void setState(bool down);
    bool isDown() const { return m_down; }
    FXColor arrowColor() const { return m_arrowColor; }
    // The triangle drawn for the button's size and state.
    FXArrowShape arrowShape() const;

    // FXFrame's part, the arrow colour and the arrow size.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    // While pressed, the pointer's crossings show the button down or up.
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onRepeat(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    // The grab was taken away: the press ends without a command.
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    // A press by a key or the hot key ends without a command.
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onHotKeyRelease(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: enabled, arrow size 9.
    FXArrowButton();

private:
    void startPress();
    void endPress(bool wasDown);
    // Ends the press without a command, as a lost grab does.
    void abandonPress();

    FXColor m_arrowColor { 0 };
    int32_t m_arrowSize { 9 };
    FXTimeoutRecord* m_repeatTimer { nullptr };
    bool m_down { false };
    bool m_repeated { false };
};
