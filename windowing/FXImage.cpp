/*
 * Holds a picture twice, as a client-side pixel array and as a native bitmap, and moves it between
 * them. Creation makes a screen-compatible bitmap or, with IMG_ALPHA, a 32-bit section; render
 * copies the array into it and restore reads it back. Transforms build a new array, adopt it,
 * resize to match and render again if a bitmap exists. IMG_OWNED says whether the array may be
 * freed or reallocated here, so the flag and the pointer have to change together. The cached
 * memory context serves plain bitmaps only, since a section brings its own.
 */
#include "windowing/FXImage.h"

#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXVisual.h"
#include "windowing/picture_size.h"
#include "windowing/pixel_transforms.h"

#include <windows.h>

#include <cstring>
#include <vector>

FX_IMPLEMENT(FXImage)

// The 32-bit section of a rendered alpha image: it stays selected into its
// own memory context, which every getDC hands out.
struct FXImage::alpha_section {
    HBITMAP section { nullptr };
    // The bitmap the context was born with, kept to be selected back before the context is
    // deleted.
    HGDIOBJ previous { nullptr };
    HDC dc { nullptr };
    BITMAPINFOHEADER header {};
    // Points into the section's own memory and is gone once the section is deleted.
    uint8_t* bits { nullptr };
};

namespace {

// The screen's context, for making what is compatible with it.
class screen_dc {
public:
    screen_dc()
        : m_window(GetDesktopWindow())
        , m_dc(GetDC(m_window))
    {
    }
    ~screen_dc() { ReleaseDC(m_window, m_dc); }
    screen_dc(const screen_dc&) = delete;
    screen_dc& operator=(const screen_dc&) = delete;

    HDC get() const { return m_dc; }

private:
    // Kept because ReleaseDC needs the same window that GetDC was given.
    HWND m_window;
    HDC m_dc;
};

// A positive height describes rows stored bottom first, a negative one top first: rendering passes
// the former, restore the latter.
BITMAPINFOHEADER bitmapHeader(int32_t width, int32_t height, int32_t bits)
{
    BITMAPINFOHEADER header {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = BI_RGB;
    return header;
}

}

FXImage::FXImage(FXApp* application, uint8_t* pixels, uint32_t options, int32_t width,
                 int32_t height)
    : FXDrawable(application, width, height)
    , m_pixels(pixels)
    , m_options(options)
    , m_channels(fximagechannels(options))
{
    if (application)
        setVisual(application->defaultVisual());
    // IMG_OWNED without an array asks for a zeroed one. If that cannot be allocated the flag is
    // dropped, so that it does not stand for an array that is not there.
    if (!m_pixels && (m_options & IMG_OWNED)
        && !fxallocatezeroed(&m_pixels, picture_bytes(this->width(), this->height(), m_channels)))
        m_options &= ~IMG_OWNED;
}

FXImage::~FXImage()
{
    FXImage::destroy();
    releasePixels();
}

const uint8_t* FXImage::sectionBits() const
{
    return m_section ? m_section->bits : nullptr;
}

void FXImage::create()
{
    if (handle())
        return;
    if (!app()->displayOpen()) {
        fxreporterror(u"%s::create: trying to create image before opening display.\n", className());
        return;
    }
    visual()->create();
    if (!makeBitmap(u"create"))
        return;
    render();
    // Once rendered, an owned array is given up unless IMG_KEEP is set; restore can bring the
    // pixels back from the bitmap.
    if ((m_options & IMG_OWNED) && !(m_options & IMG_KEEP))
        releasePixels();
}

bool FXImage::makeBitmap(const char16_t* operation)
{
    if (m_options & IMG_ALPHA) {
        if (makeSection())
            return true;
        fxreporterror(u"%s::%s: unable to %s image.\n", className(), operation, operation);
        return false;
    }
    // The bitmap takes its colour format from this context; a fresh memory context would give a
    // monochrome one.
    screen_dc screen;
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width(), height());
    if (!bitmap) {
        fxreporterror(u"%s::%s: unable to %s image.\n", className(), operation, operation);
        return false;
    }
    setHandle(bitmap);
    return true;
}

void FXImage::detach()
{
    if (visual() != fxnotset<FXVisual>())
        visual()->detach();
    // Only the record is freed. The native bitmap and any context are forgotten, not deleted.
    delete m_section;
    m_section = nullptr;
    m_memoryDC = nullptr;
    m_previousBitmap = nullptr;
    setHandle(nullptr);
}

void FXImage::destroy()
{
    releaseBitmap();
}

