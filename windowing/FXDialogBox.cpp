/*
 * Runs a dialog as one blocking call driven by messages. execute makes the native window and waits
 * in the application's modal loop; meanwhile escape and the close box are both turned into
 * CMD_CANCEL, so they share one way out with any other sender of that command. The cancel and
 * accept handlers end the loop with their code, which execute hands back after destroying the
 * native dialog.
 */
#include "windowing/FXDialogBox.h"

#include "windowing/FXApp.h"
#include "windowing/dialog_template.h"

#include <windows.h>

FX_IMPLEMENT(FXDialogBox,
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_CLOSE, 0, onClose),
    FX_MAPFUNC(MSG_COMMAND, CMD_CANCEL, onCmdCancel),
    FX_MAPFUNC(MSG_COMMAND, CMD_ACCEPT, onCmdAccept))

namespace {

constexpr uint32_t key_escape = 0x80FF1B;

} // namespace

FXDialogBox::FXDialogBox(FXApp* application, const FXWString& title, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
    int32_t padBottom, int32_t hSpacing, int32_t vSpacing)
    : FXTopWindow(application, title, nullptr, nullptr, options, x, y, width, height, padLeft, padRight,
        padTop, padBottom, hSpacing, vSpacing)
{
}

FXDialogBox::FXDialogBox(FXWindow* owner, const FXWString& title, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
    int32_t padBottom, int32_t hSpacing, int32_t vSpacing)
    : FXTopWindow(owner, title, nullptr, nullptr, options, x, y, width, height, padLeft, padRight,
        padTop, padBottom, hSpacing, vSpacing)
{
}

intptr_t FXDialogBox::defaultWindowProc(HWND__*, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

HWND__* FXDialogBox::createNativeWindow(uint32_t extendedStyle, const char*, uint32_t, int32_t x,
    int32_t y, int32_t width, int32_t height, HWND__* parentWindow, HINSTANCE__* instance,
    void* creationData)
{
    // The template only has to live through the call that makes the dialog, so a local one is
    // enough. creationData travels as the parameter of WM_INITDIALOG, where the dialog procedure
    // can pick it up.
    const FXDialogTemplate dialog
        = fxdialogtemplate(options() & TOPWIN_SYSMENU, extendedStyle, x, y, width, height);
    return CreateDialogIndirectParamA(instance, reinterpret_cast<const DLGTEMPLATE*>(dialog.bytes),
        parentWindow, reinterpret_cast<DLGPROC>(&FXApp::dialogProc),
        reinterpret_cast<LPARAM>(creationData));
}

// A dialog whose native window could not be made (create reported why) is
// cancelled at once: no loop could ever end for it.
int32_t FXDialogBox::execute(uint32_t placement)
{
    create();
    if (!handle())
        return 0;
    show(placement);
    const int32_t code = app()->runModalLoop(this);
    // The handlers only hide the dialog, so its native window still exists while they run and goes
    // away here, once the loop has returned.
    destroy();
    return code;
}

int32_t FXDialogBox::onKeyPress(FXObject* sender, FXSelector selector, void* data)
{
    // The top window gets the key first: an escape it handles there does not cancel the dialog.
    if (FXTopWindow::onKeyPress(sender, selector, data))
        return 1;
    if (static_cast<const FXEventRecord*>(data)->code != key_escape)
        return 0;
    handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_CANCEL), nullptr);
    return 1;
}

int32_t FXDialogBox::onKeyRelease(FXObject* sender, FXSelector selector, void* data)
{
    if (FXTopWindow::onKeyRelease(sender, selector, data))
        return 1;
    // The release of escape counts as handled too, like its press, but triggers nothing.
    return static_cast<const FXEventRecord*>(data)->code == key_escape;
}

// The target may keep the dialog open by answering the close itself.
int32_t FXDialogBox::onClose(FXObject*, FXSelector, void*)
{
    if (!target() || !target()->handleMessage(this, fxmakeselector(MSG_CLOSE, messageId()), nullptr))
        handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_CANCEL), nullptr);
    return 1;
}

int32_t FXDialogBox::onCmdCancel(FXObject*, FXSelector, void*)
{
    // The 0 given here comes out of runModalLoop in execute as the dialog's result.
    app()->endModalLoop(this, 0);
    hide();
    return 1;
}

int32_t FXDialogBox::onCmdAccept(FXObject*, FXSelector, void*)
{
    app()->endModalLoop(this, 1);
    hide();
    return 1;
}
