/*
 * Runs a menu entry from highlight to command. Pointer and hot-key handlers move the focus through
 * setFocus and killFocus, which switch FLAG_ACTIVE, and painting and the button release read that
 * flag. Mouse, key and hot-key presses send no command; their releases meet in activate, which
 * dismisses the pane first and tells the target second. The accelerator takes its own way through
 * onCmdAccel and needs no highlight. Handlers reached from here may delete the entry, so several
 * methods depend on what they read or clear before a call.
 */
#include "widgets/FXMenuCommand.h"

#include "foundation/FXAccelTable.h"
#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/window_watch.h"

#include <algorithm>

FX_IMPLEMENT(FXMenuCommand,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_CHECK, onCmdCheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNCHECK, onCmdUncheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_MENU_ACCEL, onCmdAccel))

namespace {

constexpr uint32_t key_space = 32;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_keypad_space = 0x80FF80;
constexpr uint32_t key_keypad_enter = 0x80FF8D;

// The press and the release handler share this test, so the keys claimed on the way down are the
// ones acted on when let go. The data must be an event record, as it is read without a check.
bool isActivationKey(const void* data)
{
    const uint32_t code = static_cast<const FXEventRecord*>(data)->code;
    return code == key_space || code == key_return || code == key_keypad_space || code == key_keypad_enter;
}

bool isSet(const void* pointer)
{
    return pointer && pointer != fxnotset<void>();
}

// Where the text starts without an icon, and the room an icon takes.
constexpr int32_t text_start = 22;
constexpr int32_t icon_room = 5;
// The gap between the label and the accelerator text, and the margin right
// of the accelerator text.
constexpr int32_t accel_gap = 5;
constexpr int32_t accel_margin = 16;

// Two strokes make the tick, each drawn three times, a pixel lower each time, for thickness: one
// from (a + 1, b + 3) down to (a + 3, b + 5), the other up to (a + 7, b + 1).
void drawTick(FXDC& dc, int32_t a, int32_t b)
{
    dc.drawLine(a + 1, b + 3, a + 3, b + 5);
    dc.drawLine(a + 1, b + 4, a + 3, b + 6);
    dc.drawLine(a + 1, b + 5, a + 3, b + 7);
    dc.drawLine(a + 3, b + 5, a + 7, b + 1);
    dc.drawLine(a + 3, b + 6, a + 7, b + 2);
    dc.drawLine(a + 3, b + 7, a + 7, b + 3);
}

// The first and last of the five rows are shorter at both ends, which rounds the dot.
void drawDot(FXDC& dc, int32_t a, int32_t b)
{
    dc.drawLine(a + 1, b, a + 3, b);
    dc.drawLine(a, b + 1, a + 4, b + 1);
    dc.drawLine(a, b + 2, a + 4, b + 2);
    dc.drawLine(a, b + 3, a + 4, b + 3);
    dc.drawLine(a + 1, b + 4, a + 3, b + 4);
}

} // namespace

FXMenuCommand::FXMenuCommand()
{
    addFlags(FLAG_ENABLED);
}

// The accelerator text is only drawn. The key that works is accelKey alone, so a caller who passes
// "Ctrl+O" in the text must also pass the matching code.
FXMenuCommand::FXMenuCommand(FXWindow* parent, const FXWString& text, FXIcon* icon, FXObject* target,
    uint32_t message, uint32_t options, uint32_t accelKey)
    : FXMenuCaption(parent, text, icon, options)
    , m_accelText(text.field(1, u'\t'))
    , m_accelKey(accelKey)
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
    // With key 0 no table is looked for. When the shell has no owner, or the owner no table, the
    // key stays unbound although its text is still shown.
    if (FXAccelTable* table = m_accelKey ? ownersTable() : nullptr)
        table->bind(m_accelKey, this, fxmakeselector(MSG_COMMAND, CMD_MENU_ACCEL), 0);
}

FXMenuCommand::~FXMenuCommand()
{
    // The table is not remembered but found again by the same path, so the shell and its owner
    // must still be reachable here for the key to be unbound.
    if (FXAccelTable* table = m_accelKey ? ownersTable() : nullptr)
        table->unbind(m_accelKey);
}

// The search starts at the shell's owner, not at the entry's parents, so it finds another table
// than the pane's own one, where the hot keys live.
FXAccelTable* FXMenuCommand::ownersTable() const
{
    FXWindow* shell = getShell();
    FXWindow* owner = shell && isSet(shell->owner()) ? shell->owner() : nullptr;
    return owner && isSet(owner->accelTable()) ? owner->accelTable() : nullptr;
}

