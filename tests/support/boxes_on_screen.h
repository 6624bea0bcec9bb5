#pragma once

#include "windowing/FXApp.h"
#include "windowing/FXInvocation.h"
#include "wizard/FXMessageBox.h"

#include <windows.h>

#include <string>

// What the wizard's tests read back from the boxes on the screen.

// A text of ASCII characters as a std::string, to compare and print.
inline std::string fxnarrow(const FXWString& text)
{
    std::string out;
    for (int32_t i = 0; i < text.length(); ++i)
        out += char(text.charAt(i));
    return out;
}

// The message box of the innermost modal loop, once it is on the screen;
// null while there is none.
inline FXMessageBox* fxrunningbox(FXApp& application)
{
    FXInvocation* loop = application.invocation();
    auto* box = loop ? dynamic_cast<FXMessageBox*>(loop->window) : nullptr;
    return box && box->isShown() && IsWindowVisible(static_cast<HWND>(box->handle())) ? box : nullptr;
}
