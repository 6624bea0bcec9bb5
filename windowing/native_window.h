#pragma once

#include "windowing/FXWindow.h"

// What <windows.h> declares this as.
struct HWND__;

// A toolkit window's native window, as the system's calls take it; none
// before the window is created.
inline HWND__* nativeWindow(const FXWindow* window)
{
    return static_cast<HWND__*>(window->handle());
}
