#pragma once

#include "foundation/FXId.h"
#include "foundation/FXWString.h"
#include "windowing/font_description.h"

#include <cstdint>

// What <windows.h> declares these as.
struct HDC__;
struct tagLOGFONTW;
struct tagTEXTMETRICW;

// Hints: bits that shape the font request.
enum FXFontHint : uint32_t {
    FONT_FIXED_PITCH = 0x01,
    FONT_VARIABLE_PITCH = 0x02,   // unless fixed pitch is asked for too
    FONT_DECORATIVE = 0x04,       // the first family bit set of these wins
    FONT_MODERN = 0x08,
    FONT_ROMAN = 0x10,
    FONT_SCRIPT = 0x20,
    FONT_SWISS = 0x40,
    FONT_RASTER = 0x80,           // raster output precision
    FONT_BY_PATTERN = 0x100,      // not supported here: create reports it
    FONT_SCALABLE = 0x200,        // TrueType output precision, over raster
    FONT_POLYMORPHIC = 0x400,     // the same
};

enum FXFontSlant : uint32_t {
    SLANT_REGULAR = 1,
    SLANT_ITALIC = 2,
    SLANT_OBLIQUE = 3,
};

enum FXFontWeight : uint32_t {
    WEIGHT_NORMAL = 400,
    WEIGHT_BOLD = 700,
};

// A font described by face, size, weight, slant, encoding, set width and
// hints. Once created it holds the native font, a memory device context with
// it selected, and a copy of its text metrics, through which widgets measure
// text. Before create (and when the system refuses the font) the metrics
// answer fixed values: width, height, ascent and spacing 1, descent and
// leading 0, fixed pitch, no characters, text width 0 and height 1.
class FXFont : public FXId {
    FX_DECLARE_CLASS(FXFont, FXId);

public:
    // The size in points; hint FONT_BY_PATTERN is dropped.
    FXFont(FXApp* application, const FXWString& face, uint32_t size, uint32_t weight = WEIGHT_NORMAL,
        uint32_t slant = SLANT_REGULAR, uint32_t encoding = 0, uint32_t setwidth = 0, uint32_t hints = 0);
    ~FXFont() override;

    const FXWString& face() const { return m_face; }
    // In tenths of a point.
    uint32_t size() const { return m_size; }
    uint32_t weight() const { return m_weight; }
    uint32_t slant() const { return m_slant; }
    uint32_t encoding() const { return m_encoding; }
    uint32_t setwidth() const { return m_setwidth; }
    uint32_t hints() const { return m_hints; }

    // Takes the description as it is (size in tenths), except hint
    // FONT_BY_PATTERN; a created font reports the change and keeps its own.
    void setFontDesc(const FXFontDesc& desc);
    void getFontDesc(FXFontDesc& desc) const;

    // The request create makes on a device of this many pixels per inch
    // vertically, but for the face, which create takes from the settings.
    void describeRequest(tagLOGFONTW& request, int32_t pixelsPerInch) const;

    void create() override;
    // Forgets the native font without deleting it.
    void detach() override;
    void destroy() override;

    virtual bool isFixedPitch() const;
    virtual bool hasChar(uint32_t c) const;
    virtual int32_t getFontWidth() const;
    virtual int32_t getFontHeight() const;
    virtual int32_t getFontAscent() const;
    virtual int32_t getFontDescent() const;
    virtual int32_t getFontLeading() const;
    virtual int32_t getFontSpacing() const;
    virtual int32_t getTextWidth(const char16_t* text, uint32_t length) const;
    virtual int32_t getTextWidth(const FXWString& text) const;
    virtual int32_t getTextHeight(const char16_t* text, uint32_t length) const;
    virtual int32_t getTextHeight(const FXWString& text) const;
    // The advance of each unit of the text as getTextWidth measures it: unit
    // i starts where the width of the units before it ends. Drawing with
    // these places every glyph where the widgets measure it. False, with
    // the advances undefined, when the font cannot measure the text (before
    // create, or no text).
    bool getTextAdvances(const char16_t* text, uint32_t length, int32_t* advances) const;

    // The face, then size, weight, slant, encoding, set width and hints.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

private:
    FXFont() = default;

    FXWString m_face;
    uint32_t m_size { 0 };
    uint32_t m_weight { 0 };
    uint32_t m_slant { 0 };
    uint32_t m_encoding { 0 };
    uint32_t m_setwidth { 0 };
    uint32_t m_hints { 0 };
    tagTEXTMETRICW* m_metrics { nullptr };
    HDC__* m_dc { nullptr };
};

// The longest start of the text that fits the width in the font, with "..."
// after it when dots is set and the text had to be cut.
void fxfittext(FXWString& result, const FXWString& text, const FXFont* font, int32_t width, bool dots);
