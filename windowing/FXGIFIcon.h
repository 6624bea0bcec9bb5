#pragma once

#include "windowing/FXIcon.h"

#include <cstddef>
#include <cstdint>

// An icon read from GIF bytes: never with alpha, transparent where the
// pixels have its transparent colour. After a load that colour is the
// file's, the one given with IMG_ALPHACOLOR, or the corners' guess with
// IMG_ALPHAGUESS; a colour of exactly 0 makes the icon opaque.
class FXGIFIcon : public FXIcon {
    FX_DECLARE_CLASS(FXGIFIcon, FXIcon);

public:
    // The bytes, when given, are read at once and stay the caller's. A
    // picture that cannot be read leaves no pixels and the size given.
    FXGIFIcon(FXApp* application, const uint8_t* bytes = nullptr, size_t size = 0,
              FXColor transparent = 0, uint32_t options = 0, int32_t width = 1,
              int32_t height = 1);
    ~FXGIFIcon() override = default;

    bool savePixels(FXStream& stream) const override;
    bool loadPixels(FXStream& stream) override;

private:
    FXGIFIcon() = default;
};