void FXImage::releaseBitmap()
{
    if (!handle())
        return;
    if (m_section) {
        releaseSection();
    } else {
        if (m_memoryDC) {
            // A bitmap cannot be deleted while a context holds it, so the former bitmap is
            // selected back first.
            SelectObject(static_cast<HDC>(m_memoryDC), m_previousBitmap);
            DeleteDC(static_cast<HDC>(m_memoryDC));
        }
        DeleteObject(static_cast<HBITMAP>(handle()));
    }
    m_memoryDC = nullptr;
    m_previousBitmap = nullptr;
    // A null handle makes a second call return at once, so destroy may be called again, as the
    // destructor does.
    setHandle(nullptr);
}

// The section's context gets its first bitmap back before both go.
void FXImage::releaseSection()
{
    SelectObject(m_section->dc, m_section->previous);
    DeleteDC(m_section->dc);
    DeleteObject(m_section->section);
    delete m_section;
    m_section = nullptr;
}

// A zeroed 32-bit section of the image's size, selected into a memory
// context of its own, in place of the handle.
bool FXImage::makeSection()
{
    auto* record = new (std::nothrow) alpha_section;
    if (!record)
        return false;
    record->header = bitmapHeader(width(), height(), 32);
    record->header.biSizeImage = static_cast<DWORD>(picture_bytes(width(), height(), 4));
    record->dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    record->section = record->dc
        ? CreateDIBSection(record->dc, reinterpret_cast<BITMAPINFO*>(&record->header),
                           DIB_RGB_COLORS, &bits, nullptr, 0)
        : nullptr;
    // Either the context or the section failed. m_section and the handle are still untouched, so
    // the image stays uncreated.
    if (!record->section) {
        if (record->dc)
            DeleteDC(record->dc);
        delete record;
        return false;
    }
    record->bits = static_cast<uint8_t*>(bits);
    record->previous = SelectObject(record->dc, record->section);
    // Stored only after every step has succeeded; from here on m_section decides how the image is
    // rendered, drawn to and released.
    m_section = record;
    setHandle(record->section);
    return true;
}

// The context is made on the first call and kept while the bitmap lasts:
// the system makes selecting a bitmap into a context far dearer than the
// blits drawn from it.
HDC__* FXImage::getDC()
{
    if (m_section)
        return m_section->dc;
    if (!handle())
        return nullptr;
    if (!m_memoryDC) {
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc)
            return nullptr;
        // The bitmap pushed out is remembered, since releaseBitmap and withBitmapFree have to
        // select it back.
        m_previousBitmap = static_cast<HBITMAP>(SelectObject(dc, static_cast<HBITMAP>(handle())));
        m_memoryDC = dc;
    }
    return m_memoryDC;
}

// The context stays for the next caller.
void FXImage::releaseDC(HDC__*)
{
}

// The system reads and writes a bitmap's pixels only while no context holds
// it: the cached context lets it go for the time of `transfer`.
template<class Transfer>
bool FXImage::withBitmapFree(Transfer transfer)
{
    if (m_memoryDC)
        SelectObject(static_cast<HDC>(m_memoryDC), m_previousBitmap);
    const bool done = transfer(static_cast<HBITMAP>(handle()));
    // Done whether or not the transfer worked, so that the cached context goes on drawing into
    // this bitmap.
    if (m_memoryDC)
        SelectObject(static_cast<HDC>(m_memoryDC), static_cast<HBITMAP>(handle()));
    return done;
}

// The operation serves as both method name and verb: "render" reports "render: trying to render
// image before it has been created".
bool FXImage::readyFor(const char16_t* operation) const
{
    if (!handle()) {
        fxreporterror(u"%s::%s: trying to %s image before it has been created.\n", className(), operation,
                      operation);
        return false;
    }
    if (width() <= 0 || height() <= 0) {
        fxreporterror(u"%s::%s: illegal image size %dx%d.\n", className(), operation, width(), height());
        return false;
    }
    return true;
}

void FXImage::render()
{
    if (!readyFor(u"render"))
        return;
    if (m_section)
        renderAlpha();
    else
        renderOpaque();
}

void FXImage::renderOpaque()
{
    if (!m_pixels)
        return;
    std::vector<uint8_t> rows = fxbottomuprows(m_pixels, width(), height(), m_channels, m_channels);
    // Three channels give 24 bits per pixel and four give 32, matching the rows, which keep the
    // array's channel count.
    BITMAPINFOHEADER header = bitmapHeader(width(), height(), m_channels * 8);
    // Empty rows skip the transfer and end in the same error as a SetDIBits that set no lines.
    const bool written = !rows.empty() && withBitmapFree([&](HBITMAP bitmap) {
        screen_dc screen;
        return SetDIBits(screen.get(), bitmap, 0, height(), rows.data(),
                         reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) != 0;
    });
    if (!written) {
        fxreporterror(u"%s::render: unable to render pixels\n", className());
        return;
    }
    GdiFlush();
}

