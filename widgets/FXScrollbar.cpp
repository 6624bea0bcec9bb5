/*
 * Turns presses, drags and wheel notches into a position between 0 and the range less the page,
 * and draws the bar. A press goes through startPress(), which may leave it to the target, then
 * starts a repeat timer or a thumb drag; onMotion() carries the drag on and endPress() closes it.
 * Movement by the user is reported to the target as MSG_CHANGED, and a finished press or wheel
 * glide as MSG_COMMAND, while the public setters report nothing. The repeat and the glide share
 * m_timer, so one has to be cancelled before the other begins.
 */
#include "widgets/FXScrollbar.h"

#include "foundation/FXStream.h"
#include "foundation/fxkeys.h"
#include "widgets/scrollbar_geometry.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXTheme.h"

#include <algorithm>
#include <cstdlib>

FX_IMPLEMENT(FXScrollbar,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_MOUSEWHEEL, 0, onMouseWheel),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onMiddleButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onRightButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_WHEEL, onWheelTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_UNIT_INC, onRepeatTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_LINE_INC, onRepeatTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_PAGE_INC, onRepeatTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_UNIT_DEC, onRepeatTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_LINE_DEC, onRepeatTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXScrollbar::CMD_SCROLLBAR_PAGE_DEC, onRepeatTimer),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTRANGE, onCmdSetIntRange),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTRANGE, onCmdGetIntRange))

namespace {

// One of these held while the thumb is dragged makes the drag fine: the position then changes by
// one for each pixel the pointer moves.
constexpr uint32_t fine_drag_state = STATE_SHIFT | STATE_CONTROL | STATE_ALT;
constexpr uint32_t button_state = STATE_LEFTBUTTON | STATE_MIDDLEBUTTON | STATE_RIGHTBUTTON;
// The wheel animation's period, and the longest step it takes before it
// divides the distance into sixteenths.
constexpr int32_t wheel_period = 5;
constexpr int32_t wheel_step_limit = 16;

// The position the data word of a report carries.
void* asData(int32_t position)
{
    // The number itself travels in the pointer word, so a receiver must convert it back and not
    // dereference it, as onCmdSetValue() does.
    return reinterpret_cast<void*>(static_cast<intptr_t>(position));
}

// The step each repeat timer takes, in lines, pages or units.
struct repeat_step {
    uint32_t timer;
    int32_t units;  // +1 or -1
    enum { unit, line, page } size;
};

// Each repeat timer in the message map needs a row here, because onRepeatTimer() relies on finding
// one.
constexpr repeat_step repeat_steps[] = {
    { FXScrollbar::CMD_SCROLLBAR_LINE_INC, 1, repeat_step::line },
    { FXScrollbar::CMD_SCROLLBAR_LINE_DEC, -1, repeat_step::line },
    { FXScrollbar::CMD_SCROLLBAR_PAGE_INC, 1, repeat_step::page },
    { FXScrollbar::CMD_SCROLLBAR_PAGE_DEC, -1, repeat_step::page },
    { FXScrollbar::CMD_SCROLLBAR_UNIT_INC, 1, repeat_step::unit },
    { FXScrollbar::CMD_SCROLLBAR_UNIT_DEC, -1, repeat_step::unit },
};

}

// Sets no colours, since load() reads them from the stream.
FXScrollbar::FXScrollbar()
{
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

FXScrollbar::FXScrollbar(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height)
    : FXWindow(parent, options, x, y, width, height)
    , m_hiliteColor(app()->hiliteColor())
    , m_shadowColor(app()->shadowColor())
    , m_borderColor(app()->borderColor())
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
}

// A pending timer names this bar as its receiver, so it must not outlive the bar.
FXScrollbar::~FXScrollbar()
{
    if (m_timer)
        m_timer = app()->removeTimeout(m_timer);
}

// The thumb's pixels depend on the bar's size, so setting the unchanged position again recomputes
// them for the new size.
void FXScrollbar::layout()
{
    setPosition(m_position);
    clearFlags(FLAG_LAYOUT);
}

