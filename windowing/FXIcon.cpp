/*
 * Keeps two one-bit masks beside the image's bitmap and fills them from the client-side pixels.
 * Creation makes the bitmap, then the masks, then renders all three. Rendering lets the base class
 * fill the bitmap, derives the masks from the same pixels, and for icons without alpha uses the
 * shape mask to blacken the transparent pixels. Teardown takes the masks first, because the base
 * clears the handle that tells whether there is anything to release.
 */
#include "windowing/FXIcon.h"

#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/FXVisual.h"
#include "windowing/icon_masks.h"
#include "windowing/mask_bitmaps.h"

#include <windows.h>

FX_IMPLEMENT(FXIcon)

FXIcon::FXIcon(FXApp* application, uint8_t* pixels, FXColor transparent, uint32_t options,
               int32_t width, int32_t height)
    : FXImage(application, pixels, options, width, height)
    , m_transparent(transparent)
{
}

FXIcon::~FXIcon()
{
    // The base destructor reaches only FXImage::destroy, so the masks have to go here.
    FXIcon::destroy();
}

int32_t FXIcon::getVisibleHeight() const
{
    // A three-state icon 96 rows high shows 32 rows at a time.
    return (options() & IMG_THREESTATE) ? height() / 3 : height();
}

FXColor FXIcon::guessTransparentColor() const
{
    return fxguesstransparentcolour(pixels(), width(), height(), channels());
}

bool FXIcon::readIconFile(picture_format format, FXStream& stream)
{
    uint32_t fromFile = 0;
    if (!readPictureFile(format, stream, fromFile))
        return false;
    // Chosen only after the read, when the pixels and size are those of the new picture.
    m_transparent = fxloadedtransparentcolour(options(), m_transparent, fromFile, pixels(), width(),
                                              height(), channels());
    return true;
}

void FXIcon::create()
{
    if (handle() || !app()->displayOpen())
        return;
    visual()->create();
    if (!makeBitmap(u"create"))
        return;
    if (!makeMasks(u"create")) {
        // This sets the handle back to null, so a later create can try again from the start.
        releaseBitmap();
        return;
    }
    render();
    if ((options() & IMG_OWNED) && !(options() & IMG_KEEP))
        releasePixels();
}

bool FXIcon::makeMasks(const char16_t* operation)
{
    m_shape = CreateBitmap(width(), height(), 1, 1, nullptr);
    m_etch = CreateBitmap(width(), height(), 1, 1, nullptr);
    if (m_shape && m_etch)
        return true;
    fxreporterror(u"%s::%s: unable to create icon.\n", className(), operation);
    // One of the two may have been made; releaseMasks tests them separately.
    releaseMasks();
    return false;
}

void FXIcon::releaseMasks()
{
    if (m_shape)
        DeleteObject(m_shape);
    if (m_etch)
        DeleteObject(m_etch);
    m_shape = nullptr;
    m_etch = nullptr;
}

void FXIcon::detach()
{
    FXImage::detach();
    m_shape = nullptr;
    m_etch = nullptr;
}

void FXIcon::destroy()
{
    if (handle())
        releaseMasks();
    FXImage::destroy();
}

void FXIcon::resize(int32_t width, int32_t height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == this->width() && height == this->height())
        return;
    const bool created = handle() != nullptr;
    releaseMasks();
    FXImage::resize(width, height);
    // The base has stored the new size by now, and makeMasks reads it from there.
    if (created)
        makeMasks(u"create");
}

void FXIcon::render()
{
    if (!handle() || !m_shape || !m_etch) {
        fxreporterror(u"%s::render: trying to render icon before it has been created.\n", className());
        return;
    }
    if (width() <= 0 || height() <= 0) {
        fxreporterror(u"%s::render: illegal icon size %dx%d.\n", className(), width(), height());
        return;
    }
    FXImage::render();
    // With no client pixels there is nothing to derive the masks from, so they keep what they
    // hold.
    if (!pixels())
        return;
    icon_masks masks = fxbuildiconmasks(pixels(), width(), height(), channels(), options(), m_transparent);
    const bool written = fxwritemask(m_shape, masks.shape, width(), height())
        && fxwritemask(m_etch, masks.etch, width(), height());
    if (!written) {
        fxreporterror(u"%s::render: unable to render pixels\n", className());
        return;
    }
    GdiFlush();
    // A section keeps its alpha: blending draws it, and a blit would clear it.
    if (!(options() & IMG_ALPHA))
        blackenTransparentPixels();
}

// Mask bits of 1 take the background colour, black; 0 the text colour,
// white: AND with the mask clears exactly the transparent pixels.
void FXIcon::blackenTransparentPixels()
{
    HDC image = static_cast<HDC>(getDC());
    HDC mask = CreateCompatibleDC(image);
    if (image && mask) {
        HGDIOBJ previous = SelectObject(mask, m_shape);
        COLORREF back = SetBkColor(image, RGB(0, 0, 0));
        COLORREF text = SetTextColor(image, RGB(255, 255, 255));
        BitBlt(image, 0, 0, width(), height(), mask, 0, 0, SRCAND);
        // The image's context is cached and goes to the next getDC caller too, so its colours are
        // put back.
        SetBkColor(image, back);
        SetTextColor(image, text);
        SelectObject(mask, previous);
    }
    if (mask)
        DeleteDC(mask);
    releaseDC(image);
    GdiFlush();
}
