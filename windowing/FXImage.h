#pragma once

#include "windowing/FXDrawable.h"
#include "windowing/image_options.h"
#include "windowing/picture_loading.h"

#include <cstddef>
#include <cstdint>

struct HBITMAP__;

// A picture held as red, green, blue (and, with IMG_ALPHA, alpha) bytes on
// the client side and, once created, as a bitmap of the system: a bitmap
// compatible with the screen, or for IMG_ALPHA a 32-bit section whose pixels
// the device context blends from. Pixels run top-down without padding.
//
// The array the image is given stays the caller's unless IMG_OWNED is among
// the options; every operation that makes a new array owns it. After create
// an owned array is released unless IMG_KEEP holds it.
class FXImage : public FXDrawable {
    FX_DECLARE_CLASS(FXImage, FXDrawable);

public:
    // Without pixels and with IMG_OWNED, the image gets zeroed pixels of its
    // size.
    FXImage(FXApp* application, uint8_t* pixels = nullptr, uint32_t options = 0,
            int32_t width = 1, int32_t height = 1);
    ~FXImage() override;

    uint8_t* pixels() const { return m_pixels; }
    uint32_t options() const { return m_options; }
    // 4 with alpha, else 3.
    int32_t channels() const { return m_channels; }

    // The 32-bit section's pixels once an IMG_ALPHA image is rendered: blue,
    // green, red and alpha, rows bottom-up; else none.
    const uint8_t* sectionBits() const;

    // The bitmap, made once the display is open and rendered from the pixels.
    void create() override;
    void detach() override;
    void destroy() override;

    // A memory context with the bitmap selected; every call gives the same
    // one, kept until the bitmap is released.
    HDC__* getDC() override;
    void releaseDC(HDC__* dc) override;

    // A new size, a bitmap of that size and, with pixels, an array of that
    // size whose content is not defined. Nothing is rendered.
    void resize(int32_t width, int32_t height) override;

    // The bitmap takes the pixels.
    virtual void render();
    // The pixels take the bitmap's red, green and blue.
    virtual void restore();
    // Resamples the pixels to the new size by area averaging.
    virtual void scale(int32_t width, int32_t height);
    virtual void mirror(bool horizontal, bool vertical);
    // By 90 (counter-clockwise), 180 or 270 degrees; any other angle warns.
    virtual void rotate(int32_t degrees);
    // Keeps the rectangle, which must lie inside the image.
    virtual void crop(int32_t x, int32_t y, int32_t width, int32_t height);

    // The pixels through a stream, as raw bytes; picture classes override
    // these with their file format. loadPixels takes the image's size and
    // channel count from the image and answers whether the pixels came.
    virtual bool savePixels(FXStream& stream) const;
    virtual bool loadPixels(FXStream& stream);

    // The drawable, the options and channels, then the pixels if any. A
    // channel count other than 3 or 4, or pixels of a size that is not a
    // picture size, is malformed data.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    // For objects made by class name before they are loaded: 4 channels.
    FXImage() = default;

    // Takes a new owned array, which already has the image's channels.
    void adoptPixels(uint8_t* pixels);
    // Takes a new owned array of width x height pixels, and that size.
    void takePicture(uint8_t* pixels, int32_t width, int32_t height);
    // Reads the pixels with loadPixels from `size` picture bytes, which stay
    // the caller's; none, and nothing read, without bytes.
    void loadPicture(const uint8_t* bytes, size_t size);
    // What the picture classes' loadPixels and savePixels do: the pixels
    // and the size from a picture file, converted to the image's channels,
    // and the file's transparent colour, which is left as it is unless the
    // file gives one; and the pixels saved as a picture file.
    bool readPictureFile(picture_format format, FXStream& stream, uint32_t& transparent);
    bool writePictureFile(picture_format format, FXStream& stream, uint32_t transparent) const;
    void releasePixels();
    void setOptions(uint32_t options) { m_options = options; }
    void setChannels(int32_t channels) { m_channels = channels; }
    // The array follows a new size: an owned one is reallocated when the
    // pixel count changes, one that is not owned gives way to a new owned
    // one. False when there was no memory: the image then has no pixels.
    bool resizePixels(int32_t width, int32_t height);
    // Releases the bitmap (or the section) and the cached context; the
    // handle is then none.
    void releaseBitmap();
    // The image's bitmap of its size as the handle: a bitmap compatible with
    // the screen, or for IMG_ALPHA a 32-bit section; false and a report
    // naming `operation` when none could be made.
    bool makeBitmap(const char16_t* operation);

private:
    struct alpha_section;

    // True when the bitmap exists and the size is sound; else the report of
    // `operation` ("render" or "restore") says which is wrong.
    bool readyFor(const char16_t* operation) const;
    bool makeSection();
    void releaseSection();
    // Replaces the pixels by a transform's result at the given size, and
    // renders them when the bitmap exists.
    void transformed(uint8_t* pixels, int32_t width, int32_t height);
    void renderOpaque();
    void renderAlpha();
    template<class Transfer>
    bool withBitmapFree(Transfer transfer);

    HDC__* m_memoryDC { nullptr };
    HBITMAP__* m_previousBitmap { nullptr };
    alpha_section* m_section { nullptr };
    uint8_t* m_pixels { nullptr };
    uint32_t m_options { 0 };
    int32_t m_channels { 4 };
};
