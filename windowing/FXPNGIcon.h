#pragma once

#include "windowing/FXIcon.h"

#include <cstddef>
#include <cstdint>

// An icon read from PNG bytes: always with alpha, so it is drawn by blending.
// After a load its transparent colour is 0 (the file's, PNG having none),
// the one given with IMG_ALPHACOLOR, or the corners' guess with
// IMG_ALPHAGUESS.
class FXPNGIcon : public FXIcon {
    FX_DECLARE_CLASS(FXPNGIcon, FXIcon);

public:
    // The bytes, when given, are read at once and stay the caller's. A
    // picture that cannot be read leaves no pixels and the size given.
    FXPNGIcon(FXApp* application, const uint8_t* bytes = nullptr, size_t size = 0,
              FXColor transparent = 0, uint32_t options = 0, int32_t width = 1,
              int32_t height = 1);
    ~FXPNGIcon() override = default;

    bool savePixels(FXStream& stream) const override;
    bool loadPixels(FXStream& stream) override;

private:
    FXPNGIcon() = default;
};
