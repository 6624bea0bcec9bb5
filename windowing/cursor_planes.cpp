/*
 * Converts a bitmap cursor into the system's two planes: every pixel starts transparent, and one
 * whose mask bit is set becomes opaque, black where the source bit is set and white where it is
 * clear.
 */
#include "windowing/cursor_planes.h"

#include <algorithm>

FXCursorPlanes fxcursorplanes(const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height)
{
    FXCursorPlanes planes;
    planes.andPlane.fill(0xFF);
    // Taken from the full width, not the clamped one, or the rows of a cursor wider than 32 would
    // be misread.
    const int32_t stride = (std::max(width, 0) + 7) / 8;
    const int32_t rows = std::clamp(height, 0, FXCursorPlanes::size);
    const int32_t columns = std::clamp(width, 0, FXCursorPlanes::size);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            const int32_t in = y * stride + x / 8;
            const uint8_t inBit = uint8_t(1u << (x % 8));
            if (!(mask[in] & inBit))
                continue;
            const int32_t out = y * FXCursorPlanes::row_bytes + x / 8;
            // The bit order is mirrored: x = 10 reads bit 0x04 of byte 1 and writes bit 0x20.
            const uint8_t outBit = uint8_t(0x80u >> (x % 8));
            planes.andPlane[out] &= uint8_t(~outBit);
            if (!(source[in] & inBit))
                planes.xorPlane[out] |= outBit;
        }
    }
    return planes;
}