// The theme may replace the classic size through the reference; without a theme the classic size
// stands.
int32_t FXScrollbar::breadth() const
{
    int32_t size = FXTheme::classic_scrollbar_size;
    if (FXTheme* theme = app()->theme())
        theme->getScrollbarSize(size);
    return size;
}

// Along the bar there must be room for two square arrows and the smallest thumb: a breadth of 15
// asks for 30 plus smallest_thumb.
int32_t FXScrollbar::preferredWidth()
{
    const int32_t size = breadth();
    return isHorizontal() ? 2 * size + smallest_thumb : size;
}

int32_t FXScrollbar::preferredHeight()
{
    const int32_t size = breadth();
    return isHorizontal() ? size : 2 * size + smallest_thumb;
}

// At least 1. The old page goes through setPage() again because it may exceed the new range: with
// a page of 10, a range of 5 brings the page down to 5.
void FXScrollbar::setRange(int32_t range)
{
    range = std::max(range, 1);
    if (range == m_range)
        return;
    m_range = range;
    setPage(m_page);
}

// Keeping the page between 1 and the range means that range less page, the last position, is never
// negative; clampPosition() depends on this.
void FXScrollbar::setPage(int32_t page)
{
    page = std::clamp(page, 1, m_range);
    if (page == m_page)
        return;
    m_page = page;
    setPosition(m_position);
}

// At least 1, so that a line step always has a length. The thumb does not depend on it, so nothing
// is repainted.
void FXScrollbar::setLine(int32_t line)
{
    m_line = std::max(line, 1);
}

// Clamps, then derives the thumb from the model and repaints. The old span is noted before the
// fields change, so that the pixels the thumb leaves are repainted too. The size comes before the
// start, which is computed from it. Nothing is reported, so the target may call this while it
// handles a report.
void FXScrollbar::setPosition(int32_t position)
{
    m_position = clampPosition(position);
    const int32_t low = m_thumbPos;
    const int32_t high = m_thumbPos + m_thumbSize;
    const FXBarExtent bar = extent();
    m_thumbSize = fxthumbsize(bar, m_range, m_page);
    m_thumbPos = fxthumbstart(bar, m_range, m_page, m_position, m_thumbSize);
    updateSpan(low, high);
}

// The arrow's length, which equals the bar's breadth, and then the bar's whole length; all thumb
// arithmetic works on this pair, whichever way the bar lies.
FXBarExtent FXScrollbar::extent() const
{
    return isHorizontal() ? FXBarExtent { height(), width() } : FXBarExtent { width(), height() };
}

// Takes 64 bits so that callers can add a step to a position near the int32_t limit and clamp
// afterwards. With a range of 100 and a page of 10 the result lies in 0 to 90.
int32_t FXScrollbar::clampPosition(int64_t position) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, m_range - m_page));
}

int32_t FXScrollbar::alongBar(const FXEventRecord& event) const
{
    return isHorizontal() ? event.windowX : event.windowY;
}

// Repaints the old and new thumb spans as one strip: a thumb that moves from 20-50 to 30-60
// repaints 20-60. The thumb fields must already hold the new values.
void FXScrollbar::updateSpan(int32_t low, int32_t high)
{
    const int32_t start = std::min(low, m_thumbPos);
    const int32_t end = std::max(high, m_thumbPos + m_thumbSize);
    if (isHorizontal())
        update(start, 0, end - start, height());
    else
        update(0, start, width(), end - start);
}

// Moves only the pixels; the position is left to the caller, which derives it from the thumb or
// the thumb from it.
void FXScrollbar::moveThumbTo(int32_t start)
{
    if (start == m_thumbPos)
        return;
    const int32_t low = m_thumbPos;
    m_thumbPos = start;
    updateSpan(low, low + m_thumbSize);
}

void FXScrollbar::report(uint32_t type)
{
    forward(fxmakeselector(type, 0), asData(m_position));
}

