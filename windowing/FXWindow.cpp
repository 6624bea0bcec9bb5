/*
 * Keeps a tree of windows and ties each to a native window that may come later or go earlier than
 * the object. Constructors link a window into its parent's child list; create() then makes the
 * native window, parents and owners first, and destroy() removes it while the object lives on.
 * Setters record state in fields and flags and pass it to the native window only when there is a
 * handle. Native events arrive as messages, are routed through the map below, and mostly go on to
 * the target under the window's own message id. A pending-layout flag ties together sizing, moving
 * and showing.
 */
#include "windowing/FXWindow.h"

#include "foundation/FXAccelTable.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXCursor.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXRegion.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXShell.h"
#include "windowing/FXVisual.h"
#include "windowing/native_window.h"

#include <windows.h>

#include <algorithm>
#include <utility>

// Each entry pairs a message type and an id with a handler. Id 0 serves the window's own events,
// and the CMD_ ids serve commands that other objects send to it. The choice of forwarding handler
// decides whether a disabled window still passes the event on and what it answers.
FX_IMPLEMENT(FXWindow,
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_FOCUS_SELF, 0, onFocusSelf),
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_CONFIGURE, 0, onForward),
    FX_MAPFUNC(MSG_MOUSEWHEEL, 0, onForwardWhenEnabled),
    FX_MAPFUNC(MSG_MAP, 0, onForward),
    FX_MAPFUNC(MSG_UNMAP, 0, onUnmap),
    FX_MAPFUNC(MSG_DRAGGED, 0, onForward),
    FX_MAPFUNC(MSG_DESTROY, 0, onDestroy),
    FX_MAPFUNC(MSG_SELECTION_LOST, 0, onForwardAlways),
    FX_MAPFUNC(MSG_SELECTION_GAINED, 0, onForwardAlways),
    FX_MAPFUNC(MSG_SELECTION_REQUEST, 0, onForward),
    FX_MAPFUNC(MSG_CLIPBOARD_LOST, 0, onForwardAlways),
    FX_MAPFUNC(MSG_CLIPBOARD_GAINED, 0, onForwardAlways),
    FX_MAPFUNC(MSG_CLIPBOARD_REQUEST, 0, onForward),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onForwardAlways),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onForwardWhenEnabled),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onForwardWhenEnabled),
    FX_MAPFUNC(MSG_DND_ENTER, 0, onForward),
    FX_MAPFUNC(MSG_DND_LEAVE, 0, onForward),
    FX_MAPFUNC(MSG_DND_DROP, 0, onForward),
    FX_MAPFUNC(MSG_DND_MOTION, 0, onForward),
    FX_MAPFUNC(MSG_DND_REQUEST, 0, onForward),
    FX_MAPFUNC(MSG_BEGINDRAG, 0, onForward),
    FX_MAPFUNC(MSG_ENDDRAG, 0, onForward),
    FX_MAPFUNC(MSG_UPDATE, CMD_TOGGLESHOWN, onUpdToggleShown),
    FX_MAPFUNC(MSG_UPDATE, CMD_DELETE, onUpdYes),
    FX_MAPFUNC(MSG_COMMAND, CMD_SHOW, onCmdShow),
    FX_MAPFUNC(MSG_COMMAND, CMD_HIDE, onCmdHide),
    FX_MAPFUNC(MSG_COMMAND, CMD_TOGGLESHOWN, onCmdToggleShown),
    FX_MAPFUNC(MSG_COMMAND, CMD_RAISE, onCmdRaise),
    FX_MAPFUNC(MSG_COMMAND, CMD_LOWER, onCmdLower),
    FX_MAPFUNC(MSG_COMMAND, CMD_ENABLE, onCmdEnable),
    FX_MAPFUNC(MSG_COMMAND, CMD_DISABLE, onCmdDisable),
    FX_MAPFUNC(MSG_COMMAND, CMD_UPDATE, onCmdUpdate),
    FX_MAPFUNC(MSG_COMMAND, CMD_DELETE, onCmdDelete))

