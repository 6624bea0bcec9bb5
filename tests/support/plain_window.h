#pragma once

// A window of no toolkit class, and the clipboard as such a window sees it:
// what another program would read or place there.
#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Registers a window class of no toolkit's, whose windows run `procedure`.
inline ATOM registerPlainClass(const char* name, WNDPROC procedure)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

// A plain Win32 window, of no toolkit class, in the thread that makes it. It
// keeps the private messages (0x8000 to 0xBFFF) that reach its procedure,
// for its own thread to read, or another once that thread is done with it.
class PlainWindow {
public:
    explicit PlainWindow(HWND parent = nullptr)
    {
        [[maybe_unused]] static const ATOM registered = registerPlainClass("zn_test_plain_window", procedure);
        m_window = CreateWindowExA(0, "zn_test_plain_window", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
            parent, nullptr, GetModuleHandleA(nullptr), this);
    }
    ~PlainWindow() { DestroyWindow(m_window); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND handle() const { return m_window; }

    std::vector<UINT> privateMessages;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                LONG_PTR(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<PlainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message >= WM_APP && message < 0xC000)
            self->privateMessages.push_back(message);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window { nullptr };
};

// Opens the clipboard for `window`. Every program on the screen shares it,
// and another may hold it open for a moment after a change (one that a test
// just before this one made, say): an open that finds it held is tried again
// for a bounded time.
inline bool openClipboardWithin(HWND window, DWORD limit = 2000)
{
    const DWORD start = GetTickCount();
    while (!OpenClipboard(window)) {
        if (GetTickCount() - start > limit)
            return false;
        Sleep(10);
    }
    return true;
}

// Who holds the clipboard open, for a failure to say.
inline std::string clipboardHolder()
{
    HWND holder = GetOpenClipboardWindow();
    DWORD process = 0;
    if (holder)
        GetWindowThreadProcessId(holder, &process);
    return "the clipboard is held open by window " + std::to_string(uintptr_t(holder)) + " of process "
        + std::to_string(process) + " (this one is " + std::to_string(GetCurrentProcessId()) + ")";
}

// The clipboard as a plain window of this process sees it.
inline std::vector<uint8_t> clipboardBlock(HWND window, UINT format)
{
    std::vector<uint8_t> bytes;
    if (!openClipboardWithin(window)) {
        ADD_FAILURE() << clipboardHolder();
        return bytes;
    }
    if (HANDLE block = GetClipboardData(format)) {
        const auto* at = static_cast<const uint8_t*>(GlobalLock(block));
        bytes.assign(at, at + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

inline void placeOnClipboard(HWND window, UINT format, const std::vector<uint8_t>& bytes)
{
    ASSERT_TRUE(openClipboardWithin(window)) << clipboardHolder();
    EmptyClipboard();
    HGLOBAL block = nullptr;
    if (!bytes.empty()) {
        block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    SetClipboardData(format, block);
    CloseClipboard();
}
