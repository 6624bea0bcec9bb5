#pragma once

#include "windowing/FXImage.h"

#include <cstddef>
#include <cstdint>

// An image read from PNG bytes. It always has 4 channels; it is drawn by
// blending only when the options it is given hold IMG_ALPHA, else as an
// opaque bitmap.
class FXPNGImage : public FXImage {
    FX_DECLARE_CLASS(FXPNGImage, FXImage);

public:
    // The bytes, when given, are read at once and stay the caller's. A
    // picture that cannot be read leaves no pixels and the size given.
    FXPNGImage(FXApp* application, const uint8_t* bytes = nullptr, size_t size = 0,
               uint32_t options = 0, int32_t width = 1, int32_t height = 1);
    ~FXPNGImage() override = default;

    bool savePixels(FXStream& stream) const override;
    bool loadPixels(FXStream& stream) override;

private:
    FXPNGImage() = default;
};