namespace {

// A link of a window made by class name stays not set until it is loaded.
bool isSet(const void* pointer)
{
    // Null and the not-set marker both count as unset, so a pointer that passes may be
    // dereferenced.
    return pointer && pointer != fxnotset<void>();
}

// The native styles of the kinds of window.
constexpr DWORD child_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD top_window_style = WS_OVERLAPPEDWINDOW;
constexpr DWORD popup_style = WS_POPUP;
// WS_EX_TOOLWINDOW keeps popups and plain shells off the taskbar; top windows go without it and
// appear there.
constexpr DWORD popup_extended_style = WS_EX_TOOLWINDOW;
constexpr DWORD shell_style = WS_POPUP | WS_CAPTION;
constexpr DWORD shell_extended_style = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME;

// The value of the aware property: the toolkit's drag-and-drop version.
constexpr uintptr_t aware_version = 4;

// Top windows are a class of their own above this one; it is known here by
// its registered name.
bool isTopWindow(const FXWindow* window)
{
    const FXClassRecord* topWindow = FXClassRecord::findByName(u"FXTopWindow");
    // When no class of that name is registered the answer is false, and create() falls back to the
    // popup or shell styles.
    return topWindow && FXClassRecord::derivesFrom(window->classRecord(), topWindow);
}

// The rectangle clipped to the window's client area, empty when nothing of
// it lies inside.
RECT clippedToWindow(const FXWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // With x = -5 and width = 20 in a window 10 wide, left becomes 0 and right becomes min(15, 10)
    // = 10.
    RECT rectangle { std::max(x, 0), std::max(y, 0), std::min(x + width, window->width()),
        std::min(y + height, window->height()) };
    if (rectangle.right <= rectangle.left || rectangle.bottom <= rectangle.top)
        return {};
    return rectangle;
}

bool isEmpty(const RECT& rectangle)
{
    // Zero and negative extents both count as empty, as does the all-zero rectangle returned
    // above.
    return rectangle.right <= rectangle.left || rectangle.bottom <= rectangle.top;
}

} // namespace

// For a window made by class name and then filled by load(). The links hold the marker, not null,
// so the destructor and save() must test them with isSet() before use.
FXWindow::FXWindow()
    : m_parent(fxnotset<FXWindow>())
    , m_owner(fxnotset<FXWindow>())
    , m_firstChild(fxnotset<FXWindow>())
    , m_lastChild(fxnotset<FXWindow>())
    , m_nextSibling(fxnotset<FXWindow>())
    , m_previousSibling(fxnotset<FXWindow>())
    , m_focusChild(fxnotset<FXWindow>())
    , m_defaultCursor(fxnotset<FXCursor>())
    , m_dragCursor(fxnotset<FXCursor>())
    , m_accelTable(fxnotset<FXAccelTable>())
{
}

// Makes the root of the tree: it is appended to no parent, and its key starts the numbering at 1.
FXWindow::FXWindow(FXApp* application, FXVisual* visual)
    : FXDrawable(application, 1, 1)
    , m_key(1)
    , m_defaultCursor(application->stockCursor(FXApp::arrowCursor))
    , m_dragCursor(application->stockCursor(FXApp::arrowCursor))
    , m_flags(root_flags)
    , m_options(root_options)
{
    setVisual(visual);
}

// Makes a shell. In the tree it is a child of the root, whatever its owner; the owner is kept
// apart and may be null, in which case create() uses the root's native window instead.
FXWindow::FXWindow(FXApp* application, FXWindow* owner, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height)
    : FXDrawable(application, width, height)
    , m_owner(owner)
    , m_defaultCursor(application->stockCursor(FXApp::arrowCursor))
    , m_dragCursor(application->stockCursor(FXApp::arrowCursor))
    , m_x(x)
    , m_y(y)
    , m_backColor(application->baseColor())
    , m_flags(shell_flags)
    , m_options(options)
{
    setVisual(application->defaultVisual());
    appendTo(application->rootWindow());
}

