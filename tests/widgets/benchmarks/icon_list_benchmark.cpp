// Measures the icon list in a shown 800 x 600 list: 20,000 items appended
// and painted, in the big-icon and the details view, against the system's
// drawing of the same texts, font and icon (GetTextExtentPoint32W of every
// text, then ExtTextOutW and an icon blit for each visible cell); and Page
// Down and a 50-step lasso, each step painted, in the 20,000-item list
// against the same in a 200-item one. Prints the times and their ratios.

#include "foundation/FXEventRecord.h"
#include "widgets/FXHeader.h"
#include "widgets/FXIconItem.h"
#include "widgets/FXIconList.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXTopWindow.h"
#include "windowing/placement.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int32_t list_width = 800;
constexpr int32_t list_height = 600;
// The two list sizes differ a hundredfold, so a step whose cost grew with the number of items
// would show clearly in the ratio of the two timings.
constexpr int32_t many = 20000;
constexpr int32_t few = 200;
constexpr int32_t icon_size = 32;
// Shared by pagesDown and lasso. The labels in main spell out 50, 20,000 and 200 as text, so they
// must be changed along with these constants.
constexpr int STEPS = 50;
constexpr uint32_t key_page_down = 0x80FF56;
constexpr uint32_t key_page_up = 0x80FF55;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    // GDI may batch drawing calls; flushing before the clock is read again keeps their cost inside
    // the measurement.
    GdiFlush();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

// The best of a few runs: the first pays for caches the others find warm.
double bestOf(const std::function<double()>& run)
{
    double best = run();
    // Starts at 1 because the run above already counts, which makes three in all. Each run returns
    // its own time, so any setup it does outside millisecondsOf is left out.
    for (int i = 1; i < 3; ++i)
        best = std::min(best, run());
    return best;
}

void pump(FXApp& application)
{
    MSG message;
    while (application.waitNextEvent(message, false))
        application.dispatch(message);
}

// Prints one comparison. 30 ms against 20 ms with 2.0 allowed gives a ratio of 1.50 and "yes". A
// "no" is only printed: the program's exit status does not change.
void report(const char* what, double toolkit, const char* against, double plain, double allowed)
{
    std::printf("%-44s %9.1f ms   %-28s %9.1f ms   ratio %5.2f (within %.1f: %s)\n", what, toolkit, against, plain,
        toolkit / plain, allowed, toolkit <= plain * allowed ? "yes" : "no");
}

std::vector<FXWString> texts(int32_t count)
{
    std::vector<FXWString> all;
    all.reserve(size_t(count));
    // Tabs separate the three columns. Item 1000 reads "document 01000.txt", "23 KB" (1000 modulo
    // 977) and "text document".
    for (int32_t i = 0; i < count; ++i)
        all.push_back(FXWString::formatted(u"document %05d.txt\t%d KB\ttext document", i, i % 977));
    return all;
}

HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

void paintNow(FXApp& application, FXIconList& list)
{
    pump(application);
    // The layout has to be settled before the paint, or the window would be painted with items in
    // their old places.
    if (list.isLayoutPending())
        list.layout();
    UpdateWindow(native(&list));
}

// Appends the texts with the icon, then lays out and paints.
double fill(FXApp& application, FXIconList& list, const std::vector<FXWString>& all, FXIcon* icon)
{
    // Emptying the list and painting it happen before the clock starts, so repeated runs begin
    // from the same empty view and pay only for the appending, layout and painting.
    list.clearItems();
    paintNow(application, list);
    return millisecondsOf([&] {
        for (const FXWString& text : all)
            list.appendItem(new FXIconItem(text, icon, icon));
        paintNow(application, list);
    });
}

// The system's measuring of every first column, then one text and one icon
// blit for each visible cell of the list's grid.
double systemDrawing(const FXIconList& list, const std::vector<FXWString>& all, bool details)
{
    HWND window = native(&list);
    return millisecondsOf([&] {
        HDC dc = GetDC(window);
        // A DC from GetDC starts with the system's default font, so the list's own is selected to
        // make the measuring and drawing comparable.
        HGDIOBJ oldFont = SelectObject(dc, static_cast<HFONT>(list.getFont()->handle()));
        HDC memory = CreateCompatibleDC(dc);
        // Made compatible with the window's DC, not the memory one: a new memory DC holds a
        // monochrome bitmap, and a bitmap matched to it would be monochrome too. Nothing is drawn
        // into the picture, since only the cost of the blit counts.
        HBITMAP picture = CreateCompatibleBitmap(dc, icon_size, icon_size);
        HGDIOBJ oldPicture = SelectObject(memory, picture);
        for (const FXWString& text : all) {
            const int32_t end = text.indexOf(char16_t(9));
            SIZE size;
            GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.getBuffer()), end, &size);
        }
        // In details a cell spans the full width, so the inner loop runs once per row; with big
        // icons it runs once per column of the grid.
        const int32_t cellWidth = details ? list_width : list.getItemSpace();
        const int32_t cellHeight = list.getItemHeight();
        for (int32_t y = 0; y < list_height; y += cellHeight)
            for (int32_t x = 0; x < list_width; x += cellWidth) {
                // The text is chosen by row alone, so cells side by side repeat it: with a cell
                // height of 20, y = 40 gives text 2. The modulo wraps round when there are fewer
                // texts than rows.
                const FXWString& text = all[size_t((y / cellHeight) % int32_t(all.size()))];
                // Only the part before the first tab is drawn, the same part that was measured
                // above.
                const int32_t end = text.indexOf(char16_t(9));
                BitBlt(dc, x + 2, y + 2, icon_size, icon_size, memory, 0, 0, SRCCOPY);
                ExtTextOutW(dc, x + 40, y + 4, 0, nullptr, reinterpret_cast<LPCWSTR>(text.getBuffer()), UINT(end),
                    nullptr);
            }
        // The previous objects go back first, because a bitmap cannot be deleted while it is
        // selected into a DC.
        SelectObject(memory, oldPicture);
        DeleteObject(picture);
        DeleteDC(memory);
        SelectObject(dc, oldFont);
        ReleaseDC(window, dc);
    });
}

