/*
 * Runs a push button from press to command and draws its classic look. The pointer, key and hot
 * key handlers hand callbacks to the press helpers inherited from FXFrame, and those callbacks
 * meet in press() and release(), which keep the pressed mark and m_state in step. release() sends
 * MSG_COMMAND only when its caller saw the button down, so a release off the button, a lost grab
 * or a lost focus ends the press without one. Commands such as CMD_CHECK write m_state directly.
 * onPaint reads that state and the options, and draws face, edges, content and focus box in that
 * order.
 */
#include "widgets/FXButton.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXIcon.h"
#include "windowing/FXShell.h"
#include "windowing/FXTheme.h"
#include "windowing/window_watch.h"

#include <algorithm>

FX_IMPLEMENT(FXButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftBtnPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftBtnRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_CHECK, onCheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNCHECK, onUncheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue))

namespace {

constexpr uint32_t key_space = 32;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_keypad_space = 0x80FF80;

// The style bits of the frames whose edges a button draws (and the theme
// offers to draw): all styles but none and the groove.
constexpr uint32_t edge_bits = BORDER_SUNKEN | BORDER_RAISED;
// The style bit of the two-pixel styles, drawn with double edges.
constexpr uint32_t double_edge_bit = 0x4000;

FXSelector selectorOf(uint32_t type)
{
    return fxmakeselector(type, 0);
}

uint8_t storedState(uintptr_t value)
{
    // Clamped before the cast, because narrowing alone would wrap: 256 would become 0, up, where
    // the clamp makes it 2, engaged. A value of 7 is stored as 2 as well.
    return static_cast<uint8_t>(std::min<uintptr_t>(value, FXButton::STATE_ENGAGED));
}

} // namespace

bool fxistriggerkey(uint32_t code)
{
    return fxisspacekey(code) || code == key_return;
}

bool fxisspacekey(uint32_t code)
{
    return code == key_space || code == key_keypad_space;
}

void fxunansweredupdate(FXWindow& button, uint32_t hideOption, uint32_t disableOption)
{
    // The isShown test keeps a further unanswered query from asking for layout again once the
    // button is hidden. hide() is virtual, so an FXButton first ends a press held by a key.
    if ((button.options() & hideOption) && button.isShown()) {
        button.hide();
        button.requestLayout();
    }
    if (button.options() & disableOption)
        button.disable();
}

FXButton::FXButton()
{
    addFlags(FXComposite::FLAG_TAKES_RETURN);
}

FXButton::FXButton(FXWindow* parent, const FXWString& text, FXIcon* icon, FXObject* target, uint32_t message,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
    int32_t padTop, int32_t padBottom)
    : FXLabel(parent, text, icon, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
{
    setTarget(target);
    setMessageId(message);
    addFlags(FXComposite::FLAG_TAKES_RETURN);
}

void FXButton::create()
{
    FXLabel::create();
    if (!isDefaultButton())
        return;
    // getShell() gives a plain FXWindow, so the class is tested before the cast; without a shell,
    // or with one that is no FXShell, no default button is set.
    if (FXWindow* shell = getShell(); shell && shell->isInstanceOf<FXShell>())
        static_cast<FXShell*>(shell)->setDefaultButton(this);
}

bool FXButton::canFocus() const
{
    return !(options() & BUTTON_FLAT);
}

void FXButton::hide()
{
    // The press is ended before the window goes, and with false, so that letting the key go later
    // cannot send a command from a hidden button.
    abandonKeyPress([this] { release(false); });
    FXLabel::hide();
}

void FXButton::setState(uint8_t state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

bool FXButton::isDefaultButton() const
{
    return options() & BUTTON_PRIMARY;
}

void FXButton::press()
{
    // An engaged button keeps its state but is still marked pressed below. The release helpers
    // answer 0 for a control that is not pressed, so without the mark its release would not be
    // taken as the end of a press.
    if (!isEngaged())
        setState(STATE_DOWN);
    markPressed();
}

void FXButton::release(bool wasDown)
{
    // The mark and the state are put back before the command goes out, so a target that looks at
    // the button or changes it from its handler finds the press already over. Nothing of the
    // button is touched after the forward.
    markReleased();
    if (!isEngaged())
        setState(STATE_UP);
    if (wasDown)
        forward(selectorOf(MSG_COMMAND), reinterpret_cast<void*>(uintptr_t(1)));
}

int32_t FXButton::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    if (!FXLabel::onUpdate(sender, selector, data))
        fxunansweredupdate(*this);
    return 1;
}

// The classic flat look changes with the pointer, and the classic focus box
// with the focus: those repaint whatever the theme.
int32_t FXButton::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onEnter(sender, selector, data);
    if (!isEnabled())
        return 1;
    // Dragging back over the button arms it again. Pressed inside (1), dragged out (0) and back in
    // (1), it gives its command on release; let go while outside, it is at 0 and gives none.
    if ((flags() & FLAG_PRESSED) && !isEngaged())
        setState(STATE_DOWN);
    if (app()->theme()->isHotTracking() || (options() & BUTTON_FLAT))
        update();
    return 1;
}

