/*
 * Folds a top window's options into a style word, one rule after another on the same word. The
 * masks overlap, a caption being a border plus a dialog frame, so a later rule can undo or
 * complete an earlier one and the order is part of the result. Changes to the system menu are only
 * flagged here, for the caller to apply.
 */
#include "windowing/decorations.h"

namespace {

// The native style bits the rules set and clear.
constexpr uint32_t style_popup = 0x80000000;
constexpr uint32_t style_caption = 0xC00000;
constexpr uint32_t style_border = 0x800000;
constexpr uint32_t style_dialog_frame = 0x400000;
constexpr uint32_t style_system_menu = 0x80000;
constexpr uint32_t style_sizing_frame = 0x40000;
constexpr uint32_t style_minimize_box = 0x20000;
constexpr uint32_t style_maximize_box = 0x10000;
constexpr uint32_t style_modal_frame = 0x80;
constexpr uint32_t extended_modal_frame = 0x1;
constexpr uint32_t extended_popup = 0x180;

} // namespace

FXDecorations fxdecorations(uint32_t options, uint32_t style, uint32_t extendedStyle, bool popup)
{
    FXDecorations made { style, extendedStyle };
    uint32_t& s = made.style;
    if (options & TOPWIN_BORDER)
        s |= style_border | style_sizing_frame;
    else
        s &= ~(style_border | style_sizing_frame);
    s |= (options & TOPWIN_TITLE) ? style_caption : style_dialog_frame;
    if (options & TOPWIN_RESIZE)
        s |= style_sizing_frame;
    else
        made.removeSize = true;
    if (options & TOPWIN_SYSMENU) {
        s &= ~(style_caption | style_system_menu | style_modal_frame);
        s |= style_caption | style_system_menu;
    } else {
        // A caption set above survives: only its dialog-frame half is cleared, and the next line
        // puts it back. From style 0, TITLE alone ends as 0xC00080.
        s &= ~(style_dialog_frame | style_system_menu | style_modal_frame);
        s |= style_dialog_frame | style_modal_frame;
        if (!popup)
            made.extendedStyle |= extended_modal_frame;
    }
    // Close, minimize and maximize each set the system menu again, as the branch above may have
    // cleared it.
    if (options & TOPWIN_CLOSE)
        s |= style_system_menu;
    made.closeEnabled = (options & TOPWIN_CLOSE) != 0;
    if (options & TOPWIN_MINIMIZE) {
        s |= style_system_menu | style_minimize_box;
    } else {
        s &= ~style_minimize_box;
        made.removeMinimize = true;
    }
    if (options & TOPWIN_MAXIMIZE) {
        s |= style_system_menu | style_maximize_box;
    } else {
        s &= ~style_maximize_box;
        made.removeMaximize = true;
    }
    made.removeRestore = made.removeMinimize && made.removeMaximize;
    if (popup) {
        // Assigned, not merged: a popup loses whatever extended style it had.
        made.extendedStyle = extended_popup;
        s |= style_popup;
    }
    return made;
}
