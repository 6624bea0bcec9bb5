// Measures how long the wizard takes from its start to its welcome page on
// the screen, against a bare Win32 window program that links none of the
// toolkit (bare_window.exe, which paints the same colours). One watcher
// starts the two programs in turn, under the same Wine server and on the same
// X screen, and times each from CreateProcess until the screen shows, inside
// one of the started process's windows, the page colour and the welcome
// picture's whole marker square. Then it ends the program and starts the
// other. Prints the medians and their ratio (the goal is at most 1.2).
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
// directory.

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
    bool shown { false };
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
    search->shown = ScreenGrab(area).showsWelcomePage();
    return !search->shown;
}

// Whether a window of the process shows the welcome page on the screen.
bool shows_welcome_page(DWORD process)
{
    WindowSearch search { process };
    EnumWindows(look_at_window, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

// Starts the program and answers the milliseconds until its welcome page
// showed, or nothing when it ended or took too long; ends it either way.
std::optional<double> time_to_welcome_page(const std::string& program)
{
    std::string command = "\"" + program + "\"";
    STARTUPINFOA start {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process {};
    const auto started = clock_type::now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
        return std::nullopt;
    std::optional<double> taken;
    while (clock_type::now() - started < longest_start
        && WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT) {
        if (shows_welcome_page(process.dwProcessId)) {
            taken = std::chrono::duration<double, std::milli>(clock_type::now() - started).count();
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
    const char* what;
    std::string program;
    std::vector<double> times;
};

void print_times(const Contender& contender)
{
    std::printf("  %-34s median %8.1f ms  (", contender.what, median(contender.times));
    for (double time : contender.times)
        std::printf(" %.0f", time);
    std::printf(" )\n");
}

}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : default_runs;
    std::string directory = program_path();
    directory.resize(directory.find_last_of('\\') + 1);
    Contender wizard { "the wizard (zntbld.exe)", directory + "zntbld.exe", {} };
    Contender bare { "a bare Win32 window program", directory + "bare_window.exe", {} };

    // One start of each, not counted, puts both programs' files in the cache.
    for (int run = -1; run < runs; ++run) {
        for (Contender* contender : { &wizard, &bare }) {
            std::optional<double> taken = time_to_welcome_page(contender->program);
            if (!taken) {
                std::printf("%s did not show the welcome page\n", contender->program.c_str());
                return 1;
            }
            if (run >= 0)
                contender->times.push_back(*taken);
        }
    }

    std::printf("start to the welcome page painted on the screen, %d runs each, started alternately:\n", runs);
    print_times(wizard);
    print_times(bare);
    std::printf("  ratio (goal at most 1.2)           %8.2f\n", median(wizard.times) / median(bare.times));
    return 0;
}
