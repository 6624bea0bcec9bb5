/*
 * Keeps an interval within a whole and lets the user drag its ends or its body. The values are the
 * leading state: setBegin, setEnd, moveInterval and setLimits change them and request a layout,
 * and layout derives from them the pixels that hitTest, the drag handlers and onPaint read. A drag
 * has a fixed order: hover picks the part during a plain motion, the press measures the grab
 * offset for it, later motions turn the pointer into a value, and the release goes back to
 * hovering. Of the methods here only onMotion sends MSG_CHANGED; setValue and setLimits tell the
 * target nothing.
 */
#include "wizard/FXQFollowBox.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXPNGCursor.h"
#include "wizard/follow_box_pictures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

FX_IMPLEMENT(FXQFollowBox,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTRANGE, onCmdSetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTRANGE, onCmdGetIntRange))

namespace {

// The cursor shows a four-way move arrow whose centre is the hot spot.
constexpr int32_t cursor_hot_x = 10;
constexpr int32_t cursor_hot_y = 10;
// The widths a constructed box starts with.
constexpr int32_t arrow_width = 16;
constexpr int32_t handle_width = 8;
constexpr uint32_t largest_value = std::numeric_limits<uint32_t>::max();

// The caller owns the result: both constructors keep it in m_cursor and the destructor deletes it.
FXPNGCursor* makeCursor(FXApp* application)
{
    return new FXPNGCursor(application, followBoxCursorPicture.data(), followBoxCursorPicture.size(),
        FXCursor::move_shape, cursor_hot_x, cursor_hot_y);
}

// a - b, or 0 when b is the larger.
uint32_t lessOrZero(uint32_t a, uint32_t b)
{
    // A plain unsigned subtraction would wrap: 3 - 5 gives 4294967294, which a length check would
    // take for a huge interval.
    return a > b ? a - b : 0;
}

uint32_t toValue(int64_t value)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, largest_value));
}

