#include "windowing/FXWindow.h"

#include "foundation/FXAccelTable.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXRegion.h"
#include "windowing/FXRootWindow.h"

#include <windows.h>

#include <algorithm>

FX_IMPLEMENT(FXWindow)

namespace {

// A link of a window made by class name stays not set until it is loaded.
bool isSet(const void* pointer)
{
    return pointer && pointer != fxnotset<void>();
}

HWND nativeWindow(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

} // namespace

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
    if (isSet(m_accelTable))
        delete m_accelTable;
    m_accelTable = nullptr;
    FXWindow* parent = isSet(m_parent) ? m_parent : nullptr;
    if (parent && parent->m_focusChild == this)
        parent->m_focusChild = nullptr;
    unlink();
    if (isSet(app()))
        app()->forgetWindow(this, parent);
    if (parent)
        parent->requestLayout();
    destroy();
}

void FXWindow::appendTo(FXWindow* parent)
{
    m_parent = parent;
    m_previousSibling = parent->m_lastChild;
    m_nextSibling = nullptr;
    m_key = m_previousSibling ? m_previousSibling->m_key + 1 : 1;
    if (m_previousSibling)
        m_previousSibling->m_nextSibling = this;
    else
        parent->m_firstChild = this;
    parent->m_lastChild = this;
}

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

FXWindow* FXWindow::commonAncestor(const FXWindow* other) const
{
    for (const FXWindow* window = this; window; window = window->m_parent) {
        if (window->isAncestorOf(other))
            return const_cast<FXWindow*>(window);
    }
    return nullptr;
}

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
    while (child && index-- > 0)
        child = child->m_nextSibling;
    return child;
}

bool FXWindow::isAncestorOf(const FXWindow* window) const
{
    for (; window; window = window->m_parent) {
        if (window == this)
            return true;
    }
    return false;
}

void FXWindow::requestLayout()
{
    if (m_parent)
        m_parent->requestLayout();
    m_flags |= FLAG_LAYOUT;
}

void FXWindow::forceRefresh()
{
    handleMessage(this, fxmakeselector(MSG_UPDATE, 0), nullptr);
    for (FXWindow* child = m_firstChild; child; child = child->m_nextSibling)
        child->forceRefresh();
}

HDC__* FXWindow::getDC()
{
    return GetDC(nativeWindow(this));
}

void FXWindow::releaseDC(HDC__* dc)
{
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

HWND__* FXWindow::createNativeWindow(uint32_t extendedStyle, const char* className, uint32_t style,
    int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parentWindow, HINSTANCE__* instance,
    void* creationData)
{
    return CreateWindowExA(extendedStyle, className, nullptr, style, x, y, width, height, parentWindow,
        nullptr, instance, creationData);
}

bool FXWindow::isPopup() const
{
    return false;
}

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

bool FXWindow::contains(int32_t parentX, int32_t parentY) const
{
    return m_x <= parentX && parentX < m_x + width() && m_y <= parentY && parentY < m_y + height();
}

bool FXWindow::allowsInputWhenModal() const
{
    return false;
}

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

void FXWindow::setFocus() { }

void FXWindow::killFocus() { }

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
    killFocus();
    if (!isEnabled())
        return;
    m_flags &= ~FLAG_ENABLED;
    if (handle())
        EnableWindow(nativeWindow(this), FALSE);
}

void FXWindow::raise()
{
    if (handle())
        SetWindowPos(nativeWindow(this), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FXWindow::lower()
{
    if (handle())
        SetWindowPos(nativeWindow(this), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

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

void FXWindow::position(int32_t x, int32_t y, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != this->width() || height != this->height();
    if (resized || x != m_x || y != m_y) {
        m_x = x;
        m_y = y;
        setSize(width, height);
        if (handle())
            SetWindowPos(nativeWindow(this), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (handle() && (isLayoutPending() || resized))
        layout();
}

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
    m_parent->requestLayout();
    const uint32_t key = m_key;
    unlink();
    appendTo(newParent);
    m_key = key;
    m_owner = newParent;
    if (handle() && newParent->handle())
        SetParent(nativeWindow(this), nativeWindow(newParent));
    requestLayout();
}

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
    if (handle())
        InvalidateRect(nativeWindow(this), nullptr, TRUE);
}
