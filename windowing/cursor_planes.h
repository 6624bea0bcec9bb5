#pragma once

#include <array>
#include <cstdint>

// The system's cursor planes: 32 x 32 pixels, 4 bytes a row, the most
// significant bit leftmost. A pixel with AND 1 and XOR 0 is transparent;
// AND 0 makes it opaque, black with XOR 0 and white with XOR 1.
struct FXCursorPlanes {
    static constexpr int32_t size = 32;
    static constexpr int32_t row_bytes = size / 8;

    std::array<uint8_t, size * row_bytes> andPlane {};
    std::array<uint8_t, size * row_bytes> xorPlane {};
};

// The planes of a bitmap cursor of width x height pixels whose source and
// mask rows are (width + 7) / 8 bytes, least significant bit leftmost. Only
// the pixels inside both the cursor and the planes are read.
FXCursorPlanes fxcursorplanes(const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height);
