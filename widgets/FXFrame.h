#pragma once

#include "widgets/frame_borders.h"
#include "windowing/FXWindow.h"

#include <functional>

// The plain bordered window: its back colour inside a border of one of the
// frame styles (options & FRAME_STYLE_MASK), with four paddings that keep
// content away from the border. The base of every simple control; the
// wizard also uses bare frames as spacers.
class FXFrame : public FXWindow, public FXBorderDrawers {
    FX_DECLARE_CLASS(FXFrame, FXWindow);

public:
    // The pressed bit of the controls built on frames: a press by the pointer
    // or a key is in progress.
    static constexpr uint32_t FLAG_PRESSED = 0x8;

    // Shown from the start; the colours are the application's as they are
    // now, and the border width follows the options' style once and for all.
    FXFrame(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
        int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);

    // The paddings and twice the border.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // The drawer of the frame's own style over the rectangle.
    void drawBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    int32_t padTop() const { return m_padTop; }
    int32_t padBottom() const { return m_padBottom; }
    int32_t padLeft() const { return m_padLeft; }
    int32_t padRight() const { return m_padRight; }
    int32_t borderWidth() const { return m_border; }

    // FXWindow's part, the four colours, then pad top, bottom, left, right
    // and the border width.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    // Fills the interior with the back colour and draws the border over it.
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no colours and no border yet, shown.
    FXFrame();

    // Marks the window less the border for repaint.
    void updateInterior();

    // The steps that the push, radio, check and arrow buttons share for a
    // press and its release (FXFrame_press.cpp); each answers what the
    // handler answers. `start` begins the control's own press, `finish` ends
    // it; `isTrigger` tells the keys that press the control.
    //
    // A left press: the focus taken and the tip disarmed; 0 when disabled or
    // already pressed; else the pointer grabbed and the press offered to the
    // target, whose nonzero answer ends it without `start`.
    int32_t pressByPointer(void* data, const std::function<void()>& start);
    // A left release: 0 when disabled or not pressed; else the grab let go
    // and the release offered to the target before `finish`.
    int32_t releaseByPointer(void* data, const std::function<void()>& finish);
    // A key: the tip disarmed; 0 when disabled or already pressed; else
    // offered to the target first, and only a trigger key starts the press.
    int32_t pressByKey(void* data, const std::function<bool(uint32_t)>& isTrigger,
        const std::function<void()>& start);
    // A key's release: 0 when disabled or not pressed; else offered to the
    // target first, and only a trigger key finishes the press.
    int32_t releaseByKey(void* data, const std::function<bool(uint32_t)>& isTrigger,
        const std::function<void()>& finish);
    // The hot key: the tip disarmed and the focus taken; an enabled control
    // not pressed yet starts its press. A control that does not take the
    // focus is told of its shell's loss of it all the same (see
    // abandonKeyPress). Answers 1.
    int32_t pressByHotKey(void* data, const std::function<void()>& start);
    // The hot key's release finishes the press of an enabled control.
    // Answers 1.
    int32_t releaseByHotKey(const std::function<void()>& finish);
    // A press by a key or the hot key holds no grab, and its key's release
    // goes wherever the focus is by then: when the control loses the focus
    // (hidden with the focus, too), or its shell loses it while a hot key
    // pressed it without the focus, such a press is ended by `abandon`,
    // without the command. A press by the pointer is left to the grab, whose
    // release or loss ends it.
    void abandonKeyPress(const std::function<void()>& abandon);
    // While a press lasts the update walk does not ask the target.
    void markPressed();
    void markReleased();

    int32_t m_padTop { 0 };
    int32_t m_padBottom { 0 };
    int32_t m_padLeft { 0 };
    int32_t m_padRight { 0 };
    int32_t m_border { 0 };
};