// Makes an ordinary child, whose owner and parent are the same window. The parent must not be
// null, because its application is read before the body runs.
FXWindow::FXWindow(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXDrawable(parent->app(), width, height)
    , m_owner(parent)
    , m_defaultCursor(parent->app()->stockCursor(FXApp::arrowCursor))
    , m_dragCursor(parent->app()->stockCursor(FXApp::arrowCursor))
    , m_x(x)
    , m_y(y)
    , m_backColor(parent->app()->baseColor())
    , m_flags(child_flags)
    , m_options(options)
{
    setVisual(parent->visual());
    appendTo(parent);
}

FXWindow::~FXWindow()
{
    // The window owns its accelerator table, so a table must not be shared between windows.
    if (isSet(m_accelTable))
        delete m_accelTable;
    m_accelTable = nullptr;
    // Kept in a local because unlink() clears m_parent, while the steps after it still need the
    // parent.
    FXWindow* parent = isSet(m_parent) ? m_parent : nullptr;
    if (parent && parent->m_focusChild == this)
        parent->m_focusChild = nullptr;
    forgetAsDefaultButton();
    unlink();
    if (isSet(app()))
        app()->forgetWindow(this, parent);
    // Asked for after unlink(), so that the parent's next layout no longer finds this window among
    // its children.
    if (parent)
        parent->requestLayout();
    // The parts of derived classes are gone by now, so virtual calls made from here on reach this
    // class's versions.
    destroy();
}

// Any shell may hold the window as its default button, not only the one its
// owners lead to now: the shells are the root's children. A shell being
// deleted is no FXShell by then, its own part gone, and holds none.
void FXWindow::forgetAsDefaultButton()
{
    // Without an application or a root window there is no list of shells to search.
    if (!isSet(app()) || !app()->rootWindow())
        return;
    for (FXWindow* window = app()->rootWindow()->m_firstChild; window; window = window->m_nextSibling) {
        if (window->isInstanceOf<FXShell>() && window->getDefaultButton() == this)
            static_cast<FXShell*>(window)->setDefaultButton(nullptr);
    }
}

// A default button moved out of its shell, alone or inside this window, is
// that shell's default no longer.
void FXWindow::leaveDefaultButtonOf(FXWindow* oldShell) const
{
    // Must run after the owner has changed, since getShell() has to give the new shell.
    // isAncestorOf() counts the window itself, which covers the button being moved alone, and is
    // false for a null default button.
    if (oldShell && oldShell != getShell() && oldShell->isInstanceOf<FXShell>()
        && isAncestorOf(oldShell->getDefaultButton()))
        static_cast<FXShell*>(oldShell)->setDefaultButton(nullptr);
}

// Links the window as the last child. It overwrites the old links without repairing the old
// neighbours, so a window that already has a parent must go through unlink() first.
void FXWindow::appendTo(FXWindow* parent)
{
    m_parent = parent;
    m_previousSibling = parent->m_lastChild;
    m_nextSibling = nullptr;
    // Keys rise along the list: after a last sibling with key 7 this window gets 8, and a first
    // child gets 1.
    m_key = m_previousSibling ? m_previousSibling->m_key + 1 : 1;
    if (m_previousSibling)
        m_previousSibling->m_nextSibling = this;
    else
        parent->m_firstChild = this;
    parent->m_lastChild = this;
}

// Joins the neighbours to each other, or moves the parent's first or last pointer when there is no
// neighbour on that side. With m_parent cleared at the end, a second call does nothing.
void FXWindow::unlink()
{
    if (!isSet(m_parent))
        return;
    if (isSet(m_previousSibling) && m_previousSibling)
        m_previousSibling->m_nextSibling = m_nextSibling;
    else
        m_parent->m_firstChild = isSet(m_nextSibling) ? m_nextSibling : nullptr;
    if (isSet(m_nextSibling) && m_nextSibling)
        m_nextSibling->m_previousSibling = m_previousSibling;
    else
        m_parent->m_lastChild = isSet(m_previousSibling) ? m_previousSibling : nullptr;
    m_parent = nullptr;
    m_nextSibling = nullptr;
    m_previousSibling = nullptr;
}

// Follows owners, not parents, because a shell's parent is the root. The search starts at the
// window itself, so a shell returns itself; null means that no owner on the way is a shell.
FXWindow* FXWindow::getShell() const
{
    for (const FXWindow* window = this; window; window = window->m_owner) {
        if (window->m_flags & FLAG_SHELL)
            return const_cast<FXWindow*>(window);
    }
    return nullptr;
}

FXWindow* FXWindow::getRoot() const
{
    const FXWindow* window = this;
    while (window->m_parent)
        window = window->m_parent;
    return const_cast<FXWindow*>(window);
}

// Brings both windows to the same depth, then climbs in step until they meet. With depths 4 and 2,
// the first climbs two levels before the comparison starts. Windows in separate trees run out of
// parents together and give null; a null argument gives the root.
FXWindow* FXWindow::commonAncestor(const FXWindow* other) const
{
    if (!other)
        return getRoot();
    // Counts the steps up to the root, which itself has depth 0.
    auto depth = [](const FXWindow* window) {
        int32_t levels = 0;
        for (; window->m_parent; window = window->m_parent)
            ++levels;
        return levels;
    };
    const FXWindow* one = this;
    int32_t oneDepth = depth(one);
    int32_t otherDepth = depth(other);
    for (; oneDepth > otherDepth; --oneDepth)
        one = one->m_parent;
    for (; otherDepth > oneDepth; --otherDepth)
        other = other->m_parent;
    while (one != other) {
        one = one->m_parent;
        other = other->m_parent;
    }
    return const_cast<FXWindow*>(one);
}

// Counts the siblings in front of the child, so the third child gives 2. Null, or a window with
// another parent, gives -1.
int32_t FXWindow::indexOfChild(const FXWindow* child) const
{
    if (!child || child->m_parent != this)
        return -1;
    int32_t index = 0;
    for (const FXWindow* sibling = child->m_previousSibling; sibling; sibling = sibling->m_previousSibling)
        ++index;
    return index;
}

FXWindow* FXWindow::childAtIndex(int32_t index) const
{
    if (index < 0)
        return nullptr;
    FXWindow* child = m_firstChild;
    // Index 2 takes two steps from the first child; an index past the end runs off the list and
    // gives null.
    while (child && index-- > 0)
        child = child->m_nextSibling;
    return child;
}

// A window counts as its own ancestor here, and reparent() relies on that to refuse moving a
// window into itself. Null gives false.
bool FXWindow::isAncestorOf(const FXWindow* window) const
{
    for (; window; window = window->m_parent) {
        if (window == this)
            return true;
    }
    return false;
}

// Marks the whole chain from the root down to this window, since a change here may alter the space
// its ancestors need. Nothing is laid out yet.
void FXWindow::requestLayout()
{
    if (m_parent)
        m_parent->requestLayout();
    m_flags |= FLAG_LAYOUT;
}

void FXWindow::forceRefresh()
{
    handleMessage(this, fxmakeselector(MSG_UPDATE, 0), nullptr);
    // The next sibling is read only after the child's refresh returns, so an update handler must
    // not delete the window it runs for.
    for (FXWindow* child = m_firstChild; child; child = child->m_nextSibling)
        child->forceRefresh();
}

// Makes the native window from the recorded place, size and flags. An existing handle ends the
// call at once; each failure is reported and leaves the window without a handle, so the call can
// be repeated.
void FXWindow::create()
{
    if (handle())
        return;
    if (m_parent && !m_parent->handle()) {
        fxreporterror(u"%s::create: trying to create window before creating parent window.\n", className());
        return;
    }
    if (m_owner && !m_owner->handle()) {
        fxreporterror(u"%s::create: trying to create window before creating owner window.\n", className());
        return;
    }
    if (!isSet(visual())) {
        fxreporterror(u"%s::create: trying to create window without a visual.\n", className());
        return;
    }
    // The visual and both cursors are created first, so that they are ready when the native window
    // begins to receive messages.
    visual()->create();
    m_defaultCursor->create();
    m_dragCursor->create();

    DWORD style = child_style;
    DWORD extendedStyle = 0;
    HWND parentWindow = m_parent ? nativeWindow(m_parent) : nullptr;
    const bool shell = m_flags & FLAG_SHELL;
    if (shell) {
        // An owned shell is made with its owner's native window, a shell without owner with the
        // root's. The parent in the tree is not used here.
        parentWindow = m_owner ? nativeWindow(m_owner) : nativeWindow(getRoot());
        if (isTopWindow(this)) {
            style = top_window_style;
        } else if (isPopup()) {
            style = popup_style;
            extendedStyle = popup_extended_style;
        } else {
            style = shell_style;
            extendedStyle = shell_extended_style;
        }
    }
    HWND window = nullptr;
    {
        // Windows sends messages to the new window before CreateWindowExA returns, when the handle
        // is not yet stored. For that time this object names the window being made to the
        // application.
        FXApp::creation making(*app(), this);
        // Width and height are at least 1 here, whatever was asked for.
        window = createNativeWindow(extendedStyle, getWindowClassName(), style, m_x, m_y,
            std::max(width(), 1), std::max(height(), 1), parentWindow, app()->display(), this);
    }
    if (!window) {
        fxreporterror(u"%s::create: unable to create window. Code=%d\n", className(), int(GetLastError()));
        return;
    }
    setHandle(window);
    if (shell)
        SetPropA(window, MAKEINTATOM(app()->awareAtom()), reinterpret_cast<HANDLE>(aware_version));
    // A window whose layout is pending is not shown here, so it does not appear with its contents
    // unplaced. SW_SHOWNOACTIVATE leaves the active window as it is.
    if (isShown() && !isLayoutPending() && !IsWindowVisible(window))
        ShowWindow(window, SW_SHOWNOACTIVATE);
}

// Lets go of the handle without destroying the native window, unlike destroy().
void FXWindow::detach()
{
    if (isSet(visual()))
        visual()->detach();
    setHandle(nullptr);
}

void FXWindow::destroy()
{
    if (!handle())
        return;
    if (app()->displayOpen()) {
        // Windows expects properties to be removed before their window is destroyed, so this comes
        // ahead of the call below.
        if (m_flags & FLAG_SHELL)
            RemovePropA(nativeWindow(this), MAKEINTATOM(app()->awareAtom()));
        // The procedure sends MSG_DESTROY on the way, which forgets the
        // handle and the shown flag. Destroyed on purpose, the window stays
        // meant to be shown, so that made again (a dialog run once more) it
        // comes back with all it showed.
        const uint32_t shown = m_flags & FLAG_SHOWN;
        app()->destroyNativeWindow(nativeWindow(this));
        m_flags |= shown;
    }
    // With the display closed no MSG_DESTROY is sent, so the grab and the handle are also dropped
    // here.
    if (holdsGrab())
        app()->setGrabWindow(nullptr);
    setHandle(nullptr);
}

// Stores the size and, once created, passes it on and lays out the contents. Without a handle only
// the fields change, and create() uses them later.
void FXWindow::resize(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The stored size is never below 1, so the request is compared in that form: resize(0, 20) on
    // a window stored as 1 by 20 is no change. A pending layout gets past this test even when the
    // size is the same.
    if (!isLayoutPending() && std::max(width, 1) == this->width() && std::max(height, 1) == this->height())
        return;
    setSize(width, height);
    if (!handle())
        return;
    SetWindowPos(nativeWindow(this), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
}

void FXWindow::setWidth(int32_t width)
{
    resize(std::max(width, 0), height());
}

// Only marks the area for painting; the paint message comes later through the message loop. Areas
// outside the window are dropped.
void FXWindow::update(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!handle())
        return;
    const RECT rectangle = clippedToWindow(this, x, y, width, height);
    if (!isEmpty(rectangle))
        InvalidateRect(nativeWindow(this), &rectangle, TRUE);
}

void FXWindow::update()
{
    update(0, 0, width(), height());
}

void FXWindow::repaint(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!handle())
        return;
    const RECT rectangle = clippedToWindow(this, x, y, width, height);
    // RDW_UPDATENOW without RDW_INVALIDATE adds nothing to the area to paint: it paints at once
    // what was already marked inside the rectangle. To force a redraw, call update() first.
    if (!isEmpty(rectangle))
        RedrawWindow(nativeWindow(this), &rectangle, nullptr, RDW_UPDATENOW);
}

