/*
 * Represents the desktop window as the top of the window tree, borrowing its handle instead of
 * making one. Creating, detaching and destroying pass down to the children, and the handle is then
 * merely set or forgotten. Size comes from the screen's device capabilities, and geometry, layout
 * and focus requests do nothing.
 */
#include "windowing/FXRootWindow.h"

#include "foundation/fxreport.h"
#include "windowing/FXVisual.h"

#include <windows.h>

FX_IMPLEMENT(FXRootWindow)

namespace {

int32_t screenMetric(int index)
{
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    const int32_t value = GetDeviceCaps(dc, index);
    ReleaseDC(desktop, dc);
    return value;
}

} // namespace

FXRootWindow::~FXRootWindow()
{
    // Clears the borrowed handle before the base destructors run.
    setHandle(nullptr);
}

void FXRootWindow::create()
{
    if (handle())
        return;
    if (!visual() || visual() == fxnotset<FXVisual>()) {
        fxreporterror(u"%s::create: trying to create window without a visual.\n", className());
        return;
    }
    visual()->create();
    setHandle(GetDesktopWindow());
    setSize(screenMetric(HORZRES), screenMetric(VERTRES));
    // The children come last, when the root already has its handle and size.
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->create();
}

void FXRootWindow::detach()
{
    visual()->detach();
    if (!handle())
        return;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->detach();
    setHandle(nullptr);
}

void FXRootWindow::destroy()
{
    if (!handle())
        return;
    // The children go first, while the root still has its handle.
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        child->destroy();
    setHandle(nullptr);
}

HDC__* FXRootWindow::getDC()
{
    HWND desktop = GetDesktopWindow();
    // The lock stops other drawing on the desktop and its children; DCX_LOCKWINDOWUPDATE lets this
    // context draw regardless. Each getDC needs its releaseDC, or the screen stays locked.
    LockWindowUpdate(desktop);
    return GetDCEx(desktop, nullptr, DCX_LOCKWINDOWUPDATE | DCX_CACHE);
}

void FXRootWindow::releaseDC(HDC__* dc)
{
    ReleaseDC(GetDesktopWindow(), dc);
    LockWindowUpdate(nullptr);
}

void FXRootWindow::resize(int32_t, int32_t) { }

void FXRootWindow::layout() { }

int32_t FXRootWindow::preferredWidth()
{
    return screenMetric(HORZRES);
}

int32_t FXRootWindow::preferredHeight()
{
    return screenMetric(VERTRES);
}

void FXRootWindow::setFocus() { }

void FXRootWindow::killFocus() { }

void FXRootWindow::move(int32_t, int32_t) { }

void FXRootWindow::position(int32_t, int32_t, int32_t, int32_t) { }

void FXRootWindow::requestLayout() { }

bool FXRootWindow::allowsInputWhenModal() const
{
    return true;
}
