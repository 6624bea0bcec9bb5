#pragma once

#include "windowing/fxdrawtypes.h"

#include <cstdint>

class FXDC;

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
};

// The border drawers of the frames and the packers: each fills one-pixel
// lines of the rectangle x, y, w, h, later lines over earlier ones.
void fxdrawlineborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawraisedborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawsunkenborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawridgeborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawgrooveborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawdoubleraisedborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
void fxdrawdoublesunkenborder(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
// A dotted outline in the border colour; the device context is left drawing
// solid afterwards.
void fxdrawfocusbox(FXDC& dc, const FXBorderColors& colors, int32_t x, int32_t y, int32_t w, int32_t h);
// The drawer of the options' style; none for BORDER_NONE.
void fxdrawborder(FXDC& dc, const FXBorderColors& colors, uint32_t options, int32_t x, int32_t y, int32_t w,
    int32_t h);