void FXWindow::repaint()
{
    repaint(0, 0, width(), height());
}

void FXWindow::scroll(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dx, int32_t dy)
{
    if (!handle() || (dx == 0 && dy == 0))
        return;
    const RECT rectangle { x, y, x + width, y + height };
    // The same rectangle serves as source and clip, so pixels outside it stay as they are.
    // SW_INVALIDATE marks the uncovered strip for painting; child windows are not moved.
    ScrollWindowEx(nativeWindow(this), dx, dy, &rectangle, &rectangle, nullptr, nullptr, SW_INVALIDATE);
}

// Climbs from the window itself through its parents and takes the first table found, so a table on
// an inner window hides those further out.
FXAccelTable* FXWindow::nearestAccelTable() const
{
    for (const FXWindow* window = this; isSet(window); window = window->m_parent) {
        if (isSet(window->m_accelTable))
            return window->m_accelTable;
    }
    return nullptr;
}

void FXWindow::addHotKey(uint32_t code)
{
    if (FXAccelTable* table = nearestAccelTable())
        table->bind(code, this, fxmakeselector(MSG_KEYPRESS, CMD_HOTKEY), fxmakeselector(MSG_KEYRELEASE, CMD_HOTKEY));
}

void FXWindow::removeHotKey(uint32_t code)
{
    // The table is looked up anew, so it is the one the window reaches now; call this before
    // moving the window to a parent with another table.
    if (FXAccelTable* table = nearestAccelTable())
        table->unbind(code);
}

