/*
 * Lets the user pick an integer from a range by moving a head along a track, and paints both. The
 * value and the head's pixel position are kept side by side: setValue derives the position from
 * the value, valueAt goes the other way for drags. Presses either start a drag or step the value
 * and arm a repeat timer. Each change made by the user is reported as MSG_CHANGED, and a release
 * after changes adds one MSG_COMMAND, while values set by code or by command messages are not
 * reported. The head is placed by layout, once the size is known.
 */
#include "widgets/FXSlider.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

FX_IMPLEMENT(FXSlider,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftBtnPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onBtnRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onMiddleBtnPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onBtnRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp),
    FX_MAPFUNC(MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTOINC, onAutoInc),
    FX_MAPFUNC(MSG_TIMEOUT, FXSlider::CMD_SLIDER_AUTODEC, onAutoDec),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETREALVALUE, onCmdSetRealValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETREALVALUE, onCmdGetRealValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTRANGE, onCmdSetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTRANGE, onCmdGetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETREALRANGE, onCmdSetRealRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETREALRANGE, onCmdGetRealRange))

namespace {

constexpr uint32_t tip_bits = SLIDER_TIP_TOP_LEFT | SLIDER_TIP_BOTTOM_RIGHT;

// A double truncated toward zero and held to the int range.
int32_t truncated(double value)
{
    // Both int limits are exact as doubles, so clamping before the cast keeps the cast defined:
    // 3e9 becomes 2147483647. A NaN would pass through the clamp, so callers must filter it out
    // first.
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), lowest, highest));
}

// Takes 64 bits so that a value plus a step can be passed in before it is held to the range, even
// next to the int limits.
int64_t limited(int64_t value, int32_t low, int32_t high)
{
    return std::min<int64_t>(std::max<int64_t>(value, low), high);
}

void* asData(int32_t value)
{
    // Widening through intptr_t keeps the sign, so onCmdSetValue's reverse casts give back the
    // same number, negative ones included.
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

} // namespace

FXSlider::FXSlider()
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

FXSlider::FXSlider(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_high(100)
    , m_value(50)
    , m_increment(1)
    , m_headSize(10)
    , m_slotSize(7)
    , m_slotColor(app()->backColor())
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
}

FXSlider::~FXSlider()
{
    // A pending timeout holds a pointer to this slider and must not outlive it.
    stopTimer();
}

void FXSlider::stopTimer()
{
    if (m_timer)
        m_timer = app()->removeTimeout(m_timer);
}

void FXSlider::layout()
{
    // The value stays, but setting it again recomputes the head's pixel position for the new size.
    setValue(m_value);
    clearFlags(FLAG_LAYOUT);
}

// Being in the track takes precedence over a tip. With head size 10 and slot size 7 the results
// are 5 + 4 = 9 in the track, 5 + 7 + 6 = 18 with a tip and 7 + 6 = 13 for the plain box.
int32_t FXSlider::breadth() const
{
    return options() & SLIDER_IN_TRACK ? (m_headSize >> 1) + 4
        : options() & tip_bits         ? (m_headSize >> 1) + m_slotSize + 6
                                       : m_slotSize + 6;
}

int32_t FXSlider::preferredWidth()
{
    // The 4 added to the head size is two pixels at each end of the track, the same that nearEdge
    // and travel allow for. A slider at exactly its preferred length therefore has a travel of 0.
    return (isUpright() ? breadth() : m_headSize + 4) + m_padLeft + m_padRight + 2 * m_border;
}

int32_t FXSlider::preferredHeight()
{
    return (isUpright() ? m_headSize + 4 : breadth()) + m_padTop + m_padBottom + 2 * m_border;
}

void FXSlider::enable()
{
    if (isEnabled())
        return;
    FXFrame::enable();
    // The head is painted only while the slider is enabled, so a change of state needs a repaint.
    update();
}

void FXSlider::disable()
{
    if (!isEnabled())
        return;
    FXFrame::disable();
    update();
}

