#include "windowing/FXTopWindow.h"

#include "foundation/FXAccelTable.h"
#include "foundation/FXStream.h"
#include "foundation/FXWin32.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/layout_hints.h"
#include "windowing/native_window.h"

#include <windows.h>

#include <algorithm>

FX_IMPLEMENT_ABSTRACT(FXTopWindow,
    FX_MAPFUNC(MSG_CLOSE, 0, onClose),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_MINIMIZE, onCmdMinimize),
    FX_MAPFUNC(MSG_COMMAND, CMD_RESTORE, onCmdRestore))

namespace {

// Makes the window the foreground window. The dialog manager activates a
// dialog while it makes it, still hidden: for the program's first dialog no
// window of the program is in the foreground yet, and the frame is drawn
// inactive. Wine then brings that window, already its thread's active one,
// to the foreground without telling its frame, which the system tells when a
// program's active window comes to the foreground. Without a window manager
// to draw the frames instead (./run's own screen), the caption would stay
// inactive while the window takes every key.
void bringToForeground(HWND window)
{
    const bool activeInBackground = GetActiveWindow() == window && GetForegroundWindow() != window;
    SetForegroundWindow(window);
    if (activeInBackground && GetForegroundWindow() == window)
        SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
}

// A size of the client area: below 2 is taken as 1.
int32_t clientExtent(int32_t extent)
{
    return extent < 2 ? 1 : extent;
}

} // namespace

FXTopWindow::FXTopWindow(FXApp* application, const FXWString& title, FXIcon* icon, FXIcon* miniIcon,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft,
    int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing, int32_t vSpacing)
    : FXShell(application, options, x, y, width, height)
    , m_title(title)
    , m_icon(icon)
    , m_miniIcon(miniIcon)
    , m_padTop(padTop)
    , m_padBottom(padBottom)
    , m_padLeft(padLeft)
    , m_padRight(padRight)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setAccelTable(new FXAccelTable);
}

FXTopWindow::FXTopWindow(FXWindow* owner, const FXWString& title, FXIcon* icon, FXIcon* miniIcon,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft,
    int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing, int32_t vSpacing)
    : FXShell(owner, options, x, y, width, height)
    , m_title(title)
    , m_icon(icon)
    , m_miniIcon(miniIcon)
    , m_padTop(padTop)
    , m_padBottom(padBottom)
    , m_padLeft(padLeft)
    , m_padRight(padRight)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setAccelTable(new FXAccelTable);
}

// A dialog's native window comes from a template in dialog units, so the
// frame is put around the client rectangle in pixels, origin included. The
// window keeps its own place (given, or where an earlier run of a dialog
// left it) over the template's, which the native window reports while it is
// made when it is shown at once, as a dialog that its last run left up is:
// shown again near the pointer, such a dialog is judged by where it was. A
// window that already has both its extents keeps them too rather than the
// template's, which no later resize would put right.
void FXTopWindow::create()
{
    const int32_t ownX = x();
    const int32_t ownY = y();
    const int32_t ownWidth = width();
    const int32_t ownHeight = height();
    FXShell::create();
    if (!handle())
        return;
    if (m_icon)
        m_icon->create();
    if (m_miniIcon)
        m_miniIcon->create();
    updateTitle();
    updateDecorations();
    updateIcons();
    const bool sized = ownWidth > 1 && ownHeight > 1;
    setOrigin(ownX, ownY);
    placeFrame(ownX, ownY, ownWidth, ownHeight, sized ? 0 : SWP_NOSIZE);
}

void FXTopWindow::detach()
{
    FXComposite::detach();
    if (m_icon)
        m_icon->detach();
    if (m_miniIcon)
        m_miniIcon->detach();
    m_nativeIcon = nullptr;
    m_nativeMiniIcon = nullptr;
}

void FXTopWindow::destroy()
{
    releaseNativeIcons();
    FXShell::destroy();
}

void FXTopWindow::releaseNativeIcons()
{
    if (handle()) {
        SendMessageA(nativeWindow(this), WM_SETICON, ICON_BIG, 0);
        SendMessageA(nativeWindow(this), WM_SETICON, ICON_SMALL, 0);
    }
    for (HICON__** icon : { &m_nativeIcon, &m_nativeMiniIcon }) {
        if (*icon)
            DestroyIcon(*icon);
        *icon = nullptr;
    }
}