void FXWindow::setLayoutFlags(uint32_t flags)
{
    // Only the bits in layout_hints come from the argument. The other options keep their values,
    // and other bits passed in are ignored.
    const uint32_t options = (m_options & ~layout_hints) | (flags & layout_hints);
    if (options == m_options)
        return;
    m_options = options;
    requestLayout();
}

void FXWindow::grab()
{
    if (!handle())
        return;
    if (!m_dragCursor->handle())
        fxreporterror(u"%s::grab: Cursor has not been created yet.\n", className());
    if (!isShown())
        fxreportwarning(u"%s::grab: Window is not visible.\n", className());
    SetCapture(nativeWindow(this));
    // SetCapture does not report failure, so the outcome is read back, and the capture is noted
    // with the application only when this window really has it.
    if (GetCapture() == nativeWindow(this))
        app()->noteCaptureTaken(nativeWindow(this));
    else
        fxreportwarning(u"%s::grab: grab failed!\n", className());
    // While the application's wait count is above 0 the cursor is left alone.
    if (app()->waitCount() == 0)
        SetCursor(static_cast<HCURSOR>(m_dragCursor->handle()));
    app()->setGrabWindow(this);
}

void FXWindow::ungrab()
{
    if (!handle())
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The grab is cleared first, so that
    // by then the application no longer names this window as the one grabbing.
    app()->setGrabWindow(nullptr);
    ReleaseCapture();
    if (app()->waitCount() == 0)
        SetCursor(static_cast<HCURSOR>(m_defaultCursor->handle()));
}

bool FXWindow::holdsGrab() const
{
    // A window made by class name may have no application yet, and then holds no grab.
    return isSet(app()) && app()->grabWindow() == this;
}

namespace {

// The context of the paint under way; each paint would otherwise get a
// second context of its window beside the one it began with.
FXWindow::PaintLoan paintLoan { nullptr, nullptr };

}

// Swaps in the new loan and hands back the previous one, which the caller can put back afterwards,
// as when one paint runs inside another.
FXWindow::PaintLoan FXWindow::lendPaintDC(PaintLoan loan)
{
    return std::exchange(paintLoan, loan);
}

HDC__* FXWindow::getDC()
{
    // The paint's context is lent to one user at a time: a second request during the loan gets a
    // context of its own from GetDC.
    if (paintLoan.window == this && paintLoan.dc && !paintLoan.lent) {
        paintLoan.lent = true;
        return paintLoan.dc;
    }
    return GetDC(nativeWindow(this));
}

