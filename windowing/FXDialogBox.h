#pragma once

#include "windowing/FXTopWindow.h"

// The modal dialog: a top window whose native window is a system dialog made
// from an in-memory template. `execute` creates and shows it, runs a modal
// loop for it until accept (1) or cancel (0) ends the loop, and destroys the
// native dialog again; the object stays and may be executed again. Escape and
// the close box cancel; ending hides the dialog.
class FXDialogBox : public FXTopWindow {
    FX_DECLARE_CLASS(FXDialogBox, FXTopWindow);

public:
    enum : uint32_t {
        CMD_CANCEL = 54,
        CMD_ACCEPT = 55,
    };

    FXDialogBox(FXApp* application, const FXWString& title, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom, int32_t hSpacing, int32_t vSpacing);
    FXDialogBox(FXWindow* owner, const FXWString& title, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop,
        int32_t padBottom, int32_t hSpacing, int32_t vSpacing);

    // Answers 0: the native window's procedure is a dialog procedure, and 0
    // leaves the message to the dialog manager.
    intptr_t defaultWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // A modeless system dialog from the template, under the parent window,
    // with the toolkit's dialog procedure; the style comes from the options
    // (the given one and the class name are not used). The top window's
    // create applies the real decorations and the client size afterwards.
    HWND__* createNativeWindow(uint32_t extendedStyle, const char* className, uint32_t style,
        int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parentWindow, HINSTANCE__* instance,
        void* creationData) override;

    // Creates, shows by the placement, runs the modal loop and destroys the
    // native dialog: the loop's code, 1 accepted, 0 cancelled (also when
    // the native dialog could not be made).
    virtual int32_t execute(uint32_t placement);

    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCancel(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdAccept(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry, before load.
    FXDialogBox() = default;
};
