#pragma once

#include "windowing/FXWindow.h"

#include <windows.h>

#include <cstdint>

// A shown window's pixels as the screen has them.
namespace window_pixels {

// The colour the screen shows for `colour` in the window: the colour
// itself on a deep screen, the palette's nearest on an 8-bit one.
inline COLORREF shown(const FXWindow* window, FXColor colour)
{
    HWND native = static_cast<HWND>(window->handle());
    HDC dc = GetDC(native);
    const COLORREF nearest = GetNearestColor(dc, colour & 0xFFFFFF);
    ReleaseDC(native, dc);
    return nearest;
}

// Paints what waits to be painted, then reads the pixel.
inline COLORREF pixel(const FXWindow* window, int32_t x, int32_t y)
{
    HWND native = static_cast<HWND>(window->handle());
    UpdateWindow(native);
    HDC dc = GetDC(native);
    const COLORREF read = GetPixel(dc, x, y);
    ReleaseDC(native, dc);
    return read;
}

} // namespace window_pixels