int32_t FXSlider::nearEdge() const
{
    // The lowest pixel the head may start at: past the padding, the border and the two-pixel
    // sunken edge of the track.
    return (isUpright() ? m_padTop : m_padLeft) + m_border + 2;
}

// The number of pixels the head's start can move. A horizontal slider 100 wide without padding or
// border and with a head of 10 has 86, so its head runs from 2 to 88. The result is zero or
// negative when the window is too small.
int32_t FXSlider::travel() const
{
    const int32_t length = isUpright() ? height() - m_padTop - m_padBottom : width() - m_padLeft - m_padRight;
    return length - 2 * m_border - m_headSize - 4;
}

void FXSlider::setRange(int32_t low, int32_t high)
{
    if (high < low)
        fxreporterror(u"%s::setRange: trying to set negative range.\n", className());
    if (low == m_low && high == m_high)
        return;
    m_low = low;
    m_high = high;
    // Brings the value into the new range and moves the head, as its position depends on the
    // bounds even when the value does not change.
    setValue(m_value);
}

// Clamps the value and places the head for it without telling the target. Distinct values can
// share a pixel on a short track, so the value is stored even when the head does not move.
void FXSlider::setValue(int32_t value)
{
    value = std::max(value, m_low);
    value = std::min(value, m_high);
    int32_t position = nearEdge();
    // With equal bounds the span would be a zero divisor; the head then stays at the near edge.
    if (m_low < m_high) {
        const int64_t span = int64_t(m_high) - m_low;
        // Window y grows downward, so an upright slider measures from the high bound, which puts
        // the largest value at the top.
        const int64_t from = isUpright() ? int64_t(m_high) - value : int64_t(value) - m_low;
        // With travel 86, range 0 to 100 and value 50, the head goes to 2 + 86 * 50 / 100 = 45.
        // The product is taken in 64 bits, since a wide range would overflow an int.
        position += static_cast<int32_t>(travel() * from / span);
    }
    if (position != m_headPosition) {
        updateStrip(m_headPosition, position);
        m_headPosition = position;
    }
    m_value = value;
}

void FXSlider::updateStrip(int32_t from, int32_t to)
{
    // Covers the head at both places plus one pixel on each side. A move from 45 to 50 with a head
    // of 10 repaints from 44 for 5 + 10 + 2 = 17 pixels.
    const int32_t start = std::min(from, to) - 1;
    const int32_t length = std::abs(to - from) + m_headSize + 2;
    if (isUpright())
        update(m_border, start, width() - 2 * m_border, length);
    else
        update(start, m_border, length, height() - 2 * m_border);
}

int32_t FXSlider::valueAt(int32_t headPosition) const
{
    const int32_t t = travel();
    // Without room to move, every position stands for the low bound; this also keeps t from being
    // a zero or negative divisor.
    if (t <= 0)
        return m_low;
    const int64_t d = isUpright() ? int64_t(nearEdge()) + t - headPosition : int64_t(headPosition) - nearEdge();
    // Adding t / 2 rounds to the nearest value. With travel 86, range 0 to 100 and the head 44
    // pixels along, (4400 + 43) / 86 gives 51.
    const int64_t value = m_low + ((int64_t(m_high) - m_low) * d + t / 2) / t;
    return static_cast<int32_t>(limited(value, m_low, m_high));
}

void FXSlider::notify(uint32_t type, void* data)
{
    forward(fxmakeselector(type, 0), data);
}

bool FXSlider::changeTo(int64_t value)
{
    // The comparison comes after clamping, so a step that pushes against an end of the range
    // changes and reports nothing.
    value = limited(value, m_low, m_high);
    if (value == m_value)
        return false;
    setValue(static_cast<int32_t>(value));
    notify(MSG_CHANGED, asData(m_value));
    // Remembered until the release, which sends MSG_COMMAND only if this is set.
    addFlags(FLAG_CHANGED);
    return true;
}

