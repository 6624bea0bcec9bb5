#pragma once

#include <cstdint>

// Key codes from Windows virtual keys. A printable key gives the UTF-16
// character it produces; any other key gives 0x800000 plus a 16-bit key
// number, and a key with no code at all gives `KEY_NONE`.

constexpr uint32_t KEY_NONE = 0xFFFFFF;

// What the translation asks of the keyboard beyond the event's modifier
// state. The window procedure answers from the system's keyboard; tests answer
// with layouts of their own.
class FXKeyboard {
public:
    virtual ~FXKeyboard() = default;

    // Whether the key with this virtual-key code is held now; asked for the
    // left and right variants of Shift, Control and Alt.
    virtual bool isDown(uint32_t virtualKey) const = 0;
    // Writes the characters the key gives with the current layout and the
    // whole keyboard state into `buffer` (room for two UTF-16 units) and
    // answers how many it wrote; 0 or less when it gives none (a dead key).
    virtual int characters(uint32_t virtualKey, char16_t buffer[2]) = 0;
};

// The key code of the virtual key, with the modifier state of the event
// (foundation/fxkeys.h). With Control or Alt held a letter gives its upper-
// or lower-case letter as Shift and Caps Lock say, and a digit gives itself,
// or with Shift the character above it on the top row ("!" for 1).
uint32_t translateKey(uint32_t state, uint32_t virtualKey, FXKeyboard& keyboard);