void FXTopWindow::placeFrame(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags)
{
    HWND window = nativeWindow(this);
    RECT frame { x, y, x + width, y + height };
    AdjustWindowRectEx(&frame, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
    SetWindowPos(window, nullptr, frame.left, frame.top, std::max<LONG>(frame.right - frame.left, 1),
        std::max<LONG>(frame.bottom - frame.top, 1), flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FXTopWindow::resize(int32_t width, int32_t height)
{
    if (!isLayoutPending() && width == this->width() && height == this->height())
        return;
    setSize(clientExtent(width), clientExtent(height));
    if (!handle())
        return;
    placeFrame(x(), y(), this->width(), this->height(), SWP_NOMOVE);
    update();
    layout();
}

void FXTopWindow::move(int32_t x, int32_t y)
{
    if (x == this->x() && y == this->y())
        return;
    setOrigin(x, y);
    if (handle())
        placeFrame(x, y, width(), height(), SWP_NOSIZE);
}

void FXTopWindow::position(int32_t x, int32_t y, int32_t width, int32_t height)
{
    width = clientExtent(width);
    height = clientExtent(height);
    if (!isLayoutPending() && x == this->x() && y == this->y() && width == this->width()
        && height == this->height())
        return;
    setOrigin(x, y);
    setSize(width, height);
    if (!handle())
        return;
    placeFrame(x, y, width, height, 0);
    layout();
}

const char* FXTopWindow::getWindowClassName() const
{
    return "FXTopWindow";
}

FXPackingRules FXTopWindow::packingRules() const
{
    FXPackingRules rules;
    rules.padLeft = m_padLeft;
    rules.padRight = m_padRight;
    rules.padTop = m_padTop;
    rules.padBottom = m_padBottom;
    rules.hSpacing = m_hSpacing;
    rules.vSpacing = m_vSpacing;
    rules.uniformWidth = options() & PACKER_UNIFORM_WIDTH;
    rules.uniformHeight = options() & PACKER_UNIFORM_HEIGHT;
    rules.measure = FXPackingMeasure::alongSideFirst;
    return rules;
}

void FXTopWindow::layout()
{
    fxpacklayout(*this, packingRules());
    clearFlags(FLAG_LAYOUT);
}

int32_t FXTopWindow::preferredWidth()
{
    return fxpackwidth(*this, packingRules());
}

int32_t FXTopWindow::preferredHeight()
{
    return fxpackheight(*this, packingRules());
}

void FXTopWindow::setFocus()
{
    if (handle())
        SetFocus(nativeWindow(this));
    FXShell::setFocus();
}

// The dialog manager moves the Windows focus to a child of a dialog, so a
// focused native descendant counts as this window having it.
void FXTopWindow::killFocus()
{
    if (!handle())
        return;
    HWND focused = GetFocus();
    if (focused != nativeWindow(this) && !IsChild(nativeWindow(this), focused))
        return;
    FXWindow* owner = this->owner();
    SetFocus(owner && owner->handle() ? nativeWindow(owner) : nullptr);
}

void FXTopWindow::show()
{
    FXWindow::show();
    raise();
}

// Plain show leaves activation alone; showing with a placement is how the
// program brings its windows up, and they must take keys without a click.
void FXTopWindow::show(uint32_t placement)
{
    place(placement);
    FXWindow::show();
    raise();
    if (handle() && IsWindowVisible(nativeWindow(this)))
        bringToForeground(nativeWindow(this));
}

void FXTopWindow::minimize()
{
    if (handle())
        ShowWindow(nativeWindow(this), SW_MINIMIZE);
}

void FXTopWindow::restore()
{
    if (handle())
        ShowWindow(nativeWindow(this), SW_RESTORE);
}

void FXTopWindow::place(uint32_t placement)
{
    FXPlacementScene scene;
    scene.window = { x(), y(), width(), height() };
    if (FXWindow* owner = this->owner()) {
        POINT origin { owner->x(), owner->y() };
        if (owner->handle()) {
            origin = { 0, 0 };
            ClientToScreen(nativeWindow(owner), &origin);
        }
        scene.hasOwner = true;
        scene.owner = { origin.x, origin.y, owner->width(), owner->height() };
    }
    scene.screenWidth = app()->rootWindow()->width();
    scene.screenHeight = app()->rootWindow()->height();
    POINT pointer {};
    GetCursorPos(&pointer);
    scene.pointerX = pointer.x;
    scene.pointerY = pointer.y;
    FXPlacementBox placed = fxplace(placement, scene);
    position(placed.x, placed.y, placed.width, placed.height);
}

void FXTopWindow::setTitle(const FXWString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    if (handle())
        updateTitle();
}

// An empty title still replaces a caption the window shows, so that the
// old one does not stay.
void FXTopWindow::updateTitle()
{
    HWND window = nativeWindow(this);
    if (m_title.isEmpty() && GetWindowTextLengthW(window) == 0)
        return;
    fxoslayer()->setWindowText(window, reinterpret_cast<LPCWSTR>(m_title.getTerminatedBuffer()));
}

HICON__* FXTopWindow::nativeIcon(FXIcon* icon, const char16_t* operation)
{
    icon->create();
    if (!icon->handle() || !icon->shapeMask())
        fxreporterror(u"%s::%s: illegal icon specified.\n", className(), operation);
    ICONINFO info {};
    info.fIcon = TRUE;
    info.hbmColor = static_cast<HBITMAP>(icon->handle());
    info.hbmMask = icon->shapeMask();
    return CreateIconIndirect(&info);
}

// The native icons made before are released once the new ones are in place.
void FXTopWindow::updateIcons()
{
    HICON__* previous[] = { m_nativeIcon, m_nativeMiniIcon };
    m_nativeIcon = nullptr;
    m_nativeMiniIcon = nullptr;
    if (m_icon) {
        m_nativeIcon = nativeIcon(m_icon, u"setIcon");
        SendMessageA(nativeWindow(this), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_nativeIcon));
    }
    if (m_miniIcon) {
        m_nativeMiniIcon = nativeIcon(m_miniIcon, u"setMiniIcon");
        SendMessageA(nativeWindow(this), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_nativeMiniIcon));
    }
    for (HICON__* icon : previous) {
        if (icon)
            DestroyIcon(icon);
    }
}

void FXTopWindow::updateDecorations()
{
    HWND window = nativeWindow(this);
    FXDecorations made = fxdecorations(options(), GetWindowLongA(window, GWL_STYLE),
        GetWindowLongA(window, GWL_EXSTYLE), isPopup());
    HMENU menu = GetSystemMenu(window, FALSE);
    const std::pair<bool, UINT> removals[] = { { made.removeSize, SC_SIZE },
        { made.removeMinimize, SC_MINIMIZE }, { made.removeMaximize, SC_MAXIMIZE },
        { made.removeRestore, SC_RESTORE } };
    for (auto [remove, item] : removals) {
        if (remove && menu)
            DeleteMenu(menu, item, MF_BYCOMMAND);
    }
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(made.style));
    SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(made.extendedStyle));
    if (HMENU current = GetSystemMenu(window, FALSE))
        EnableMenuItem(current, SC_CLOSE, MF_BYCOMMAND | (made.closeEnabled ? MF_ENABLED : MF_GRAYED));
    placeFrame(x(), y(), width(), height(), SWP_NOMOVE | SWP_FRAMECHANGED);
    InvalidateRect(window, nullptr, TRUE);
}

