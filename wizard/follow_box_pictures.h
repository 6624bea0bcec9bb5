#pragma once

#include <span>

// The follow box's cursor picture, a 23 x 31 RGBA PNG file drawn at build
// time by tools/draw_pictures.py and compiled in.
extern const std::span<const unsigned char> followBoxCursorPicture;