// Moves the head to the pointer first, then sees whether that pixel means another value. Only a
// new value goes through setValue, which snaps the head to that value's own pixel; in between the
// head follows the pointer freely.
void FXSlider::dragTo(const FXEventRecord& event)
{
    const int32_t pointer = isUpright() ? event.windowY : event.windowX;
    const int32_t near = nearEdge();
    // The near edge is applied last, so it wins when the travel is negative.
    const int32_t position = std::max(std::min(pointer - m_dragOffset, near + travel()), near);
    if (position != m_headPosition) {
        updateStrip(m_headPosition, position);
        m_headPosition = position;
    }
    const int32_t value = valueAt(position);
    if (value != m_value) {
        setValue(value);
        notify(MSG_CHANGED, asData(m_value));
        addFlags(FLAG_CHANGED);
    }
}

int32_t FXSlider::onMotion(FXObject*, FXSelector, void* data)
{
    if (!isEnabled() || !(flags() & FLAG_DRAGGING))
        return 0;
    dragTo(*static_cast<const FXEventRecord*>(data));
    return 1;
}

// Beside the head a press steps toward the pointer and repeats while held;
// on the head it starts a drag.
int32_t FXSlider::onLeftBtnPress(FXObject*, FXSelector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    grab();
    // The timer of an earlier press has to go before a new one is stored over its record.
    stopTimer();
    // The target is offered the press first; if it handles it, neither a drag nor a step starts.
    if (forward(fxmakeselector(MSG_LEFTBUTTONPRESS, 0), data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    const int32_t pointer = isUpright() ? event->windowY : event->windowX;
    // Before the head is the low end of a horizontal track, the high end of
    // an upright one.
    int32_t direction = 0;
    if (pointer < m_headPosition)
        direction = isUpright() ? 1 : -1;
    else if (pointer > m_headPosition + m_headSize)
        direction = isUpright() ? -1 : 1;
    if (direction == 0) {
        // Keeping the pointer's place within the head stops it from jumping: pressed at 48 with
        // the head at 45, the offset is 3, and a move to 60 puts the head at 57.
        m_dragOffset = pointer - m_headPosition;
        addFlags(FLAG_DRAGGING);
    } else {
        // The first repeat waits for the scroll delay; autoStep arms the following ones at the
        // scroll speed.
        m_timer = app()->addTimeout(static_cast<int32_t>(app()->scrollDelay()), this,
            direction > 0 ? CMD_SLIDER_AUTOINC : CMD_SLIDER_AUTODEC);
        changeTo(int64_t(m_value) + int64_t(direction) * m_increment);
    }
    // Stays off during the press; endGesture turns it on again.
    clearFlags(FLAG_UPDATE);
    return 1;
}

int32_t FXSlider::onMiddleBtnPress(FXObject*, FXSelector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    grab();
    if (forward(fxmakeselector(MSG_MIDDLEBUTTONPRESS, 0), data))
        return 1;
    // Unlike the left button, this one centres the head on the pointer wherever the press lands,
    // then drags from there.
    m_dragOffset = m_headSize / 2;
    dragTo(*static_cast<const FXEventRecord*>(data));
    addFlags(FLAG_DRAGGING);
    clearFlags(FLAG_UPDATE);
    return 1;
}

// Clears FLAG_CHANGED as well, so a caller that needs it must read it beforehand.
void FXSlider::endGesture()
{
    clearFlags(FLAG_DRAGGING | FLAG_UPDATE | FLAG_CHANGED);
    addFlags(FLAG_UPDATE);
}

int32_t FXSlider::onBtnRelease(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    const bool changed = flags() & FLAG_CHANGED;
    ungrab();
    stopTimer();
    // A drag may leave the head between two values' pixels; this settles it on the current value's
    // own.
    setValue(m_value);
    endGesture();
    // A target that handles the release itself gets no MSG_COMMAND after it.
    if (forward(selector, data))
        return 1;
    if (changed)
        notify(MSG_COMMAND, asData(m_value));
    return 1;
}

int32_t FXSlider::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    // Losing the grab ends the gesture without a MSG_COMMAND, while changes already made stay in
    // place.
    onForwardAlways(sender, selector, data);
    stopTimer();
    endGesture();
    return 1;
}

int32_t FXSlider::onQueryTip(FXObject* sender, FXSelector, void*)
{
    if (m_tip.isEmpty() || !(flags() & FLAG_TIP))
        return 0;
    // The answer goes back to the asking object as a string command carrying a pointer to the
    // text.
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_tip);
    return 1;
}

