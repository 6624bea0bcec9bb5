/*
 * Fixes the shared picture reader and writer to the BMP format for streams.
 */
#include "windowing/FXBMPImage.h"

FX_IMPLEMENT(FXBMPImage)

FXBMPImage::FXBMPImage(FXApp* application, const uint8_t* bytes, size_t size, uint32_t options,
                       int32_t width, int32_t height)
    : FXImage(application, nullptr, options, width, height)
{
    // Called here, not in the base constructor, where virtual calls would not yet reach this
    // class's loadPixels.
    loadPicture(bytes, size);
}

bool FXBMPImage::savePixels(FXStream& stream) const
{
    return writePictureFile(picture_format::bmp, stream, 0xFFC0C0C0);
}

bool FXBMPImage::loadPixels(FXStream& stream)
{
    uint32_t transparent = 0;
    return readPictureFile(picture_format::bmp, stream, transparent);
}
