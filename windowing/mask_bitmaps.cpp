/*
 * Copies packed 1-bit rows into monochrome GDI bitmaps through a device-independent header.
 */
#include "windowing/mask_bitmaps.h"

#include <windows.h>

namespace {

// A 1-bit header with its two colours: 0 black, 1 white.
struct mask_info {
    // The colour table must directly follow the header, as in BITMAPINFO, which itself has room
    // for one colour only.
    BITMAPINFOHEADER header {};
    RGBQUAD colours[2] { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
};

}

bool fxwritemask(HBITMAP__* mask, const std::vector<uint8_t>& rows, int32_t width, int32_t height)
{
    if (!mask || rows.empty())
        return false;
    mask_info info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A positive height marks the rows as bottom-up; `rows` must hold this many, each padded to 4
    // bytes.
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int written = SetDIBits(screen, mask, 0, height, rows.data(),
                                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // SetDIBits returns the lines copied, so a partial copy counts as failure.
    return written == height;
}

HBITMAP__* fxmakemask(const std::vector<uint8_t>& rows, int32_t width, int32_t height)
{
    // The caller owns the returned bitmap.
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    if (mask && !fxwritemask(mask, rows, width, height)) {
        DeleteObject(mask);
        mask = nullptr;
    }
    return mask;
}
