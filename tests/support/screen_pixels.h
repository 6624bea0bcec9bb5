#pragma once

// The pixels of a toolkit window as the screen shows them.
#include "windowing/FXWindow.h"
#include "windowing/fxdrawtypes.h"

#include <windows.h>

#include <cstdint>

// The screen's idea of a colour: its nearest on an 8-bit palette.
inline COLORREF onScreen(HDC dc, FXColor colour)
{
    return GetNearestColor(dc, colour & 0xFFFFFF);
}

// The pixels of a window as they are on the screen now, read after every
// paint it is owed has been done.
class Pixels {
public:
    explicit Pixels(const FXWindow* window)
        : m_window(static_cast<HWND>(window->handle()))
    {
        UpdateWindow(m_window);
        m_dc = GetDC(m_window);
    }
    ~Pixels() { ReleaseDC(m_window, m_dc); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool is(int32_t x, int32_t y, FXColor colour) const { return GetPixel(m_dc, x, y) == onScreen(m_dc, colour); }
    // How many pixels of the row from x0 to x1 (excluded) have the colour.
    int32_t countInRow(int32_t y, int32_t x0, int32_t x1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t x = x0; x < x1; ++x)
            count += is(x, y, colour);
        return count;
    }
    int32_t countIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            count += countInRow(y, x0, x1, colour);
        return count;
    }

private:
    HWND m_window;
    HDC m_dc;
};
