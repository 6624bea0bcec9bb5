/*
 * Fixes an icon's stored picture format to GIF, with transparency decided by colour and not by an
 * alpha channel.
 */
#include "windowing/FXGIFIcon.h"

FX_IMPLEMENT(FXGIFIcon)

FXGIFIcon::FXGIFIcon(FXApp* application, const uint8_t* bytes, size_t size, FXColor transparent,
                     uint32_t options, int32_t width, int32_t height)
    : FXIcon(application, nullptr, transparent, options & ~IMG_ALPHA, width, height)
{
    // Called in this constructor's body, so the virtual loadPixels it reaches is already the GIF
    // one.
    loadPicture(bytes, size);
}

bool FXGIFIcon::savePixels(FXStream& stream) const
{
    return writePictureFile(picture_format::gif, stream, transparentColor());
}

bool FXGIFIcon::loadPixels(FXStream& stream)
{
    if (!readIconFile(picture_format::gif, stream))
        return false;
    // Options may since have come from a stream, so alpha is cleared again.
    uint32_t options = this->options() & ~IMG_ALPHA;
    if (transparentColor() == 0)
        options |= IMG_OPAQUE;
    setOptions(options);
    return true;
}