// The section stays; only its pixels change.
void FXImage::renderAlpha()
{
    // The section's memory is written directly below, so drawing that GDI still has queued must
    // finish first.
    GdiFlush();
    if (!m_pixels)
        return;
    std::vector<uint8_t> rows = fxbottomuprows(m_pixels, width(), height(), m_channels, 4);
    if (rows.empty()) {
        fxreporterror(u"%s::render: unable to render pixels\n", className());
        return;
    }
    // At 4 bytes a pixel, rows need no padding to the 4-byte boundary (5 pixels make 20 bytes), so
    // the whole picture goes over in one copy.
    std::memcpy(m_section->bits, rows.data(), rows.size());
}

void FXImage::restore()
{
    if (!readyFor(u"restore"))
        return;
    // Restoring writes into the array, so a borrowed one is first replaced by an owned copy and
    // the lender's pixels stay as they were. An image without pixels gets a zeroed array.
    if (!m_pixels || !(m_options & IMG_OWNED)) {
        uint8_t* array = nullptr;
        if (!fxallocatezeroed(&array, picture_bytes(width(), height(), m_channels))) {
            fxreporterror(u"%s::render: unable to restore pixels\n", className());
            return;
        }
        if (m_pixels)
            std::memcpy(array, m_pixels, picture_bytes(width(), height(), m_channels));
        m_pixels = array;
        m_options |= IMG_OWNED;
    }
    // Bitmap rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes, stored as 16, so 3
    // rows need 48.
    std::vector<uint8_t> rows(fxdibstride(width(), 24) * height());
    BITMAPINFOHEADER header = bitmapHeader(width(), -height(), 24);
    const bool read = withBitmapFree([&](HBITMAP bitmap) {
        screen_dc screen;
        return GetDIBits(screen.get(), bitmap, 0, height(), rows.data(),
                         reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) != 0;
    });
    if (!read) {
        fxreporterror(u"%s::render: unable to restore pixels\n", className());
        return;
    }
    fxfromtopdownrows(m_pixels, width(), height(), m_channels, rows.data());
}

void FXImage::resize(int32_t width, int32_t height)
{
    // Sizes below 1 count as 1, so a request for 0 by -5 gives a 1 by 1 image.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == this->width() && height == this->height())
        return;
    // Noted now because releaseBitmap clears the handle.
    const bool created = handle() != nullptr;
    releaseBitmap();
    // Must come before setSize, since resizePixels compares the new size with the old one still
    // stored.
    resizePixels(width, height);
    setSize(width, height);
    // The new bitmap is left unrendered; transformed, for one, renders after the resize.
    if (created)
        makeBitmap(u"resize");
}

// Changes the storage only and does not rearrange the picture, so after a change of width the old
// pixels no longer line up in rows.
bool FXImage::resizePixels(int32_t width, int32_t height)
{
    if (!m_pixels)
        return true;
    const size_t bytes = picture_bytes(width, height, m_channels);
    // Going from 4 by 6 to 3 by 8 keeps 24 pixels, so an owned array already has the right length.
    if ((m_options & IMG_OWNED)
        && size_t(this->width()) * this->height() == size_t(width) * height)
        return true;
    uint8_t* array = m_pixels;
    // A borrowed array is not this object's to reallocate, so a new one takes its place and the
    // lender's is left alone.
    const bool done = (m_options & IMG_OWNED) ? fxreallocate(&array, bytes)
                                               : fxallocate(&array, bytes);
    if (!done) {
        // Better no array than one that does not fit the size resize is about to set.
        releasePixels();
        return false;
    }
    m_pixels = array;
    m_options |= IMG_OWNED;
    return true;
}

// Takes over the array, which is later freed with fxrelease. It must not be the owned array
// already held, because that one is freed first.
void FXImage::adoptPixels(uint8_t* pixels)
{
    releasePixels();
    m_pixels = pixels;
    m_options |= IMG_OWNED;
}

void FXImage::releasePixels()
{
    // A borrowed array is only forgotten; its lender still has to free it.
    if (m_options & IMG_OWNED)
        fxrelease(&m_pixels);
    m_pixels = nullptr;
    m_options &= ~IMG_OWNED;
}

// The new array is the size given: resize, for a change of size, keeps an
// owned array of that size as it is.
void FXImage::takePicture(uint8_t* pixels, int32_t width, int32_t height)
{
    adoptPixels(pixels);
    // The call is virtual, so an icon remakes its masks along with the bitmap.
    resize(width, height);
}

void FXImage::transformed(uint8_t* pixels, int32_t width, int32_t height)
{
    // A transform that yields no array leaves the old picture and size in place.
    if (!pixels)
        return;
    takePicture(pixels, width, height);
    // A change of size has put a blank bitmap in place, and even at the same size the bitmap still
    // shows the old picture. The call is virtual, so an icon's masks are refilled as well.
    if (handle())
        render();
}

