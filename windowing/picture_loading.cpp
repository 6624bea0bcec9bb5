/*
 * Moves pixel arrays between a stream and memory, through a picture codec or as plain bytes. On
 * the codec routes a switch on the format picks the codec, and fxconvertchannels bridges the gap
 * between its bytes a pixel and the caller's. Readers collect their results in locals and hand
 * them over once all steps have succeeded. The raw pair stores no sizes, so a reader must be given
 * the width, height and channel count used in saving.
 */
#include "windowing/picture_loading.h"

#include "foundation/fxmemory.h"
#include "windowing/bmp_codec.h"
#include "windowing/gif_codec.h"
#include "windowing/picture_size.h"
#include "windowing/pixel_transforms.h"
#include "windowing/png_codec.h"

namespace {

// The codec's own reading, with the bytes a pixel it delivered.
bool readFile(picture_format format, FXStream& store, uint8_t*& pixels, uint32_t& transparent,
              int32_t& width, int32_t& height, int32_t& channels)
{
    switch (format) {
    case picture_format::png:
        channels = 4;
        return fxloadPNG(store, pixels, transparent, width, height);
    case picture_format::bmp:
        return fxloadBMP(store, pixels, transparent, width, height, channels);
    case picture_format::gif:
        channels = 3;
        return fxloadGIF(store, pixels, transparent, width, height);
    }
    // Reached only when the format is none of the enumerators.
    return false;
}

}

bool fxreadpicture(picture_format format, FXStream& store, int32_t channels, uint8_t*& pixels,
                   uint32_t& transparent, int32_t& width, int32_t& height)
{
    if (channels != 3 && channels != 4)
        return false;
    uint8_t* read = nullptr;
    // The codec works on a copy of the caller's colour: if it sets none, the caller's value comes
    // back unchanged, and a failure cannot alter it.
    uint32_t colour = transparent;
    int32_t w = 0;
    int32_t h = 0;
    int32_t delivered = 0;
    if (!readFile(format, store, read, colour, w, h, delivered))
        return false;
    // A GIF delivers 3 bytes a pixel, so a caller asking for 4 gets a second array and the first
    // is released, whether or not the conversion worked.
    if (delivered != channels) {
        uint8_t* converted = fxconvertchannels(read, w, h, delivered, channels);
        fxrelease(&read);
        if (!converted)
            return false;
        read = converted;
    }
    pixels = read;
    transparent = colour;
    width = w;
    height = h;
    return true;
}

bool fxwritepicture(picture_format format, FXStream& store, const uint8_t* pixels,
                    int32_t channels, uint32_t transparent, int32_t width, int32_t height)
{
    const int32_t taken = format == picture_format::png ? 4 : 3;
    uint8_t* converted = nullptr;
    // Null pixels skip the conversion and reach the codec as they are.
    if (pixels && channels != taken) {
        converted = fxconvertchannels(pixels, width, height, channels, taken);
        if (!converted)
            return false;
        pixels = converted;
    }
    bool written = false;
    switch (format) {
    case picture_format::png:
        written = fxsavePNG(store, pixels, transparent, width, height);
        break;
    case picture_format::bmp:
        written = fxsaveBMP(store, pixels, transparent, width, height);
        break;
    case picture_format::gif:
        written = fxsaveGIF(store, pixels, transparent, width, height);
        break;
    }
    fxrelease(&converted);
    return written;
}

void fxsaverawpixels(FXStream& store, const uint8_t* pixels, int32_t width, int32_t height,
                     int32_t channels)
{
    store.save(pixels, picture_bytes(width, height, channels));
}

bool fxloadrawpixels(FXStream& store, int32_t width, int32_t height, int32_t channels,
                     uint8_t*& pixels)
{
    // Cleared before the first check, so every failing return leaves the caller with null.
    pixels = nullptr;
    if (store.status() != STREAM_OK)
        return false;
    // A bad channel count and a bad side both come out as 0, which gives them one error path.
    const size_t bytes = channels == 3 || channels == 4 ? picture_bytes(width, height, channels) : 0;
    if (bytes == 0) {
        store.setStatus(STREAM_BAD_OBJECT);
        return false;
    }
    uint8_t* array = nullptr;
    if (!fxallocate(&array, bytes)) {
        store.setStatus(STREAM_NO_MEMORY);
        return false;
    }
    store.load(array, bytes);
    // A short read may have filled part of the array, so it is released rather than handed over.
    if (store.status() != STREAM_OK) {
        fxrelease(&array);
        return false;
    }
    pixels = array;
    return true;
}
