#pragma once

// The pixels of a shown window as they are on the screen, read after every
// paint the window is owed has been done. Colours compare by their three
// bytes.
#include "windowing/FXWindow.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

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
    // The colour the screen shows for `colour`: the colour itself on a deep
    // screen, the palette's nearest on an 8-bit one.
    FXColor shown(FXColor colour) const { return GetNearestColor(m_dc, colour & 0xFFFFFF) & 0xFFFFFF; }
    // A pixel outside the window's visible part matches no colour.
    bool is(int32_t x, int32_t y, FXColor colour) const { return GetPixel(m_dc, x, y) == shown(colour); }
    // How many pixels of the row from x0 to x1 (excluded) have the colour.
    int32_t countInRow(int32_t y, int32_t x0, int32_t x1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t x = x0; x < x1; ++x)
            count += is(x, y, colour);
        return count;
    }
    // How many pixels of the box from x0, y0 to x1, y1 (excluded) have the
    // colour.
    int32_t countIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, FXColor colour) const
    {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            count += countInRow(y, x0, x1, colour);
        return count;
    }

    // The pixels of the box from x0, y0 to x1, y1 (excluded), row by row.
    std::vector<FXColor> box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        std::vector<FXColor> colours;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                colours.push_back(at(x, y));
        return colours;
    }
    // The columns of the box that hold ink: pixels other than the background
    // backAt gives for their column. first is the leftmost, end the one after
    // the rightmost; first == end == x0 when there is no ink.
    struct Ink {
        int32_t first;
        int32_t end;
    };
    Ink inkIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const std::function<FXColor(int32_t)>& backAt) const
    {
        Ink ink { x1, x0 };
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = y0; y < y1; ++y)
                if (!is(x, y, backAt(x))) {
                    ink = { std::min(ink.first, x), x + 1 };
                    break;
                }
        return ink.end == x0 ? Ink { x0, x0 } : ink;
    }

private:
    HWND m_window;
    HDC m_dc;
};

// Single reads, for tests that compare one pixel at a time.
namespace window_pixels {

inline COLORREF shown(const FXWindow* window, FXColor colour) { return WindowPixels(window).shown(colour); }
inline COLORREF pixel(const FXWindow* window, int32_t x, int32_t y) { return WindowPixels(window).at(x, y); }

} // namespace window_pixels
