#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXFrame.h"

struct FXEventRecord;
struct FXTimeoutRecord;

// Slider options: bits of the options word above the frame style. In-track
// wins over the two tip bits.
constexpr uint32_t SLIDER_UPRIGHT = 0x8000;
constexpr uint32_t SLIDER_TIP_TOP_LEFT = 0x10000;
constexpr uint32_t SLIDER_TIP_BOTTOM_RIGHT = 0x20000;
constexpr uint32_t SLIDER_IN_TRACK = 0x40000;

// An integer picked in a range by dragging a head along a sunken slot, by
// clicking beside the head (a step, repeated while the button is held) or
// by the middle button (the head jumps under the pointer). The target hears
// MSG_CHANGED with the value while it changes and MSG_COMMAND when a
// gesture that changed it ends; raw presses and releases are offered to it
// first. A horizontal track has its high end at the right, an upright one
// at the top.
//
// Every change of the value goes through setValue, which a derived class
// may take over.
class FXSlider : public FXFrame {
    FX_DECLARE_CLASS(FXSlider, FXFrame);

public:
    // The flag bits of a gesture: a drag of the head is in progress; the
    // value changed during the current press.
    static constexpr uint32_t FLAG_DRAGGING = 0x8;
    static constexpr uint32_t FLAG_CHANGED = 0x800;

    // The repeat timers' ids.
    enum : uint32_t {
        CMD_SLIDER_AUTOINC = 51,
        CMD_SLIDER_AUTODEC = 52,
    };

    // Range 0 to 100 at 50, steps of 1, a head of 10 and a slot of 7 pixels
    // in the application's back colour.
    FXSlider(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);
    // Removes a pending repeat timer.
    ~FXSlider() override;

    // Places the head for the value.
    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    // A change of state repaints.
    void enable() override;
    void disable() override;

    // A low above the high is reported, and the pair is still stored; the
    // value is then set again within it.
    void setRange(int32_t low, int32_t high);
    // Limits the value to the range, places the head for it and repaints the
    // strip the head left and entered.
    virtual void setValue(int32_t value);
    // Draws the head in the box, by the options.
    void drawSlider(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    int32_t value() const { return m_value; }
    int32_t rangeLow() const { return m_low; }
    int32_t rangeHigh() const { return m_high; }
    int32_t increment() const { return m_increment; }
    void setIncrement(int32_t increment) { m_increment = increment; }
    int32_t headPosition() const { return m_headPosition; }
    int32_t headSize() const { return m_headSize; }
    int32_t slotSize() const { return m_slotSize; }
    FXColor slotColor() const { return m_slotColor; }
    void setHelpText(const FXWString& help) { m_help = help; }
    void setTipText(const FXWString& tip) { m_tip = tip; }

    // FXFrame's part, low, high, value, increment, the slot colour, the head
    // and slot sizes, the help and the tip.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleBtnPress(FXObject* sender, FXSelector selector, void* data);
    // The end of either button's gesture.
    int32_t onBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoInc(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoDec(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    // A NaN is ignored; other values are truncated and held to the int range.
    int32_t onCmdSetRealValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetRealValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetRealRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetRealRange(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: FXFrame's, shown and enabled, the rest from load.
    FXSlider();

private:
    bool isUpright() const { return options() & SLIDER_UPRIGHT; }
    // The content's size across the track.
    int32_t breadth() const;
    // The nearest head position, and how far the head travels from it.
    int32_t nearEdge() const;
    int32_t travel() const;
    // The value a head position stands for.
    int32_t valueAt(int32_t headPosition) const;
    // Marks the strip across the track between two head positions.
    void updateStrip(int32_t from, int32_t to);
    // Moves the head to the pointer less the drag offset and follows with the
    // value.
    void dragTo(const FXEventRecord& event);
    // Stores a stepped value, tells the target, and marks the press changed;
    // false when the value stayed.
    bool changeTo(int64_t value);
    void stopTimer();
    int32_t autoStep(uint32_t timer, int32_t direction);
    void endGesture();
    void notify(uint32_t type, void* data);

    int32_t m_low { 0 };
    int32_t m_high { 0 };
    int32_t m_value { 0 };
    int32_t m_increment { 0 };
    int32_t m_headPosition { 0 };
    int32_t m_headSize { 0 };
    int32_t m_slotSize { 0 };
    FXColor m_slotColor { 0 };
    FXTimeoutRecord* m_timer { nullptr };
    int32_t m_dragOffset { 0 };
    FXWString m_help;
    FXWString m_tip;
};