// For steps: the thumb is recomputed from the position. FLAG_CHANGED makes the button's release
// send a command.
void FXScrollbar::movePosition(int32_t position)
{
    setPosition(position);
    report(MSG_CHANGED);
    addFlags(FLAG_CHANGED);
}

// For drags: the thumb is already where the pointer put it, and setPosition() here would shift it
// to the pixel computed from the position.
void FXScrollbar::takePosition(int32_t position)
{
    m_position = position;
    report(MSG_CHANGED);
    addFlags(FLAG_CHANGED);
}

// Stops either use of the timer, and forgets the wheel target so that the next notch starts from
// the actual position.
void FXScrollbar::cancelTimer()
{
    m_timer = app()->removeTimeout(m_timer);
    m_wheeling = false;
}

// Grabs the pointer and stops a running glide or repeat before the target sees the press. False
// means that the target took the press and the bar does nothing more with it. Otherwise
// FLAG_UPDATE stays off until endPress() sets it again.
bool FXScrollbar::startPress(FXSelector selector, void* data)
{
    grab();
    cancelTimer();
    if (forward(selector, data))
        return false;
    clearFlags(FLAG_UPDATE);
    return true;
}

int32_t FXScrollbar::onLeftButtonPress(FXObject*, FXSelector selector, void* data)
{
    return pressPart(selector, data, false);
}

int32_t FXScrollbar::onRightButtonPress(FXObject*, FXSelector selector, void* data)
{
    return pressPart(selector, data, true);
}