double pagesDown(FXApp& application, FXIconList& list)
{
    list.setPosition(0, 0);
    paintNow(application, list);
    return millisecondsOf([&] {
        for (int i = 0; i < STEPS; ++i) {
            FXEventRecord event;
            // Even steps send one key and odd steps the other, 25 of each. Fifty in one direction
            // could reach the end of the 200-item list, after which the steps would have nothing
            // left to scroll.
            event.code = i % 2 == 0 ? key_page_down : key_page_up;
            list.handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, 0), &event);
            // Painting after every key keeps the invalid areas from merging into one later paint,
            // which would hide the cost of a step.
            UpdateWindow(native(&list));
        }
    });
}

// A rubber band from an empty point at the top left, its corner moved 50
// times across the list, each step painted.
double lasso(FXApp& application, FXIconList& list)
{
    list.setPosition(0, 0);
    // Scroll position and selection are reset outside the clock, so a run does not inherit what
    // the previous lasso selected.
    list.killSelection();
    paintNow(application, list);
    return millisecondsOf([&] {
        FXEventRecord event;
        event.windowX = 1;
        event.windowY = 1;
        event.clickCount = 1;
        list.handleMessage(nullptr, fxmakeselector(MSG_LEFTBUTTONPRESS, 0), &event);
        for (int i = 1; i <= STEPS; ++i) {
            // Multiplying before dividing keeps rounding from building up over the steps. The
            // corner goes from (16, 12) at step 1 to (761, 561) at step 50, inside the 800 by 600
            // list.
            event.windowX = 1 + i * (list_width - 40) / STEPS;
            event.windowY = 1 + i * (list_height - 40) / STEPS;
            list.handleMessage(nullptr, fxmakeselector(MSG_MOTION, 0), &event);
            UpdateWindow(native(&list));
        }
        // The release belongs to the timed work and ends the drag, so the next run's press does
        // not arrive in the middle of one.
        list.handleMessage(nullptr, fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), &event);
        UpdateWindow(native(&list));
    });
}

} // namespace

int main(int argc, char** argv)
{
    FXApp application(u"icon_list_benchmark", u"tests");
    application.init(argc, argv);
    application.create();
    FXTopWindow top(&application, u"Icon list", nullptr, nullptr, 0xE0B60000, 0, 0, list_width, list_height, 0, 0,
        0, 0, 0, 0);
    auto* list = new FXIconList(&top, nullptr, 0, ICONS_BIG | 0xC00);
    // The three header items match the three tab-separated fields that texts() puts in each item.
    list->getHeader()->appendItem(u"Name", nullptr, 300);
    list->getHeader()->appendItem(u"Size", nullptr, 150);
    list->getHeader()->appendItem(u"Kind", nullptr, 200);
    // Three bytes a pixel, all equal, give a plain grey icon of 3,072 bytes. The buffer is
    // declared before the icon and so outlives it.
    std::vector<uint8_t> pixels(size_t(icon_size * icon_size * 3), 0x60);
    FXIcon icon(&application, pixels.data(), 0, 0, icon_size, icon_size);
    icon.create();
    top.create();
    top.show(PLACE_ON_SCREEN);
    // Gives the window up to about two seconds (200 waits of 10 ms) to appear, then goes on in
    // either case. Time spent waiting for it must not fall into the first measurement.
    for (int i = 0; i < 200 && !IsWindowVisible(native(list)); ++i) {
        application.scheduleRefresh();
        pump(application);
        Sleep(10);
    }

    const std::vector<FXWString> all = texts(many);
    const std::vector<FXWString> some = texts(few);
    const double big = bestOf([&] { return fill(application, *list, all, &icon); });
    // systemDrawing reads the item size and font from the list, so it has to run while the list is
    // still in the view just measured.
    report("20,000 appended and painted, big icons", big, "GDI, same texts and icon",
        bestOf([&] { return systemDrawing(*list, all, false); }), 2.0);
    // Uses the 20,000 items the last fill left in the big-icon view, so it must come before the
    // switch to details; its partner is measured at the end.
    const double bigLasso = bestOf([&] { return lasso(application, *list); });

    list->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXIconList::CMD_ICONLIST_SHOW_DETAILS), nullptr);
    const double details = bestOf([&] { return fill(application, *list, all, &icon); });
    report("20,000 appended and painted, details", details, "GDI, same texts and icon",
        bestOf([&] { return systemDrawing(*list, all, true); }), 2.0);
    const double manyPages = bestOf([&] { return pagesDown(application, *list); });

    // Called only to replace the contents with the 200 items; the time it returns is dropped. The
    // view stays in details, as it was for manyPages.
    fill(application, *list, some, &icon);
    const double fewPages = bestOf([&] { return pagesDown(application, *list); });
    report("50 painted page steps in 20,000", manyPages, "the same in 200", fewPages, 1.5);

    // Back to big icons, so that this lasso differs from the earlier one only in the number of
    // items.
    list->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS), nullptr);
    fill(application, *list, some, &icon);
    const double fewLasso = bestOf([&] { return lasso(application, *list); });
    report("a 50-step painted lasso in 20,000", bigLasso, "the same in 200", fewLasso, 1.5);
    return 0;
}
