// The text view's keys and mouse: the key table that turns keys into the
// view's commands, and the mouse modes from a press to its release.
#include "widgets/FXText.h"

#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "windowing/FXApp.h"
#include "windowing/data_transfer.h"

#include <cstdlib>

namespace {

// Turns key and mouse events into the view's commands and selection changes. A key press goes from
// onKeyPress, which offers it to the target first, to keyCommand, where it becomes commands; a key
// release is only answered to match. A mouse press goes through offerPress and then usually sets
// m_mouseMode; motion and auto scroll act by that mode, and the release or a lost grab puts it
// back to MOUSE_NONE. While the selection is dragged, pointer motion and modifier keys both send
// MSG_DRAGGED, so the two halves meet in the mouse mode.
enum : uint32_t {
    key_backspace = 0x80FF08,
    key_tab = 0x80FF09,
    key_return = 0x80FF0D,
    key_home = 0x80FF50,
    key_left = 0x80FF51,
    key_up = 0x80FF52,
    key_right = 0x80FF53,
    key_down = 0x80FF54,
    key_page_up = 0x80FF55,
    key_page_down = 0x80FF56,
    key_end = 0x80FF57,
    key_insert = 0x80FF63,
    key_keypad_tab = 0x80FF89,
    key_keypad_enter = 0x80FF8D,
    key_keypad_home = 0x80FF95,
    key_keypad_left = 0x80FF96,
    key_keypad_up = 0x80FF97,
    key_keypad_right = 0x80FF98,
    key_keypad_down = 0x80FF99,
    key_keypad_page_up = 0x80FF9A,
    key_keypad_page_down = 0x80FF9B,
    key_keypad_end = 0x80FF9C,
    key_keypad_insert = 0x80FF9E,
    key_keypad_delete = 0x80FF9F,
    key_shift_left = 0x80FFE1,
    key_control_right = 0x80FFE4,
    key_delete = 0x80FFFF,
};

// The keypad's keys act as the main keys.
uint32_t mainKey(uint32_t code)
{
    switch (code) {
    case key_keypad_tab: return key_tab;
    case key_keypad_enter: return key_return;
    case key_keypad_home: return key_home;
    case key_keypad_left: return key_left;
    case key_keypad_up: return key_up;
    case key_keypad_right: return key_right;
    case key_keypad_down: return key_down;
    case key_keypad_page_up: return key_page_up;
    case key_keypad_page_down: return key_page_down;
    case key_keypad_end: return key_end;
    case key_keypad_insert: return key_insert;
    case key_keypad_delete: return key_delete;
    default: return code;
    }
}

bool isModifierKey(uint32_t code)
{
    // Takes in the four codes 0x80FFE1 to 0x80FFE4, of which only the first and last are named
    // here. Alt is not among them.
    return code >= key_shift_left && code <= key_control_right;
}

// Control with a, c, v or x: select all, copy, paste, cut.
bool isControlLetter(uint32_t code)
{
    return code == u'a' || code == u'c' || code == u'v' || code == u'x';
}

FXSelector selectorOf(uint32_t type)
{
    return fxmakeselector(type, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Keys

bool FXText::isTableKey(uint32_t code) const
{
    // Must name the same keys that keyCommand handles, since onKeyRelease uses it to answer a
    // release the way its press was answered.
    switch (mainKey(code)) {
    case key_home:
    case key_end:
    case key_left:
    case key_right:
    case key_up:
    case key_down:
    case key_page_up:
    case key_page_down:
    case key_insert:
    case key_delete:
    case key_backspace:
    case key_return:
        return true;
    case key_tab:
        return isEditable();
    default:
        return isModifierKey(code);
    }
}

// Before a key edits: a read-only view beeps; the cursor inside the
// selection deletes it (and, for deleteOnly, that is all), else the
// selection goes. True when the key goes on to its command.
bool FXText::preparedEdit(bool deleteOnly)
{
    // The order matters for deleteOnly: with the cursor in a selection, Backspace removes the
    // selection and no further character, while a typed x removes it and is then inserted. With
    // the cursor outside, the selected text stays and only the selection is dropped.
    if (!isEditable()) {
        beep();
        return false;
    }
    if (isPosSelected(m_cursorPos)) {
        command(CMD_TEXT_DELETE_SEL);
        return !deleteOnly;
    }
    command(CMD_TEXT_DESELECT_ALL);
    return true;
}

// Returns 1 for a key that is used up, even when it only beeped, and 0 for one left to others.
int32_t FXText::keyCommand(const FXEventRecord& event)
{
    const bool shift = event.state & STATE_SHIFT;
    const bool control = event.state & STATE_CONTROL;
    // A move: without Shift the selection goes first; then the anchor stays
    // with the cursor, or with Shift the selection follows it.
    auto move = [&](uint32_t id) {
        if (!shift)
            command(CMD_TEXT_DESELECT_ALL);
        command(id);
        // Has to follow the move: run earlier, it would set the anchor or the selection's end at
        // the place the cursor is about to leave.
        command(shift ? CMD_TEXT_EXTEND : CMD_TEXT_MARK);
        return 1;
    };
    // For paste and cut, which deal with the selection themselves. Going through preparedEdit
    // would delete or drop the selection before cut could copy it, or before paste knew that the
    // clipboard holds text.
    auto editing = [&](uint32_t id) {
        if (!isEditable())
            beep();
        else
            command(id);
        return 1;
    };
    auto removing = [&](uint32_t word, uint32_t row, uint32_t unit) {
        // Control wins over Shift, so Control+Shift+Delete takes a word. None of the three
        // commands runs when a selection around the cursor was deleted instead.
        if (preparedEdit(true))
            command(control ? word : shift ? row : unit);
        return 1;
    };
    const uint32_t code = event.code;
    switch (mainKey(code)) {
    case key_home: return move(control ? CMD_TEXT_CURSOR_TOP : CMD_TEXT_CURSOR_HOME);
    case key_end: return move(control ? CMD_TEXT_CURSOR_BOTTOM : CMD_TEXT_CURSOR_END);
    case key_left: return move(control ? CMD_TEXT_CURSOR_WORD_LEFT : CMD_TEXT_CURSOR_LEFT);
    case key_right: return move(control ? CMD_TEXT_CURSOR_WORD_RIGHT : CMD_TEXT_CURSOR_RIGHT);
    // With Control the view scrolls while cursor and selection stay as they are. The comma drops
    // the command's own result and returns 1.
    case key_up: return control ? command(CMD_TEXT_SCROLL_UP), 1 : move(CMD_TEXT_CURSOR_UP);
    case key_down: return control ? command(CMD_TEXT_SCROLL_DOWN), 1 : move(CMD_TEXT_CURSOR_DOWN);
    case key_page_up: return move(CMD_TEXT_CURSOR_PAGEUP);
    case key_page_down: return move(CMD_TEXT_CURSOR_PAGEDOWN);
    case key_insert:
        // Control is tested before Shift, so both together copy. Copying needs no editable view;
        // pasting does.
        if (control)
            return command(CMD_TEXT_COPY), 1;
        if (shift)
            return editing(CMD_TEXT_PASTE);
        return command(CMD_TEXT_TOGGLE_OVERSTRIKE), 1;
    case key_delete: return removing(CMD_TEXT_DELETE_WORD, CMD_TEXT_DELETE_ROW_END, CMD_TEXT_DELETE);
    case key_backspace: return removing(CMD_TEXT_BACKSPACE_WORD, CMD_TEXT_BACKSPACE_ROW, CMD_TEXT_BACKSPACE);
    case key_return:
        if (preparedEdit(false))
            command(CMD_TEXT_INSERT_NEWLINE);
        return 1;
    case key_tab:
        // Left to focus navigation on a view nobody types in.
        if (!isEditable())
            return 0;
        if (preparedEdit(false)) {
            // The character travels in the pointer's own value, not at an address, so nothing has
            // to outlive the call.
            if (control)
                command(CMD_TEXT_INSERT_CHAR, reinterpret_cast<void*>(uintptr_t { u'\t' }));
            else
                command(CMD_TEXT_INSERT_TAB);
        }
        return 1;
    }
    if (isModifierKey(code)) {
        // onDragged chooses between move and copy by Shift and Control. Sending it again here lets
        // a key alone renew that choice while the pointer rests.
        if (m_mouseMode == MOUSE_DRAG)
            handleMessage(this, selectorOf(MSG_DRAGGED), const_cast<FXEventRecord*>(&event));
        return 1;
    }
    if (control) {
        switch (code) {
        case u'a': return command(CMD_TEXT_SELECT_ALL), 1;
        case u'c': return command(CMD_TEXT_COPY), 1;
        case u'v': return editing(CMD_TEXT_PASTE);
        case u'x': return editing(CMD_TEXT_CUT);
        }
        // Leaves before the insertion below, so Control+b neither types a b nor touches the
        // selection.
        return 0;
    }
    const uint32_t c = fxkeysymtochar(code, event.state);
    // The character is tested before preparedEdit runs, so a key that yields none, or a control
    // character other than tab, leaves the selection alone. Such a key still counts as handled.
    if ((c >= 0x20 || c == u'\t') && preparedEdit(false))
        command(CMD_TEXT_INSERT_CHAR, reinterpret_cast<void*>(uintptr_t { c }));
    return 1;
}

int32_t FXText::onKeyPress(FXObject*, FXSelector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    // The target comes before the Alt test, so it is offered Alt combinations too; the view itself
    // leaves them unhandled.
    if (forward(selectorOf(MSG_KEYPRESS), data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event->state & STATE_ALT)
        return 0;
    return keyCommand(*event);
}

int32_t FXText::onKeyRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    if (forward(selectorOf(MSG_KEYRELEASE), data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event->state & STATE_ALT)
        return 0;
    if (isTableKey(event->code)) {
        if (isModifierKey(event->code) && m_mouseMode == MOUSE_DRAG)
            handleMessage(this, selectorOf(MSG_DRAGGED), data);
        return 1;
    }
    // Reached only in a read-only view, as isTableKey claims Tab in an editable one. The release
    // is then left to focus navigation like the press.
    if (mainKey(event->code) == key_tab)
        return 0;
    // Mirrors keyCommand: without Control every remaining key was used up, with Control only the
    // four letters.
    return !(event->state & STATE_CONTROL) || isControlLetter(event->code);
}

// ---------------------------------------------------------------------------
// The mouse

void FXText::extendByMouse(int32_t x, int32_t y)
{
    const int32_t p = getPosAt(x, y);
    // The subtraction turns the mode into a selection unit: MOUSE_CHARS gives 0, and words and
    // rows follow. The two enumerations must keep the same order, and callers must be in one of
    // these three modes.
    extendSelection(p, m_mouseMode - MOUSE_CHARS, true);
    setCursorPos(p, true);
}

void FXText::placeCursorByMouse(int32_t x, int32_t y)
{
    setCursorPos(getPosAt(x, y), true);
}

int32_t FXText::onMotion(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    switch (m_mouseMode) {
    case MOUSE_CHARS:
    case MOUSE_WORDS:
    case MOUSE_ROWS:
    case MOUSE_PASTE:
        // Auto scroll is tried before the moved test, so it can start even from an event that does
        // not count as movement. Once it runs, onAutoScroll extends the selection instead.
        if (startAutoScroll(event->windowX, event->windowY, false) || !event->moved)
            return 1;
        if (m_mouseMode == MOUSE_PASTE)
            placeCursorByMouse(event->windowX, event->windowY);
        else
            extendByMouse(event->windowX, event->windowY);
        return 1;
    case MOUSE_SCROLL:
        // The grab offset is the press point less the scroll position. With the position at -100
        // and a press at 50 it is 150; motion to 60 then gives -90, so the text follows the
        // pointer by 10.
        setPosition(event->windowX - m_grabX, event->windowY - m_grabY);
        return 1;
    case MOUSE_DRAG:
        handleMessage(this, selectorOf(MSG_DRAGGED), data);
        return 1;
    case MOUSE_TRYDRAG:
        if (event->moved) {
            // Cleared first so that a refused drag leaves no mode behind: later motion does
            // nothing, and the drag is tried only once per press.
            m_mouseMode = MOUSE_NONE;
            if (handleMessage(this, selectorOf(MSG_BEGINDRAG), data))
                m_mouseMode = MOUSE_DRAG;
        }
        return 1;
    case MOUSE_NONE:
        break;
    }
    return 0;
}

int32_t FXText::onAutoScroll(FXObject* sender, FXSelector selector, void* data)
{
    // The base class scrolls first, so that the position looked up below is the one now under the
    // pointer.
    FXScrollArea::onAutoScroll(sender, selector, data);
    if (m_mouseMode < MOUSE_CHARS || m_mouseMode > MOUSE_ROWS)
        return 1;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t state = 0;
    // The pointer may rest while the text scrolls beneath it, so its place is asked for here
    // instead of taken from a motion event.
    if (getCursorPosition(x, y, state))
        extendByMouse(x, y);
    return 1;
}

// What every press starts with: the focus asked for, the pointer grabbed
// and the target offered the press. 0 for a disabled view, 1 when the
// target took the press, -1 when the view goes on with it.
int32_t FXText::offerPress(uint32_t type, void* data)
{
    clearFlags(FLAG_TIP);
    handleMessage(this, selectorOf(MSG_FOCUS_SELF), data);
    if (!isEnabled())
        return 0;
    // Grabbed before the target is asked, so the grab is held even when the target takes the
    // press; endPress gives it up in either case.
    grab();
    return forward(selectorOf(type), data) ? 1 : -1;
}

// What every release starts with; false for a disabled view.
bool FXText::endPress()
{
    if (!isEnabled())
        return false;
    ungrab();
    // Left and right presses clear this flag once the view takes them; any release in an enabled
    // view sets it again.
    addFlags(FLAG_UPDATE);
    stopAutoScroll();
    return true;
}

int32_t FXText::onLeftBtnPress(FXObject*, FXSelector, void* data)
{
    if (const int32_t taken = offerPress(MSG_LEFTBUTTONPRESS, data); taken >= 0)
        return taken;
    clearFlags(FLAG_UPDATE);
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event->clickCount <= 1) {
        const int32_t p = getPosAt(event->windowX, event->windowY);
        moveCursor(p);
        // With Shift the old anchor stays and the selection runs from it to the click. Otherwise
        // the click drops the selection and becomes the anchor for the motion that follows.
        if (event->state & STATE_SHIFT) {
            extendSelection(p, SELECT_CHARS, true);
        } else {
            killSelection(true);
            setAnchorPos(p);
        }
        m_mouseMode = MOUSE_CHARS;
    } else {
        // A repeated click uses the cursor left by the first one, not its own coordinates. Two
        // clicks select words, three or more select rows, and dragging on extends by the same
        // unit.
        setAnchorPos(m_cursorPos);
        const bool words = event->clickCount == 2;
        extendSelection(m_cursorPos, words ? SELECT_WORDS : SELECT_ROWS, true);
        m_mouseMode = words ? MOUSE_WORDS : MOUSE_ROWS;
    }
    return 1;
}

int32_t FXText::onRightBtnPress(FXObject*, FXSelector, void* data)
{
    if (const int32_t taken = offerPress(MSG_RIGHTBUTTONPRESS, data); taken >= 0)
        return taken;
    const auto* event = static_cast<const FXEventRecord*>(data);
    m_grabX = event->windowX - m_positionX;
    m_grabY = event->windowY - m_positionY;
    clearFlags(FLAG_UPDATE);
    m_mouseMode = MOUSE_SCROLL;
    return 1;
}

int32_t FXText::onMiddleBtnPress(FXObject*, FXSelector, void* data)
{
    if (const int32_t taken = offerPress(MSG_MIDDLEBUTTONPRESS, data); taken >= 0)
        return taken;
    const auto* event = static_cast<const FXEventRecord*>(data);
    const int32_t p = getPosAt(event->windowX, event->windowY);
    moveCursor(p);
    // Tested before editability, so a selection can be dragged out of a read-only view too.
    // Nothing starts until the pointer moves; a release before that neither drags nor pastes.
    if (isPosSelected(p))
        m_mouseMode = MOUSE_TRYDRAG;
    else if (isEditable())
        m_mouseMode = MOUSE_PASTE;
    else
        beep();
    return 1;
}

int32_t FXText::onLeftBtnRelease(FXObject*, FXSelector, void* data)
{
    if (!endPress())
        return 0;
    m_mouseMode = MOUSE_NONE;
    forward(selectorOf(MSG_LEFTBUTTONRELEASE), data);
    return 1;
}

int32_t FXText::onRightBtnRelease(FXObject*, FXSelector, void* data)
{
    if (!endPress())
        return 0;
    m_mouseMode = MOUSE_NONE;
    forward(selectorOf(MSG_RIGHTBUTTONRELEASE), data);
    return 1;
}

int32_t FXText::onMiddleBtnRelease(FXObject*, FXSelector, void* data)
{
    if (!endPress())
        return 0;
    // The mode is kept until the end, unlike with the other buttons: onDNDRequest answers only in
    // MOUSE_DRAG, and the drop made by MSG_ENDDRAG may ask for the text or its deletion.
    const mouse_mode mode = m_mouseMode;
    if (!forward(selectorOf(MSG_MIDDLEBUTTONRELEASE), data)) {
        if (mode == MOUSE_DRAG) {
            handleMessage(this, selectorOf(MSG_ENDDRAG), data);
        } else if (mode == MOUSE_PASTE) {
            FXWString text;
            // The text comes from the primary selection, not the clipboard, and goes in at the
            // cursor, which motion has kept under the pointer. When no text can be had, nothing is
            // inserted.
            if (getDNDDataString(selectionOrigin, textTransferType, text))
                command(CMD_TEXT_INSERT_STRING, const_cast<char16_t*>(text.getTerminatedBuffer()));
        }
    }
    m_mouseMode = MOUSE_NONE;
    return 1;
}

int32_t FXText::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    onForwardAlways(sender, selector, data);
    addFlags(FLAG_UPDATE);
    // Without the pointer a drag of the selection can never be dropped.
    if (m_mouseMode == MOUSE_DRAG && isDragging()) {
        // False where onEndDrag passes true, as this drag ends without a drop.
        endDrag(false);
        setDragCursor(app()->stockCursor(FXApp::textCursor));
    }
    // Cleared only after the drag test above, which needs the mode.
    m_mouseMode = MOUSE_NONE;
    stopAutoScroll();
    return 1;
}
