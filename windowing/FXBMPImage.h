#pragma once

#include "windowing/FXImage.h"

#include <cstddef>
#include <cstdint>

// An image read from BMP bytes and saved as a 24-bit BMP file. Its channels
// follow the options it is given, whatever the file holds: a 24-bit file in
// an IMG_ALPHA image gets alpha 255, a 32-bit file in an image without it
// loses its alpha.
class FXBMPImage : public FXImage {
    FX_DECLARE_CLASS(FXBMPImage, FXImage);

public:
    // The bytes, when given, are read at once and stay the caller's. A
    // picture that cannot be read leaves no pixels and the size given.
    FXBMPImage(FXApp* application, const uint8_t* bytes = nullptr, size_t size = 0,
               uint32_t options = 0, int32_t width = 1, int32_t height = 1);
    ~FXBMPImage() override = default;

    bool savePixels(FXStream& stream) const override;
    bool loadPixels(FXStream& stream) override;

private:
    FXBMPImage() = default;
};
