/*
 * Maps a virtual key to a key code in stages, each tried only when the one before has no answer:
 * keys computed from a range or a held pair, the table of fixed keys, then the keyboard's current
 * layout. With Control or Alt held, the layout's character is set aside and the code is worked out
 * from the virtual key itself. The keyboard is reached only through the interface passed in, so no
 * state is kept here between calls.
 */
#include "windowing/key_translation.h"

#include "foundation/fxkeys.h"

#include <algorithm>
#include <iterator>

namespace {

// The Windows virtual keys the translation names.
enum : uint32_t {
    VK_BACK_KEY = 0x08,
    VK_TAB_KEY = 0x09,
    VK_CLEAR_KEY = 0x0C,
    VK_RETURN_KEY = 0x0D,
    VK_SHIFT_KEY = 0x10,
    VK_CONTROL_KEY = 0x11,
    VK_ALT_KEY = 0x12,
    VK_PAUSE_KEY = 0x13,
    VK_CAPSLOCK_KEY = 0x14,
    VK_ESCAPE_KEY = 0x1B,
    VK_SPACE_KEY = 0x20,
    VK_PAGEUP_KEY = 0x21,
    VK_PAGEDOWN_KEY = 0x22,
    VK_END_KEY = 0x23,
    VK_HOME_KEY = 0x24,
    VK_LEFT_KEY = 0x25,
    VK_UP_KEY = 0x26,
    VK_RIGHT_KEY = 0x27,
    VK_DOWN_KEY = 0x28,
    VK_PRINTSCREEN_KEY = 0x2C,
    VK_INSERT_KEY = 0x2D,
    VK_DELETE_KEY = 0x2E,
    VK_DIGIT_0 = 0x30,
    VK_DIGIT_9 = 0x39,
    VK_PAD_0 = 0x60,
    VK_PAD_9 = 0x69,
    VK_PAD_MULTIPLY = 0x6A,
    VK_PAD_ADD = 0x6B,
    VK_PAD_SEPARATOR = 0x6C,
    VK_PAD_SUBTRACT = 0x6D,
    VK_PAD_DECIMAL = 0x6E,
    VK_PAD_DIVIDE = 0x6F,
    VK_F1_KEY = 0x70,
    VK_F16_KEY = 0x7F,
    VK_NUMLOCK_KEY = 0x90,
    VK_SCROLLLOCK_KEY = 0x91,
    VK_LEFT_SHIFT = 0xA0,
    VK_RIGHT_SHIFT = 0xA1,
    VK_LEFT_CONTROL = 0xA2,
    VK_RIGHT_ALT = 0xA5,
};

// Key numbers of the keys that are not characters.
constexpr uint32_t key_symbol(uint32_t number)
{
    // The high bit keeps these codes apart from UTF-16 units, which end at 0xFFFF: Return becomes
    // 0x80FF0D. KEY_NONE cannot result from a 16-bit number either.
    return 0x800000 | number;
}

struct fixed_key {
    uint32_t virtualKey;
    uint32_t code;
};

// The keys whose code does not depend on the layout or the modifiers.
constexpr fixed_key fixed_keys[] = {
    { VK_SPACE_KEY, 0x20 },
    { VK_BACK_KEY, key_symbol(0xFF08) },
    { VK_TAB_KEY, key_symbol(0xFF09) },
    { VK_RETURN_KEY, key_symbol(0xFF0D) },
    { VK_SCROLLLOCK_KEY, key_symbol(0xFF14) },
    { VK_ESCAPE_KEY, key_symbol(0xFF1B) },
    { VK_INSERT_KEY, key_symbol(0xFF63) },
    { VK_DELETE_KEY, key_symbol(0xFFFF) },
    { VK_HOME_KEY, key_symbol(0xFF50) },
    { VK_LEFT_KEY, key_symbol(0xFF51) },
    { VK_UP_KEY, key_symbol(0xFF52) },
    { VK_RIGHT_KEY, key_symbol(0xFF53) },
    { VK_DOWN_KEY, key_symbol(0xFF54) },
    { VK_PAGEUP_KEY, key_symbol(0xFF55) },
    { VK_PAGEDOWN_KEY, key_symbol(0xFF56) },
    { VK_END_KEY, key_symbol(0xFF57) },
    { VK_CLEAR_KEY, key_symbol(0xFF58) },
    { VK_CAPSLOCK_KEY, key_symbol(0xFFE5) },
    { VK_NUMLOCK_KEY, key_symbol(0xFF7F) },
    { VK_PAD_MULTIPLY, key_symbol(0xFFAA) },
    { VK_PAD_ADD, key_symbol(0xFFAB) },
    { VK_PAD_SEPARATOR, key_symbol(0xFFAC) },
    { VK_PAD_SUBTRACT, key_symbol(0xFFAD) },
    { VK_PAD_DECIMAL, key_symbol(0xFFAE) },
    { VK_PAD_DIVIDE, key_symbol(0xFFAF) },
    { VK_PRINTSCREEN_KEY, key_symbol(0xFF61) },
};

// The characters above the digits 0 to 9 on the top row.
constexpr char16_t top_row[] = u")!@#$%^&*(";

// The keys whose code depends on which of a pair is held; 0 for any other.
uint32_t modifier_code(uint32_t state, uint32_t virtualKey, const FXKeyboard& keyboard)
{
    // Both ranges run in step with their key numbers, so an offset is enough: pad 5 is 0x65 and
    // gives 0xFFB5, the second function key is 0x71 and gives 0xFFBF.
    if (virtualKey >= VK_PAD_0 && virtualKey <= VK_PAD_9)
        return key_symbol(0xFFB0 + virtualKey - VK_PAD_0);
    if (virtualKey >= VK_F1_KEY && virtualKey <= VK_F16_KEY)
        return key_symbol(0xFFBE + virtualKey - VK_F1_KEY);
    switch (virtualKey) {
    case VK_SHIFT_KEY:
        // The generic Shift code does not say which side was pressed, so the keyboard is asked;
        // with both held the left one wins.
        return key_symbol(keyboard.isDown(VK_LEFT_SHIFT) ? 0xFFE1 : 0xFFE2);
    case VK_LEFT_SHIFT:
        return key_symbol(0xFFE1);
    case VK_RIGHT_SHIFT:
        return key_symbol(0xFFE2);
    case VK_CONTROL_KEY:
        return key_symbol(keyboard.isDown(VK_LEFT_CONTROL) ? 0xFFE3 : 0xFFE4);
    case VK_ALT_KEY:
        // Here the right key is the one asked for, so the left code is the fallback, the reverse
        // of Shift and Control.
        return key_symbol(keyboard.isDown(VK_RIGHT_ALT) ? 0xFFE9 : 0xFFEA);
    case VK_PAUSE_KEY:
        return key_symbol(state & STATE_SHIFT ? 0xFF13 : 0xFF6B);
    }
    // Zero can mean "not handled" because key_symbol never gives 0.
    return 0;
}

bool is_digit(uint32_t virtualKey)
{
    return virtualKey >= VK_DIGIT_0 && virtualKey <= VK_DIGIT_9;
}

}

