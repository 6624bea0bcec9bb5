/*
 * Draws a push button with a filled triangle and turns pointer, Space and hot key presses into
 * commands for its target. The three kinds of press share one path: startPress shows the button
 * down and may arm the repeat timer, then endPress or abandonPress takes both back, and only
 * endPress can send a command. m_down is what is shown and may change during a press as the
 * pointer crosses the edge, while m_repeated records that the timer has fired since the press
 * began. Painting derives everything from the options, the size and these states.
 */
#include "widgets/FXArrowButton.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "widgets/FXButton.h"
#include "widgets/FXLabel.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/window_watch.h"

// The second column separates messages of one type: a key message with id 0 is the button's own
// key, one with CMD_HOTKEY is its hot key, and a timeout is taken only with the repeat id.
FX_IMPLEMENT(FXArrowButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_ARROWBUTTON_REPEAT, onRepeat),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease))

namespace {

// The frame styles that give the button its raised and sunken edges, and
// the bit of the two-pixel ones.
constexpr uint32_t edge_bits = BORDER_SUNKEN | BORDER_RAISED;
constexpr uint32_t double_edge_bit = 0x4000;

FXSelector selectorOf(uint32_t type)
{
    return fxmakeselector(type, 0);
}

// The base of a triangle standing on `along`, at most twice `across` less
// one, always odd so that the apex sits on a pixel.
int32_t arrowBase(int32_t along, int32_t across)
{
    // With along 12 and across 10 the base is 13. With along 30 it would be 31, which is at least
    // 20, so it becomes 19, whose half, 9, still fits in the 10 pixels across.
    const int32_t base = along | 1;
    return base >= 2 * across ? 2 * across - 1 : base;
}

} // namespace

FXArrowButton::FXArrowButton()
{
    addFlags(FLAG_ENABLED);
}

// The arrow colour is read through app(), which works in the initializer list because the FXFrame
// base is already constructed by then.
FXArrowButton::FXArrowButton(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
    int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_arrowColor(app()->foreColor())
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
}

FXArrowButton::~FXArrowButton()
{
    // The timeout was registered with this object as its target, so it must not outlive the
    // button.
    if (m_repeatTimer)
        app()->removeTimeout(m_repeatTimer);
}

int32_t FXArrowButton::preferredWidth()
{
    // With an arrow size of 9, paddings of 2 and a border of 2 this gives 9 + 4 + 4 = 17.
    return m_padLeft + m_padRight + m_arrowSize + 2 * m_border;
}

int32_t FXArrowButton::preferredHeight()
{
    return m_padTop + m_padBottom + m_arrowSize + 2 * m_border;
}

bool FXArrowButton::canFocus() const
{
    return true;
}

void FXArrowButton::enable()
{
    if (isEnabled())
        return;
    FXFrame::enable();
    // Both the border and the arrow's colour depend on the enabled state, so a change of it needs
    // a repaint.
    update();
}

void FXArrowButton::disable()
{
    if (!isEnabled())
        return;
    FXFrame::disable();
    update();
}

// The size feeds only the preferred width and height. The triangle itself is fitted to the space
// the button really gets, so a new size shows only through layout.
void FXArrowButton::setArrowSize(int32_t size)
{
    if (size == m_arrowSize)
        return;
    m_arrowSize = size;
    requestLayout();
}

void FXArrowButton::setState(bool down)
{
    if (down == m_down)
        return;
    m_down = down;
    update();
}

