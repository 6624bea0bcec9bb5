#include "windowing/FXApp.h"

#include "foundation/fxreport.h"
#include "windowing/FXCursor.h"
#include "windowing/FXVisual.h"
#include "windowing/stipple_patterns.h"

#include <windows.h>

FX_IMPLEMENT_ABSTRACT(FXApp)

FXApp::FXApp(const FXWString& name, const FXWString& vendor)
    : m_registry(name, vendor)
{
    if (s_instance)
        fxreporterror(u"Warning: Trying to construct multiple application objects.\n");
    m_monoVisual = new FXVisual(this, 1, 32);
    m_defaultVisual = new FXVisual(this, 0, 32);
    makeCursors();
    readSystemColors();
    s_instance = this;
}

FXApp::~FXApp()
{
    delete m_defaultVisual;
    delete m_monoVisual;
    delete m_waitCursor;
    for (FXCursor* cursor : m_cursors)
        delete cursor;
    closeDisplay();
    if (s_instance == this)
        s_instance = nullptr;
}

void FXApp::makeCursors()
{
    m_waitCursor = new FXCursor(this, FXCursor::wait_shape);
    m_cursors[arrowCursor] = new FXCursor(this, FXCursor::arrow_shape);
    m_cursors[rarrowCursor] = new FXCursor(this, FXCursor::rarrow_shape);
    m_cursors[textCursor] = new FXCursor(this, FXCursor::text_shape);
    m_cursors[moveCursor] = new FXCursor(this, FXCursor::move_shape);
    m_cursors[dragVCursor] = new FXCursor(this, FXCursor::vsize_shape);
    m_cursors[dragHCursor] = new FXCursor(this, FXCursor::hsize_shape);
    m_cursors[dragTLCursor] = new FXCursor(this, FXCursor::nwse_shape);
    m_cursors[dragTRCursor] = new FXCursor(this, FXCursor::nesw_shape);
    m_cursors[dndStopCursor] = new FXCursor(this, FXCursor::no_shape);
}

// A system colour keeps its three bytes and becomes opaque.
static FXColor systemColor(int index)
{
    return FXColor(GetSysColor(index)) | 0xFF000000u;
}

void FXApp::readSystemColors()
{
    m_borderColor = systemColor(COLOR_WINDOWFRAME);
    m_baseColor = systemColor(COLOR_BTNFACE);
    m_hiliteColor = systemColor(COLOR_BTNHIGHLIGHT);
    m_shadowColor = systemColor(COLOR_BTNSHADOW);
    m_backColor = systemColor(COLOR_WINDOW);
    m_foreColor = systemColor(COLOR_BTNTEXT);
    m_selforeColor = systemColor(COLOR_HIGHLIGHTTEXT);
    m_selbackColor = systemColor(COLOR_HIGHLIGHT);
    m_tipforeColor = systemColor(COLOR_INFOTEXT);
    m_tipbackColor = systemColor(COLOR_INFOBK);
}

bool FXApp::initDisplay()
{
    if (m_displayOpen)
        return true;
    m_display = GetModuleHandleW(nullptr);
    makeStipples();
    m_displayOpen = true;
    return true;
}

// Each pattern is a monochrome bitmap of 8 rows padded to 16 bits: the row
// byte, then a zero byte.
void FXApp::makeStipples()
{
    for (uint32_t k = 0; k < stipple_count; ++k) {
        uint8_t bits[16] {};
        for (int row = 0; row < 8; ++row)
            bits[2 * row] = stipple_rows[k][row];
        m_stipples[k] = reinterpret_cast<HBITMAP__*>(CreateBitmap(8, 8, 1, 1, bits));
    }
}

void FXApp::closeDisplay()
{
    if (!m_displayOpen)
        return;
    for (HBITMAP__*& stipple : m_stipples) {
        if (stipple)
            DeleteObject(reinterpret_cast<HBITMAP>(stipple));
        stipple = nullptr;
    }
    m_display = nullptr;
    m_displayOpen = false;
}
