/*
 * Describes a font by face, size and hints, and turns that into a GDI font on create. create
 * selects the font into a memory device context that the object owns and reads its metrics once;
 * the metric getters answer from that copy, while the text measurers ask GDI through the context.
 * Until create succeeds there are no metrics, and the getters return fixed fallback values.
 * setFontDesc changes the description only while no native font exists.
 */
#include "windowing/FXFont.h"

#include "foundation/FXStream.h"
#include "foundation/FXWin32.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/text_fitting.h"

#include <windows.h>

#include <algorithm>

FX_IMPLEMENT(FXFont)

FXFont::FXFont(FXApp* application, const FXWString& face, uint32_t size, uint32_t weight, uint32_t slant,
    uint32_t encoding, uint32_t setwidth, uint32_t hints)
    : FXId(application)
    , m_face(face)
    , m_size(size * 10)
    , m_weight(weight)
    , m_slant(slant)
    , m_encoding(encoding)
    , m_setwidth(setwidth)
    , m_hints(hints & ~uint32_t(FONT_BY_PATTERN))
{
}

FXFont::~FXFont()
{
    destroy();
}

// A font described by a pattern cannot be made here, so that hint is never
// kept, whatever a description or a stream holds: create would only report it.
void FXFont::setFontDesc(const FXFontDesc& desc)
{
    // The native font was made from the old values, so a change now would leave the description
    // and the font apart.
    if (handle()) {
        fxreporterror(u"%s::setFontDesc: trying to change font after creation.\n", className());
        return;
    }
    // The search stops at the array's end, so a face that fills it without a terminator is still
    // read within bounds.
    const char16_t* end = std::find(desc.face, desc.face + FXFontDesc::face_capacity, u'\0');
    m_face = FXWString(desc.face, int32_t(end - desc.face));
    // Taken as it is, already in tenths of a point, whereas the constructor multiplies its whole
    // points by ten.
    m_size = desc.size;
    m_weight = desc.weight;
    m_slant = desc.slant;
    m_encoding = desc.encoding;
    m_setwidth = desc.setwidth;
    m_hints = desc.hints & ~uint32_t(FONT_BY_PATTERN);
}

void FXFont::getFontDesc(FXFontDesc& desc) const
{
    desc = FXFontDesc();
    m_face.extract(0, std::min(m_face.length(), FXFontDesc::face_capacity - 1), desc.face);
    desc.size = m_size;
    desc.weight = m_weight;
    desc.slant = m_slant;
    desc.encoding = m_encoding;
    desc.setwidth = m_setwidth;
    desc.hints = m_hints;
}

// Encodings without an entry of their own, 3 or 10 for instance, get DEFAULT_CHARSET.
static BYTE characterSet(uint32_t encoding)
{
    switch (encoding) {
    case 1: return ANSI_CHARSET;
    case 2: return EASTEUROPE_CHARSET;
    case 5: return RUSSIAN_CHARSET;
    case 6: return ARABIC_CHARSET;
    case 7: return GREEK_CHARSET;
    case 8: return HEBREW_CHARSET;
    case 9: return TURKISH_CHARSET;
    case 11: return THAI_CHARSET;
    case 13: return BALTIC_CHARSET;
    default: return DEFAULT_CHARSET;
    }
}

// The pitch takes the low bits and the family the high ones, so both fit one byte. When several
// hints are set the first one tested wins: fixed over variable, decorative over the other
// families.
static BYTE pitchAndFamily(uint32_t hints)
{
    BYTE pitch = 0;
    if (hints & FONT_FIXED_PITCH)
        pitch = FIXED_PITCH;
    else if (hints & FONT_VARIABLE_PITCH)
        pitch = VARIABLE_PITCH;
    BYTE family = 0;
    if (hints & FONT_DECORATIVE)
        family = FF_DECORATIVE;
    else if (hints & FONT_MODERN)
        family = FF_MODERN;
    else if (hints & FONT_ROMAN)
        family = FF_ROMAN;
    else if (hints & FONT_SCRIPT)
        family = FF_SCRIPT;
    else if (hints & FONT_SWISS)
        family = FF_SWISS;
    return pitch | family;
}

