/*
 * Decodes PNG bytes once, in the constructor, into 4-channel pixels that the object owns until its
 * destructor. Creation turns those pixels into a mask and a colour bitmap and joins them as a
 * system cursor; without pixels it falls back to the stock shape of FXCursor. A flag records which
 * of the two routes made the handle, because destruction must follow the same route.
 */
#include "windowing/FXPNGCursor.h"

#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "windowing/FXApp.h"
#include "windowing/icon_masks.h"
#include "windowing/image_options.h"
#include "windowing/mask_bitmaps.h"
#include "windowing/picture_loading.h"
#include "windowing/pixel_transforms.h"

#include <windows.h>

#include <cstring>
#include <vector>

FX_IMPLEMENT(FXPNGCursor)

FXPNGCursor::FXPNGCursor()
    : FXCursor(fxnotset<FXApp>(), bitmap_shape)
{
}

FXPNGCursor::FXPNGCursor(FXApp* application, const uint8_t* bytes, size_t size, stock_shape shape,
                         int32_t hotX, int32_t hotY)
    : FXCursor(application, shape)
{
    int32_t width = 0;
    int32_t height = 0;
    if (bytes) {
        FXMemoryStream stream;
        stream.open(bytes, size);
        uint32_t transparent = 0;
        fxreadpicture(picture_format::png, stream, 4, m_pixels, transparent, width, height);
        stream.close();
    }
    setSizeAndHotSpot(width, height, hotX, hotY);
}

FXPNGCursor::~FXPNGCursor()
{
    // Must come before the base destructor, from which a virtual destroy would no longer reach
    // this class.
    FXPNGCursor::destroy();
    fxrelease(&m_pixels);
}

namespace {

// A 32-bit section of the picture, alpha kept, for the cursor's colours.
HBITMAP colourBitmap(const uint8_t* pixels, int32_t width, int32_t height)
{
    // A positive biHeight means bottom-up rows, while the pixels run top-down. At 4 bytes a pixel
    // no row padding is needed: a width of 5 gives 20 bytes.
    const std::vector<uint8_t> rows = fxbottomuprows(pixels, width, height, 4, 4);
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = rows.empty() ? nullptr
        : CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                           nullptr, 0);
    if (bitmap)
        std::memcpy(bits, rows.data(), rows.size());
    return bitmap;
}

}

// The mask leaves the pixels of alpha 0 to the screen.
void FXPNGCursor::create()
{
    if (handle() || !app()->displayOpen())
        return;
    if (!m_pixels) {
        FXCursor::create();
        return;
    }
    const icon_masks masks = fxbuildiconmasks(m_pixels, width(), height(), 4, IMG_ALPHA, 0);
    ICONINFO info {};
    // FALSE makes it a cursor, for which the hot spot counts.
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(hotX());
    info.yHotspot = static_cast<DWORD>(hotY());
    info.hbmMask = fxmakemask(masks.shape, width(), height());
    info.hbmColor = colourBitmap(m_pixels, width(), height());
    HICON cursor = info.hbmMask && info.hbmColor ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    // On failure the handle stays null, so a later create tries again.
    if (cursor) {
        setHandle(cursor);
        m_colourCursor = true;
    }
}

void FXPNGCursor::destroy()
{
    if (!m_colourCursor) {
        FXCursor::destroy();
        return;
    }
    if (handle())
        DestroyCursor(static_cast<HCURSOR>(handle()));
    setHandle(nullptr);
    m_colourCursor = false;
}