// The left button moves by lines and pages, the right one by units and
// lines; both repeat while held. On the thumb the left button drags it
// pixel for pixel (finely with a modifier on a vertical bar), the right one
// finely.
int32_t FXScrollbar::pressPart(FXSelector selector, void* data, bool right)
{
    if (!isEnabled())
        return 0;
    if (!startPress(selector, data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    const int32_t c = alongBar(*event);
    int64_t next = m_position;
    // Arms the first repeat after the scroll delay; later ones come at the scroll speed from
    // onRepeatTimer(). The first step is added to next and taken below, without waiting for the
    // timer.
    auto repeat = [&](part held, uint32_t timer, int64_t step) {
        m_pressedPart = held;
        m_timer = app()->addTimeout(static_cast<int32_t>(app()->scrollDelay()), this, timer);
        next += step;
    };
    switch (fxbarpart(extent(), c, m_thumbPos, m_thumbSize)) {
    case PART_DEC_ARROW:
        right ? repeat(PART_DEC_ARROW, CMD_SCROLLBAR_UNIT_DEC, -1) : repeat(PART_DEC_ARROW, CMD_SCROLLBAR_LINE_DEC, -m_line);
        break;
    case PART_INC_ARROW:
        right ? repeat(PART_INC_ARROW, CMD_SCROLLBAR_UNIT_INC, 1) : repeat(PART_INC_ARROW, CMD_SCROLLBAR_LINE_INC, m_line);
        break;
    case PART_TROUGH_BEFORE:
        right ? repeat(PART_TROUGH_BEFORE, CMD_SCROLLBAR_LINE_DEC, -m_line)
              : repeat(PART_TROUGH_BEFORE, CMD_SCROLLBAR_PAGE_DEC, -m_page);
        break;
    case PART_TROUGH_AFTER:
        right ? repeat(PART_TROUGH_AFTER, CMD_SCROLLBAR_LINE_INC, m_line)
              : repeat(PART_TROUGH_AFTER, CMD_SCROLLBAR_PAGE_INC, m_page);
        break;
    default:
        // What is left is the thumb. It starts no timer, and FLAG_DRAGGING lets onMotion() act.
        if (right || (!isHorizontal() && (event->state & fine_drag_state)))
            m_pressedPart = PART_THUMB_FINE;
        else
            m_pressedPart = PART_THUMB;
        // The grip is the pointer's distance from the thumb's start: a press at 45 on a thumb at
        // 30 gives 15, so a move to 60 puts the thumb at 45. A fine drag works from pointer
        // differences and needs none.
        if (!right)
            m_grip = c - m_thumbPos;
        addFlags(FLAG_DRAGGING);
        break;
    }
    update();
    // With a range of 100, a page of 10 and a position of 85, a page step gives 95 and is cut to
    // 90. At the end of the range nothing moves and nothing is reported.
    const int32_t position = clampPosition(next);
    if (position != m_position)
        movePosition(position);
    return 1;
}

// The thumb jumps to centre under the pointer, and is dragged from there.
int32_t FXScrollbar::onMiddleButtonPress(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    if (!startPress(selector, data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    addFlags(FLAG_DRAGGING);
    m_pressedPart = PART_THUMB;
    m_grip = m_thumbSize / 2;
    const FXBarExtent bar = extent();
    // A thumb 40 long pressed for at 100 starts at 80, unless that lies outside its travel. The
    // position is then read back from the clamped thumb, so both agree.
    moveThumbTo(fxclampthumb(bar, alongBar(*event) - m_grip, m_thumbSize));
    const int32_t position = clampPosition(fxthumbvalue(bar, m_range, m_page, m_thumbPos, m_thumbSize, false));
    if (position != m_position)
        takePosition(position);
    return 1;
}

// Only a thumb drag moves the position. When a second button's press has
// put an arrow or the trough in the thumb's place, the position stays.
int32_t FXScrollbar::onMotion(FXObject*, FXSelector, void* data)
{
    if (!isEnabled() || !(flags() & FLAG_DRAGGING))
        return 0;
    const auto* event = static_cast<const FXEventRecord*>(data);
    // The switch to a fine drag is one-way: letting go of the modifier does not bring back the
    // pixel drag during this press.
    if (event->state & fine_drag_state)
        m_pressedPart = PART_THUMB_FINE;
    const FXBarExtent bar = extent();
    const int32_t c = alongBar(*event);
    int64_t next = m_position;
    // Here the pointer places the thumb and the position follows from it; in a fine drag the
    // position comes first and the thumb follows.
    if (m_pressedPart == PART_THUMB) {
        moveThumbTo(fxclampthumb(bar, c - m_grip, m_thumbSize));
        next = fxthumbvalue(bar, m_range, m_page, m_thumbPos, m_thumbSize, true);
    } else if (m_pressedPart == PART_THUMB_FINE) {
        // Only the distance since the last motion counts: from 100 to 103 adds 3 to the position,
        // however long the range is.
        const int32_t previous = isHorizontal() ? event->lastX : event->lastY;
        next = clampPosition(int64_t(m_position) + c - previous);
        moveThumbTo(fxthumbstart(bar, m_range, m_page, static_cast<int32_t>(next), m_thumbSize));
    }
    const int32_t position = clampPosition(next);
    if (position == m_position)
        return 0;
    takePosition(position);
    return 1;
}

int32_t FXScrollbar::onButtonRelease(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    // Has to be read before endPress() clears the flag.
    const bool changed = flags() & FLAG_CHANGED;
    ungrab();
    endPress();
    update();
    // One command closes a press that moved the position, after any number of MSG_CHANGED reports.
    // A target that handles the release itself gets no command.
    if (!forward(selector, data) && changed)
        report(MSG_COMMAND);
    return 1;
}

// The capture went elsewhere: the press is abandoned without a command.
int32_t FXScrollbar::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow::onForwardAlways(sender, selector, data);
    endPress();
    return 1;
}

// Shared by release and lost capture, so that both leave the same idle state.
void FXScrollbar::endPress()
{
    cancelTimer();
    m_grip = 0;
    clearFlags(FLAG_CHANGED | FLAG_DRAGGING);
    addFlags(FLAG_UPDATE);
    m_pressedPart = PART_NONE;
    // After a drag the thumb may rest a few pixels off the place computed for the position; this
    // settles it there.
    setPosition(m_position);
}

// A notch moves a target; the position glides to it in steps of at most a
// sixteenth of the distance. The target survives a notch that comes before
// it is reached, even when it is 0. While a button is held the wheel is
// ignored and the press's repeat goes on.
int32_t FXScrollbar::onMouseWheel(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (!isEnabled() || (event->state & button_state))
        return 0;
    // The glide starts afresh with each notch; m_wheeling stays as it is, because it tells below
    // whether an older target still counts.
    m_timer = app()->removeTimeout(m_timer);
    int64_t amount;
    // Alt moves by one unit and Control by a page; otherwise the wheel's lines, but no more than a
    // page. With a line of 10, 3 wheel lines and a page of 200 that is 30.
    if (event->state & STATE_ALT)
        amount = 1;
    else if (event->state & STATE_CONTROL)
        amount = m_page;
    else
        amount = std::min<int64_t>(int64_t(m_line) * app()->wheelLines(), m_page);
    const int32_t delta = static_cast<int32_t>(event->code);
    // Notches add up: with the position at 0 and an amount of 30, two quick notches of -120 aim at
    // 60 even if the first glide has barely begun.
    const int64_t from = m_wheeling ? m_wheelTarget : m_position;
    // A full notch is 120, and a positive one moves towards 0. Multiplying before dividing keeps
    // part notches: 30 * 60 / 120 is 15.
    m_wheelTarget = clampPosition(from - amount * delta / 120);
    m_wheeling = m_wheelTarget != m_position;
    if (!m_wheeling)
        return 1;
    // A distance of 100 gives steps of 6, and one of 10 is covered in a single step. Division
    // happens only above 16, so the step is never 0.
    m_wheelStep = m_wheelTarget - m_position;
    if (std::abs(m_wheelStep) > wheel_step_limit)
        m_wheelStep /= wheel_step_limit;
    m_timer = app()->addTimeout(wheel_period, this, CMD_SCROLLBAR_WHEEL);
    return 1;
}

int32_t FXScrollbar::onWheelTimer(FXObject*, FXSelector, void*)
{
    m_timer = app()->removeTimeout(m_timer);
    if (!m_wheeling)
        return 0;
    const int64_t next = int64_t(m_position) + m_wheelStep;
    // The comparison follows the step's sign. Sixteen steps of 6 reach 96; the next would give
    // 102, past the target of 100, so the glide ends there.
    const bool short_of_target = m_wheelStep < 0 ? next > m_wheelTarget : next < m_wheelTarget;
    if (short_of_target) {
        setPosition(static_cast<int32_t>(next));
        report(MSG_CHANGED);
        m_timer = app()->addTimeout(wheel_period, this, CMD_SCROLLBAR_WHEEL);
    } else {
        // Lands on the target itself, since the steps seldom add up to it, and closes the glide
        // with a command in place of MSG_CHANGED.
        setPosition(m_wheelTarget);
        report(MSG_COMMAND);
        m_wheeling = false;
    }
    return 1;
}

// A repeat goes on at the scroll speed until it reaches the end of the range.
int32_t FXScrollbar::onRepeatTimer(FXObject*, FXSelector selector, void*)
{
    m_timer = app()->removeTimeout(m_timer);
    // The timer's id is the only record of which step is repeated; the same id is used to arm the
    // next one.
    const uint32_t id = fxselectorid(selector);
    const repeat_step* step = std::find_if(std::begin(repeat_steps), std::end(repeat_steps),
        [id](const repeat_step& s) { return s.timer == id; });
    const int64_t size = step->size == repeat_step::page ? m_page : step->size == repeat_step::line ? m_line : 1;
    int64_t next = m_position + step->units * size;
    const int64_t last = step->units > 0 ? m_range - m_page : 0;
    // With the last position at 90, a page step of 10 from 75 gives 85 and arms another repeat;
    // the following one gives 95, stops at 90 and arms none.
    if (step->units > 0 ? next < last : next > last)
        m_timer = app()->addTimeout(static_cast<int32_t>(app()->scrollSpeed()), this, id);
    else
        next = last;
    // Already at the end, so there is nothing to report.
    if (next == m_position)
        return 0;
    movePosition(static_cast<int32_t>(next));
    return 1;
}

int32_t FXScrollbar::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow::onEnter(sender, selector, data);
    repaintWhenHotTracking();
    return 1;
}

int32_t FXScrollbar::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow::onLeave(sender, selector, data);
    repaintWhenHotTracking();
    return 1;
}

// The look changes with the pointer only under a theme that tracks it; otherwise a repaint would
// be wasted.
void FXScrollbar::repaintWhenHotTracking()
{
    FXTheme* theme = app()->theme();
    if (isEnabled() && theme && theme->isHotTracking())
        update();
}

// The data word is the position itself, while onCmdSetIntValue() gets a pointer to it.
int32_t FXScrollbar::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    setPosition(static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
    return 1;
}

int32_t FXScrollbar::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setPosition(*static_cast<const int32_t*>(data));
    return 1;
}

