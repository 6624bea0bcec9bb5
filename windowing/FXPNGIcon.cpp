/*
 * Binds the icon class to the PNG format, forcing IMG_ALPHA on at construction and passing streams
 * to the shared picture-file helpers.
 */
#include "windowing/FXPNGIcon.h"

FX_IMPLEMENT(FXPNGIcon)

FXPNGIcon::FXPNGIcon(FXApp* application, const uint8_t* bytes, size_t size, FXColor transparent,
                     uint32_t options, int32_t width, int32_t height)
    : FXIcon(application, nullptr, transparent, options | IMG_ALPHA, width, height)
{
    // Called from the body, so the virtual loadPixels is this class's.
    loadPicture(bytes, size);
}

bool FXPNGIcon::savePixels(FXStream& stream) const
{
    return writePictureFile(picture_format::png, stream, transparentColor());
}

bool FXPNGIcon::loadPixels(FXStream& stream)
{
    return readIconFile(picture_format::png, stream);
}
