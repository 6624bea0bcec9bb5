#pragma once

#include "windowing/FXCursor.h"

#include <cstddef>
#include <cstdint>

// A cursor whose picture is read from PNG bytes: created, it is a colour
// cursor of the picture with its hot spot; without a picture it is the
// stock shape it was given. The cursor's size is the picture's.
class FXPNGCursor : public FXCursor {
    FX_DECLARE_CLASS(FXPNGCursor, FXCursor);

public:
    // The bytes, when given, are read at once and stay the caller's.
    FXPNGCursor(FXApp* application, const uint8_t* bytes = nullptr, size_t size = 0,
                stock_shape shape = arrow_shape, int32_t hotX = 0, int32_t hotY = 0);
    ~FXPNGCursor() override;

    // The picture: red, green, blue and alpha, top-down; none when the
    // bytes could not be read.
    const uint8_t* pixels() const { return m_pixels; }

    void create() override;
    void destroy() override;

private:
    FXPNGCursor();

    uint8_t* m_pixels { nullptr };
    bool m_colourCursor { false };
};
