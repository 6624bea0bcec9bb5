// Measures the text view where the wizard leans on it, in a shown 600 x 400
// wrapping view: setText of 1 MB of generated paragraphs until painted,
// against the system's DrawTextW of the same text, font and width (measuring
// with DT_CALCRECT | DT_WORDBREAK, then drawing one viewport); and 10,000
// one-unit inserts mid-text, each painted, in the 1 MB text against the same
// in a 10 KB text; 2,000 typed keys (press and release) mid-text, each
// painted, in 1 MB against 10 KB; and Control+V of 256 KB of CR LF text into
// 1 MB, painted, against insertText of the text without its carriage returns
// and a paint, the best of five rounds each. Prints the times and their ratios.

#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "widgets/FXText.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXTopWindow.h"
#include "windowing/placement.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int32_t view_width = 600;
constexpr int32_t view_height = 400;
constexpr int32_t megabyte_units = 1 << 19;   // 1 MB of UTF-16
constexpr int32_t small_units = 5 * 1024;     // 10 KB
constexpr int INSERTS = 10000;
constexpr int KEYS = 2000;
constexpr int PASTE_ROUNDS = 5;
constexpr int32_t pasted_units = 128 * 1024;   // 256 KB

// Paragraphs of words of 1 to 12 letters, 40 to 120 words each.
FXWString paragraphs(int32_t units)
{
    std::mt19937 random(1);
    FXWString text;
    while (text.length() < units) {
        const int words = std::uniform_int_distribution<int>(40, 120)(random);
        for (int w = 0; w < words; ++w) {
            const int letters = std::uniform_int_distribution<int>(1, 12)(random);
            for (int i = 0; i < letters; ++i)
                text.append(static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 25)(random)));
            text.append(w + 1 < words ? u' ' : u'\n');
        }
    }
    return text;
}

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    GdiFlush();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

void pump(FXApp& application)
{
    MSG message;
    while (application.waitNextEvent(message, false))
        application.dispatch(message);
}

void report(const char* what, double toolkit, const char* against, double plain, double allowed)
{
    std::printf("%-40s %9.1f ms   %-26s %9.1f ms   ratio %5.2f (within %.1f: %s)\n", what, toolkit, against, plain,
        toolkit / plain, allowed, toolkit <= plain * allowed ? "yes" : "no");
}

// The system's wrapped measuring and one viewport's drawing of the text.
double drawTextOf(const FXText& view, const FXWString& text)
{
    HWND window = static_cast<HWND>(view.handle());
    return millisecondsOf([&] {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(view.getFont()->handle()));
        RECT all { 0, 0, view.getWrapWidth(), 0 };
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.getBuffer()), text.length(), &all, DT_CALCRECT | DT_WORDBREAK);
        RECT shown { 3, 2, 3 + view.getWrapWidth(), view_height - 2 };
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.getBuffer()), text.length(), &shown, DT_WORDBREAK);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
    });
}

double insertsInto(FXApp& application, FXText& view, const FXWString& text)
{
    view.setText(text);
    UpdateWindow(static_cast<HWND>(view.handle()));
    pump(application);
    int32_t p = view.getVisibleRowStart(view.getVisibleRowCount() / 2) + 3;
    return millisecondsOf([&] {
        for (int i = 0; i < INSERTS; ++i) {
            view.insertText(p++, FXWString(u"x"));
            UpdateWindow(static_cast<HWND>(view.handle()));
        }
    });
}

void paint(FXText& view)
{
    UpdateWindow(static_cast<HWND>(view.handle()));
}

// The view with the text, painted, and its cursor mid-text.
void prepare(FXApp& application, FXText& view, const FXWString& text)
{
    view.setText(text);
    paint(view);
    pump(application);
    view.setCursorPos(view.getVisibleRowStart(view.getVisibleRowCount() / 2) + 3);
}

void sendKey(FXText& view, uint32_t code, uint32_t state)
{
    FXEventRecord event;
    event.code = code;
    event.state = state;
    event.type = MSG_KEYPRESS;
    view.handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, 0), &event);
    event.type = MSG_KEYRELEASE;
    view.handleMessage(nullptr, fxmakeselector(MSG_KEYRELEASE, 0), &event);
}

double keysInto(FXApp& application, FXText& view, const FXWString& text)
{
    prepare(application, view, text);
    return millisecondsOf([&] {
        for (int i = 0; i < KEYS; ++i) {
            sendKey(view, u'x', 0);
            paint(view);
        }
    });
}

// Lines of 70 letters, each ended by CR LF.
FXWString crlfLines(int32_t units)
{
    FXWString text;
    while (text.length() < units) {
        for (int i = 0; i < 70; ++i)
            text.append(static_cast<char16_t>(u'a' + i % 26));
        text.append(u"\r\n");
    }
    return text;
}

void placeOnClipboard(HWND window, const FXWString& text)
{
    const size_t bytes = (static_cast<size_t>(text.length()) + 1) * 2;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    auto* units = static_cast<char16_t*>(GlobalLock(block));
    text.extract(0, text.length(), units);
    units[text.length()] = 0;
    GlobalUnlock(block);
    OpenClipboard(window);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

} // namespace

int main(int argc, char** argv)
{
    FXApp application(u"text_view_benchmark", u"tests");
    application.init(argc, argv);
    application.create();
    FXTopWindow top(&application, u"Text view", nullptr, nullptr, 0xE0B60000, 0, 0, view_width, view_height, 0, 0, 0,
        0, 0, 0);
    auto* view = new FXText(&top, nullptr, 0, TEXTVIEW_WORDWRAP | 0xC00);
    top.create();
    top.show(PLACE_ON_SCREEN);
    for (int i = 0; i < 200 && !IsWindowVisible(static_cast<HWND>(view->handle())); ++i) {
        application.scheduleRefresh();
        pump(application);
        Sleep(10);
    }

    const FXWString big = paragraphs(megabyte_units);
    const double toolkit = millisecondsOf([&] {
        view->setText(big);
        UpdateWindow(static_cast<HWND>(view->handle()));
    });
    const double plain = drawTextOf(*view, big);
    report("setText of 1 MB, painted", toolkit, "DrawTextW, calc and draw", plain, 2.0);

    const double inBig = insertsInto(application, *view, big);
    const double inSmall = insertsInto(application, *view, paragraphs(small_units));
    report("10,000 painted inserts in 1 MB", inBig, "the same in 10 KB", inSmall, 1.5);

    const FXWString modest = paragraphs(small_units);
    const double keysBig = keysInto(application, *view, big);
    const double keysSmall = keysInto(application, *view, modest);
    report("2,000 painted keys in 1 MB", keysBig, "the same in 10 KB", keysSmall, 1.5);

    const FXWString crlf = crlfLines(pasted_units);
    FXWString stripped = crlf;
    stripped.findAndReplace(FXWString(u"\r"), FXWString());
    placeOnClipboard(static_cast<HWND>(top.handle()), crlf);
    // The best of a few rounds of each, against the noise of single passes.
    double pasted = 1e9;
    double inserted = 1e9;
    for (int round = 0; round < PASTE_ROUNDS; ++round) {
        prepare(application, *view, big);
        pasted = std::min(pasted, millisecondsOf([&] {
            sendKey(*view, u'v', STATE_CONTROL);
            paint(*view);
        }));
        prepare(application, *view, big);
        inserted = std::min(inserted, millisecondsOf([&] {
            view->insertText(view->getCursorPos(), stripped);
            paint(*view);
        }));
    }
    report("Control+V of 256 KB CR LF into 1 MB", pasted, "insertText of it, stripped", inserted, 1.5);
    return 0;
}
