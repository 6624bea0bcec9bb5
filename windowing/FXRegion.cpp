/*
 * Wraps one GDI region per object, made by every constructor and deleted by the destructor.
 * Copying and combining change the shape behind the object's own handle, so no two objects share
 * one.
 */
#include "windowing/FXRegion.h"

#include <windows.h>

static HRGN native(HRGN__* region)
{
    return reinterpret_cast<HRGN>(region);
}

FXRegion::FXRegion()
    : FXRegion(0, 0, 0, 0)
{
}

FXRegion::FXRegion(int32_t x, int32_t y, int32_t w, int32_t h)
    : m_region(reinterpret_cast<HRGN__*>(CreateRectRgn(x, y, x + w, y + h)))
{
}

FXRegion::FXRegion(const FXRectangle& rectangle)
    : FXRegion(rectangle.x, rectangle.y, rectangle.w, rectangle.h)
{
}

FXRegion::FXRegion(const FXRegion& other)
    : FXRegion()
{
    // CombineRgn needs an existing destination region, which the delegated constructor has made as
    // an empty one.
    CombineRgn(native(m_region), native(other.m_region), nullptr, RGN_COPY);
}

FXRegion& FXRegion::operator=(const FXRegion& other)
{
    if (this != &other)
        CombineRgn(native(m_region), native(other.m_region), nullptr, RGN_COPY);
    return *this;
}

FXRegion::~FXRegion()
{
    DeleteObject(native(m_region));
}

FXRegion& FXRegion::operator+=(const FXRegion& other)
{
    // The destination may also be a source, so no temporary region is needed.
    CombineRgn(native(m_region), native(m_region), native(other.m_region), RGN_OR);
    return *this;
}

FXRegion& FXRegion::operator-=(const FXRegion& other)
{
    CombineRgn(native(m_region), native(m_region), native(other.m_region), RGN_DIFF);
    return *this;
}
