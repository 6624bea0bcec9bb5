/*
 * Answers key translation's questions from the calling thread's key state and active layout.
 */
#include "windowing/layer_keyboard.h"

bool FXLayerKeyboard::isDown(uint32_t virtualKey) const
{
    // The high bit of the state means the key is down; the low bit is only its toggle.
    return GetKeyState(int(virtualKey)) & 0x8000;
}

int FXLayerKeyboard::characters(uint32_t virtualKey, char16_t buffer[2])
{
    BYTE keys[256] {};
    GetKeyboardState(keys);
    return m_layer.toUnicodeEx(virtualKey, 0, keys, reinterpret_cast<LPWSTR>(buffer), 2, 0, GetKeyboardLayout(0),
        m_codePage);
}

uint32_t translateKey(uint32_t state, uint32_t virtualKey, UINT inputCodePage, FXWin32& layer)
{
    FXLayerKeyboard keyboard(layer, inputCodePage);
    return translateKey(state, virtualKey, keyboard);
}