uint32_t translateKey(uint32_t state, uint32_t virtualKey, FXKeyboard& keyboard)
{
    if (uint32_t code = modifier_code(state, virtualKey, keyboard))
        return code;
    auto fixed = std::find_if(std::begin(fixed_keys), std::end(fixed_keys),
        [virtualKey](const fixed_key& key) { return key.virtualKey == virtualKey; });
    if (fixed != std::end(fixed_keys))
        return fixed->code;
    // What is left below the digits has no code, and 0xFF is the last virtual key; the layout is
    // not asked about either.
    if (virtualKey < VK_DIGIT_0 || virtualKey > 0xFF)
        return KEY_NONE;

    char16_t produced[2] {};
    int count = keyboard.characters(virtualKey, produced);
    // Control with a digit names the digit even where the layout gives no
    // character for it.
    bool controlDigit = (state & STATE_CONTROL) && is_digit(virtualKey);
    // A dead key ends here with no code, unless it is a digit held with Control.
    if (count <= 0 && !controlDigit)
        return KEY_NONE;
    // Without Control and Alt the layout decides, including the effect of Shift and Caps Lock. A
    // Control digit without a character never gets here, so produced[0] has been written.
    if (!(state & (STATE_CONTROL | STATE_ALT)))
        return produced[0];
    // Digit virtual keys equal their ASCII codes: 0x31 gives "1", or with Shift top_row[1], "!".
    if (is_digit(virtualKey))
        return state & STATE_SHIFT ? top_row[virtualKey - VK_DIGIT_0] : virtualKey;
    // Shift and Caps Lock cancel each other. Letter virtual keys are the upper-case ASCII codes,
    // so 0x41 gives "A", or 0x61, "a", when exactly one of the two is not on.
    bool upper = bool(state & STATE_SHIFT) != bool(state & STATE_CAPSLOCK);
    return upper ? virtualKey : virtualKey + 0x20;
}