static BYTE outputPrecision(uint32_t hints)
{
    if (hints & (FONT_SCALABLE | FONT_POLYMORPHIC))
        return OUT_TT_PRECIS;
    if (hints & FONT_RASTER)
        return OUT_RASTER_PRECIS;
    return OUT_DEFAULT_PRECIS;
}

void FXFont::describeRequest(LOGFONTW& request, int32_t pixelsPerInch) const
{
    request = LOGFONTW();
    // The size is in tenths of a point, 720 to the inch. A 9 point font is stored as 90, and at 96
    // pixels per inch gives 90 * 96 / 720 = 12, passed as -12. The minus sign asks GDI for
    // character height rather than cell height, which would include the internal leading.
    request.lfHeight = -MulDiv(int(m_size), pixelsPerInch, 720);
    request.lfWeight = LONG(m_weight);
    request.lfItalic = m_slant == SLANT_ITALIC || m_slant == SLANT_OBLIQUE;
    request.lfCharSet = characterSet(m_encoding);
    request.lfOutPrecision = outputPrecision(m_hints);
    request.lfPitchAndFamily = pitchAndFamily(m_hints);
}

// The face the settings substitute for ours, cut to what the request holds.
static void substituteFace(FXApp* application, const FXWString& face, WCHAR (&field)[LF_FACESIZE])
{
    // With an empty face the request's name stays empty, and GDI chooses by the other attributes.
    if (face.isEmpty())
        return;
    FXWString own = face;
    const FXWString substitute
        = application->registry().readStringEntry(u"FONTSUBSTITUTIONS", face, own.getTerminatedBuffer());
    const int32_t length = std::min(substitute.length(), int32_t(LF_FACESIZE - 1));
    substitute.extract(0, length, reinterpret_cast<char16_t*>(field));
    field[length] = 0;
}

void FXFont::create()
{
    if (handle())
        return;
    // After a failed create or a detach the context is still there and is used again.
    if (!m_dc)
        m_dc = reinterpret_cast<HDC__*>(CreateCompatibleDC(nullptr));
    LOGFONTW request;
    describeRequest(request, GetDeviceCaps(reinterpret_cast<HDC>(m_dc), LOGPIXELSY));
    substituteFace(app(), m_face, request.lfFaceName);
    HFONT font = fxoslayer()->createFontIndirect(&request);
    if (!font) {
        fxreporterror(u"%s::create: unable to create font.\n", className());
        return;
    }
    m_metrics = new TEXTMETRICW {};
    // The font stays selected, since the text measurers rely on it being current in m_dc.
    SelectObject(reinterpret_cast<HDC>(m_dc), font);
    fxoslayer()->getTextMetrics(reinterpret_cast<HDC>(m_dc), m_metrics);
    setHandle(font);
}

// Forgets the font without deleting it; the context is kept until destroy.
void FXFont::detach()
{
    if (!handle())
        return;
    delete m_metrics;
    m_metrics = nullptr;
    setHandle(nullptr);
}

// The context goes first, so that the font is no longer selected anywhere
// when it is deleted.
void FXFont::destroy()
{
    if (m_dc) {
        DeleteDC(reinterpret_cast<HDC>(m_dc));
        m_dc = nullptr;
    }
    if (!handle())
        return;
    DeleteObject(static_cast<HFONT>(handle()));
    delete m_metrics;
    m_metrics = nullptr;
    setHandle(nullptr);
}

bool FXFont::isFixedPitch() const
{
    // TMPF_FIXED_PITCH is named backwards in Windows: the bit is set for a variable pitch font.
    // Without metrics the answer is true.
    return !m_metrics || !(m_metrics->tmPitchAndFamily & TMPF_FIXED_PITCH);
}