int32_t FXButton::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onLeave(sender, selector, data);
    if (!isEnabled())
        return 1;
    if ((flags() & FLAG_PRESSED) && !isEngaged())
        setState(STATE_UP);
    if (app()->theme()->isHotTracking() || (options() & BUTTON_FLAT))
        update();
    return 1;
}

// Repainted on every focus change, not only under a hot-tracking theme: the
// classic look draws the focus box too. A target told of the change may
// delete the button, and then nothing of it is touched.
int32_t FXButton::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusIn(sender, selector, data);
    if (self.alive())
        update();
    return 1;
}

int32_t FXButton::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusOut(sender, selector, data);
    if (!self.alive())
        return 1;
    // release(false) also brings the state back up. The key's release may go to another window
    // now, and without this step the button would stay drawn down.
    abandonKeyPress([this] { release(false); });
    update();
    return 1;
}

int32_t FXButton::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    // The message is passed on while the button still carries its pressed mark. The press then
    // ends with false, since no release over the button took place.
    onForwardAlways(sender, selector, data);
    release(false);
    return 1;
}

int32_t FXButton::onLeftBtnPress(FXObject*, FXSelector, void* data)
{
    return pressByPointer(data, [this] { press(); });
}

// The state is taken before the grab goes: the crossings that letting it go
// reports may show the button up.
int32_t FXButton::onLeftBtnRelease(FXObject*, FXSelector, void* data)
{
    const bool wasDown = m_state == STATE_DOWN;
    return releaseByPointer(data, [this, wasDown] { release(wasDown); });
}

int32_t FXButton::onKeyPress(FXObject*, FXSelector, void* data)
{
    return pressByKey(data, fxistriggerkey, [this] { press(); });
}

int32_t FXButton::onKeyRelease(FXObject*, FXSelector, void* data)
{
    // Read before the helper offers the release to the target, whose handler could change the
    // state. An engaged button gives false here, so pressing and releasing it sends no command.
    const bool wasDown = m_state == STATE_DOWN;
    return releaseByKey(data, fxistriggerkey, [this, wasDown] { release(wasDown); });
}

int32_t FXButton::onHotKeyPress(FXObject*, FXSelector, void* data)
{
    return pressByHotKey(data, [this] { press(); });
}

int32_t FXButton::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    const bool wasDown = m_state == STATE_DOWN;
    return releaseByHotKey([this, wasDown] { release(wasDown); });
}

int32_t FXButton::onCheck(FXObject*, FXSelector, void*)
{
    // Commands skip the isEngaged test that guards presses, releases and crossings. That is how
    // CMD_UNCHECK can bring an engaged button up when a click cannot.
    setState(STATE_ENGAGED);
    return 1;
}

int32_t FXButton::onUncheck(FXObject*, FXSelector, void*)
{
    setState(STATE_UP);
    return 1;
}

int32_t FXButton::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // The pointer's own value is the state here; it is not dereferenced, so null means up.
    setState(storedState(reinterpret_cast<uintptr_t>(data)));
    return 1;
}

int32_t FXButton::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    // Here the data points to the number. Going through uint32_t makes a negative value large: -1
    // becomes 4294967295 and is stored as engaged.
    setState(storedState(static_cast<uint32_t>(*static_cast<const int32_t*>(data))));
    return 1;
}

int32_t FXButton::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_state;
    return 1;
}