void FXTopWindow::save(FXStream& stream) const
{
    FXWindow::save(stream);
    stream << m_title;
    stream.saveObject(m_icon);
    stream.saveObject(m_miniIcon);
    stream << m_padTop << m_padBottom << m_padLeft << m_padRight << m_hSpacing << m_vSpacing;
}

void FXTopWindow::load(FXStream& stream)
{
    FXWindow::load(stream);
    stream >> m_title;
    stream.loadObject(m_icon);
    stream.loadObject(m_miniIcon);
    stream >> m_padTop >> m_padBottom >> m_padLeft >> m_padRight >> m_hSpacing >> m_vSpacing;
}

int32_t FXTopWindow::onClose(FXObject* sender, FXSelector selector, void* data)
{
    if (!target() || !target()->handleMessage(this, fxmakeselector(MSG_CLOSE, messageId()), nullptr))
        hide();
    return 1;
}

int32_t FXTopWindow::onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data)
{
    if (data)
        setTitle(*static_cast<const FXWString*>(data));
    return 1;
}

int32_t FXTopWindow::onCmdMinimize(FXObject* sender, FXSelector selector, void* data)
{
    minimize();
    return 1;
}

int32_t FXTopWindow::onCmdRestore(FXObject* sender, FXSelector selector, void* data)
{
    restore();
    return 1;
}
