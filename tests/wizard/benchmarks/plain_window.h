#pragma once

// What the plain Win32 programs that the start-up benchmark times share: a
// window of the size the wizard starts with, painted in plain colours, and a
// message loop. They link none of the toolkit.

#include "tests/wizard/benchmarks/welcome_page_colours.h"

#include <windows.h>

#include <optional>

constexpr int plain_window_width = 500;
constexpr int plain_window_height = 360;

inline void fill(HDC dc, const RECT& area, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// Paints the window's client area in the page colour and, when one is given,
// the marker square with its top left corner there: a WM_PAINT's whole work.
inline void paint_page(HWND window, std::optional<POINT> marker)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    fill(dc, client, welcome_page_colour);
    if (marker)
        fill(dc, { marker->x, marker->y, marker->x + welcome_marker_size, marker->y + welcome_marker_size },
            welcome_marker_colour);
    EndPaint(window, &paint);
}

// Registers the program's window class, with the arrow cursor.
inline bool register_plain_class(const wchar_t* name, WNDPROC procedure, UINT style)
{
    WNDCLASSW windowClass {};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass);
}

// Handles messages until the program is ended; answers the exit status.
inline int run_message_loop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