FXArrowShape FXArrowButton::arrowShape() const
{
    const uint32_t o = options();
    const int32_t contentWidth = width() - m_padLeft - m_padRight - 2 * m_border;
    const int32_t contentHeight = height() - m_padTop - m_padBottom - 2 * m_border;
    // Up and down are tested before left and right, here and where the points are set, so the
    // extents and the points agree when several directions are set.
    const bool upright = o & (ARROWBUTTON_UP | ARROWBUTTON_DOWN);
    FXArrowShape shape;
    if (upright) {
        shape.width = arrowBase(contentWidth, contentHeight);
        shape.height = shape.width / 2;
    } else {
        shape.height = arrowBase(contentHeight, contentWidth);
        shape.width = shape.height / 2;
    }
    // Centring uses the whole width, not the padded content: unequal paddings limit the triangle's
    // size but do not shift it unless a justification bit is set. A width of 20 and a triangle 9
    // wide give x0 = 5.
    int32_t x0 = (width() - shape.width) / 2;
    if (o & LABEL_JUSTIFY_LEFT)
        x0 = m_padLeft + m_border;
    else if (o & LABEL_JUSTIFY_RIGHT)
        x0 = width() - shape.width - m_padRight - m_border;
    int32_t y0 = (height() - shape.height) / 2;
    if (o & LABEL_JUSTIFY_TOP)
        y0 = m_padTop + m_border;
    else if (o & LABEL_JUSTIFY_BOTTOM)
        y0 = height() - shape.height - m_padBottom - m_border;
    // Moving the triangle one pixel right and down makes it follow the sunken look.
    if (m_down) {
        ++x0;
        ++y0;
    }
    const int32_t x1 = x0 + shape.width;
    const int32_t y1 = y0 + shape.height;
    const int32_t xm = x0 + shape.width / 2;
    const int32_t ym = y0 + shape.height / 2;
    const auto point = [](int32_t x, int32_t y) { return FXPoint { int16_t(x), int16_t(y) }; };
    // For a triangle 9 by 4 at (5, 8), xm is 9: up gives (9, 7), (5, 12), (14, 12) and down gives
    // (6, 8), (13, 8), (9, 12).
    if (o & ARROWBUTTON_UP)
        shape.points[0] = point(xm, y0 - 1), shape.points[1] = point(x0, y1), shape.points[2] = point(x1, y1);
    else if (o & ARROWBUTTON_DOWN)
        shape.points[0] = point(x0 + 1, y0), shape.points[1] = point(x1 - 1, y0), shape.points[2] = point(xm, y1);
    else if (o & ARROWBUTTON_LEFT)
        shape.points[0] = point(x1, y0), shape.points[1] = point(x1, y1 - 1), shape.points[2] = point(x0, ym);
    else
        shape.points[0] = point(x0, y0), shape.points[1] = point(x0, y1 - 1), shape.points[2] = point(x1, ym);
    return shape;
}

int32_t FXArrowButton::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const uint32_t o = options();
    const bool enabled = isEnabled();
    const bool thick = o & double_edge_bit;
    const auto fill = [&](FXColor colour) {
        dc.setForeground(colour);
        dc.fillRectangle(0, 0, width(), height());
    };
    const auto raised = [&] {
        fill(backColor());
        thick ? drawDoubleRaisedBorder(dc, 0, 0, width(), height()) : drawRaisedBorder(dc, 0, 0, width(), height());
    };
    const auto sunken = [&] {
        fill(hiliteColor());
        thick ? drawDoubleSunkenBorder(dc, 0, 0, width(), height()) : drawSunkenBorder(dc, 0, 0, width(), height());
    };
    // Without edge bits only the fill tells down from up. With them, a flat button gets a border
    // only when down or under the pointer, and a disabled one is never drawn sunken.
    if (!(o & edge_bits))
        fill(enabled && m_down ? hiliteColor() : backColor());
    else if (!(o & ARROWBUTTON_FLAT))
        enabled && m_down ? sunken() : raised();
    else if (enabled && m_down)
        sunken();
    else if (enabled && isUnderCursor())
        raised();
    else
        fill(backColor());

    if (!(o & (ARROWBUTTON_UP | ARROWBUTTON_DOWN | ARROWBUTTON_LEFT | ARROWBUTTON_RIGHT)))
        return 1;
    const FXArrowShape shape = arrowShape();
    dc.setForeground(enabled ? m_arrowColor : shadowColor());
    dc.fillPolygon(shape.points, 3);
    return 1;
}

int32_t FXArrowButton::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    // The auto-hide and auto-disable options come into play only when the base handler returns 0.
    if (!FXFrame::onUpdate(sender, selector, data))
        fxunansweredupdate(*this, ARROWBUTTON_AUTO_HIDE, ARROWBUTTON_AUTO_DISABLE);
    return 1;
}

int32_t FXArrowButton::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onEnter(sender, selector, data);
    if (!isEnabled())
        return 1;
    // FLAG_PRESSED stays set while the pointer is away, since leaving clears only m_down; that
    // lets a return to the button show it down again.
    if (flags() & FLAG_PRESSED)
        setState(true);
    // A flat button's border depends on the pointer's place even when m_down has not changed, so
    // setState alone would not repaint it.
    if (options() & ARROWBUTTON_FLAT)
        update();
    return 1;
}

