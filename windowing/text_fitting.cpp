/*
 * Cuts a text to a pixel width by probing prefix lengths with the caller's measure, which alone
 * decides what fits.
 */
#include "windowing/text_fitting.h"

static const char16_t dots_text[] = u"...";

FXWString fxfittext(const FXWString& text, int32_t width, bool dots, const FXTextMeasure& measure)
{
    const char16_t* units = text.getBuffer();
    const int32_t length = text.length();
    int32_t w = measure(units, length);
    if (w <= width)
        return text;
    if (dots)
        width -= measure(dots_text, 3);

    // Each turn narrows [lower, upper] from one side, so the search ends.
    int32_t lower = 1;
    int32_t upper = length;
    int32_t n = length;
    while (w != width && n > 0) {
        const int32_t half = (upper - lower) / 2;
        n = w <= width ? lower + half : upper - half;
        w = measure(units, n);
        if (w < width) {
            if (n == lower)
                break;
            lower = n;
        } else {
            // Once the bounds are adjacent half is 0, and a too wide n repeats upper; stepping
            // down by one keeps the search moving. At 10 pixels a unit, ten units in 65 pixels try
            // 6, 8, 7, 7 and 6.
            upper = n == upper ? upper - 1 : n;
        }
    }
    FXWString result(units, n);
    if (dots && n != length)
        result.append(dots_text, 3);
    return result;
}
