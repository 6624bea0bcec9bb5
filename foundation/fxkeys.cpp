/*
 * Turns key symbols into characters and finds the hot key that a label designates. The two label
 * functions scan alike, stopping at a tab and stepping over "&&", but only fxhotkeyfromlabel
 * demands a letter or digit after the '&'.
 */
#include "foundation/fxkeys.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <string_view>

namespace {

// The key symbols that give characters of their own.
constexpr uint32_t key_backspace = 0x80FF08;
constexpr uint32_t key_return = 0x80FF0D;
constexpr uint32_t key_kp_0 = 0x80FFB0;
constexpr uint32_t key_kp_9 = 0x80FFB9;
constexpr uint32_t key_kp_base = 0x80FF80;

struct keypad_key {
    uint32_t keysym;
    uint32_t character;
};

constexpr keypad_key single_keys[] = {
    { 0x80FF1B, 27 }, // Escape
    { 0x80FF80, ' ' }, // keypad space
    { 0x80FF89, 9 }, // keypad Tab
    { 0x80FF8D, 13 }, // keypad Enter
    { 0x80FFAA, '*' },
    { 0x80FFAB, '+' },
    { 0x80FFAD, '-' },
    { 0x80FFAE, '.' },
    { 0x80FFAF, '/' },
    { 0x80FFBD, '=' },
};

constexpr uint32_t alt_hot_key = STATE_ALT << 16;

}

uint32_t fxkeysymtochar(uint32_t keysym, uint32_t state)
{
    // Only lower-case letters count here: 'c' with Control gives 3, while 'C' falls through to 67.
    if ((state & STATE_CONTROL) && keysym >= 'a' && keysym <= 'z')
        return keysym - 'a' + 1;
    if (keysym >= key_backspace && keysym <= key_return)
        return keysym & 0xFF;
    // A keypad digit lies 0x30 to 0x39 above the base: 0x80FFB5 - 0x80FF80 = 0x35, which is '5'.
    if (keysym >= key_kp_0 && keysym <= key_kp_9)
        return keysym - key_kp_base;
    for (const keypad_key& key : single_keys) {
        if (key.keysym == keysym)
            return key.character;
    }
    if (keysym >= 32 && keysym <= 255)
        return keysym;
    return 0;
}

uint32_t fxhotkeyfromlabel(const char16_t* label)
{
    if (!label)
        return 0;
    for (const char16_t* p = label; *p && *p != u'\t'; ++p) {
        if (*p != u'&')
            continue;
        if (p[1] == u'&') {
            ++p;
            continue;
        }
        // "&File" gives 0x80046, Alt with 'F'. After a final '&' stands the terminator, which
        // yields 0.
        if (u_isalpha(p[1]) || u_isdigit(p[1]))
            return alt_hot_key | (u_toupper(p[1]) & 0xFFFF);
        return 0;
    }
    return 0;
}

int32_t fxhotkeyposition(const char16_t* label)
{
    if (!label)
        return -1;
    std::u16string_view text(label);
    // The bound leaves out a final '&', which has nothing to designate.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\t')
            return -1;
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return static_cast<int32_t>(i);
    }
    return -1;
}
