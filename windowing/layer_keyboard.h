#pragma once

#include "foundation/FXWin32.h"
#include "windowing/key_translation.h"

// The system's keyboard, as key translation sees it: the key states Windows
// keeps for the thread's input, and the characters of the current layout
// through the operating-system layer's key translation.
class FXLayerKeyboard : public FXKeyboard {
public:
    // `codePage` is the input code page the 9x form of the layer converts from.
    FXLayerKeyboard(FXWin32& layer, UINT codePage)
        : m_layer(layer)
        , m_codePage(codePage)
    {
    }

    bool isDown(uint32_t virtualKey) const override;
    int characters(uint32_t virtualKey, char16_t buffer[2]) override;

private:
    FXWin32& m_layer;
    UINT m_codePage;
};

// The key code of a key event on this thread's keyboard, translated through
// the layer (the process's own unless given).
uint32_t translateKey(uint32_t state, uint32_t virtualKey, UINT inputCodePage, FXWin32& layer = *fxoslayer());