int32_t FXButton::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    const uint32_t o = options();
    // The tests run from left to right, so the theme is asked only about a button that is not flat
    // and has sunken or raised edges. When it draws, it has done the whole button and nothing
    // below runs.
    if (!(o & BUTTON_FLAT) && (o & edge_bits) && app()->theme()->drawButton(this, event))
        return 1;

    FXDCWindow dc(this, event);
    const int32_t b = m_border;
    const int32_t w = width();
    const int32_t h = height();
    const bool enabled = isEnabled();
    const bool thick = o & double_edge_bit;
    const auto raised = [&](int32_t x, int32_t y, int32_t rw, int32_t rh) {
        thick ? drawDoubleRaisedBorder(dc, x, y, rw, rh) : drawRaisedBorder(dc, x, y, rw, rh);
    };
    const auto sunken = [&](int32_t x, int32_t y, int32_t rw, int32_t rh) {
        thick ? drawDoubleSunkenBorder(dc, x, y, rw, rh) : drawSunkenBorder(dc, x, y, rw, rh);
    };
    const auto fill = [&](FXColor colour, int32_t x, int32_t y, int32_t rw, int32_t rh) {
        dc.setForeground(colour);
        dc.fillRectangle(x, y, rw, rh);
    };
    const FXColor face = m_state == STATE_ENGAGED ? hiliteColor() : backColor();

    // Without edges there is no border to leave room for, so the fill covers the whole window, and
    // only the hilite colour tells an engaged button from the others.
    if (!(o & edge_bits)) {
        fill(enabled && m_state == STATE_ENGAGED ? hiliteColor() : backColor(), 0, 0, w, h);
    } else if (o & BUTTON_FLAT) {
        // A flat button gets edges when it is under the pointer, or engaged and enabled. Otherwise
        // the last branch fills the full window, which also wipes the edges left by an earlier
        // paint.
        const bool hot = enabled && isUnderCursor();
        if (hot && m_state == STATE_UP) {
            fill(backColor(), b, b, w - 2 * b, h - 2 * b);
            raised(0, 0, w, h);
        } else if ((hot && m_state == STATE_DOWN) || (enabled && m_state == STATE_ENGAGED)) {
            fill(face, b, b, w - 2 * b, h - 2 * b);
            sunken(0, 0, w, h);
        } else {
            fill(backColor(), 0, 0, w, h);
        }
    } else if (o & BUTTON_PRIMARY) {
        // The edges give up one pixel each way to the outer line and shift with the press. With w
        // 80 and b 2, an up button has its raised edges from x 1 to 79 and its face from 3 to 77;
        // a pressed one has sunken edges from 0 to 78 and its face from 2 to 76.
        if (enabled && m_state != STATE_UP) {
            fill(face, b, b, w - 2 * b - 1, h - 2 * b - 1);
            sunken(0, 0, w - 1, h - 1);
        } else {
            fill(backColor(), b + 1, b + 1, w - 2 * b - 1, h - 2 * b - 1);
            raised(1, 1, w - 1, h - 1);
        }
        // Drawn after the edges because it shares their outermost pixels: the right and bottom
        // ones when up, the left and top ones when pressed.
        drawLineBorder(dc, 0, 0, w, h);
    } else if (enabled && m_state != STATE_UP) {
        fill(face, b, b, w - 2 * b, h - 2 * b);
        sunken(0, 0, w, h);
    } else {
        fill(backColor(), b, b, w - 2 * b, h - 2 * b);
        raised(0, 0, w, h);
    }

    // A missing text or icon counts as size 0, so the same placement calls serve text alone, icon
    // alone and both.
    const bool hasText = !m_label.isEmpty();
    const int32_t tw = hasText ? labelWidth(m_label, -1) : 0;
    const int32_t th = hasText ? labelHeight(m_label, -1) : 0;
    const int32_t iw = m_icon ? m_icon->width() : 0;
    const int32_t ih = m_icon ? m_icon->getVisibleHeight() : 0;
    int32_t tx, ty, ix, iy;
    horizontalPlacement(tw, iw, tx, ix);
    verticalPlacement(th, ih, ty, iy);
    // A pushed-in face carries its content one pixel right and down.
    if (m_state != STATE_UP && (o & edge_bits)) {
        ++tx, ++ty, ++ix, ++iy;
    }

    if (m_icon) {
        if (!enabled)
            dc.drawIconSunken(m_icon, ix, iy);
        else if (isUnderCursor() && m_state == STATE_UP)
            dc.drawIconShaded(m_icon, ix, iy);
        else
            dc.drawIcon(m_icon, ix, iy);
    }
    // The focus box belongs to the text, so a button with only an icon ends here without one.
    if (!hasText)
        return 1;
    drawButtonText(dc, tx, ty, tw, th);
    // The box keeps two pixels clear of the border on each side. With w 80 and b 2 it starts at x
    // 4 and is 72 wide, ending at 75, while the right border begins at 78.
    if (enabled && hasFocus())
        drawFocusBox(dc, b + 2, b + 2, w - 2 * b - 4, h - 2 * b - 4);
    return 1;
}