int32_t FXMenuCommand::preferredWidth()
{
    const int32_t tw = m_label.isEmpty() ? 0 : m_font->getTextWidth(m_label);
    int32_t aw = m_accelText.isEmpty() ? 0 : m_font->getTextWidth(m_accelText);
    // The gap is added only when there are two texts to keep apart. A label of 40 and an
    // accelerator text of 30 without an icon ask for 40 + 22 + 35 + 16 = 113.
    if (tw && aw)
        aw += accel_gap;
    const int32_t iw = shownIcon() ? shownIcon()->width() + icon_room : 0;
    return tw + std::max(text_start, iw) + aw + accel_margin;
}

int32_t FXMenuCommand::preferredHeight()
{
    const bool text = !m_label.isEmpty() || !m_accelText.isEmpty();
    const int32_t th = text ? m_font->getFontHeight() + 5 : 0;
    const int32_t ih = shownIcon() ? shownIcon()->getVisibleHeight() + 5 : 0;
    return std::max(th, ih);
}

// Taking or losing the focus tells the target, which may delete the entry.
void FXMenuCommand::setFocus()
{
    // The watch is a local object, so it can still be asked after the base call, when the entry's
    // own fields may be gone.
    const window_watch self(this);
    FXMenuCaption::setFocus();
    if (!self.alive())
        return;
    addFlags(FLAG_ACTIVE);
    clearFlags(FLAG_UPDATE);
    update();
}

void FXMenuCommand::killFocus()
{
    // Losing the highlight cancels a hot-key press in progress, so a release that arrives later
    // activates nothing.
    m_hotKeyPressed = false;
    const window_watch self(this);
    FXMenuCaption::killFocus();
    if (!self.alive())
        return;
    clearFlags(FLAG_ACTIVE | FLAG_UPDATE);
    addFlags(FLAG_UPDATE);
    update();
}

// Both setCheck and clearCheck end here. A loaded radio dot is replaced by the first of them to be
// called: setCheck makes it a tick, not a dot again.
void FXMenuCommand::setCheckState(uint8_t state)
{
    if (state == m_check)
        return;
    m_check = state;
    update();
}

void FXMenuCommand::setCheck()
{
    setCheckState(CHECK_TICK);
}

void FXMenuCommand::clearCheck()
{
    setCheckState(CHECK_NONE);
}

void FXMenuCommand::activate(bool command)
{
    // The target, the selector and the pane are copied to locals because the dismissal may delete
    // the entry. With no target, or with command false, the menus close and nothing is sent.
    FXObject* target = this->target();
    const FXSelector selector = fxmakeselector(MSG_COMMAND, messageId());
    FXWindow* pane = parent();
    pane->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_DISMISS), nullptr);
    if (command && target)
        target->handleMessage(this, selector, reinterpret_cast<void*>(uintptr_t(1)));
}

int32_t FXMenuCommand::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXMenuCaption::onEnter(sender, selector, data);
    // The focus change comes last, since the entry may be deleted during it; after it only a
    // constant is returned.
    if (isEnabled() && canFocus())
        setFocus();
    return 1;
}

int32_t FXMenuCommand::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXMenuCaption::onLeave(sender, selector, data);
    if (isEnabled() && canFocus())
        killFocus();
    return 1;
}

int32_t FXMenuCommand::onButtonPress(FXObject*, FXSelector, void*)
{
    // Claims the press without acting on it, as the release does the work. A disabled entry
    // returns 0 for both, so neither counts as handled.
    return isEnabled() ? 1 : 0;
}

// The dismissal takes the highlight away: it is read before.
int32_t FXMenuCommand::onButtonRelease(FXObject*, FXSelector, void*)
{
    if (!isEnabled())
        return 0;
    activate(isHighlighted());
    return 1;
}

int32_t FXMenuCommand::onKeyPress(FXObject*, FXSelector, void* data)
{
    return isEnabled() && isActivationKey(data) ? 1 : 0;
}

int32_t FXMenuCommand::onKeyRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled() || !isActivationKey(data))
        return 0;
    activate(true);
    return 1;
}

int32_t FXMenuCommand::onHotKeyPress(FXObject*, FXSelector, void* data)
{
    // The entry sends itself the focus message and then reads the flags to see whether it worked.
    // If it is disabled or did not get the highlight, the press is not recorded and the release
    // does nothing.
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    m_hotKeyPressed = isEnabled() && isHighlighted();
    return 1;
}

// The pane's table sends a release only for a press it saw, but that press
// may be stale: the pane went down, or the highlight moved, while the letter
// was held, and its release went elsewhere. Forgetting the table's presses
// when its shell loses the focus would not cover it, as a pane takes no
// focus of the system's; the entry checks that its press still stands, as
// the buttons do.
int32_t FXMenuCommand::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    const bool pressed = m_hotKeyPressed;
    // The mark is cleared before activate, after which the entry may no longer exist, and so one
    // press gives at most one activation.
    m_hotKeyPressed = false;
    if (pressed && isEnabled())
        activate(true);
    return 1;
}

int32_t FXMenuCommand::onCmdCheck(FXObject*, FXSelector, void*)
{
    setCheck();
    return 1;
}

