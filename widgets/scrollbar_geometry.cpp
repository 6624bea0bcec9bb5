/*
 * Converts between a scroll bar's position and its thumb's pixels, finds the part under a
 * coordinate and shapes the arrow glyphs. The thumb's size comes first, as its start, its clamping
 * and the way back to a value all depend on it.
 */
#include "widgets/scrollbar_geometry.h"

#include <algorithm>

int32_t fxthumbsize(const FXBarExtent& bar, int32_t range, int32_t page)
{
    // The product is taken in 64 bits so that large ranges do not overflow; range is the divisor
    // and must not be 0.
    const int64_t size = int64_t(bar.travel()) * page / range;
    return static_cast<int32_t>(std::max<int64_t>(size, smallest_thumb));
}

int32_t fxthumbstart(const FXBarExtent& bar, int32_t range, int32_t page, int32_t position, int32_t size)
{
    // When everything fits there is nothing to scroll, and the division below would have a divisor
    // of zero or less.
    if (range <= page)
        return bar.arrow;
    return static_cast<int32_t>(int64_t(position) * (bar.travel() - size) / (int64_t(range) - page)) + bar.arrow;
}

int32_t fxclampthumb(const FXBarExtent& bar, int32_t start, int32_t size)
{
    // The lower limit is applied last, so a thumb too long for its room stays at the first arrow.
    return std::max(std::min(start, bar.length - bar.arrow - size), bar.arrow);
}

int64_t fxthumbvalue(const FXBarExtent& bar, int32_t range, int32_t page, int32_t start, int32_t size, bool nearest)
{
    const int64_t room = int64_t(bar.travel()) - size;
    if (room <= 0)
        return 0;
    // The inverse of fxthumbstart: with room 75 and range less page 10, a start 20 past the arrow
    // gives 200 / 75 = 2, or 3 when the nearest value is asked for.
    const int64_t scaled = (int64_t(start) - bar.arrow) * (int64_t(range) - page);
    return (nearest ? scaled + room / 2 : scaled) / room;
}

uint8_t fxbarpart(const FXBarExtent& bar, int32_t c, int32_t thumbStart, int32_t thumbSize)
{
    // The arrows are tested before the thumb. With length 100, arrow 10 and a thumb of 20 at 30,
    // coordinate 9 gives 2, 10 gives 8, 30 gives 16, 50 gives 4 and 90 gives 1.
    if (c < bar.arrow)
        return 2;
    if (c >= bar.length - bar.arrow)
        return 1;
    if (c < thumbStart)
        return 8;
    if (c < thumbStart + thumbSize)
        return 16;
    return 4;
}

std::array<FXPoint, 3> fxarrowglyph(FXArrowDirection direction, int32_t x, int32_t y, int32_t w, int32_t h,
    bool pressed)
{
    const bool across = direction == FXArrowDirection::left || direction == FXArrowDirection::right;
    // Setting the low bit makes the base odd, so the tip has a middle pixel to stand on: sizes 15
    // and 16 both give a base of 9 and a depth of 4.
    const int32_t e = ((across ? h : w) - 7) | 1;
    const int32_t m = e >> 1;
    const int32_t shift = pressed ? 1 : 0;
    auto point = [](int32_t px, int32_t py) { return FXPoint { static_cast<int16_t>(px), static_cast<int16_t>(py) }; };
    if (across) {
        const int32_t x0 = x + ((w - m) >> 1) + shift;
        const int32_t y0 = y + ((h - e) >> 1) + shift;
        if (direction == FXArrowDirection::left)
            return { point(x0 + m, y0), point(x0 + m, y0 + e - 1), point(x0, y0 + m) };
        return { point(x0, y0), point(x0, y0 + e - 1), point(x0 + m, y0 + m) };
    }
    const int32_t x0 = x + ((w - e) >> 1) + shift;
    const int32_t y0 = y + ((h - m) >> 1) + shift;
    if (direction == FXArrowDirection::up)
        return { point(x0 + m, y0 - 1), point(x0, y0 + m), point(x0 + e, y0 + m) };
    return { point(x0 + 1, y0), point(x0 + e - 1, y0), point(x0 + m, y0 + m) };
}
