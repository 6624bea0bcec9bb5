// FXWindow's ties to the user and to other windows: the keyboard focus
// inside the window tree, pointer crossings, the cursors, the update query
// to the target, and the ownership of the selection and of the clipboard.
#include "windowing/FXWindow.h"

#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXCursor.h"
#include "windowing/data_transfer.h"
#include "windowing/native_window.h"
#include "windowing/window_watch.h"

#include <windows.h>

namespace {

// Crossing codes of MSG_ENTER and MSG_LEAVE: caused by a grab, and by its end.
constexpr uint32_t crossing_grab = 1;
constexpr uint32_t crossing_ungrab = 2;
// Held buttons, Shift or Control keep a crossing from arming the tip.
constexpr uint32_t tip_blocking_state = 0x705;

void showCursor(const FXCursor* cursor)
{
    SetCursor(static_cast<HCURSOR>(cursor->handle()));
}

} // namespace

// The old focus is told it has lost the focus, and this window that it has
// gained it; a target told so may delete this window (its parents with it),
// and then nothing more of it is touched.
void FXWindow::setFocus()
{
    if (m_parent && m_parent->m_focusChild != this) {
        const window_watch self(this);
        if (m_parent->m_focusChild)
            m_parent->m_focusChild->killFocus();
        else
            m_parent->setFocus();
        if (!self.alive())
            return;
        m_parent->m_focusChild = this;
        if (m_parent->hasFocus())
            handleMessage(this, fxmakeselector(MSG_FOCUSIN, 0), nullptr);
        if (!self.alive())
            return;
    }
    m_flags |= FLAG_HOT;
}

void FXWindow::killFocus()
{
    if (m_parent && m_parent->m_focusChild == this) {
        const window_watch self(this);
        if (m_focusChild)
            m_focusChild->killFocus();
        if (self.alive() && hasFocus())
            handleMessage(this, fxmakeselector(MSG_FOCUSOUT, 0), nullptr);
        if (!self.alive())
            return;
        m_parent->m_focusChild = nullptr;
    }
    m_flags &= ~FLAG_HOT;
    m_flags |= FLAG_UPDATE;
}

// The focus goes down the chain of focus children. At its end the shell's
// default button is told it is not the one that takes Return now. Either may
// delete this window, as a target told of the focus may: the focus handlers
// then tell this window's target nothing.
void FXWindow::passFocusMessage(uint32_t type)
{
    if (m_focusChild) {
        m_focusChild->handleMessage(this, fxmakeselector(type, 0), nullptr);
        return;
    }
    FXWindow* shell = getShell();
    FXWindow* button = shell ? shell->getDefaultButton() : nullptr;
    if (button && button != this)
        button->handleMessage(this, fxmakeselector(MSG_FOCUSOUT, 0), nullptr);
}

int32_t FXWindow::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    m_flags |= FLAG_FOCUSED;
    const window_watch self(this);
    passFocusMessage(MSG_FOCUSIN);
    if (self.alive())
        forward(fxmakeselector(MSG_FOCUSIN, 0), data);
    return 1;
}

int32_t FXWindow::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    m_flags &= ~FLAG_FOCUSED;
    const window_watch self(this);
    passFocusMessage(MSG_FOCUSOUT);
    if (self.alive())
        forward(fxmakeselector(MSG_FOCUSOUT, 0), data);
    return 1;
}

int32_t FXWindow::onFocusSelf(FXObject* sender, FXSelector selector, void* data)
{
    if (!isEnabled() || !canFocus())
        return 0;
    setFocus();
    return 1;
}

int32_t FXWindow::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event->code != crossing_grab) {
        app()->setCursorWindow(this);
        if ((event->state & tip_blocking_state) == 0)
            m_flags |= FLAG_TIP;
        m_flags |= FLAG_HOT;
    }
    if (isEnabled())
        forward(fxmakeselector(MSG_ENTER, 0), data);
    return 1;
}

int32_t FXWindow::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (event->code != crossing_ungrab) {
        app()->setCursorWindow(m_parent);
        m_flags &= ~(FLAG_TIP | FLAG_HOT);
    }
    if (isEnabled())
        forward(fxmakeselector(MSG_LEAVE, 0), data);
    return 1;
}

bool FXWindow::isUnderCursor() const
{
    return app()->cursorWindow() == this;
}

// A null cursor is refused, so that the window always has one to show.
void FXWindow::setDefaultCursor(FXCursor* cursor)
{
    if (cursor == m_defaultCursor)
        return;
    if (!cursor) {
        fxreporterror(u"%s::setDefaultCursor: NULL cursor argument.\n", className());
        return;
    }
    if (handle()) {
        if (!cursor->handle())
            fxreporterror(u"%s::setDefaultCursor: Cursor has not been created yet.\n", className());
        else if (!holdsGrab())
            showCursor(cursor);
    }
    m_defaultCursor = cursor;
}