int32_t FXMenuCommand::onCmdUncheck(FXObject*, FXSelector, void*)
{
    clearCheck();
    return 1;
}

int32_t FXMenuCommand::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // Here the data word is itself the value: zero clears the tick and anything else sets it. The
    // int-value commands below instead take a pointer to an int, which must not be null.
    data ? setCheck() : clearCheck();
    return 1;
}

int32_t FXMenuCommand::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<const int32_t*>(data) ? setCheck() : clearCheck();
    return 1;
}

// Reports 1 for the tick only, so an entry showing a radio dot answers 0.
int32_t FXMenuCommand::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = getCheck() ? 1 : 0;
    return 1;
}

int32_t FXMenuCommand::onCmdAccel(FXObject*, FXSelector, void*)
{
    // Returning 0 when disabled leaves the accelerator unhandled instead of swallowing it.
    if (!isEnabled())
        return 0;
    forward(fxmakeselector(MSG_COMMAND, 0), reinterpret_cast<void*>(uintptr_t(1)));
    return 1;
}

int32_t FXMenuCommand::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const bool enabled = isEnabled();
    // A disabled entry is never painted as highlighted, even if FLAG_ACTIVE is still set on it.
    const bool highlighted = enabled && isHighlighted();
    const FXColor ink = highlighted ? m_selTextColor : m_textColor;
    dc.setForeground(highlighted ? m_selBackColor : backColor());
    dc.fillRectangle(0, 0, width(), height());

    int32_t x = text_start;
    if (FXIcon* icon = shownIcon()) {
        const int32_t iconY = (height() - icon->getVisibleHeight()) / 2;
        enabled ? dc.drawIcon(icon, 3, iconY) : dc.drawIconSunken(icon, 3, iconY);
        x = std::max(x, icon->width() + icon_room);
    }
    dc.setTextFont(m_font);
    const int32_t y = (height() - m_font->getFontHeight()) / 2 + m_font->getFontAscent();
    const bool bold = enabled && (options() & MENUCMD_BOLD);
    // Disabled text is drawn twice for an engraved look: a light copy one pixel right and down,
    // then the shadow colour over it. The order matters, as the dark copy must lie on top.
    const auto text = [&](const FXWString& string, int32_t at) {
        const uint32_t length = static_cast<uint32_t>(string.length());
        if (!enabled) {
            dc.setForeground(m_hiliteColor);
            dc.drawText(at + 1, y + 1, string.getBuffer(), length);
        }
        dc.setForeground(enabled ? ink : m_shadowColor);
        dc.drawText(at, y, string.getBuffer(), length);
        if (bold)
            dc.drawText(at + 1, y, string.getBuffer(), length);
    };
    if (!m_label.isEmpty()) {
        text(m_label, x);
        if (hotIndex() >= 0 && hotIndex() < m_label.length())
            dc.fillRectangle(x + prefixWidth(hotIndex()), y + 1, unitWidth(hotIndex()), 1);
    }
    if (!m_accelText.isEmpty()) {
        // Measured from the right edge, so accelerator texts end in one column across entries of
        // equal width. In the 113 wide example it starts at 67, 5 pixels after a label that spans
        // 22 to 62.
        const int32_t at = width() - m_font->getTextWidth(m_accelText) - accel_margin;
        dc.setForeground(enabled ? ink : m_shadowColor);
        dc.drawText(at, y, m_accelText.getBuffer(), static_cast<uint32_t>(m_accelText.length()));
        // The second copy goes to the left here, which keeps the bold text out of the right
        // margin.
        if (bold)
            dc.drawText(at - 1, y, m_accelText.getBuffer(), static_cast<uint32_t>(m_accelText.length()));
    }
    if (m_check != CHECK_TICK && m_check != CHECK_RADIO)
        return 1;
    const bool tick = m_check == CHECK_TICK;
    const int32_t a = tick ? 5 : 7;
    // Centres the sign by a height of 8 for the tick and 5 for the dot: in an entry 20 high, b is
    // 6 or 7. The sign is drawn after the icon and so lies over it.
    const int32_t b = (height() - (tick ? 8 : 5)) / 2;
    const auto sign = [&](int32_t sa, int32_t sb) { tick ? drawTick(dc, sa, sb) : drawDot(dc, sa, sb); };
    if (!enabled) {
        dc.setForeground(m_hiliteColor);
        sign(a + 1, b + 1);
    }
    dc.setForeground(enabled ? ink : m_shadowColor);
    sign(a, b);
    return 1;
}

void FXMenuCommand::save(FXStream& stream) const
{
    FXMenuCaption::save(stream);
    // The loading order must stay the same as this one, with the caption's part first, because the
    // stream is read back by position.
    stream << m_check << m_accelText << m_accelKey;
}

void FXMenuCommand::load(FXStream& stream)
{
    FXMenuCaption::load(stream);
    stream >> m_check >> m_accelText >> m_accelKey;
}
