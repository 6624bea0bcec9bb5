#pragma once

// The pixels of a shown window as they are on the screen, read after every
// paint the window is owed has been done. Colours compare by their three
// bytes.
#include "windowing/FXWindow.h"

#include <windows.h>

class WindowPixels {
public:
    explicit WindowPixels(const FXWindow* window)
        : m_window(static_cast<HWND>(window->handle()))
    {
        UpdateWindow(m_window);
        m_dc = GetDC(m_window);
    }
    ~WindowPixels() { ReleaseDC(m_window, m_dc); }
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    FXColor at(int32_t x, int32_t y) const { return GetPixel(m_dc, x, y) & 0xFFFFFF; }
    // On a screen of 8 bits the colour as its palette shows it.
    bool is(int32_t x, int32_t y, FXColor colour) const
    {
        return at(x, y) == (GetNearestColor(m_dc, colour & 0xFFFFFF) & 0xFFFFFF);
    }
    // How many pixels of the box from x0, y0 to x1, y1 (excluded) have the
    // colour.
    int32_t countIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                count += is(x, y, colour);
        return count;
    }

private:
    HWND m_window;
    HDC m_dc;
};