void FXWindow::releaseDC(HDC__* dc)
{
    // The lent context belongs to the paint that began it, so it must not go to ReleaseDC.
    // Clearing it also ends the loan for good: later requests in the same paint use GetDC.
    if (paintLoan.window == this && paintLoan.lent && dc == paintLoan.dc) {
        paintLoan.dc = nullptr;
        return;
    }
    ReleaseDC(nativeWindow(this), dc);
}

const char* FXWindow::getWindowClassName() const
{
    return "FXWindow";
}

intptr_t FXWindow::defaultWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window gets no title and no menu. creationData reaches the window procedure in the
// CREATESTRUCT of the creation messages; create() passes the window object there.
HWND__* FXWindow::createNativeWindow(uint32_t extendedStyle, const char* className, uint32_t style,
    int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parentWindow, HINSTANCE__* instance,
    void* creationData)
{
    return CreateWindowExA(extendedStyle, className, nullptr, style, x, y, width, height, parentWindow,
        nullptr, instance, creationData);
}

// For a shell that is not a top window, create() picks the popup styles on true and the captioned
// shell styles on false.
bool FXWindow::isPopup() const
{
    return false;
}

// Places no children here and only ends the pending state. Until that happens, resize() and move()
// treat even an unchanged size or place as work to do.
void FXWindow::layout()
{
    m_flags &= ~FLAG_LAYOUT;
}

int32_t FXWindow::preferredWidth()
{
    return 1;
}

int32_t FXWindow::preferredHeight()
{
    return 1;
}

// The height does not affect the width here, and likewise the other way round below.
int32_t FXWindow::preferredWidthForHeight(int32_t)
{
    return preferredWidth();
}

int32_t FXWindow::preferredHeightForWidth(int32_t)
{
    return preferredHeight();
}

bool FXWindow::canFocus() const
{
    return false;
}

bool FXWindow::isComposite() const
{
    return false;
}

// The point is in the parent's coordinates, and the right and bottom edges lie outside: with m_x =
// 10 and a width of 5, 10 to 14 are inside and 15 is not.
bool FXWindow::contains(int32_t parentX, int32_t parentY) const
{
    return m_x <= parentX && parentX < m_x + width() && m_y <= parentY && parentY < m_y + height();
}

bool FXWindow::allowsInputWhenModal() const
{
    return false;
}

// Adds the full client area as one rectangle, in the window's own coordinates.
void FXWindow::addClientRegion(FXRegion& region)
{
    region += FXRegion(0, 0, width(), height());
}

FXWindow* FXWindow::getDefaultButton() const
{
    return nullptr;
}

FXWindow* FXWindow::getFocus() const
{
    return m_focusChild;
}

void FXWindow::enable()
{
    if (isEnabled())
        return;
    m_flags |= FLAG_ENABLED;
    if (handle())
        EnableWindow(nativeWindow(this), TRUE);
}

void FXWindow::disable()
{
    // Comes before the test, so the focus is given up even when the window is already disabled.
    killFocus();
    if (!isEnabled())
        return;
    m_flags &= ~FLAG_ENABLED;
    if (!handle())
        return;
    EnableWindow(nativeWindow(this), FALSE);
    // A disabled window must not go on receiving the pointer. Its target still hears of the lost
    // grab, although the enabled flag is already cleared, because MSG_UNGRABBED goes through
    // onForwardAlways.
    if (holdsGrab()) {
        ReleaseCapture();
        SetCursor(static_cast<HCURSOR>(m_defaultCursor->handle()));
        handleMessage(this, fxmakeselector(MSG_UNGRABBED, 0), &app()->event());
        app()->setGrabWindow(nullptr);
    }
}

