// Measures how long the wizard takes from its start to its welcome page on
// the screen, against a bare Win32 window program that links none of the
// toolkit (bare_window.exe, which paints the same colours). One watcher
// starts the two programs in turn, under the same Wine server and on the same
// X screen, and times each from CreateProcess until the screen shows, inside
// one of the started process's windows, the page colour and the welcome
// picture's whole marker square. Then it ends the program and starts the
// other. Prints the medians and their ratio (the goal is at most 1.2), and
// beside them when a window of each was first visible, which parts the
// start before any window from the building and painting of the page.
//
// Run it with the harness's screen started, in a prefix of its own whose
// windows no window manager is waited for (the virtual screen has none, and
// Wine would otherwise wait about two seconds for one as each window shows),
// the run-test.sh line as one command. From the build directory:
//   ctest --test-dir . -R harness_start
//   build=$PWD; mkdir -p tests/work/startup && cd tests/work/startup &&
//       $build/../tests/harness/run-test.sh $build/harness --prefix startup --unmanaged
//           $build/bin/startup_benchmark.exe [RUNS]
//   cd ../../.. && ctest --test-dir . -R harness_stop
// Both programs are found beside the benchmark, and start in its working
// directory. Further programs named after RUNS (another build of the wizard,
// to compare two builds in one run, or the two plain programs with the
// welcome page's number of windows, child_windows_in_place.exe and
// child_windows_toolkit_order.exe) join the alternation, each timed and put
// beside the bare program like the wizard.

#include "foundation/program_path.h"
#include "tests/wizard/benchmarks/welcome_page_colours.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int default_runs = 11;
// The page colour is shown once this many pixels have it: the wizard's
// picture column shows it around its pictures (about 9500 pixels), and no
// row of a picture holds as many.
constexpr long least_page_pixels = 2000;
constexpr auto longest_start = std::chrono::seconds(30);

// A screen picture read back from the X server, 32 bits a pixel, top row first.
class ScreenGrab {
public:
    explicit ScreenGrab(const RECT& area)
        : m_width(area.right - area.left)
        , m_height(area.bottom - area.top)
    {
        BITMAPINFO format {};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = m_width;
        format.bmiHeader.biHeight = -m_height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pixels = static_cast<const uint32_t*>(bits);
        if (m_bitmap) {
            m_previous = SelectObject(m_dc, m_bitmap);
            BitBlt(m_dc, 0, 0, m_width, m_height, screen, area.left, area.top, SRCCOPY);
            GdiFlush();
        }
        ReleaseDC(nullptr, screen);
    }
    ~ScreenGrab()
    {
        if (m_bitmap) {
            SelectObject(m_dc, m_previous);
            DeleteObject(m_bitmap);
        }
        DeleteDC(m_dc);
    }
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    // Whether the picture holds the page colour over a page's area and the
    // marker's whole square.
    bool showsWelcomePage() const
    {
        if (!m_pixels)
            return false;
        const uint32_t page = screenValue(welcome_page_colour);
        const uint32_t marker = screenValue(welcome_marker_colour);
        long pagePixels = 0;
        bool markerFound = false;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const uint32_t pixel = at(x, y);
                pagePixels += pixel == page;
                markerFound = markerFound || (pixel == marker && isSquare(x, y, marker));
            }
        }
        return markerFound && pagePixels >= least_page_pixels;
    }

private:
    // A 0x00BBGGRR colour as the 32-bit picture holds it (0x00RRGGBB).
    static uint32_t screenValue(uint32_t colour)
    {
        return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
    uint32_t at(int x, int y) const { return m_pixels[y * m_width + x] & 0xFFFFFF; }
    // Whether the marker's square starts at (x, y).
    bool isSquare(int x, int y, uint32_t marker) const
    {
        if (x + welcome_marker_size > m_width || y + welcome_marker_size > m_height)
            return false;
        for (int row = 0; row < welcome_marker_size; ++row)
            for (int column = 0; column < welcome_marker_size; ++column)
                if (at(x + column, y + row) != marker)
                    return false;
        return true;
    }

    int m_width;
    int m_height;
    HDC m_dc { nullptr };
    HBITMAP m_bitmap { nullptr };
    HGDIOBJ m_previous { nullptr };
    const uint32_t* m_pixels { nullptr };
};

struct WindowSearch {
    DWORD process;
    bool visible { false };
    bool painted { false };
};

BOOL CALLBACK look_at_window(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT area;
    if (owner != search->process || !IsWindowVisible(window) || !GetWindowRect(window, &area)
        || area.right <= area.left || area.bottom <= area.top)
        return TRUE;
    search->visible = true;
    search->painted = ScreenGrab(area).showsWelcomePage();
    return !search->painted;
}

// When, in milliseconds from the start, a window of the program was first
// visible and when the welcome page showed on the screen.
struct StartTimes {
    double visible;
    double painted;
};

// Starts the program and times it, or answers nothing when it ended or took
// too long; ends it either way.
std::optional<StartTimes> time_start(const std::string& program)
{
    std::string command = "\"" + program + "\"";
    STARTUPINFOA start {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process {};
    const auto started = clock_type::now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
        return std::nullopt;
    std::optional<double> visible;
    std::optional<StartTimes> taken;
    while (clock_type::now() - started < longest_start
        && WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT) {
        WindowSearch search { process.dwProcessId };
        EnumWindows(look_at_window, reinterpret_cast<LPARAM>(&search));
        const double now = std::chrono::duration<double, std::milli>(clock_type::now() - started).count();
        if (search.visible && !visible)
            visible = now;
        if (search.painted) {
            taken = StartTimes { *visible, now };
            break;
        }
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return taken;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

struct Contender {
    std::string what;
    std::string program;
    std::vector<double> visible {};
    std::vector<double> painted {};
};

void print_times(const char* what, const std::vector<double>& times)
{
    std::printf("    %-30s median %8.1f ms  (", what, median(times));
    for (double time : times)
        std::printf(" %.0f", time);
    std::printf(" )\n");
}

}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : default_runs;
    std::string directory = program_path();
    directory.resize(directory.find_last_of('\\') + 1);
    std::vector<Contender> contenders { { "the wizard (zntbld.exe)", directory + "zntbld.exe" } };
    for (int other = 2; other < argc; ++other)
        contenders.push_back({ argv[other], argv[other] });
    contenders.push_back({ "a bare Win32 window program", directory + "bare_window.exe" });
    const Contender& bare = contenders.back();

    // One start of each, not counted, puts the programs' files in the cache.
    for (int run = -1; run < runs; ++run) {
        for (Contender& contender : contenders) {
            std::optional<StartTimes> taken = time_start(contender.program);
            if (!taken) {
                std::printf("%s did not show the welcome page\n", contender.program.c_str());
                return 1;
            }
            if (run >= 0) {
                contender.visible.push_back(taken->visible);
                contender.painted.push_back(taken->painted);
            }
        }
    }

    std::printf("start to the welcome page painted on the screen, %d runs each, started alternately:\n", runs);
    for (const Contender& contender : contenders) {
        std::printf("  %s\n", contender.what.c_str());
        print_times("the welcome page painted", contender.painted);
        print_times("a window first visible", contender.visible);
    }
    for (const Contender& contender : contenders) {
        if (&contender != &bare)
            std::printf("  ratio of the painted medians of %s (goal at most 1.2): %.2f\n", contender.what.c_str(),
                median(contender.painted) / median(bare.painted));
    }
    return 0;
}