int32_t FXSlider::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

// A repeat goes on at the scroll speed while the next step stays inside the
// range; the step that reaches an end stops at it.
int32_t FXSlider::autoStep(uint32_t timer, int32_t direction)
{
    m_timer = app()->removeTimeout(m_timer);
    const int64_t next = int64_t(m_value) + int64_t(direction) * m_increment;
    // With range 0 to 100 and increment 7, a value of 90 steps to 97 and arms the timer again; the
    // next step would be 104, so no timer is armed and changeTo stops at 100.
    if (m_low < next && next < m_high)
        m_timer = app()->addTimeout(static_cast<int32_t>(app()->scrollSpeed()), this, timer);
    return changeTo(next) ? 1 : 0;
}

int32_t FXSlider::onAutoInc(FXObject*, FXSelector, void*)
{
    return autoStep(CMD_SLIDER_AUTOINC, 1);
}

int32_t FXSlider::onAutoDec(FXObject*, FXSelector, void*)
{
    return autoStep(CMD_SLIDER_AUTODEC, -1);
}

int32_t FXSlider::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // The number is the data word itself here, whereas CMD_SETINTVALUE passes a pointer to it.
    setValue(static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
    return 1;
}

int32_t FXSlider::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setValue(*static_cast<const int32_t*>(data));
    return 1;
}

int32_t FXSlider::onCmdSetRealValue(FXObject*, FXSelector, void* data)
{
    const double value = *static_cast<const double*>(data);
    // NaN leaves the value alone, though the message still counts as handled. Fractions are
    // dropped toward zero: 2.9 sets 2 and -2.9 sets -2.
    if (!std::isnan(value))
        setValue(truncated(value));
    return 1;
}

int32_t FXSlider::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_value;
    return 1;
}

int32_t FXSlider::onCmdGetRealValue(FXObject*, FXSelector, void* data)
{
    *static_cast<double*>(data) = m_value;
    return 1;
}

int32_t FXSlider::onCmdSetIntRange(FXObject*, FXSelector, void* data)
{
    const auto* range = static_cast<const int32_t*>(data);
    setRange(range[0], range[1]);
    return 1;
}

int32_t FXSlider::onCmdGetIntRange(FXObject*, FXSelector, void* data)
{
    auto* range = static_cast<int32_t*>(data);
    range[0] = m_low;
    range[1] = m_high;
    return 1;
}

int32_t FXSlider::onCmdSetRealRange(FXObject*, FXSelector, void* data)
{
    const auto* range = static_cast<const double*>(data);
    // One NaN bound is enough to leave the whole range as it was.
    if (!std::isnan(range[0]) && !std::isnan(range[1]))
        setRange(truncated(range[0]), truncated(range[1]));
    return 1;
}

int32_t FXSlider::onCmdGetRealRange(FXObject*, FXSelector, void* data)
{
    auto* range = static_cast<double*>(data);
    range[0] = m_low;
    range[1] = m_high;
    return 1;
}