int32_t toPixel(int64_t pixel)
{
    return static_cast<int32_t>(std::clamp<int64_t>(pixel, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

void* asData(uint32_t value)
{
    // The value itself travels in the pointer, so a target must not dereference it. The integer
    // commands below differ: their data points to int32_t.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

}

FXQFollowBox::FXQFollowBox()
    : m_cursor(makeCursor(FXApp::instance()))
    , m_font(FXApp::instance() ? FXApp::instance()->normalFont() : nullptr)
{
    addFlags(FLAG_ENABLED);
}

FXQFollowBox::FXQFollowBox(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height)
    : FXFrame(parent, options, x, y, width, height, 0, 0, 0, 0)
    , m_leftArrowWidth(arrow_width)
    , m_rightArrowWidth(arrow_width)
    , m_leftHandleWidth(handle_width)
    , m_rightHandleWidth(handle_width)
    , m_trackColor(hiliteColor())
    , m_intervalColor(baseColor())
    , m_gripLightColor(hiliteColor())
    , m_gripDarkColor(shadowColor())
    , m_cursor(makeCursor(app()))
    , m_font(app()->normalFont())
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
}

// The window goes first, so that nothing shows the cursor once it is deleted.
FXQFollowBox::~FXQFollowBox()
{
    destroy();
    delete m_cursor;
}

void FXQFollowBox::create()
{
    FXFrame::create();
    m_cursor->create();
}

void FXQFollowBox::destroy()
{
    FXFrame::destroy();
    m_cursor->destroy();
}

// With width 200, border 2, arrows of 16 and handles of 8, the origin is 26, the track 164 and the
// usable width 148. The origin is the begin's pixel at value 0, just right of the left handle, and
// the usable width is what the values scale over.
void FXQFollowBox::layout()
{
    FXFrame::layout();
    const int32_t border = borderWidth();
    m_trackOrigin = border + m_leftArrowWidth + m_leftHandleWidth;
    m_trackWidth = width() - 2 * border - m_leftArrowWidth - m_rightArrowWidth;
    m_usableWidth = m_trackWidth - m_leftHandleWidth - m_rightHandleWidth;
    placeInterval();
    clearFlags(FLAG_LAYOUT);
}

int32_t FXQFollowBox::preferredHeight()
{
    return 40;
}

// A track too narrow to use places the interval at its origin.
void FXQFollowBox::placeInterval()
{
    // Without a total there is no scale, and the divisions below would divide by zero.
    if (!m_total)
        return;
    const int64_t usable = std::max(m_usableWidth, 0);
    const int32_t x = toPixel(int64_t(m_begin) * usable / m_total + m_trackOrigin);
    // The width comes from the end's own pixel, not from the scaled length, so rounding cannot
    // leave a gap at the right. With usable 100, total 30, origin 24 and interval 20 to 30, x is
    // 90 and w is 34; scaling the length of 10 would give 33.
    const int32_t w = toPixel(int64_t(m_end) * usable / m_total + m_trackOrigin - x);
    // Each strip reaches one pixel into the box, whose edge line moves with it.
    const auto repaintStrip = [this](int32_t from, int32_t to, int32_t before, int32_t after) {
        if (from == to)
            return;
        const int32_t low = std::min(from, to);
        const int32_t high = std::max(from, to);
        // A left edge going from 50 to 60 with a handle of 8 repaints 20 pixels, 41 to 60: the
        // handle's old and new places and one pixel of the body.
        update(low - before - 1, 0, high - low + before + after + 2, height());
    };
    // Both calls compare the old pixels with the new ones, so the members may be set only
    // afterwards.
    repaintStrip(m_intervalX, x, m_leftHandleWidth, 0);
    repaintStrip(m_intervalX + m_intervalWidth, x + w, 0, m_rightHandleWidth);
    m_intervalX = x;
    m_intervalWidth = w;
}

// With the end at 100 and lengths of 30 to 60, a value of 90 becomes 70 and a value of 20 becomes
// 40. The comparison with m_end comes first so that the subtraction after it cannot wrap. When the
// end is below the minimum length, the begin stops at 0.
bool FXQFollowBox::setBegin(uint32_t value)
{
    if (value > m_end || m_end - value < m_minLength)
        value = lessOrZero(m_end, m_minLength);
    else if (m_end - value > m_maxLength)
        value = m_end - m_maxLength;
    if (value == m_begin)
        return false;
    m_begin = value;
    requestLayout();
    return true;
}

// With the begin at 20, lengths of 10 to 40 and a total of 100, a value of 25 becomes 30 and a
// value of 90 becomes 60.
bool FXQFollowBox::setEnd(uint32_t value)
{
    value = std::min(value, m_total);
    if (value < m_begin || value - m_begin < m_minLength)
        value = toValue(int64_t(m_begin) + m_minLength);
    else if (value - m_begin > m_maxLength)
        value = m_begin + m_maxLength;
    if (value == m_end)
        return false;
    m_end = value;
    requestLayout();
    return true;
}

bool FXQFollowBox::totalHook(uint32_t)
{
    return false;
}

// An override that answers false keeps the drag going although the button is up.
bool FXQFollowBox::canRelease()
{
    return true;
}

// An empty part draws nothing: the border's lines would fall outside it.
void FXQFollowBox::drawRaisedBox(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return;
    dc.setForeground(m_intervalColor);
    dc.fillRectangle(x, y, w, h);
    drawRaisedBorder(dc, x, y, w, h);
}

void FXQFollowBox::drawInterval(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    drawRaisedBox(dc, x, y, w, h);
}

void FXQFollowBox::drawLeftArrow(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    drawRaisedBox(dc, x, y, w, h);
}

void FXQFollowBox::drawRightArrow(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    drawRaisedBox(dc, x, y, w, h);
}

// The grip is a groove down the handle's middle.
void FXQFollowBox::drawHandle(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    drawRaisedBox(dc, x, y, w, h);
    dc.setForeground(m_gripDarkColor);
    // A handle 8 wide at x 50 gets its dark line at 53 and its light line at 54.
    dc.fillRectangle(x + w / 2 - 1, y + 3, 1, h - 4);
    dc.setForeground(m_gripLightColor);
    dc.fillRectangle(x + w / 2, y + 3, 1, h - 4);
}

void FXQFollowBox::drawTrack(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h)
{
    dc.setStipple(STIPPLE_GRAY, 0, 0);
    dc.setFillStyle(FILL_OPAQUESTIPPLED);
    dc.setForeground(m_trackColor);
    dc.setBackground(m_gripDarkColor);
    dc.fillRectangle(x, y, w, h);
    // The parts painted after the track use the same dc and need solid fills again.
    dc.setFillStyle(FILL_SOLID);
}

// The ranges are half open, so no pixel belongs to two parts. An interval at 50 of width 20 with
// handles of 8 has the left handle on 42 to 49, the body on 50 to 69 and the right handle on 70 to
// 77. The arrows are tested first.
FXQFollowBox::area FXQFollowBox::hitTest(int32_t x, int32_t y)
{
    const int32_t border = borderWidth();
    if (x <= border || y <= border || x >= width() - border || y >= height() - border)
        return AREA_NONE;
    const int32_t inner = x - border;
    if (inner < m_leftArrowWidth)
        return AREA_LEFT_ARROW;
    if (inner >= width() - 2 * border - m_rightArrowWidth)
        return AREA_RIGHT_ARROW;
    const int64_t intervalEnd = int64_t(m_intervalX) + m_intervalWidth;
    if (x < m_intervalX && x >= int64_t(m_intervalX) - m_leftHandleWidth)
        return AREA_LEFT_HANDLE;
    if (x >= intervalEnd && x < intervalEnd + m_rightHandleWidth)
        return AREA_RIGHT_HANDLE;
    if (x >= m_intervalX && x < intervalEnd)
        return AREA_INTERVAL;
    return AREA_NONE;
}

void FXQFollowBox::setValue(uint32_t value)
{
    const uint32_t chosen = options() & (FOLLOW_END | FOLLOW_BEGIN | FOLLOW_INTERVAL);
    if (chosen == FOLLOW_END) {
        setEnd(value);
        return;
    }
    if (!chosen || (chosen & FOLLOW_END))
        return;
    const uint32_t oldBegin = m_begin;
    const uint32_t oldEnd = m_end;
    setBegin(value);
    // The end follows the distance the begin really moved after limiting, not the distance asked
    // for. With lengths of 10 to 40 and a total of 100, setting 30 on the interval 20 to 50 gives
    // 30 to 60.
    if (chosen & FOLLOW_INTERVAL)
        setEnd(toValue(int64_t(oldEnd) + m_begin - oldBegin));
}

// A total that grows moves the interval's pixels even when the values stay.
void FXQFollowBox::setLimits(uint32_t minimum, uint32_t maximum)
{
    if (minimum == m_minLength && maximum == m_maxLength)
        return;
    m_minLength = minimum;
    m_maxLength = maximum;
    const uint32_t span = lessOrZero(maximum, minimum);
    if (m_total < span) {
        m_total = span;
        requestLayout();
    }
    // The begin is limited first and the end then makes up a length still too short. On a new box,
    // limits of 10 and 100 make the total 90; the begin stays at 0 and the end becomes 10.
    setBegin(m_begin);
    setEnd(m_end);
}

uint32_t FXQFollowBox::getValue() const
{
    return options() & (FOLLOW_BEGIN | FOLLOW_INTERVAL) ? m_begin : m_end;
}

// Inverse of placeInterval's scaling, up to rounding, for an x counted from the track's origin.
// The result may exceed the total, so callers limit it. The product of a 31-bit and a 32-bit
// number fits in 64 bits.
uint32_t FXQFollowBox::valueAt(int32_t x) const
{
    if (m_usableWidth <= 0)
        return 0;
    const uint64_t value = uint64_t(std::max(x, 0)) * m_total / uint64_t(m_usableWidth);
    return static_cast<uint32_t>(std::min<uint64_t>(value, largest_value));
}

// With a total of 100, moving the interval 20 to 50 to 90 gives 70 to 100. The length stays the
// same, so its limits need no check; both ends are set directly, and overrides of setBegin and
// setEnd are not called.
bool FXQFollowBox::moveInterval(uint32_t value)
{
    const uint32_t length = lessOrZero(m_end, m_begin);
    value = std::min(value, lessOrZero(m_total, length));
    if (value == m_begin)
        return false;
    m_begin = value;
    m_end = value + length;
    requestLayout();
    return true;
}

int32_t FXQFollowBox::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const int32_t border = borderWidth();
    const int32_t h = height() - 2 * border;
    const int32_t rightArrowX = width() - border - m_rightArrowWidth;
    const int32_t intervalEnd = m_intervalX + m_intervalWidth;
    drawBorder(dc, 0, 0, width(), height());
    drawLeftArrow(dc, border, border, m_leftArrowWidth, h);
    // At begin 0 the left handle touches the arrow and no track shows between them; the same holds
    // on the right when the end equals the total.
    if (m_begin != 0) {
        const int32_t trackStart = m_trackOrigin - m_leftHandleWidth;
        drawTrack(dc, trackStart, border, m_intervalX - m_leftHandleWidth - trackStart, h);
    }
    if (m_leftHandleWidth)
        drawHandle(dc, m_intervalX - m_leftHandleWidth, border, m_leftHandleWidth, h);
    drawInterval(dc, m_intervalX, border, m_intervalWidth, h);
    if (m_rightHandleWidth)
        drawHandle(dc, intervalEnd, border, m_rightHandleWidth, h);
    if (m_end != m_total) {
        const int32_t trackStart = intervalEnd + m_rightHandleWidth;
        drawTrack(dc, trackStart, border, rightArrowX - trackStart, h);
    }
    drawRightArrow(dc, rightArrowX, border, m_rightArrowWidth, h);
    return 1;
}

// Leaves in m_dragMode the part a following press will drag, or AREA_NONE when the options do not
// allow dragging it. The press handler does no hit test of its own.
void FXQFollowBox::hover(const FXEventRecord& event)
{
    m_dragMode = AREA_NONE;
    const area under = hitTest(event.windowX, event.windowY);
    FXCursor* normal = app()->stockCursor(FXApp::arrowCursor);
    FXCursor* drag = normal;
    if ((under == AREA_LEFT_HANDLE && (options() & FOLLOW_BEGIN))
        || (under == AREA_RIGHT_HANDLE && (options() & FOLLOW_END))) {
        normal = drag = app()->stockCursor(FXApp::hsplitCursor);
        m_dragMode = under;
    } else if (under == AREA_INTERVAL && (options() & FOLLOW_INTERVAL)) {
        // The body shows the box's own cursor while hovering and the stock move cursor once it is
        // dragged.
        normal = m_cursor;
        drag = app()->stockCursor(FXApp::moveCursor);
        m_dragMode = AREA_INTERVAL;
    }
    setDefaultCursor(normal);
    setDragCursor(drag);
}

// While a drag lasts the pointer's x, less the offset taken at the press,
// is the dragged edge's pixel on the track.
int32_t FXQFollowBox::onMotion(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    clearFlags(FLAG_UPDATE);
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (!(flags() & FLAG_DRAGGING)) {
        hover(*event);
        return 1;
    }
    uint32_t value = valueAt(toPixel(int64_t(event->windowX) - m_grabOffset));
    bool changed = false;
    switch (m_dragMode) {
    case AREA_LEFT_HANDLE:
        value = std::min(value, lessOrZero(m_end, m_minLength));
        // The sum is where the end would land if the length were kept. With a total of 100 and the
        // interval 20 to 90, dragging the begin to 40 gives 110, so the hook is told 60.
        if (int64_t(m_total) < int64_t(m_end) + value - m_begin)
            totalHook(lessOrZero(m_total, value));
        if (value != m_begin)
            changed = setBegin(value);
        // setEnd stands first because || would skip it once the begin had changed.
        changed = setEnd(m_end) || changed;
        break;
    case AREA_RIGHT_HANDLE:
        changed = setEnd(std::min(value, m_total));
        break;
    case AREA_INTERVAL:
        changed = moveInterval(value);
        break;
    default:
        break;
    }
    if (changed) {
        addFlags(FLAG_CHANGED);
        // When both handles may be dragged the data word is the begin, even if the right handle
        // moved; the target has to read getEnd for the other end.
        forward(fxmakeselector(MSG_CHANGED, 0), asData(getValue()));
    }
    return 1;
}

int32_t FXQFollowBox::onLeftButtonPress(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    clearFlags(FLAG_TIP);
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    // The target sees the press first, and no drag starts when it handles it.
    if (forward(selector, data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    switch (m_dragMode) {
    case AREA_LEFT_HANDLE:
    case AREA_INTERVAL:
        // With the origin at 24 and the interval at 74, a press at 70 stores 20. Moving to 80 then
        // gives 60, the edge's old 50 from the origin plus the 10 moved, so the edge does not jump
        // to the pointer.
        m_grabOffset = toPixel(int64_t(event->windowX) + m_trackOrigin - m_intervalX);
        break;
    case AREA_RIGHT_HANDLE:
        m_grabOffset = toPixel(int64_t(event->windowX) + m_trackOrigin - m_intervalWidth - m_intervalX);
        break;
    default:
        return 0;
    }
    // Grabbing the pointer keeps the motions coming when it leaves the window during the drag.
    grab();
    addFlags(FLAG_DRAGGING);
    return 1;
}

// The drag ends even when the target takes the release: the button is up,
// and the box must not follow the pointer any longer.
int32_t FXQFollowBox::onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data)
{
    if (!isEnabled() || !canRelease())
        return 0;
    ungrab();
    // The dragging flag must be cleared before onMotion below, which then hovers and restores
    // cursors and mode instead of making one more drag step.
    clearFlags(FLAG_DRAGGING | FLAG_CHANGED);
    m_dragMode = AREA_NONE;
    if (forward(selector, data))
        return 1;
    onMotion(sender, fxmakeselector(MSG_MOTION, 0), data);
    return 1;
}

int32_t FXQFollowBox::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    // A negative number turns into a large unsigned one, which setBegin or setEnd then limits.
    setValue(static_cast<uint32_t>(*static_cast<const int32_t*>(data)));
    return 1;
}

int32_t FXQFollowBox::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = static_cast<int32_t>(getValue());
    return 1;
}

// The two numbers are the minimum and maximum length, not the begin and end.
int32_t FXQFollowBox::onCmdSetIntRange(FXObject*, FXSelector, void* data)
{
    const auto* bounds = static_cast<const int32_t*>(data);
    setLimits(static_cast<uint32_t>(bounds[0]), static_cast<uint32_t>(bounds[1]));
    return 1;
}

int32_t FXQFollowBox::onCmdGetIntRange(FXObject*, FXSelector, void* data)
{
    auto* bounds = static_cast<int32_t*>(data);
    bounds[0] = static_cast<int32_t>(m_minLength);
    bounds[1] = static_cast<int32_t>(m_maxLength);
    return 1;
}
