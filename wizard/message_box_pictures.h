#pragma once

#include <span>

// The message boxes' two pictures, 60 x 60 RGBA PNG files drawn at build
// time by tools/draw_pictures.py and compiled in.
extern const std::span<const unsigned char> errorBoxPicture;
extern const std::span<const unsigned char> informationBoxPicture;