void FXWindow::raise()
{
    // Changes only the stacking order: the flags keep place and size, and the window is not
    // activated.
    if (handle())
        SetWindowPos(nativeWindow(this), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FXWindow::lower()
{
    if (handle())
        SetWindowPos(nativeWindow(this), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Stores the new place and moves the native window if there is one. The contents move with it, so
// layout() runs only when it was already pending.
void FXWindow::move(int32_t x, int32_t y)
{
    if (!isLayoutPending() && x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    if (!handle())
        return;
    SetWindowPos(nativeWindow(this), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (isLayoutPending())
        layout();
}

// Moves and resizes in one native call, where move() followed by resize() would need two.
void FXWindow::position(int32_t x, int32_t y, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Compared as stored, never below 1, as resize does: a repeated request
    // below 1 is no change.
    const bool resized = std::max(width, 1) != this->width() || std::max(height, 1) != this->height();
    if (resized || x != m_x || y != m_y) {
        m_x = x;
        m_y = y;
        setSize(width, height);
        if (handle())
            SetWindowPos(nativeWindow(this), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A pure move needs no layout. A pending one is done even if neither place nor size changed.
    if (handle() && (isLayoutPending() || resized))
        layout();
}

// Moves the window, with all below it, to another parent. The checks come first, so a refused call
// leaves the tree as it was. Both windows must have native windows or both must lack them, because
// SetParent needs two handles.
void FXWindow::reparent(FXWindow* newParent)
{
    if (!newParent) {
        fxreporterror(u"%s::reparent: NULL parent specified.\n", className());
        return;
    }
    if (!m_parent) {
        fxreporterror(u"%s::reparent: cannot reparent root window.\n", className());
        return;
    }
    // A child of the root is a shell, and shells neither become ordinary children nor the reverse.
    if (m_parent == getRoot() || newParent == getRoot()) {
        fxreporterror(u"%s::reparent: cannot reparent toplevel window.\n", className());
        return;
    }
    if (isAncestorOf(newParent)) {
        fxreporterror(u"%s::reparent: new parent is child of window.\n", className());
        return;
    }
    if (handle() && !newParent->handle()) {
        fxreporterror(u"%s::reparent: new parent not created yet.\n", className());
        return;
    }
    if (!handle() && newParent->handle()) {
        fxreporterror(u"%s::reparent: window not created yet.\n", className());
        return;
    }
    if (newParent == m_parent)
        return;
    killFocus();
    // The old parent has to be told while m_parent still leads to it.
    m_parent->requestLayout();
    // Read before m_owner changes, since getShell() follows the owners.
    FXWindow* oldShell = getShell();
    const uint32_t key = m_key;
    unlink();
    appendTo(newParent);
    // appendTo() has just given a key for the new place in the list; the window keeps its earlier
    // key instead.
    m_key = key;
    // From here getShell() leads to the new shell, which the next call compares with the old one.
    m_owner = newParent;
    leaveDefaultButtonOf(oldShell);
    if (handle() && newParent->handle())
        SetParent(nativeWindow(this), nativeWindow(newParent));
    requestLayout();
}

// The flag is set even if the native window cannot appear yet: without a handle, create() shows it
// later, and with a layout pending ShowWindow is not called here.
void FXWindow::show()
{
    if (isShown())
        return;
    m_flags |= FLAG_SHOWN;
    if (handle() && !isLayoutPending() && !IsWindowVisible(nativeWindow(this)))
        ShowWindow(nativeWindow(this), SW_SHOWNOACTIVATE);
}

void FXWindow::hide()
{
    if (!isShown())
        return;
    // The focus is given up first, while the window still counts as shown.
    killFocus();
    m_flags &= ~FLAG_SHOWN;
    if (handle())
        ShowWindow(nativeWindow(this), SW_HIDE);
}

void FXWindow::setBackColor(FXColor colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

// Writes the links, then the plain fields, in exactly the order load() reads them; a field added
// to one must go to the same place in the other. Unset links are written as null, as the marker is
// no real object.
void FXWindow::save(FXStream& stream) const
{
    FXDrawable::save(stream);
    const FXObject* references[] = { m_parent, m_owner, m_firstChild, m_lastChild, m_nextSibling,
        m_previousSibling, m_focusChild, m_defaultCursor, m_dragCursor, m_accelTable, m_target };
    for (const FXObject* object : references)
        stream.saveObject(isSet(object) ? object : nullptr);
    stream << m_message << m_x << m_y << m_backColor << m_options << m_key;
}

// Replaces the not-set markers with the stored links. Afterwards an absent link is null.
void FXWindow::load(FXStream& stream)
{
    FXDrawable::load(stream);
    stream.loadObject(m_parent);
    stream.loadObject(m_owner);
    stream.loadObject(m_firstChild);
    stream.loadObject(m_lastChild);
    stream.loadObject(m_nextSibling);
    stream.loadObject(m_previousSibling);
    stream.loadObject(m_focusChild);
    stream.loadObject(m_defaultCursor);
    stream.loadObject(m_dragCursor);
    stream.loadObject(m_accelTable);
    stream.loadObject(m_target);
    stream >> m_message >> m_x >> m_y >> m_backColor >> m_options >> m_key;
}

// Passes the event to the target with its type kept and its id replaced by m_message, so that the
// target can tell its senders apart. Any non-zero answer becomes 1; without a target the answer is
// 0.
int32_t FXWindow::forward(FXSelector selector, void* data)
{
    if (!m_target)
        return 0;
    return m_target->handleMessage(this, fxmakeselector(fxselectortype(selector), m_message), data) ? 1 : 0;
}

int32_t FXWindow::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    dc.setForeground(m_backColor);
    // Fills from corner to corner with the background colour, not just the area that was exposed.
    dc.fillRectangle(0, 0, width(), height());
    return 1;
}

// Motion is not forwarded to the target; 0 says that it was not handled.
int32_t FXWindow::onMotion(FXObject*, FXSelector, void*)
{
    return 0;
}

int32_t FXWindow::onDestroy(FXObject*, FXSelector, void*)
{
    // Done while the handle is still set, because nativeWindow() needs it. It cuts the native
    // window's link to this object.
    SetWindowLongPtrA(nativeWindow(this), GWLP_USERDATA, 0);
    if (holdsGrab())
        app()->setGrabWindow(nullptr);
    setHandle(nullptr);
    // No leave comes for a window that is gone: the pointer is off it, and
    // made again under a pointer that has not moved, it is not under it.
    m_flags &= ~(FLAG_SHOWN | FLAG_FOCUSED | FLAG_HOT | FLAG_TIP);
    // The pointer's window becomes the parent, which is null when the destructor has already
    // unlinked this one.
    if (isUnderCursor())
        app()->setCursorWindow(m_parent);
    return 1;
}

int32_t FXWindow::onUnmap(FXObject*, FXSelector selector, void* data)
{
    // A window that is no longer visible gives up the grab, before the target hears that it was
    // hidden.
    if (holdsGrab())
        app()->setGrabWindow(nullptr);
    return forward(selector, data);
}

int32_t FXWindow::onForward(FXObject*, FXSelector selector, void* data)
{
    return forward(selector, data);
}

// Used for keys and the mouse wheel: a disabled window answers 0, as if it had not handled them.
int32_t FXWindow::onForwardWhenEnabled(FXObject*, FXSelector selector, void* data)
{
    return isEnabled() ? forward(selector, data) : 0;
}

// Answers 1 whatever the target says, even with no target, so these notices count as handled.
int32_t FXWindow::onForwardAlways(FXObject*, FXSelector selector, void* data)
{
    forward(selector, data);
    return 1;
}

int32_t FXWindow::onButtonPress(FXObject*, FXSelector selector, void* data)
{
    m_flags &= ~FLAG_TIP;
    // The focus request goes out before the enabled test, so a disabled window gets it too; only
    // the grab and the forwarding are held back.
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    if (!isEnabled())
        return 0;
    // Taken before the target is told, so that the release comes to this window even if the
    // pointer leaves it.
    grab();
    return forward(selector, data);
}

int32_t FXWindow::onButtonRelease(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    // Released first, so that the target's handler runs without the grab and may, for example, let
    // another window take it.
    ungrab();
    return forward(selector, data);
}

// Lets a button or menu entry mirror this window's state: the sender is enabled, shown, and then
// given the value 1 if the window is shown or 0 if not.
int32_t FXWindow::onUpdToggleShown(FXObject* sender, FXSelector, void*)
{
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_ENABLE), nullptr);
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SHOW), nullptr);
    // The number itself travels in the pointer argument; it is not an address.
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETVALUE),
        reinterpret_cast<void*>(intptr_t(isShown() ? 1 : 0)));
    return 1;
}

// Makes the sender available without conditions, since deleting the window is possible at any
// time.
int32_t FXWindow::onUpdYes(FXObject* sender, FXSelector, void*)
{
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_ENABLE), nullptr);
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SHOW), nullptr);
    return 1;
}

