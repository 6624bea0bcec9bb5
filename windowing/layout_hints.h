#pragma once

#include <cstdint>

// The layout hints every window carries in the low bits of its options word
// (options AND HINT_MASK). Bits 0x40 and 0x80 are not hints; 0x1000 to
// 0x7000 are the frame style and the bits from 0x8000 up each class's own.
// Every layout manager reads the hints of its shown children only.
constexpr uint32_t HINT_MASK = 0xF3F;

// The side a packing composite places a child against: bit 0x2 chooses a
// horizontal side (left or right), bit 0x1 the far one (bottom or right).
constexpr uint32_t HINT_SIDE_MASK = 0x3;
constexpr uint32_t HINT_SIDE_TOP = 0x0;
constexpr uint32_t HINT_SIDE_BOTTOM = 0x1;
constexpr uint32_t HINT_SIDE_LEFT = 0x2;
constexpr uint32_t HINT_SIDE_RIGHT = 0x3;

// Where the child lies in the space it is given; "fixed" keeps its own
// coordinate.
constexpr uint32_t HINT_X_RIGHT = 0x4;
constexpr uint32_t HINT_X_CENTER = 0x8;
constexpr uint32_t HINT_X_FIXED = 0xC;
constexpr uint32_t HINT_Y_BOTTOM = 0x10;
constexpr uint32_t HINT_Y_CENTER = 0x20;
constexpr uint32_t HINT_Y_FIXED = 0x30;

// How big it is: its own width or height instead of the preferred one, or
// all the space there is.
constexpr uint32_t HINT_FIXED_WIDTH = 0x100;
constexpr uint32_t HINT_FIXED_HEIGHT = 0x200;
constexpr uint32_t HINT_FILL_X = 0x400;
constexpr uint32_t HINT_FILL_Y = 0x800;

// Options of a packing composite (the packer, the top windows): every child
// without the fixed hint gets the widest or tallest shown child's size.
constexpr uint32_t PACKER_UNIFORM_HEIGHT = 0x8000;
constexpr uint32_t PACKER_UNIFORM_WIDTH = 0x10000;
