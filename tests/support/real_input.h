#pragma once

// Real windows under test: pumping the toolkit's own loop with a bounded
// wait, and real keys and pointer input through SendInput and xdotool on the
// harness's screen. Tests that use the input are registered RUN_SERIAL.
#include "windowing/FXApp.h"
#include "windowing/FXWindow.h"

#include <windows.h>

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace real_input {

inline HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

// Runs the toolkit's loop until `done` holds, for at most `limit` ms.
inline bool pumpUntil(FXApp& application, const std::function<bool()>& done, DWORD limit = 5000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > limit)
            return false;
        MSG message;
        if (application.waitNextEvent(message, false))
            application.dispatch(message);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Runs the loop until the queue is empty and no update walk is left.
inline void pumpIdle(FXApp& application)
{
    pumpUntil(application, [&] {
        return !application.hasPendingEvent() && !application.refresher() && !application.needsUpdate();
    }, 1000);
}

// Gives the shell the Windows focus: Xvfb has no window manager to do it.
inline void focus(FXApp& application, const FXWindow* shell)
{
    SetForegroundWindow(native(shell));
    SetActiveWindow(native(shell));
    SetFocus(native(shell));
    pumpUntil(application, [&] { return application.activeShell() == shell; }, 2000);
}

// A key with the scan code a keyboard gives it: the right Shift has one of
// its own, the right Control and Alt are extended keys.
inline void sendKey(WORD key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = key == VK_RSHIFT ? 0x36 : WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    const bool extended = key == VK_RMENU || key == VK_RCONTROL;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

// Presses the keys in order and lets them go in reverse.
inline void chord(const std::vector<WORD>& keys)
{
    for (WORD key : keys)
        sendKey(key, false);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        sendKey(*key, true);
}

inline INPUT movement(int32_t x, int32_t y)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

inline void moveTo(int32_t x, int32_t y)
{
    INPUT input = movement(x, y);
    SendInput(1, &input, sizeof input);
}

// A point of the window's client area, on the screen.
inline POINT screenPoint(const FXWindow* window, int32_t x, int32_t y)
{
    POINT point { x, y };
    ClientToScreen(native(window), &point);
    return point;
}

// Moves the pointer to a point of the window's client area.
inline void moveInto(const FXWindow* window, int32_t x, int32_t y)
{
    const POINT point = screenPoint(window, x, y);
    moveTo(point.x, point.y);
}

inline INPUT buttonInput(DWORD flags)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

inline void mouseButton(DWORD flags)
{
    INPUT input = buttonInput(flags);
    SendInput(1, &input, sizeof input);
}

inline void click(DWORD down, DWORD up)
{
    mouseButton(down);
    mouseButton(up);
}

// A quick click: the move to a point of the window's client area, the press
// and the release in one batch of input, with no turn of the loop between.
inline void clickAtOnce(const FXWindow* window, int32_t x, int32_t y)
{
    const POINT point = screenPoint(window, x, y);
    INPUT inputs[] = { movement(point.x, point.y), buttonInput(MOUSEEVENTF_LEFTDOWN),
        buttonInput(MOUSEEVENTF_LEFTUP) };
    SendInput(3, inputs, sizeof inputs[0]);
}

// Real input through the X server, as a user's: xdotool on the harness's
// screen, with its arguments, in one run of it, so that its events come in
// one batch. Unlike SendInput's, a button held down there keeps the X
// server's pointer with the top window it went down in. A run that fails is
// a fatal failure of the test, beside what xdotool said on its error output:
// what the test drives after it cannot be judged.
inline void xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments;
    const int status = std::system((command + " >/dev/null").c_str());
    ASSERT_EQ(status, 0) << command << " failed";
}

// The move to a point of the window's client area and the release of the
// left button in one batch of input, with no turn of the loop between: the
// end of a quick drag.
inline void releaseAtOnce(const FXWindow* window, int32_t x, int32_t y)
{
    const POINT point = screenPoint(window, x, y);
    INPUT inputs[] = { movement(point.x, point.y), buttonInput(MOUSEEVENTF_LEFTUP) };
    SendInput(2, inputs, sizeof inputs[0]);
}

inline void turnWheel(int32_t delta)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = DWORD(delta);
    SendInput(1, &input, sizeof input);
}

// An object that runs a function when sent any message: a timer's target.
class TimerCallback : public FXObject {
public:
    explicit TimerCallback(std::function<void()> run)
        : m_run(std::move(run))
    {
    }
    int handleMessage(FXObject*, FXSelector, void*) override
    {
        m_run();
        return 0;
    }

private:
    std::function<void()> m_run;
};

// What runWithGuard answers when its guard had to end the loop.
constexpr int32_t loop_expired = INT32_MIN;

// Calls `loop`, which runs a modal loop for `window`, with `body` run from a
// timer on the loop's first turns. A loop that nothing ends cannot hang the
// test: a guard timer ends it after `limit` ms, and the answer is then
// `loop_expired`; otherwise the loop's code.
inline int32_t runWithGuard(FXApp& application, FXWindow* window, const std::function<int32_t()>& loop,
    const std::function<void()>& body, int32_t limit = 10000)
{
    bool started = false;
    bool expired = false;
    TimerCallback run([&] {
        started = true;
        body();
    });
    TimerCallback expire([&] {
        expired = true;
        application.endModalLoop(window, loop_expired);
    });
    FXTimeoutRecord* start = application.addTimeout(1, &run, 0);
    FXTimeoutRecord* guard = application.addTimeout(limit, &expire, 0);
    const int32_t code = loop();
    // A timer that fired is recycled and may already serve another.
    if (!started)
        application.removeTimeout(start);
    if (!expired)
        application.removeTimeout(guard);
    return expired ? loop_expired : code;
}

// Runs `body` inside a modal loop for `window`, then ends the loop: true
// when the body ran and ended it in time.
inline bool insideModalLoop(FXApp& application, FXWindow* window, const std::function<void()>& body,
    int32_t limit = 10000)
{
    const int32_t code = runWithGuard(application, window, [&] { return application.runModalLoop(window); },
        [&] {
            body();
            application.endModalLoop(window, 1);
        }, limit);
    return code == 1;
}

} // namespace real_input
