#pragma once

#include <cstdint>

// The value types of drawing: a colour, and the records that the device
// context's operations take in arrays.

// 32 bits: red in the low byte, then green, blue and alpha (0xFF opaque).
using FXColor = uint32_t;

constexpr FXColor fxrgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    return FXColor(red) | FXColor(green) << 8 | FXColor(blue) << 16 | FXColor(alpha) << 24;
}

constexpr FXColor fxrgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return fxrgba(red, green, blue, 0xFF);
}

struct FXPoint {
    int16_t x { 0 };
    int16_t y { 0 };
};

struct FXRectangle {
    int16_t x { 0 };
    int16_t y { 0 };
    int16_t w { 0 };
    int16_t h { 0 };
};

// A line from (x1, y1) to (x2, y2).
struct FXSegment {
    int16_t x1 { 0 };
    int16_t y1 { 0 };
    int16_t x2 { 0 };
    int16_t y2 { 0 };
};

// An arc of the ellipse inside the box x, y, w, h: from angle a through the
// extent b, both in 1/64 degree, counter-clockwise from three o'clock.
struct FXArc {
    int16_t x { 0 };
    int16_t y { 0 };
    int16_t w { 0 };
    int16_t h { 0 };
    int16_t a { 0 };
    int16_t b { 0 };
};
