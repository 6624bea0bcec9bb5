#pragma once

#include <cstdint>

class FXWString;

// What a widget's text says about its hot key: the key (Alt with the
// upper-case letter after the designating '&', 0 for none), where that '&'
// stood in the text as given (-1 for none), and the index of the letter to
// underline in the text once every '&' is taken out (-1 for none).
struct FXHotKeyText {
    uint32_t key { 0 };
    int32_t offset { -1 };
    int32_t index { -1 };
};

FXHotKeyText fxhotkeytext(const FXWString& text);

// Field 0 of the text at its tabs, every '&' taken out: what a label or a
// menu entry shows.
FXWString fxshowntext(const FXWString& text);
