#include "windowing/FXComposite.h"

#include "foundation/FXAccelTable.h"
#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "windowing/packing.h"
#include "windowing/window_watch.h"

#include <algorithm>

FX_IMPLEMENT(FXComposite,
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_FOCUS_NEXT, 0, onFocusNext),
    FX_MAPFUNC(MSG_FOCUS_RIGHT, 0, onFocusNext),
    FX_MAPFUNC(MSG_FOCUS_DOWN, 0, onFocusNext),
    FX_MAPFUNC(MSG_FOCUS_PREV, 0, onFocusPrev),
    FX_MAPFUNC(MSG_FOCUS_LEFT, 0, onFocusPrev),
    FX_MAPFUNC(MSG_FOCUS_UP, 0, onFocusPrev),
    FX_MAPFUNC(MSG_COMMAND, CMD_UPDATE, onCmdUpdate))

namespace {

constexpr uint32_t key_return = 0x80FF0D;

// The navigation keys and the focus message each becomes.
struct focus_key {
    uint32_t code;
    uint32_t message;
};
constexpr focus_key focus_keys[] = {
    { 0x80FE20, MSG_FOCUS_PREV },  // Shift+Tab as some layouts give it
    { 0x80FF56, MSG_FOCUS_NEXT },  // Page Down
    { 0x80FF55, MSG_FOCUS_PREV },  // Page Up
    { 0x80FF53, MSG_FOCUS_RIGHT }, // Right, and on the keypad
    { 0x80FF98, MSG_FOCUS_RIGHT },
    { 0x80FF51, MSG_FOCUS_LEFT },  // Left
    { 0x80FF96, MSG_FOCUS_LEFT },
    { 0x80FF54, MSG_FOCUS_DOWN },  // Down
    { 0x80FF99, MSG_FOCUS_DOWN },
    { 0x80FF52, MSG_FOCUS_UP },    // Up
    { 0x80FF97, MSG_FOCUS_UP },
    { 0x80FF50, MSG_FOCUS_HOME },  // Home
    { 0x80FF95, MSG_FOCUS_HOME },
    { 0x80FF57, MSG_FOCUS_END },   // End
    { 0x80FF9C, MSG_FOCUS_END },
};
constexpr uint32_t key_tab = 0x80FF09;

// The focus message a key asks for, or 0.
uint32_t focusMessage(const FXEventRecord& event)
{
    if (event.code == key_tab)
        return (event.state & STATE_SHIFT) ? MSG_FOCUS_PREV : MSG_FOCUS_NEXT;
    for (const focus_key& key : focus_keys) {
        if (key.code == event.code)
            return key.message;
    }
    return 0;
}

} // namespace

FXComposite::~FXComposite()
{
    // One made by class name and never loaded has no list of children yet.
    if (firstChild() == fxnotset<FXWindow>())
        return;
    while (FXWindow* child = firstChild())
        delete child;
}

void FXComposite::create()
{
    FXWindow::create();
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->create();
}

void FXComposite::detach()
{
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->detach();
    FXWindow::detach();
}

void FXComposite::destroy()
{
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->destroy();
    FXWindow::destroy();
}

void FXComposite::layout()
{
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown())
            child->position(child->x(), child->y(), child->width(), child->height());
    }
    clearFlags(FLAG_LAYOUT);
}

int32_t FXComposite::preferredWidth()
{
    int32_t widest = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown())
            widest = std::max(widest, child->x() + child->width());
    }
    return widest;
}

int32_t FXComposite::preferredHeight()
{
    int32_t tallest = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown())
            tallest = std::max(tallest, child->y() + child->height());
    }
    return tallest;
}

bool FXComposite::isComposite() const
{
    return true;
}

int32_t FXComposite::maxChildWidth() const
{
    return fxpackmaxwidth(*this);
}

int32_t FXComposite::maxChildHeight() const
{
    return fxpackmaxheight(*this);
}

void FXComposite::alsoToDefaultButton(FXObject* sender, FXSelector selector, void* data)
{
    if (static_cast<const FXEventRecord*>(data)->code != key_return || !(flags() & FLAG_SHELL))
        return;
    FXWindow* button = getDefaultButton();
    FXWindow* focused = getFocus();
    if (button && (!focused || !(focused->flags() & FLAG_TAKES_RETURN)))
        button->handleMessage(sender, selector, data);
}

// A press the table holds went past the focus chain: the hot key of a
// control that does not take the focus, such as a flat button, while a text
// field holds it. The field still takes the letter's release when Alt went
// up first, and the control must be let go all the same.
void FXComposite::alsoToAcceleratorTable(FXObject* sender, FXSelector selector, void* data)
{
    if (fxselectortype(selector) == MSG_KEYRELEASE && accelTable())
        accelTable()->handleMessage(sender, selector, data);
}

// The steps a key press and a key release share: the focused child, Return
// to the default button, the target, the accelerator table. Each of them may
// delete this window, as a button whose command deletes its frame does: the
// key is then taken, and nothing of the window is read again. False thus
// leaves the window there.
bool FXComposite::offerKey(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    const auto takenOrGone = [&](bool taken) { return taken || !self.alive(); };
    if (takenOrGone(focusChild() && focusChild()->handleMessage(sender, selector, data))) {
        if (self.alive())
            alsoToDefaultButton(sender, selector, data);
        if (self.alive())
            alsoToAcceleratorTable(sender, selector, data);
        return true;
    }
    FXWindow* button = getDefaultButton();
    const bool isReturn = static_cast<const FXEventRecord*>(data)->code == key_return;
    if (takenOrGone(isReturn && button && button->handleMessage(sender, selector, data)))
        return true;
    if (takenOrGone(
            target() && target()->handleMessage(this, fxmakeselector(fxselectortype(selector), messageId()), data)))
        return true;
    return takenOrGone(accelTable() && accelTable()->handleMessage(sender, selector, data));
}

int32_t FXComposite::onKeyPress(FXObject* sender, FXSelector selector, void* data)
{
    if (offerKey(sender, selector, data))
        return 1;
    uint32_t message = focusMessage(*static_cast<const FXEventRecord*>(data));
    return message ? handleMessage(this, fxmakeselector(message, 0), data) : 0;
}

int32_t FXComposite::onKeyRelease(FXObject* sender, FXSelector selector, void* data)
{
    return offerKey(sender, selector, data) ? 1 : 0;
}

bool FXComposite::offerFocus(FXWindow* child, FXSelector selector, void* data)
{
    if (child->isEnabled() && child->canFocus()) {
        child->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
        return true;
    }
    return child->isComposite() && child->handleMessage(this, selector, data);
}

int32_t FXComposite::onFocusNext(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow* child = focusChild() ? focusChild()->nextSibling() : firstChild();
    for (; child; child = child->nextSibling()) {
        if (child->isShown() && offerFocus(child, selector, data))
            return 1;
    }
    return 0;
}

int32_t FXComposite::onFocusPrev(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow* child = focusChild() ? focusChild()->previousSibling() : lastChild();
    for (; child; child = child->previousSibling()) {
        if (child->isShown() && offerFocus(child, selector, data))
            return 1;
    }
    return 0;
}

int32_t FXComposite::onCmdUpdate(FXObject* sender, FXSelector selector, void* data)
{
    update();
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown())
            child->handleMessage(sender, selector, data);
    }
    return 1;
}
