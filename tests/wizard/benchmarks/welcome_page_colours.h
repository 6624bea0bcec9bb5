#pragma once

#include <cstdint>

// What tells the wizard's welcome page on the screen, as 0x00BBGGRR colours:
// the exterior pages' colour (red 0x99) and the marker square the welcome
// picture carries (tools/draw_pictures.py draws it: red 0xF0, green 0xA0,
// blue 0x10, 8 x 8 pixels from (4, 4) of the picture).
constexpr uint32_t welcome_page_colour = 0x000099;
constexpr uint32_t welcome_marker_colour = 0x10A0F0;
constexpr int welcome_marker_size = 8;
constexpr int welcome_marker_offset = 4;