int32_t FXScrollbar::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_position;
    return 1;
}

// Expects two numbers, low and high. The low one is not read, because a bar's positions start at
// 0.
int32_t FXScrollbar::onCmdSetIntRange(FXObject*, FXSelector, void* data)
{
    setRange(static_cast<const int32_t*>(data)[1]);
    return 1;
}

// Writes two numbers, so the caller must provide room for both.
int32_t FXScrollbar::onCmdGetIntRange(FXObject*, FXSelector, void* data)
{
    auto* bounds = static_cast<int32_t*>(data);
    bounds[0] = 0;
    bounds[1] = m_range;
    return 1;
}

// The order must match load(). The thumb is not stored, since setPosition() derives it from the
// model.
void FXScrollbar::save(FXStream& stream) const
{
    FXWindow::save(stream);
    stream << m_hiliteColor << m_shadowColor << m_borderColor << m_range << m_page << m_line << m_position;
}

// A loaded model keeps the model's bounds, so that no later thumb
// arithmetic divides by a range of 0.
void FXScrollbar::load(FXStream& stream)
{
    FXWindow::load(stream);
    int32_t range = 0;
    int32_t page = 0;
    int32_t line = 0;
    int32_t position = 0;
    stream >> m_hiliteColor >> m_shadowColor >> m_borderColor >> range >> page >> line >> position;
    // The order matters: the page is bounded by the new range, and clampPosition() uses both.
    m_range = std::max(range, 1);
    m_page = std::clamp(page, 1, m_range);
    m_line = std::max(line, 1);
    m_position = clampPosition(position);
}