bool FXImage::readPictureFile(picture_format format, FXStream& stream, uint32_t& transparent)
{
    // The old pixels go before the read, so a failed read leaves the image without pixels but at
    // its former size.
    releasePixels();
    uint8_t* read = nullptr;
    int32_t w = 0;
    int32_t h = 0;
    if (!fxreadpicture(format, stream, m_channels, read, transparent, w, h))
        return false;
    takePicture(read, w, h);
    return true;
}

bool FXImage::writePictureFile(picture_format format, FXStream& stream, uint32_t transparent) const
{
    return fxwritepicture(format, stream, m_pixels, m_channels, transparent, width(), height());
}

void FXImage::loadPicture(const uint8_t* bytes, size_t size)
{
    if (!bytes)
        return;
    FXMemoryStream stream;
    stream.open(bytes, size);
    // The virtual call lets the derived class decide which format the bytes are read as.
    loadPixels(stream);
    stream.close();
}

void FXImage::scale(int32_t width, int32_t height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == this->width() && height == this->height())
        return;
    if (!m_pixels) {
        // With no pixels to scale, only the size and the bitmap change.
        resize(width, height);
        return;
    }
    transformed(fxscalepixels(m_pixels, this->width(), this->height(), m_channels, width, height),
                width, height);
}

void FXImage::mirror(bool horizontal, bool vertical)
{
    if ((!horizontal && !vertical) || !m_pixels)
        return;
    transformed(fxmirrorpixels(m_pixels, width(), height(), m_channels, horizontal, vertical),
                width(), height());
}

void FXImage::rotate(int32_t degrees)
{
    const int32_t angle = fxnormalangle(degrees);
    if (angle == 0)
        return;
    if (angle != 90 && angle != 180 && angle != 270) {
        fxreportwarning(u"%s::rotate: rotation by %d degrees not implemented.\n", className(), degrees);
        return;
    }
    // A quarter turn swaps the sides: 40 by 30 becomes 30 by 40 at 90 or 270 degrees and stays 40
    // by 30 at 180.
    const bool turned = angle != 180;
    const int32_t newWidth = turned ? height() : width();
    const int32_t newHeight = turned ? width() : height();
    if (!m_pixels) {
        resize(newWidth, newHeight);
        return;
    }
    transformed(fxrotatepixels(m_pixels, width(), height(), m_channels, angle), newWidth, newHeight);
}

void FXImage::crop(int32_t x, int32_t y, int32_t width, int32_t height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // Tested after the clamp, so a width of 0 is checked as one column, which must lie inside the
    // image too.
    if (!fxrectangleinside(x, y, width, height, this->width(), this->height())) {
        fxreporterror(u"%s::crop: rectangle outside of image.\n", className());
        return;
    }
    if (!m_pixels) {
        resize(width, height);
        return;
    }
    transformed(fxcroppixels(m_pixels, this->width(), this->height(), m_channels, x, y, width, height),
                width, height);
}

bool FXImage::savePixels(FXStream& stream) const
{
    fxsaverawpixels(stream, m_pixels, width(), height(), m_channels);
    return stream.status() == STREAM_OK;
}

bool FXImage::loadPixels(FXStream& stream)
{
    releasePixels();
    uint8_t* array = nullptr;
    // The data is read by the current size and channel count, so both must be set before this is
    // called.
    if (!fxloadrawpixels(stream, width(), height(), m_channels, array))
        return false;
    adoptPixels(array);
    return true;
}

void FXImage::save(FXStream& stream) const
{
    FXDrawable::save(stream);
    stream << m_options << static_cast<uint32_t>(m_channels);
    // Tells load whether pixel data follows; load has to read these fields in the same order.
    stream << uint8_t(m_pixels ? 1 : 0);
    if (m_pixels)
        savePixels(stream);
}

void FXImage::load(FXStream& stream)
{
    FXDrawable::load(stream);
    releasePixels();
    uint32_t options = 0;
    uint32_t channels = 0;
    uint8_t hasPixels = 0;
    stream >> options >> channels >> hasPixels;
    // Checked before the options and channels are stored, so a short stream does not leave
    // half-read values in them.
    if (stream.status() != STREAM_OK)
        return;
    // Other counts are refused because the array's length and the bitmap's depth are both worked
    // out from this number.
    if (channels != 3 && channels != 4) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    // The saved ownership bit spoke of the array in the image that was saved; adoptPixels sets it
    // again once this one has its own.
    m_options = options & ~IMG_OWNED;
    m_channels = static_cast<int32_t>(channels);
    if (hasPixels)
        loadPixels(stream);
}
