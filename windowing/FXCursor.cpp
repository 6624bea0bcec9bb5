/*
 * Keeps the description of a mouse cursor and makes the native Windows cursor from it when asked.
 * The handle held by FXId ties the methods together: create fills it, createOnFirstUse marks it to
 * be filled by the first read through handle, and detach and destroy clear both the handle and the
 * mark. Methods here read it as FXId::handle, because the class's own handle would make a pending
 * cursor. The bit arrays are borrowed or owned, as m_owned tells, and only owned ones are freed.
 */
#include "windowing/FXCursor.h"

#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/cursor_planes.h"

#include <windows.h>

#include <algorithm>
#include <vector>

FX_IMPLEMENT(FXCursor)

FXCursor::FXCursor(FXApp* application, stock_shape shape)
    : FXId(application)
    , m_shape(shape)
{
}

FXCursor::FXCursor(FXApp* application, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height,
    int32_t hotX, int32_t hotY)
    : FXId(application)
    , m_source(source)
    , m_mask(mask)
    , m_width(width)
    , m_height(height)
    , m_hotX(hotX)
    , m_hotY(hotY)
{
}

void FXCursor::setSizeAndHotSpot(int32_t width, int32_t height, int32_t hotX, int32_t hotY)
{
    m_width = width;
    m_height = height;
    m_hotX = hotX;
    m_hotY = hotY;
}

FXCursor::~FXCursor()
{
    destroy();
    freePixels();
}

// The system cursor of each stock shape, by shape number.
static const LPCSTR stock_cursors[] = {
    nullptr, IDC_ARROW, IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZENS, IDC_SIZEWE, IDC_SIZEALL, IDC_NO,
    IDC_SIZENESW, IDC_SIZENWSE,
};

void FXCursor::create()
{
    // A handle already there is kept, so a repeated create, or one after a marked first use, makes
    // no second cursor.
    if (FXId::handle() || !app()->displayOpen())
        return;
    if (m_shape != bitmap_shape) {
        // A shape read from a stream can be any byte: 11 is the last entry, and 200 loads nothing
        // and leaves the handle null.
        if (m_shape < std::size(stock_cursors))
            setHandle(LoadCursorA(nullptr, stock_cursors[m_shape]));
        return;
    }
    if (!m_source || !m_mask) {
        fxreporterror(u"%s::create: cursor needs both source and mask.\n", className());
        return;
    }
    if (m_width > largest_size || m_height > largest_size)
        fxreporterror(u"%s::create: cursor exceeds maximum size of 32x32 pixels\n", className());
    // The planes have one fixed size, so CreateCursor is given that size and not the picture's
    // own.
    const FXCursorPlanes planes = fxcursorplanes(m_source, m_mask, m_width, m_height);
    setHandle(CreateCursor(reinterpret_cast<HINSTANCE>(app()->display()), m_hotX, m_hotY, FXCursorPlanes::size,
        FXCursorPlanes::size, planes.andPlane.data(), planes.xorPlane.data()));
}

void FXCursor::createOnFirstUse()
{
    // With the display closed no mark is set, and handle stays null until a later call.
    if (!FXId::handle() && app()->displayOpen())
        m_createOnFirstUse = true;
}

// Making the native cursor on a read changes nothing a holder sees but the
// handle it asked for, so a const holder may read it too.
void* FXCursor::handle() const
{
    if (m_createOnFirstUse) {
        // Cleared before the attempt, so a cursor that cannot be made is tried once and not again
        // at every read.
        m_createOnFirstUse = false;
        const_cast<FXCursor*>(this)->create();
    }
    return FXId::handle();
}

void FXCursor::detach()
{
    m_createOnFirstUse = false;
    setHandle(nullptr);
}

void FXCursor::destroy()
{
    m_createOnFirstUse = false;
    if (!FXId::handle())
        return;
    if (m_shape == bitmap_shape && app()->displayOpen())
        DestroyCursor(static_cast<HCURSOR>(FXId::handle()));
    setHandle(nullptr);
}

void FXCursor::freePixels()
{
    if (!m_owned)
        return;
    delete[] m_source;
    delete[] m_mask;
    m_source = nullptr;
    m_mask = nullptr;
    m_owned = false;
}

static int32_t bitmapBytes(int32_t width, int32_t height)
{
    // Rows round up to whole bytes: 17 x 10 pixels take 10 * 3 = 30 bytes.
    return height * ((width + 7) / 8);
}

void FXCursor::savePixels(FXStream& stream) const
{
    // loadPixels reads these fields in this same order and width, the shape as one byte.
    stream << m_width << m_height << m_hotX << m_hotY << uint8_t(m_shape);
    if (m_shape != bitmap_shape)
        return;
    // A missing array travels as clear bits, so that the record keeps its size.
    const size_t n = size_t(bitmapBytes(std::max(m_width, 0), std::max(m_height, 0)));
    // One buffer stands in for either array or both, and stays empty when neither is missing.
    const std::vector<uint8_t> clear(m_source && m_mask ? 0 : n);
    stream.save(m_source ? m_source : clear.data(), n).save(m_mask ? m_mask : clear.data(), n);
}

// A bitmap cursor's size must lie within the system's limit, so that the
// arrays made for it stay small whatever the stream holds. A refused cursor
// keeps what it had.
void FXCursor::loadPixels(FXStream& stream)
{
    // Read into locals first, so that a failed or refused record leaves the members untouched.
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    uint8_t shape = 0;
    stream >> width >> height >> hotX >> hotY >> shape;
    if (stream.status() != STREAM_OK)
        return;
    if (shape == bitmap_shape && (width < 0 || width > largest_size || height < 0 || height > largest_size)) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    m_width = width;
    m_height = height;
    m_hotX = hotX;
    m_hotY = hotY;
    m_shape = stock_shape(shape);
    if (m_shape != bitmap_shape)
        return;
    // Must run while m_source, m_mask and m_owned still describe the old arrays; borrowed ones are
    // left to their owner.
    freePixels();
    const size_t n = size_t(bitmapBytes(width, height));
    // Zeroed, so bytes that a short read does not fill are clear bits, not garbage.
    auto* source = new uint8_t[n] {};
    auto* mask = new uint8_t[n] {};
    stream.load(source, n).load(mask, n);
    m_source = source;
    m_mask = mask;
    m_owned = true;
}

void FXCursor::save(FXStream& stream) const
{
    FXId::save(stream);
    savePixels(stream);
}

void FXCursor::load(FXStream& stream)
{
    FXId::load(stream);
    loadPixels(stream);
}
