// What a plain Win32 program with as many windows as the wizard's welcome
// page takes to show that page: a window like the bare program's, with 24
// child windows that each paint the page colour, the first of them (where
// the wizard's picture lies) with the welcome picture's marker square. The
// start-up benchmark times it beside the bare program, as a floor for the
// wizard that counts the windows and nothing else the toolkit does.
//
// Built twice, for the two orders of making and showing the children:
//   - child_windows_in_place: each child is made visible at its final place
//     before the parent is shown, the cheapest order Win32 allows;
//   - child_windows_toolkit_order: as the toolkit does it, each child is made
//     hidden at 1 x 1, then all are placed (the shell's first layout), the
//     parent is shown, and then each child is shown without activation (the
//     update walk), the paints coming from the message queue.

#include "tests/wizard/benchmarks/plain_window.h"
#include "tests/wizard/benchmarks/welcome_page_colours.h"

#include <windows.h>

namespace {

constexpr int child_count = 24;
// The picture column on the left, the other children in rows beside it.
constexpr int picture_width = 160;
constexpr int row_height = 14;
constexpr int row_left = picture_width + 10;
constexpr int row_width = plain_window_width - row_left - 10;

RECT child_place(int index)
{
    if (index == 0)
        return { 0, 0, picture_width, plain_window_height };
    const int top = (index - 1) * row_height;
    return { row_left, top, row_left + row_width, top + row_height - 2 };
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        fill(dc, client, welcome_page_colour);
        if (GetWindowLongPtrW(window, GWLP_ID) == 1) {
            constexpr int at = 20 + welcome_marker_offset;
            fill(dc, { at, at, at + welcome_marker_size, at + welcome_marker_size }, welcome_marker_colour);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        if (!GetParent(window))
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND make_child(HWND parent, int index, HINSTANCE instance)
{
#ifdef ZN_CHILDREN_IN_PLACE
    const RECT place = child_place(index);
    return CreateWindowExW(0, L"ChildWindows", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(index + 1)), instance, nullptr);
#else
    return CreateWindowExW(0, L"ChildWindows", nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 1, 1, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(index + 1)), instance, nullptr);
#endif
}

}

int main()
{
    if (!register_plain_class(L"ChildWindows", window_procedure, CS_HREDRAW | CS_VREDRAW))
        return 1;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = CreateWindowExW(0, L"ChildWindows", L"Child windows",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, plain_window_width,
        plain_window_height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    HWND children[child_count];
    for (int index = 0; index < child_count; ++index) {
        children[index] = make_child(window, index, instance);
        if (!children[index])
            return 1;
    }
#ifdef ZN_CHILDREN_IN_PLACE
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
#else
    for (int index = 0; index < child_count; ++index) {
        const RECT place = child_place(index);
        SetWindowPos(children[index], nullptr, place.left, place.top, place.right - place.left,
            place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    for (HWND child : children)
        ShowWindow(child, SW_SHOWNOACTIVATE);
#endif
    return run_message_loop();
}
