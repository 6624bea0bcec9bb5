// The floor the start-up benchmark measures the wizard against: a Win32
// program that links none of the toolkit and shows one window painted as the
// wizard's welcome page is, the page colour with the welcome picture's marker
// square, and then waits in its message loop until it is ended.

#include "tests/wizard/benchmarks/plain_window.h"

#include <windows.h>

namespace {

// Where the marker square lies in the client area, about where the wizard
// centres its welcome picture.
constexpr int marker_left = 110 + welcome_marker_offset;
constexpr int marker_top = 20 + welcome_marker_offset;

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_page(window, POINT { marker_left, marker_top });
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}

int main()
{
    if (!register_plain_class(L"BareWindow", window_procedure, 0))
        return 1;
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
        CW_USEDEFAULT, CW_USEDEFAULT, plain_window_width, plain_window_height, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return run_message_loop();
}