int32_t FXArrowButton::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onLeave(sender, selector, data);
    if (!isEnabled())
        return 1;
    if (flags() & FLAG_PRESSED)
        setState(false);
    if (options() & ARROWBUTTON_FLAT)
        update();
    return 1;
}

// The record that fired is off the timer list and its removal does nothing;
// a timeout sent directly takes the pending one's place.
int32_t FXArrowButton::onRepeat(FXObject*, FXSelector, void*)
{
    m_repeatTimer = app()->removeTimeout(m_repeatTimer);
    m_repeatTimer = app()->addTimeout(int32_t(app()->scrollSpeed()), this, CMD_ARROWBUTTON_REPEAT);
    // The timer is re-armed even while the button is shown up, so commands pause when the pointer
    // leaves and resume at scroll speed, without a new initial delay, when it returns.
    if (m_down)
        forward(selectorOf(MSG_COMMAND), reinterpret_cast<void*>(uintptr_t(1)));
    m_repeated = true;
    return 1;
}

void FXArrowButton::startPress()
{
    if (options() & ARROWBUTTON_REPEAT)
        m_repeatTimer = app()->addTimeout(int32_t(app()->scrollDelay()), this, CMD_ARROWBUTTON_REPEAT);
    setState(true);
    markPressed();
    // Each press starts afresh; a value left true would make endPress withhold the command.
    m_repeated = false;
}

void FXArrowButton::abandonPress()
{
    // Clearing the pointer with the timeout keeps a second call, or the destructor, from removing
    // it again.
    if (m_repeatTimer)
        m_repeatTimer = app()->removeTimeout(m_repeatTimer);
    setState(false);
    m_repeated = false;
    markReleased();
}

// Only a release over the button (shown down when it came) of a press that
// never repeated reports: a repeating button has already reported through
// its repeats.
void FXArrowButton::endPress(bool wasDown)
{
    // This must be worked out first, because abandonPress clears m_repeated.
    const bool report = wasDown && !m_repeated;
    abandonPress();
    // The command goes out last, so the target finds the button up and no repeat pending.
    if (report)
        forward(selectorOf(MSG_COMMAND), reinterpret_cast<void*>(uintptr_t(1)));
}

int32_t FXArrowButton::onLeftButtonPress(FXObject*, FXSelector, void* data)
{
    return pressByPointer(data, [this] { startPress(); });
}

// The down state is taken before the grab goes: letting it go reports the
// pointer's crossings, which show the button up.
int32_t FXArrowButton::onLeftButtonRelease(FXObject*, FXSelector, void* data)
{
    const bool wasDown = m_down;
    return releaseByPointer(data, [this, wasDown] { endPress(wasDown); });
}

int32_t FXArrowButton::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::onForwardAlways(sender, selector, data);
    // Because m_down is cleared here and no command is forwarded, losing the grab cancels the
    // press.
    abandonPress();
    return 1;
}

// A target told of the focus leaving may delete the button.
int32_t FXArrowButton::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXFrame::onFocusOut(sender, selector, data);
    if (self.alive())
        abandonKeyPress([this] { abandonPress(); });
    return 1;
}

int32_t FXArrowButton::onKeyPress(FXObject*, FXSelector, void* data)
{
    return pressByKey(data, fxisspacekey, [this] { startPress(); });
}

int32_t FXArrowButton::onKeyRelease(FXObject*, FXSelector, void* data)
{
    // m_down is read when the callback runs, so a press whose down state was cleared by the
    // pointer leaving sends no command.
    return releaseByKey(data, fxisspacekey, [this] { endPress(m_down); });
}

int32_t FXArrowButton::onHotKeyPress(FXObject*, FXSelector, void* data)
{
    return pressByHotKey(data, [this] { startPress(); });
}

int32_t FXArrowButton::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    return releaseByHotKey([this] { endPress(m_down); });
}

void FXArrowButton::save(FXStream& stream) const
{
    FXFrame::save(stream);
    // load reads these in the same order, so the two must change together. The press state and the
    // timer are not stored.
    stream << m_arrowColor << m_arrowSize;
}

void FXArrowButton::load(FXStream& stream)
{
    FXFrame::load(stream);
    // The size is set directly rather than through setArrowSize, so loading requests no layout
    // here.
    stream >> m_arrowColor >> m_arrowSize;
}