void FXWindow::setDragCursor(FXCursor* cursor)
{
    if (cursor == m_dragCursor)
        return;
    if (!cursor) {
        fxreporterror(u"%s::setDragCursor: NULL cursor argument.\n", className());
        return;
    }
    if (handle()) {
        if (!cursor->handle())
            fxreporterror(u"%s::setDragCursor: Cursor has not been created yet.\n", className());
        else if (holdsGrab() && app()->waitCount() == 0)
            showCursor(cursor);
    }
    m_dragCursor = cursor;
}

bool FXWindow::getCursorPosition(int32_t& x, int32_t& y, uint32_t& state) const
{
    if (!handle())
        return false;
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(nativeWindow(this), &point);
    x = point.x;
    y = point.y;
    state = fxmodifierstate();
    return true;
}

void FXWindow::translateCoordinatesFrom(int32_t& toX, int32_t& toY, const FXWindow* from, int32_t fromX,
    int32_t fromY) const
{
    if (!from) {
        fxreporterror(u"%s::translateCoordinatesFrom: from-window is NULL.\n", className());
        return;
    }
    toX = fromX;
    toY = fromY;
    if (handle() && from->handle()) {
        POINT point { fromX, fromY };
        MapWindowPoints(nativeWindow(from), nativeWindow(this), &point, 1);
        toX = point.x;
        toY = point.y;
    }
}

void FXWindow::translateCoordinatesTo(int32_t& toX, int32_t& toY, const FXWindow* to, int32_t fromX,
    int32_t fromY) const
{
    if (!to) {
        fxreporterror(u"%s::translateCoordinatesTo: to-window is NULL.\n", className());
        return;
    }
    to->translateCoordinatesFrom(toX, toY, this, fromX, fromY);
}

// The target is asked through the live-object record, so a target deleted
// behind the window's back is reported, never read.
int32_t FXWindow::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    if (isLayoutPending())
        layout();
    if (!(m_flags & FLAG_UPDATE))
        return 1;
    if (!m_target)
        return 0;
    if (!FXObject::isLive(m_target)) {
        fxreporterror(u"%s::onUpdate: %p references a deleted target object at %p.\n", className(),
            static_cast<const void*>(this), static_cast<const void*>(m_target));
        return 0;
    }
    return m_target->handleMessage(this, fxmakeselector(MSG_UPDATE, m_message), nullptr);
}

bool FXWindow::hasSelection() const
{
    return app()->selectionOwner() == this;
}

// The old owner is forgotten before it is told, so that its handler may take
// the selection straight back; it then keeps it, and the call still answers
// true: the selection was given up as asked, and taking it back was the old
// owner's own doing.
bool FXWindow::acquireSelection(const uint32_t* types, uint32_t count)
{
    if (!handle())
        return false;
    if (!types || count == 0) {
        fxreporterror(u"%s::acquireSelection: should have at least one type to select.\n", className());
        return false;
    }
    FXApp* application = app();
    if (FXWindow* owner = application->selectionOwner()) {
        application->setSelectionOwner(nullptr);
        application->setSelectionTypes(nullptr, 0);
        owner->handleMessage(application, fxmakeselector(MSG_SELECTION_LOST, 0), &application->event());
        if (application->selectionOwner())
            return true;
    }
    if (!application->setSelectionTypes(types, count))
        return false;
    application->setSelectionOwner(this);
    handleMessage(this, fxmakeselector(MSG_SELECTION_GAINED, 0), &application->event());
    return true;
}

bool FXWindow::releaseSelection()
{
    if (!handle() || !hasSelection())
        return false;
    FXApp* application = app();
    application->setSelectionOwner(nullptr);
    application->setSelectionTypes(nullptr, 0);
    handleMessage(this, fxmakeselector(MSG_SELECTION_LOST, 0), &application->event());
    return true;
}

bool FXWindow::hasClipboard() const
{
    return app()->clipboardOwner() == this;
}

bool FXWindow::acquireClipboard(const uint32_t* types, uint32_t count)
{
    if (!handle())
        return false;
    if (!types || count == 0) {
        fxreporterror(u"%s::acquireClipboard: should have at least one type to select.\n", className());
        return false;
    }
    if (!fxopenclipboard(nativeWindow(this)))
        return false;
    EmptyClipboard();
    for (uint32_t i = 0; i < count; ++i)
        SetClipboardData(types[i], nullptr);
    CloseClipboard();
    if (GetClipboardOwner() != nativeWindow(this))
        return false;
    app()->setClipboardOwner(this);
    handleMessage(this, fxmakeselector(MSG_CLIPBOARD_GAINED, 0), &app()->event());
    return true;
}
