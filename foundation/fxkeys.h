#pragma once

#include <cstdint>

// Key symbols, modifier states and hot keys. A printable key's symbol is its
// own code; other keys are 0x80FF00 plus a key number.

// Modifier and button state bits, as fxmodifierstate gives them. Scroll Lock
// sets three bits together.
enum : uint32_t {
    STATE_SHIFT = 0x1,
    STATE_CAPSLOCK = 0x2,
    STATE_CONTROL = 0x4,
    STATE_ALT = 0x8,
    STATE_NUMLOCK = 0x10,
    STATE_SCROLLLOCK = 0xE0,
    STATE_LEFTBUTTON = 0x100,
    STATE_MIDDLEBUTTON = 0x200,
    STATE_RIGHTBUTTON = 0x400,
};

// The character a key produces with the given modifier state, or 0.
uint32_t fxkeysymtochar(uint32_t keysym, uint32_t state);

// A hot key holds the modifier bits in its high 16 bits and the key code in
// its low 16; 0 is none. A label's hot key is Alt with the upper-case letter
// or digit after its designating '&' ("&&" is a literal ampersand; the text
// after a tab is the label's tip and designates nothing).
uint32_t fxhotkeyfromlabel(const char16_t* label);
// The position of the '&' that designates the hot key in the label as it
// stands, or -1.
int32_t fxhotkeyposition(const char16_t* label);

// The state of the modifier keys, the locks and the mouse buttons now.
uint32_t fxmodifierstate();
