#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

class FXApp;
class FXDC;
class FXStream;

// The frame styles: bits 0x7000 of a bordered window's options.
constexpr uint32_t FRAME_STYLE_MASK = 0x7000;
constexpr uint32_t BORDER_NONE = 0x0000;
constexpr uint32_t BORDER_SUNKEN = 0x1000;
constexpr uint32_t BORDER_RAISED = 0x2000;
constexpr uint32_t BORDER_LINE = 0x3000;
constexpr uint32_t BORDER_GROOVE = 0x4000;
constexpr uint32_t BORDER_DOUBLE_SUNKEN = 0x5000;
constexpr uint32_t BORDER_DOUBLE_RAISED = 0x6000;
constexpr uint32_t BORDER_RIDGE = 0x7000;

// The border's thickness for the options' style: 2 with bit 0x4000, else 1
// with bit 0x1000 or 0x2000, else 0.
constexpr int32_t fxborderwidth(uint32_t options)
{
    return options & 0x4000 ? 2 : options & (0x1000 | 0x2000) ? 1 : 0;
}

// The colours a border is drawn in, copied from the application when a
// bordered window or a packer is made.
struct FXBorderColors {
    FXColor base { 0 };
    FXColor hilite { 0 };
    FXColor shadow { 0 };
    FXColor border { 0 };

    // The application's base, hilite, shadow and border colours as they are
    // now; later changes of them do not reach a copy.
    static FXBorderColors of(const FXApp& application);
};

// The border drawers that the frames and the packers share: each fills
// one-pixel lines of the rectangle x, y, w, h in the colours the window
// copied from the application when it was made, later lines over earlier
// ones. The theme calls them with rectangles of its own.
class FXBorderDrawers {
public:
    void drawLineBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawRaisedBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawSunkenBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawRidgeBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawGrooveBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawDoubleRaisedBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    void drawDoubleSunkenBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // A dotted outline in the border colour; the device context is left
    // drawing solid afterwards.
    void drawFocusBox(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;

    FXColor baseColor() const { return m_colors.base; }
    FXColor hiliteColor() const { return m_colors.hilite; }
    FXColor shadowColor() const { return m_colors.shadow; }
    FXColor borderColor() const { return m_colors.border; }

protected:
    FXBorderDrawers() = default;
    explicit FXBorderDrawers(const FXBorderColors& colors)
        : m_colors(colors)
    {
    }
    ~FXBorderDrawers() = default;

    // The drawer of the style in `options`; nothing for BORDER_NONE.
    void drawBorderOfStyle(FXDC& dc, uint32_t options, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // The four colours as unsigned 32-bit values: base, hilite, shadow, border.
    void saveColors(FXStream& stream) const;
    void loadColors(FXStream& stream);

    FXBorderColors m_colors;
};