bool FXFont::hasChar(uint32_t c) const
{
    return m_metrics && c >= m_metrics->tmFirstChar && c <= m_metrics->tmLastChar;
}

int32_t FXFont::getFontWidth() const
{
    return m_metrics ? m_metrics->tmMaxCharWidth : 1;
}

int32_t FXFont::getFontHeight() const
{
    return m_metrics ? m_metrics->tmHeight : 1;
}

int32_t FXFont::getFontAscent() const
{
    return m_metrics ? m_metrics->tmAscent : 1;
}

int32_t FXFont::getFontDescent() const
{
    return m_metrics ? m_metrics->tmDescent : 0;
}

int32_t FXFont::getFontLeading() const
{
    return m_metrics ? m_metrics->tmExternalLeading : 0;
}

int32_t FXFont::getFontSpacing() const
{
    return getFontHeight();
}

int32_t FXFont::getTextWidth(const char16_t* text, uint32_t length) const
{
    if (!text) {
        fxreporterror(u"%s::getTextWidth: NULL string argument\n", className());
        return 0;
    }
    if (!m_metrics)
        return 0;
    SIZE extent {};
    GetTextExtentPoint32W(reinterpret_cast<HDC>(m_dc), reinterpret_cast<LPCWSTR>(text), int(length), &extent);
    return extent.cx;
}

int32_t FXFont::getTextWidth(const FXWString& text) const
{
    return getTextWidth(text.getBuffer(), uint32_t(text.length()));
}

// Gets the running extents and subtracts from the end backwards, as each step still needs the
// unreduced extent before it: 7, 12, 20 become 7, 5, 8. The caller's array must hold length
// entries, and an empty text gives false.
bool FXFont::getTextAdvances(const char16_t* text, uint32_t length, int32_t* advances) const
{
    SIZE extent {};
    if (!m_metrics || !length
        || !GetTextExtentExPointW(reinterpret_cast<HDC>(m_dc), reinterpret_cast<LPCWSTR>(text), int(length), 0,
            nullptr, reinterpret_cast<INT*>(advances), &extent))
        return false;
    // The partial extents become the steps between them.
    for (uint32_t i = length - 1; i > 0; --i)
        advances[i] -= advances[i - 1];
    return true;
}

int32_t FXFont::getTextHeight(const char16_t* text, uint32_t length) const
{
    // Null is accepted for an empty text here, unlike in getTextWidth, which reports any null.
    if (!text && length) {
        fxreporterror(u"%s::getTextHeight: NULL string argument\n", className());
        return getFontHeight();
    }
    if (!m_metrics)
        return 1;
    SIZE extent {};
    GetTextExtentPoint32W(reinterpret_cast<HDC>(m_dc), text ? reinterpret_cast<LPCWSTR>(text) : L"", int(length),
        &extent);
    return extent.cy;
}

int32_t FXFont::getTextHeight(const FXWString& text) const
{
    return getTextHeight(text.getBuffer(), uint32_t(text.length()));
}

void FXFont::save(FXStream& stream) const
{
    FXId::save(stream);
    stream << m_face << m_size << m_weight << m_slant << m_encoding << m_setwidth << m_hints;
}

void FXFont::load(FXStream& stream)
{
    FXId::load(stream);
    stream >> m_face >> m_size >> m_weight >> m_slant >> m_encoding >> m_setwidth >> m_hints;
    m_hints &= ~uint32_t(FONT_BY_PATTERN);
}

void fxfittext(FXWString& result, const FXWString& text, const FXFont* font, int32_t width, bool dots)
{
    // Pieces of text are measured by the font, which reports a width of 0 until it is created.
    result = fxfittext(text, width, dots,
        [font](const char16_t* units, int32_t length) { return font->getTextWidth(units, uint32_t(length)); });
}
