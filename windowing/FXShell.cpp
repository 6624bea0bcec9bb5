#include "windowing/FXShell.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/window_watch.h"

#include <windows.h>

FX_IMPLEMENT(FXShell,
    FX_MAPFUNC(MSG_CONFIGURE, 0, onConfigure),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_FOCUS_NEXT, 0, onFocusNext),
    FX_MAPFUNC(MSG_FOCUS_PREV, 0, onFocusPrev))

FXShell::FXShell(FXApp* application, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXComposite(application, nullptr, options, x, y, width, height)
{
}

FXShell::FXShell(FXWindow* owner, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXComposite(owner->app(), owner, options, x, y, width, height)
{
}

void FXShell::create()
{
    FXComposite::create();
    int32_t w = width() < 2 ? preferredWidth() : width();
    int32_t h = height() < 2 ? preferredHeight() : height();
    resize(w, h);
}

void FXShell::setFocus()
{
    addFlags(FLAG_HOT);
}

// The focus chain's handlers may delete the shell on the way.
void FXShell::killFocus()
{
    const window_watch self(this);
    if (focusChild())
        focusChild()->killFocus();
    if (!self.alive())
        return;
    clearFlags(FLAG_HOT);
    addFlags(FLAG_UPDATE);
}

void FXShell::requestLayout()
{
    app()->setRefresher(this);
    app()->scheduleRefresh();
    addFlags(FLAG_LAYOUT);
}

FXWindow* FXShell::getFocus() const
{
    const FXWindow* window = this;
    while (window->focusChild())
        window = window->focusChild();
    return window->hasFocus() ? const_cast<FXWindow*>(window) : nullptr;
}

int32_t FXShell::onConfigure(FXObject* sender, FXSelector selector, void* data)
{
    FXComposite::handleMessage(sender, selector, data);
    const auto& rectangle = static_cast<const FXEventRecord*>(data)->rectangle;
    setOrigin(rectangle.x, rectangle.y);
    bool minimised = handle() && IsIconic(static_cast<HWND>(handle()));
    if (!minimised && (rectangle.width != width() || rectangle.height != height())) {
        setSize(rectangle.width, rectangle.height);
        layout();
    }
    return 1;
}

// A handler on the way may delete the shell, or a control whose press is
// noted, as a press's end that tells a target may: the application is taken
// first, and the presses one at a time from its note, which forgets a
// deleted control.
int32_t FXShell::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    FXApp& application = *app();
    FXComposite::onFocusOut(sender, selector, data);
    while (FXWindow* pressed = application.takeUnfocusedKeyPress(this))
        pressed->handleMessage(this, selector, data);
    return 1;
}

// Before the focus wraps around, the control at the end loses it; its target,
// told so, may delete the shell, and then the focus goes nowhere.
bool FXShell::killFocusSurvives(FXWindow& current)
{
    const window_watch self(this);
    current.killFocus();
    return self.alive();
}

int32_t FXShell::onFocusNext(FXObject* sender, FXSelector selector, void* data)
{
    if (FXWindow* current = focusChild()) {
        for (FXWindow* child = current->nextSibling(); child; child = child->nextSibling()) {
            if (offerFocus(child, selector, data))
                return 1;
        }
        if (!killFocusSurvives(*current))
            return 1;
    }
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (offerFocus(child, selector, data))
            return 1;
    }
    return 0;
}

int32_t FXShell::onFocusPrev(FXObject* sender, FXSelector selector, void* data)
{
    if (FXWindow* current = focusChild()) {
        for (FXWindow* child = current->previousSibling(); child; child = child->previousSibling()) {
            if (offerFocus(child, selector, data))
                return 1;
        }
        if (!killFocusSurvives(*current))
            return 1;
    }
    for (FXWindow* child = lastChild(); child; child = child->previousSibling()) {
        if (offerFocus(child, selector, data))
            return 1;
    }
    return 0;
}