int32_t FXSlider::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const int32_t b = m_border;
    const int32_t left = b + m_padLeft;
    const int32_t top = b + m_padTop;
    const int32_t iw = width() - 2 * b - m_padLeft - m_padRight;
    const int32_t ih = height() - 2 * b - m_padTop - m_padBottom;
    const int32_t half = m_headSize >> 1;
    const bool upright = isUpright();

    drawBorder(dc, 0, 0, width(), height());
    dc.setForeground(backColor());
    // These four fills cover just the padding; the interior is painted by the track or slot code
    // below.
    dc.fillRectangle(b, b, width() - 2 * b, m_padTop);
    dc.fillRectangle(b, height() - b - m_padBottom, width() - 2 * b, m_padBottom);
    dc.fillRectangle(b, top, m_padLeft, ih);
    dc.fillRectangle(width() - b - m_padRight, top, m_padRight, ih);

    if (options() & SLIDER_IN_TRACK) {
        drawDoubleSunkenBorder(dc, left, top, iw, ih);
        dc.setStipple(STIPPLE_GRAY, 0, 0);
        dc.setFillStyle(FILL_OPAQUESTIPPLED);
        dc.setForeground(m_slotColor);
        dc.setBackground(baseColor());
        dc.fillRectangle(left + 2, top + 2, iw - 4, ih - 4);
        // Back to solid before the head is drawn, or its background would be filled with the
        // stipple too.
        dc.setFillStyle(FILL_SOLID);
        if (isEnabled()) {
            if (upright)
                drawSlider(dc, left + 2, m_headPosition, iw - 4, m_headSize);
            else
                drawSlider(dc, m_headPosition, top + 2, m_headSize, ih - 4);
        }
        return 1;
    }

    // The slot lies across the middle, moved away from a tip.
    const int32_t across = upright ? iw : ih;
    const int32_t start = upright ? left : top;
    // With 18 pixels across, a slot of 7 and half a head of 5, the slot starts 5 + 3 = 8 in for a
    // top or left tip and 3 in for a bottom or right one, leaving the tip's side the wider.
    const int32_t slot = options() & SLIDER_TIP_TOP_LEFT ? start + half + (across - m_slotSize - half) / 2
        : options() & SLIDER_TIP_BOTTOM_RIGHT            ? start + (across - m_slotSize - half) / 2
                                                         : start + (across - m_slotSize) / 2;
    const int32_t beyond = start + across - slot - m_slotSize;
    dc.setForeground(backColor());
    if (upright) {
        dc.fillRectangle(left, top, slot - left, ih);
        dc.fillRectangle(slot + m_slotSize, top, beyond, ih);
        drawDoubleSunkenBorder(dc, slot, top, m_slotSize, ih);
        dc.setForeground(m_slotColor);
        dc.fillRectangle(slot + 2, top + 2, m_slotSize - 4, ih - 4);
    } else {
        dc.fillRectangle(left, top, iw, slot - top);
        dc.fillRectangle(left, slot + m_slotSize, iw, beyond);
        drawDoubleSunkenBorder(dc, left, slot, iw, m_slotSize);
        dc.setForeground(m_slotColor);
        dc.fillRectangle(left + 2, slot + 2, iw - 4, m_slotSize - 4);
    }
    // Painted last so that the head lies over the slot.
    if (isEnabled()) {
        if (upright)
            drawSlider(dc, left, m_headPosition, iw, m_headSize);
        else
            drawSlider(dc, m_headPosition, top, m_headSize, ih);
    }
    return 1;
}

