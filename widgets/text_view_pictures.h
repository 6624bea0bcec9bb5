#pragma once

#include <span>

// The text view's two dialog pictures, 32 x 32 GIF87a files drawn at build
// time by tools/draw_pictures.py and compiled in; colour 0, grey 192, lies
// where they are transparent.
extern const std::span<const unsigned char> gotoLinePicture;
extern const std::span<const unsigned char> searchPicture;