int32_t FXWindow::onCmdShow(FXObject*, FXSelector, void*)
{
    if (!isShown()) {
        // Must come before requestLayout(): that sets the pending flag, and show() would then skip
        // ShowWindow.
        show();
        requestLayout();
    }
    return 1;
}

int32_t FXWindow::onCmdHide(FXObject*, FXSelector, void*)
{
    if (isShown()) {
        hide();
        // The parent has to share out the freed space; hide() does not ask for that itself.
        requestLayout();
    }
    return 1;
}

int32_t FXWindow::onCmdToggleShown(FXObject*, FXSelector, void*)
{
    if (isShown())
        hide();
    else
        show();
    // Needed both ways, as the space is either taken or freed, and placed after show() for the
    // same reason as in onCmdShow().
    requestLayout();
    return 1;
}

int32_t FXWindow::onCmdRaise(FXObject*, FXSelector, void*)
{
    raise();
    return 1;
}

int32_t FXWindow::onCmdLower(FXObject*, FXSelector, void*)
{
    lower();
    return 1;
}

int32_t FXWindow::onCmdEnable(FXObject*, FXSelector, void*)
{
    enable();
    return 1;
}

int32_t FXWindow::onCmdDisable(FXObject*, FXSelector, void*)
{
    disable();
    return 1;
}

int32_t FXWindow::onCmdUpdate(FXObject*, FXSelector, void*)
{
    // Marks the whole window for painting later; nothing is drawn before this returns.
    update();
    return 1;
}

// The window is gone when this returns: whoever sent the command uses only
// the answer.
int32_t FXWindow::onCmdDelete(FXObject*, FXSelector, void*)
{
    // Needs a window allocated with new, and no member may be touched after this line.
    delete this;
    return 1;
}
