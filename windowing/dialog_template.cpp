/*
 * Fills a zeroed dialog header at fixed byte offsets, low byte first, so the fields that stay 0
 * need no code.
 */
#include "windowing/dialog_template.h"

#include <algorithm>

namespace {

void put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value)
{
    put16(at, static_cast<uint16_t>(value));
    put16(at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t coordinate(int32_t value)
{
    // Clamped before narrowing, as a plain cast would wrap: 40000 becomes 32767 here, not -25536.
    // Negative values keep their two's complement bits, so -5 is stored as 0xFFFB.
    return static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)));
}

} // namespace

FXDialogTemplate fxdialogtemplate(bool systemMenu, uint32_t extendedStyle, int32_t x, int32_t y,
                                  int32_t width, int32_t height)
{
    FXDialogTemplate dialog;
    uint8_t* at = dialog.bytes;
    put32(at, systemMenu ? dialog_style_with_menu : dialog_style_without_menu);
    put32(at + 4, extendedStyle);
    // The item count at 8 and the menu, class and title words from 18 stay 0.
    put16(at + 10, coordinate(x));
    put16(at + 12, coordinate(y));
    put16(at + 14, coordinate(width));
    put16(at + 16, coordinate(height));
    return dialog;
}
