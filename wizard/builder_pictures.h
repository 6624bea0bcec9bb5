#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

class FXApp;
class FXIcon;

// The wizard's pictures, read whole from the data files at start-up (a loose
// file in the current directory first, then the archive's member), and the
// colour of its exterior pages. Each block keeps the size it was read with,
// so that the icons made from it read no further; a picture that is missing
// leaves its block empty.

// A picture's bytes as read, or none.
struct picture_bytes {
    const uint8_t* bytes { nullptr };
    uint32_t size { 0 };
};

extern FXColor exteriorPageColor;
// The colour main sets first.
constexpr FXColor exterior_page_colour = 0xFF000099;

extern picture_bytes bannerImageData;
extern picture_bytes smallIconImageData;
extern picture_bytes welcomeImageData;
extern picture_bytes brandImageData;
// The bitmap theme's logo, handed to it as soon as it is read.
extern picture_bytes logoImageData;

// An icon of the picture (transparent colour 0, 1 x 1 until read), read from
// its bytes and no further: one that does not hold a whole picture leaves an
// empty icon.
FXIcon* makePictureIcon(FXApp* application, const picture_bytes& picture, uint32_t options);

// The wizard module's start-up step, the last of all: it registers the
// wizard's class record and reads the five pictures, each released at exit
// (the logo first).
void initBuilderModule();
