#pragma once

#include <cstdint>

// A top window's decoration options (bits of its options word) and the
// native frame, caption and system-menu items they give.
constexpr uint32_t TOPWIN_TITLE = 0x20000;
constexpr uint32_t TOPWIN_MINIMIZE = 0x40000;
constexpr uint32_t TOPWIN_MAXIMIZE = 0x80000;
constexpr uint32_t TOPWIN_CLOSE = 0x100000;
constexpr uint32_t TOPWIN_BORDER = 0x200000;
constexpr uint32_t TOPWIN_RESIZE = 0x400000;
constexpr uint32_t TOPWIN_SYSMENU = 0x800000;

// The native styles a window's options give, and what becomes of its
// system menu: items that leave it and whether Close is enabled or greyed.
struct FXDecorations {
    uint32_t style { 0 };
    uint32_t extendedStyle { 0 };
    bool removeSize { false };
    bool removeMinimize { false };
    bool removeMaximize { false };
    bool removeRestore { false };
    bool closeEnabled { false };

    bool operator==(const FXDecorations&) const = default;
};

// Applies the options, one after another in the order of the TOPWIN_ names
// from BORDER, TITLE, RESIZE, SYSMENU, CLOSE, MINIMIZE to MAXIMIZE, to the
// native window's current styles; a popup gets the popup and tool-window
// styles besides.
FXDecorations fxdecorations(uint32_t options, uint32_t style, uint32_t extendedStyle, bool popup);
