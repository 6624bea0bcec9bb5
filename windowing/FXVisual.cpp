/*
 * Reads what the desktop's display can do with colour and keeps the counts, and on a palette
 * display the palette, that drawing needs. create() does the work once the application's display
 * is open, and marks the visual as created with a fixed non-null handle. destroy() undoes that and
 * also runs from the destructor. The colour limit is expected to be set before create().
 */
#include "windowing/FXVisual.h"

#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/palette_cube.h"

#include <windows.h>

#include <vector>

FX_IMPLEMENT(FXVisual)

// The handle of a created visual: there is no native object behind it.
static void* const created_mark = reinterpret_cast<void*>(1);

FXVisual::FXVisual(FXApp* application, uint32_t flags, uint32_t depth)
    : FXId(application)
    , m_flags(flags)
    , m_depth(depth ? depth : 1)
{
}

FXVisual::~FXVisual()
{
    destroy();
}

void FXVisual::setMaxColors(uint32_t count)
{
    if (created())
        fxreporterror(u"%s::setMaxColors: visual already initialized.\n", className());
    // The limit is stored even after the report above; 0 and 1 both become 2.
    m_maxColors = count < 2 ? 2 : count;
}

static HPALETTE makePaletteCube()
{
    // LOGPALETTE already contains one entry, so n colours need room for only n - 1 more.
    std::vector<uint8_t> bytes(sizeof(LOGPALETTE) + (palette_cube_size - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = palette_cube_size;
    const auto cube = fxpalettecube();
    for (int32_t i = 0; i < palette_cube_size; ++i)
        palette->palPalEntry[i] = { cube[i].red, cube[i].green, cube[i].blue, PC_NOCOLLAPSE };
    return CreatePalette(palette);
}

void FXVisual::create()
{
    // A second call, or one before the display is open, changes nothing, so it can be called again
    // later.
    if (created() || !app()->displayOpen())
        return;
    HDC desktop = GetDC(nullptr);
    if (GetDeviceCaps(desktop, RASTERCAPS) & RC_PALETTE) {
        const int bits = GetDeviceCaps(desktop, BITSPIXEL) * GetDeviceCaps(desktop, PLANES);
        m_numColors = uint32_t(GetDeviceCaps(desktop, COLORRES));
        if (bits <= 8) {
            m_palette = reinterpret_cast<HPALETTE__*>(makePaletteCube());
            m_type = cube;
        } else if (bits == 15 || bits == 16) {
            m_numRed = 32;
            m_numGreen = bits == 16 ? 64 : 32;
            m_numBlue = 32;
            m_type = levels;
        } else {
            // A device of 32 bits or more has more colours than the count holds.
            m_numColors = bits >= 32 ? UINT32_MAX : 1u << bits;
            m_type = plain;
        }
    }
    ReleaseDC(nullptr, desktop);
    // A 16-bit palette device gives 32 * 64 * 32 = 65536, a 15-bit one 32768; the product stays 0
    // where no levels were set.
    m_totalColors = m_numRed * m_numGreen * m_numBlue;
    setHandle(created_mark);
}

void FXVisual::detach()
{
    setHandle(nullptr);
}

void FXVisual::destroy()
{
    if (!created())
        return;
    // With the display closed the palette is not deleted, only forgotten.
    if (m_palette && app()->displayOpen())
        DeleteObject(reinterpret_cast<HPALETTE>(m_palette));
    m_palette = nullptr;
    setHandle(nullptr);
}

void FXVisual::save(FXStream& stream) const
{
    FXId::save(stream);
    stream << m_flags << m_numColors;
}

void FXVisual::load(FXStream& stream)
{
    FXId::load(stream);
    stream >> m_flags >> m_numColors;
}
