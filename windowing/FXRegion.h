#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

// A region, as <windows.h> declares it.
struct HRGN__;

// An area of the plane, as one native region that the object owns. Windows
// shape themselves with it and device contexts clip to it.
class FXRegion {
public:
    // Empty.
    FXRegion();
    // The rectangle from (x, y) to (x + w, y + h), right and bottom excluded.
    FXRegion(int32_t x, int32_t y, int32_t w, int32_t h);
    explicit FXRegion(const FXRectangle& rectangle);
    FXRegion(const FXRegion& other);
    // Copies the other's shape into this region's own handle.
    FXRegion& operator=(const FXRegion& other);
    ~FXRegion();

    // Union.
    FXRegion& operator+=(const FXRegion& other);
    // This minus the other.
    FXRegion& operator-=(const FXRegion& other);

    HRGN__* handle() const { return m_region; }

private:
    HRGN__* m_region;
};
