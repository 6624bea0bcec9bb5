/*
 * Binds the image class to the PNG format through the shared picture-file helpers.
 */
#include "windowing/FXPNGImage.h"

FX_IMPLEMENT(FXPNGImage)

FXPNGImage::FXPNGImage(FXApp* application, const uint8_t* bytes, size_t size, uint32_t options,
                       int32_t width, int32_t height)
    : FXImage(application, nullptr, options | IMG_ALPHA, width, height)
{
    if (!bytes)
        return;
    loadPicture(bytes, size);
    // Drops the forced IMG_ALPHA unless the caller gave it, but keeps IMG_OWNED, which marks the
    // array as the image's to release.
    setOptions(options | (this->options() & IMG_OWNED));
}

bool FXPNGImage::savePixels(FXStream& stream) const
{
    return writePictureFile(picture_format::png, stream, 0xFFC0C0C0);
}

bool FXPNGImage::loadPixels(FXStream& stream)
{
    uint32_t transparent = 0;
    return readPictureFile(picture_format::png, stream, transparent);
}
