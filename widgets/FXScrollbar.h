#pragma once

#include "widgets/scrollbar_geometry.h"
#include "windowing/FXWindow.h"

class FXDC;
struct FXEventRecord;

struct FXTimeoutRecord;

// Scroll bar option: a horizontal bar; without it the bar is vertical.
constexpr uint32_t BAR_HORIZONTAL = 0x20000;

// A strip with an arrow at each end and a thumb sliding in the trough
// between them. It holds an integer model (range, page, line, position) and
// turns presses, drags, the wheel and its repeat timers into position
// changes, which it reports to its target under its own message id with the
// new position itself as the data word: MSG_CHANGED while a value is being
// changed, MSG_COMMAND when a press that changed it ends or a wheel scroll
// arrives. The arrow size is the bar's breadth; the thumb's arithmetic runs
// along its length.
class FXScrollbar : public FXWindow {
    FX_DECLARE_CLASS(FXScrollbar, FXWindow);

public:
    // The part a press holds; the theme's drawScrollbar hook gets this value.
    enum part : uint8_t {
        PART_NONE = 0,
        PART_INC_ARROW = 1,      // the arrow at the end (right or bottom)
        PART_DEC_ARROW = 2,      // the arrow at the start (left or top)
        PART_TROUGH_AFTER = 4,   // between the thumb and the end arrow
        PART_TROUGH_BEFORE = 8,  // between the start arrow and the thumb
        PART_THUMB = 16,         // the thumb, dragged pixel for pixel
        PART_THUMB_FINE = 32,    // the thumb, dragged one position a pixel
    };

    // The timers of the wheel animation and of the held arrows and trough.
    enum : uint32_t {
        CMD_SCROLLBAR_WHEEL = 51,
        CMD_SCROLLBAR_LINE_INC = 52,
        CMD_SCROLLBAR_LINE_DEC = 53,
        CMD_SCROLLBAR_PAGE_INC = 54,
        CMD_SCROLLBAR_PAGE_DEC = 55,
        CMD_SCROLLBAR_UNIT_INC = 56,
        CMD_SCROLLBAR_UNIT_DEC = 57,
    };

    // The bar's own state bits.
    enum : uint32_t {
        FLAG_DRAGGING = 0x8,   // the thumb is being dragged
        FLAG_CHANGED = 0x800,  // the position changed during this press
    };

    // Shown and enabled, with range 100, page 1, line 1 and position 0, in
    // the application's colours, its back colour the application's base.
    FXScrollbar(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options = 0, int32_t x = 0,
        int32_t y = 0, int32_t width = 0, int32_t height = 0);
    // Removes a pending timer.
    ~FXScrollbar() override;

    // The thumb follows a new size.
    void layout() override;
    // The breadth is the theme's scroll bar size (15 classically); the
    // length two arrows and the smallest thumb.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // The model. Range and line are at least 1, the page 1 to the range,
    // the position 0 to range - page; each change re-applies what depends
    // on it. None of them reports to the target.
    void setRange(int32_t range);
    void setPage(int32_t page);
    void setLine(int32_t line);
    // Clamps, places the thumb and repaints the span it moved over.
    void setPosition(int32_t position);
    int32_t getRange() const { return m_range; }
    int32_t getPage() const { return m_page; }
    int32_t getLine() const { return m_line; }
    int32_t getPosition() const { return m_position; }

    bool isHorizontal() const { return options() & BAR_HORIZONTAL; }
    // The thumb in pixels along the length, from the bar's start.
    int32_t thumbSize() const { return m_thumbSize; }
    int32_t thumbPosition() const { return m_thumbPos; }
    part pressedPart() const { return m_pressedPart; }
    FXColor hiliteColor() const { return m_hiliteColor; }
    FXColor shadowColor() const { return m_shadowColor; }
    FXColor borderColor() const { return m_borderColor; }

    // FXWindow's part, the hilite, shadow and border colours, then range,
    // page, line and position.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onMouseWheel(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightButtonPress(FXObject* sender, FXSelector selector, void* data);
    // The three releases end the press alike.
    int32_t onButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onWheelTimer(FXObject* sender, FXSelector selector, void* data);
    // The six repeats, told apart by the timer id.
    int32_t onRepeatTimer(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    // Takes the high bound of the two ints as the range.
    int32_t onCmdSetIntRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntRange(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the model's defaults, the colours from load.
    FXScrollbar();

private:
    // The theme's breadth of a bar.
    int32_t breadth() const;
    FXBarExtent extent() const;
    int32_t clampPosition(int64_t position) const;
    // The event's pointer coordinate along the length.
    int32_t alongBar(const FXEventRecord& event) const;
    // Repaints the span from the lower of `low` and the thumb's start to the
    // higher of `high` and its end, across the whole breadth.
    void updateSpan(int32_t low, int32_t high);
    void moveThumbTo(int32_t start);
    // Sends the target the message type with the position as the data word.
    void report(uint32_t type);
    // A change during a press: through setPosition, or (for the drags,
    // whose thumb is already placed) into the field alone.
    void movePosition(int32_t position);
    void takePosition(int32_t position);
    // Removes the pending timer and ends a wheel scroll.
    void cancelTimer();
    // Grabs, cancels the timer and offers the press to the target; false
    // when the target took it.
    bool startPress(FXSelector selector, void* data);
    int32_t pressPart(FXSelector selector, void* data, bool right);
    void endPress();
    void repaintWhenHotTracking();
    void drawClassic(FXDC& dc) const;
    void fillAlong(FXDC& dc, int32_t start, int32_t size) const;
    void drawButtonAlong(FXDC& dc, int32_t start, int32_t size, bool pressed) const;
    void drawButton(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed) const;

    int32_t m_range { 100 };
    int32_t m_page { 1 };
    int32_t m_line { 1 };
    int32_t m_position { 0 };
    int32_t m_thumbSize { 8 };
    int32_t m_thumbPos { 15 };
    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };
    FXColor m_borderColor { 0 };
    FXTimeoutRecord* m_timer { nullptr };
    // The pointer's offset inside the thumb while it is dragged.
    int32_t m_grip { 0 };
    // The wheel animation's target, valid while m_wheeling, and its step.
    int32_t m_wheelTarget { 0 };
    int32_t m_wheelStep { 0 };
    bool m_wheeling { false };
    part m_pressedPart { PART_NONE };
};