int32_t FXScrollbar::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    FXTheme* theme = app()->theme();
    // The theme has the first say; the classic look is drawn only when it is absent or declines.
    if (theme && theme->drawScrollbar(this, event, m_pressedPart, m_thumbSize, m_thumbPos))
        return 1;
    FXDCWindow dc(this, event);
    drawClassic(dc);
    return 1;
}

// The trough's stipple is lighter than the bar, and darker where it is held.
void FXScrollbar::drawClassic(FXDC& dc) const
{
    const FXBarExtent bar = extent();
    const int32_t a = bar.arrow;
    const int32_t length = bar.length;
    dc.setStipple(STIPPLE_GRAY, 0, 0);
    dc.setFillStyle(FILL_OPAQUESTIPPLED);
    auto fillTrough = [&](int32_t start, int32_t size, bool held) {
        dc.setForeground(held ? backColor() : m_hiliteColor);
        dc.setBackground(held ? m_shadowColor : backColor());
        fillAlong(dc, start, size);
    };
    // A thumb that would fill its whole travel is not drawn, and the trough is filled in one
    // piece. Otherwise a bar 200 long with arrows of 15 and a thumb of 40 at 60 has troughs of 45
    // before it and 85 after.
    if (m_thumbSize < bar.travel()) {
        fillTrough(a, m_thumbPos - a, m_pressedPart & PART_TROUGH_BEFORE);
        fillTrough(m_thumbPos + m_thumbSize, length - a - m_thumbPos - m_thumbSize, m_pressedPart & PART_TROUGH_AFTER);
        dc.setFillStyle(FILL_SOLID);
        drawButtonAlong(dc, m_thumbPos, m_thumbSize, false);
    } else {
        fillTrough(a, bar.travel(), false);
    }
    // Also needed after the branch without a thumb, or the arrow buttons would be filled with the
    // stipple.
    dc.setFillStyle(FILL_SOLID);
    // Parts are tested as bits.
    const bool endHeld = m_pressedPart & PART_INC_ARROW;
    const bool startHeld = m_pressedPart & PART_DEC_ARROW;
    drawButtonAlong(dc, length - a, a, endHeld);
    drawButtonAlong(dc, 0, a, startHeld);
    // The glyphs come after the buttons, which would otherwise cover them.
    dc.setForeground(m_borderColor);
    const auto endGlyph = isHorizontal()
        ? fxarrowglyph(FXArrowDirection::right, length - a, 0, a, a, endHeld)
        : fxarrowglyph(FXArrowDirection::down, 0, length - a, a, a, endHeld);
    const auto startGlyph = isHorizontal() ? fxarrowglyph(FXArrowDirection::left, 0, 0, a, a, startHeld)
                                           : fxarrowglyph(FXArrowDirection::up, 0, 0, a, a, startHeld);
    dc.fillPolygon(endGlyph.data(), 3);
    dc.fillPolygon(startGlyph.data(), 3);
}

