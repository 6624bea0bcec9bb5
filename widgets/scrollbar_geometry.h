#pragma once

#include "windowing/fxdrawtypes.h"

#include <array>
#include <cstdint>

// The arithmetic of a scroll bar along its length, free of any window: the
// bar is `length` pixels long with an arrow box of `arrow` pixels (its
// breadth) at each end, and the thumb slides in the trough between them.
// Products run in 64 bits, so that a large range cannot overflow them.
struct FXBarExtent {
    int32_t arrow { 0 };
    int32_t length { 0 };

    // The trough's length, which the thumb travels.
    int32_t travel() const { return length - 2 * arrow; }
};

// The smallest thumb, in pixels.
constexpr int32_t smallest_thumb = 8;

// The page's share of the trough, at least the smallest thumb.
int32_t fxthumbsize(const FXBarExtent& bar, int32_t range, int32_t page);
// Where a thumb of `size` starts for the position, truncated; at the start
// arrow's end when the page covers the range.
int32_t fxthumbstart(const FXBarExtent& bar, int32_t range, int32_t page, int32_t position, int32_t size);
// A thumb start kept between the arrows (at the start arrow's end when the
// thumb does not fit).
int32_t fxclampthumb(const FXBarExtent& bar, int32_t start, int32_t size);
// The position a thumb of `size` at `start` stands for: rounded to the
// nearest with `nearest`, else truncated; 0 when the thumb cannot move.
// Not clamped to the range.
int64_t fxthumbvalue(const FXBarExtent& bar, int32_t range, int32_t page, int32_t start, int32_t size, bool nearest);

// The part under the coordinate c along the length, as the values of the
// scroll bar's pressed part: 2 the start arrow, 1 the end arrow, 8 the
// trough before the thumb, 16 the thumb, 4 the trough after it.
uint8_t fxbarpart(const FXBarExtent& bar, int32_t c, int32_t thumbStart, int32_t thumbSize);

enum class FXArrowDirection : uint8_t { left, right, up, down };

// The filled triangle of an arrow glyph in the box x, y, w, h; a pressed box
// shifts it one pixel right and down.
std::array<FXPoint, 3> fxarrowglyph(FXArrowDirection direction, int32_t x, int32_t y, int32_t w, int32_t h,
    bool pressed);