void FXSlider::drawSlider(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    dc.setForeground(backColor());
    dc.fillRectangle(x, y, w, h);
    const auto line = [&dc](FXColor colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        dc.setForeground(colour);
        dc.drawLine(x1, y1, x2, y2);
    };
    const FXColor hi = hiliteColor();
    const FXColor sh = shadowColor();
    const FXColor bo = borderColor();
    const uint32_t o = options();
    if ((o & SLIDER_IN_TRACK) || !(o & tip_bits)) {
        drawDoubleRaisedBorder(dc, x, y, w, h);
        if (!(o & SLIDER_IN_TRACK))
            return;
        // A head in the track also gets a shadow and a hilite line side by side across its middle.
        if (isUpright()) {
            line(sh, x + 1, y + (h >> 1) - 1, x + w - 2, y + (h >> 1) - 1);
            line(hi, x + 1, y + (h >> 1), x + w - 2, y + (h >> 1));
        } else {
            line(sh, x + (w >> 1) - 1, y + 1, x + (w >> 1) - 1, y + h - 2);
            line(hi, x + (w >> 1), y + 1, x + (w >> 1), y + h - 1);
        }
        return;
    }
    if (!isUpright() && (o & SLIDER_TIP_TOP_LEFT)) {
        // Points up, the tip at x + u with u half the head's width. In all four tipped shapes the
        // border colour is drawn last and so wins on shared pixels.
        const int32_t u = w >> 1;
        line(hi, x, y + u, x + u, y);
        line(hi, x, y + u, x, y + h - 1);
        line(sh, x + w - 1, y + u + 1, x + w - u - 1, y + 1);
        line(sh, x + w - 2, y + u + 1, x + w - 2, y + h - 2);
        line(sh, x + 1, y + h - 2, x + w - 2, y + h - 2);
        line(bo, x + w - 1, y + u, x + w - u - 1, y);
        line(bo, x + w - 1, y + u, x + w - 1, y + h - 1);
        line(bo, x, y + h - 1, x + w - 1, y + h - 1);
    } else if (!isUpright()) {
        // Points down: a flat top edge, with the sides slanting in over the last u rows.
        const int32_t u = w >> 1;
        line(hi, x, y, x + w - 1, y);
        line(hi, x, y + 1, x, y + h - u - 1);
        line(hi, x, y + h - u - 1, x + u, y + h - 1);
        line(sh, x + w - 2, y + 1, x + w - 2, y + h - u - 2);
        line(sh, x + w - 1, y + h - u - 2, x + w - u - 1, y + h - 2);
        line(bo, x + w - 1, y, x + w - 1, y + h - u - 1);
        line(bo, x + w - 1, y + h - u - 1, x + w - u - 1, y + h - 1);
    } else if (o & SLIDER_TIP_TOP_LEFT) {
        // Points left; u is now half the height, as the head's size runs along y.
        const int32_t u = h >> 1;
        line(hi, x + u, y, x + w - 1, y);
        line(hi, x, y + u, x + u, y);
        line(sh, x + 1, y + h - u - 1, x + u + 1, y + h - 1);
        line(sh, x + u, y + h - 2, x + w - 2, y + h - 2);
        line(sh, x + w - 2, y + 1, x + w - 2, y + h - 2);
        line(bo, x, y + h - u - 1, x + u, y + h - 1);
        line(bo, x + w - 1, y, x + w - 1, y + h - 1);
        line(bo, x + u, y + h - 1, x + w - 1, y + h - 1);
    } else {
        // Points right, the slants taking up the last u columns.
        const int32_t u = h >> 1;
        line(hi, x, y, x + w - u - 2, y);
        line(hi, x, y + 1, x, y + h - 1);
        line(hi, x + w - u - 1, y, x + w - 1, y + u);
        line(sh, x + w - u - 2, y + h - 1, x + w - 2, y + h - u - 1);
        line(sh, x + 1, y + h - 2, x + w - u - 2, y + h - 2);
        line(bo, x + w - u - 1, y + h - 1, x + w - 1, y + h - u - 1);
        line(bo, x, y + h - 1, x + w - u - 2, y + h - 1);
    }
}

void FXSlider::save(FXStream& stream) const
{
    FXFrame::save(stream);
    // load must read these fields in exactly this order. The head's pixel position is not written,
    // as layout derives it from the value.
    stream << m_low << m_high << m_value << m_increment << m_slotColor << m_headSize << m_slotSize << m_help
           << m_tip;
}

void FXSlider::load(FXStream& stream)
{
    FXFrame::load(stream);
    stream >> m_low >> m_high >> m_value >> m_increment >> m_slotColor >> m_headSize >> m_slotSize >> m_help
        >> m_tip;
}