void FXScrollbar::fillAlong(FXDC& dc, int32_t start, int32_t size) const
{
    if (isHorizontal())
        dc.fillRectangle(start, 0, size, height());
    else
        dc.fillRectangle(0, start, width(), size);
}

void FXScrollbar::drawButtonAlong(FXDC& dc, int32_t start, int32_t size, bool pressed) const
{
    if (isHorizontal())
        drawButton(dc, start, 0, size, height(), pressed);
    else
        drawButton(dc, 0, start, width(), size, pressed);
}

// A raised box has its light edges at the top and left; a pressed one is
// sunken, with the dark edges there.
void FXScrollbar::drawButton(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h, bool pressed) const
{
    // The face leaves two pixels free on every side for the edges: a box of 15 by 15 gets a face
    // of 11 by 11.
    dc.setForeground(backColor());
    dc.fillRectangle(x + 2, y + 2, w - 4, h - 4);
    struct edge {
        FXColor colour;
        int32_t x, y, w, h;
    };
    const FXColor back = backColor();
    // Rows are painted in order, and the later one wins where two meet: the shadow's bottom row
    // takes the pixel at (x + 1, y + h - 2) from the highlight's left column.
    const edge raised[] = {
        { back, x, y, w - 1, 1 },
        { back, x, y, 1, h - 1 },
        { m_hiliteColor, x + 1, y + 1, w - 2, 1 },
        { m_hiliteColor, x + 1, y + 1, 1, h - 2 },
        { m_shadowColor, x + 1, y + h - 2, w - 2, 1 },
        { m_shadowColor, x + w - 2, y + 1, 1, h - 2 },
        { m_borderColor, x, y + h - 1, w, 1 },
        { m_borderColor, x + w - 1, y, 1, h },
    };
    const edge sunken[] = {
        { m_borderColor, x, y, w - 2, 1 },
        { m_borderColor, x, y, 1, h - 2 },
        { m_shadowColor, x + 1, y + 1, w - 3, 1 },
        { m_shadowColor, x + 1, y + 1, 1, h - 3 },
        { m_hiliteColor, x, y + h - 1, w - 1, 1 },
        { m_hiliteColor, x + w - 1, y + 1, 1, h - 1 },
        { back, x + 1, y + h - 2, w - 1, 1 },
        { back, x + w - 2, y + 2, 1, h - 2 },
    };
    for (const edge& e : pressed ? sunken : raised) {
        dc.setForeground(e.colour);
        dc.fillRectangle(e.x, e.y, e.w, e.h);
    }
}
