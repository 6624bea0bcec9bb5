#pragma once

#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXImage.h"

#include <windows.h>

#include <memory>

// Created images for the tests to draw on, and their pixels read back from
// the images' bitmaps.

// A created opaque canvas of one colour.
inline std::unique_ptr<FXImage> canvas(FXApp& application, int32_t width, int32_t height,
    FXColor colour = fxrgb(255, 255, 255))
{
    auto image = std::make_unique<FXImage>(&application, nullptr, 0, width, height);
    image->create();
    FXDCWindow dc(image.get());
    dc.setForeground(colour);
    dc.fillRectangle(0, 0, width, height);
    return image;
}

// The colour of a pixel of a created image, read from its bitmap, opaque.
inline FXColor pixelAt(FXImage& image, int32_t x, int32_t y)
{
    HDC__* dc = image.getDC();
    const COLORREF colour = GetPixel(static_cast<HDC>(dc), x, y);
    image.releaseDC(dc);
    return colour | 0xFF000000u;
}
