#pragma once

#include <cstddef>
#include <cstdint>

// The in-memory template a dialog box's native window is made from: a
// standard dialog header without items (style, extended style, item count,
// x, y, cx, cy), then empty menu, class and title words and 4 zero bytes.
// Windows reads it in dialog units and wants it on a 4-byte boundary.
constexpr size_t dialog_template_size = 28;

struct alignas(4) FXDialogTemplate {
    uint8_t bytes[dialog_template_size] {};
};

// The style of every dialog box's native window: the overlapped window's,
// and with no system menu a modal frame besides. The top window's
// decorations replace it once the dialog exists.
constexpr uint32_t dialog_style_with_menu = 0xCF0000;
constexpr uint32_t dialog_style_without_menu = 0xCF0080;

// A coordinate beyond the template's 16 bits is clamped into them.
FXDialogTemplate fxdialogtemplate(bool systemMenu, uint32_t extendedStyle, int32_t x, int32_t y,
                                  int32_t width, int32_t height);
