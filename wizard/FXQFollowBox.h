#pragma once

#include "widgets/FXFrame.h"

#include <cstdint>

class FXFont;
class FXPNGCursor;
struct FXEventRecord;

// Follow box options: which ends the user may drag, and which one is the
// widget's value.
constexpr uint32_t FOLLOW_END = 0x100000;       // the end may be dragged and is the value
constexpr uint32_t FOLLOW_BEGIN = 0x200000;     // the begin may be dragged and is the value
constexpr uint32_t FOLLOW_INTERVAL = 0x400000;  // the body may be dragged; the begin is the value

// A horizontal range selector: a track with an arrow area at each end, on
// which an interval [begin, end] of a whole (0 to total) shows as a raised
// box between two grip handles. The user drags a handle to move one end, or
// the box to move the whole interval, within limits on the interval's
// length; each change goes to the target as MSG_CHANGED under the widget's
// message id, with the widget's value as the data word.
//
// Values are unsigned; every difference of them stops at 0 and pixel
// arithmetic runs in 64 bits, so that no limit wraps and no position
// overflows.
class FXQFollowBox : public FXFrame {
    FX_DECLARE_CLASS(FXQFollowBox, FXFrame);

public:
    // The parts of the box, as hitTest names them and as the drag mode
    // holds the part being dragged (the arrows are never dragged).
    enum area : uint8_t {
        AREA_LEFT_HANDLE = 0,
        AREA_RIGHT_HANDLE = 1,
        AREA_INTERVAL = 2,
        AREA_LEFT_ARROW = 3,
        AREA_RIGHT_ARROW = 4,
        AREA_NONE = 5,
    };

    // The box's own state bits.
    enum : uint32_t {
        FLAG_DRAGGING = 0x8,
        FLAG_CHANGED = 0x800,  // a value changed during this drag
    };

    // Enabled, with arrows of 16 and handles of 8 pixels, the track in the
    // application's hilite colour stippled over its shadow colour, the box
    // in its base colour and grooved grips; the interval and the limits
    // are all 0 until set.
    FXQFollowBox(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height);
    ~FXQFollowBox() override;

    // The window and the box's own cursor.
    void create() override;
    void destroy() override;
    // The track's geometry from the size, then the interval's pixels.
    void layout() override;
    int32_t preferredHeight() override;

    // Moves the begin, limited so that the interval's length stays within
    // the minimum and maximum length; whether it changed.
    virtual bool setBegin(uint32_t value);
    // Moves the end, limited to the total, then so that the length stays
    // within the limits; whether it changed.
    virtual bool setEnd(uint32_t value);
    // Told the room left when a drag of the left handle would push the
    // interval past the total; does nothing here.
    virtual bool totalHook(uint32_t value);
    // Whether a release may end the drag.
    virtual bool canRelease();
    virtual void drawInterval(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void drawLeftArrow(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void drawRightArrow(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void drawHandle(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void drawTrack(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
    // The part under the point; AREA_NONE on the border and outside.
    virtual area hitTest(int32_t x, int32_t y);
    // The value the options name: the begin (keeping the length when the
    // body may be dragged) or the end; nothing for other combinations.
    virtual void setValue(uint32_t value);

    // New length limits: the total grows to maximum - minimum when it is
    // smaller, and the interval is limited again.
    void setLimits(uint32_t minimum, uint32_t maximum);

    // The begin with FOLLOW_BEGIN or FOLLOW_INTERVAL, else the end.
    uint32_t getValue() const;
    uint32_t getBegin() const { return m_begin; }
    uint32_t getEnd() const { return m_end; }
    uint32_t getMinLength() const { return m_minLength; }
    uint32_t getMaxLength() const { return m_maxLength; }
    uint32_t getTotal() const { return m_total; }
    int32_t leftArrowWidth() const { return m_leftArrowWidth; }
    int32_t rightArrowWidth() const { return m_rightArrowWidth; }
    int32_t leftHandleWidth() const { return m_leftHandleWidth; }
    int32_t rightHandleWidth() const { return m_rightHandleWidth; }
    int32_t intervalX() const { return m_intervalX; }
    int32_t intervalWidth() const { return m_intervalWidth; }
    int32_t usableWidth() const { return m_usableWidth; }
    int32_t trackOrigin() const { return m_trackOrigin; }
    int32_t trackWidth() const { return m_trackWidth; }
    area dragMode() const { return m_dragMode; }
    FXColor trackColor() const { return m_trackColor; }
    FXColor intervalColor() const { return m_intervalColor; }
    FXColor gripLightColor() const { return m_gripLightColor; }
    FXColor gripDarkColor() const { return m_gripDarkColor; }
    FXPNGCursor* cursor() const { return m_cursor; }
    FXFont* font() const { return m_font; }

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntRange(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntRange(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the cursor and the font, everything else 0
    // and no part dragged.
    FXQFollowBox();

private:
    // The interval's pixels from the values; the strips it left or entered
    // are repainted.
    void placeInterval();
    // A drag's pointer x turned into a value of the whole.
    uint32_t valueAt(int32_t x) const;
    // Moves the whole interval to start at `value`, keeping its length and
    // its end within the total.
    bool moveInterval(uint32_t value);
    // Cursors and drag mode for the part under the pointer.
    void hover(const FXEventRecord& event);
    void drawRaisedBox(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);

    uint32_t m_begin { 0 };
    uint32_t m_end { 0 };
    uint32_t m_minLength { 0 };
    uint32_t m_maxLength { 0 };
    uint32_t m_total { 0 };
    int32_t m_leftArrowWidth { 0 };
    int32_t m_rightArrowWidth { 0 };
    int32_t m_leftHandleWidth { 0 };
    int32_t m_rightHandleWidth { 0 };
    int32_t m_intervalX { 0 };
    int32_t m_intervalWidth { 0 };
    int32_t m_usableWidth { 0 };
    int32_t m_trackOrigin { 0 };
    int32_t m_trackWidth { 0 };
    area m_dragMode { AREA_NONE };
    // The pointer's distance from the dragged edge's pixel, taken at the press.
    int32_t m_grabOffset { 0 };
    FXColor m_trackColor { 0 };
    FXColor m_intervalColor { 0 };
    FXColor m_gripLightColor { 0 };
    FXColor m_gripDarkColor { 0 };
    FXPNGCursor* m_cursor { nullptr };
    FXFont* m_font { nullptr };
};
