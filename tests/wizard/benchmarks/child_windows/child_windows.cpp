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

#include <windows.h>

#include <optional>

namespace {

constexpr int child_count = 24;
// The picture column on the left, the other children in rows beside it.
constexpr int picture_width = 160;
constexpr int row_height = 14;
constexpr int row_left = picture_width + 10;
constexpr int row_width = plain_window_width - row_left - 10;
// The picture column's marker, about where the wizard's welcome picture has it.
constexpr POINT marker_place { 20 + welcome_marker_offset, 20 + welcome_marker_offset };

#ifdef ZN_CHILDREN_IN_PLACE
constexpr bool children_in_place = true;
#else
constexpr bool children_in_place = false;
#endif

RECT child_place(int index)
{
    if (index == 0)
        return { 0, 0, picture_width, plain_window_height };
    const int top = (index - 1) * row_height;
    return { row_left, top, row_left + row_width, top + row_height - 2 };
}

// The picture column is the first child; its id is 1.
bool is_picture_column(HWND window)
{
    return GetParent(window) && GetWindowLongPtrW(window, GWLP_ID) == 1;
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_page(window, is_picture_column(window) ? std::optional(marker_place) : std::nullopt);
        return 0;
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
    const RECT place = children_in_place ? child_place(index) : RECT { 0, 0, 1, 1 };
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (children_in_place ? WS_VISIBLE : 0);
    return CreateWindowExW(0, L"ChildWindows", nullptr, style, place.left, place.top, place.right - place.left,
        place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(index + 1)), instance,
        nullptr);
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
    if (children_in_place) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        return run_message_loop();
    }
    for (int index = 0; index < child_count; ++index) {
        const RECT place = child_place(index);
        SetWindowPos(children[index], nullptr, place.left, place.top, place.right - place.left,
            place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    for (HWND child : children)
        ShowWindow(child, SW_SHOWNOACTIVATE);
    return run_message_loop();
}
