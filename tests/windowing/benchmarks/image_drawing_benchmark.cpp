// Measures how the device context draws the wizard's pictures against plain
// system drawing of the same pixels, into an image the size of a wizard page:
// drawImage of an opaque 300 x 80 image against a blit of its bitmap, and
// drawIcon of it as an alpha icon drawn opaque (as the wizard's pictures are)
// against a StretchDIBits of its rows. Prints the times and their ratios.

#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXIcon.h"
#include "windowing/FXImage.h"
#include "windowing/pixel_transforms.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t page_width = 500;
constexpr int32_t page_height = 350;
constexpr int32_t picture_width = 300;
constexpr int32_t picture_height = 80;
constexpr int DRAWS = 2000;
constexpr int RUNS = 5;

// An opaque picture of smooth gradients.
std::vector<uint8_t> picture()
{
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < picture_height; ++y)
        for (int32_t x = 0; x < picture_width; ++x)
            pixels.insert(pixels.end(), { uint8_t(x), uint8_t(y * 3), uint8_t(x + y), 255 });
    return pixels;
}

// The best of RUNS runs of DRAWS calls, in microseconds a call.
template<class Draw>
double best(Draw draw)
{
    double fastest = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < DRAWS; ++i)
            draw(i);
        GdiFlush();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, spent.count() / DRAWS);
    }
    return fastest;
}

void report(const char* what, double toolkit, double plain, double allowed)
{
    std::printf("%-44s %8.2f us   plain %8.2f us   ratio %5.2f (within %.1f: %s)\n", what, toolkit,
                plain, toolkit / plain, allowed, toolkit <= plain * allowed ? "yes" : "no");
}

}

int main()
{
    FXApp app(u"image_drawing_benchmark", u"benchmarks");
    app.initDisplay();
    FXImage page(&app, nullptr, 0, page_width, page_height);
    page.create();

    std::vector<uint8_t> rgba = picture();
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    FXImage opaque(&app, rgb.data(), IMG_KEEP, picture_width, picture_height);
    opaque.create();
    FXIcon icon(&app, rgba.data(), 0, IMG_KEEP | IMG_ALPHA | IMG_OPAQUE, picture_width, picture_height);
    icon.create();

    FXDCWindow dc(&page);
    HDC target = static_cast<HDC>(dc.dc());

    const double drawImage = best([&](int i) { dc.drawImage(&opaque, i % 200, i % 270); });
    HDC source = static_cast<HDC>(opaque.getDC());
    const double blit = best([&](int i) {
        BitBlt(target, i % 200, i % 270, picture_width, picture_height, source, 0, 0, SRCCOPY);
    });
    opaque.releaseDC(source);
    report("drawImage, opaque 300 x 80", drawImage, blit, 1.5);

    const double drawIcon = best([&](int i) { dc.drawIcon(&icon, i % 200, i % 270); });
    const std::vector<uint8_t> rows = fxbottomuprows(rgba.data(), picture_width, picture_height, 4, 4);
    BITMAPINFO info {};
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), picture_width, picture_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    const double stretch = best([&](int i) {
        StretchDIBits(target, i % 200, i % 270, picture_width, picture_height, 0, 0, picture_width,
                      picture_height, rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    });
    report("drawIcon, IMG_ALPHA | IMG_OPAQUE 300 x 80", drawIcon, stretch, 4.0);
    return 0;
}
