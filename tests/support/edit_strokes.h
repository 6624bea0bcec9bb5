#pragma once

// Real keys that make a text widget repaint its text in pieces, each from a
// cursor position in a text that starts "Type words here": typing in
// mid-line, moving along, and selecting a run. Each leaves the cursor before
// the space at position 10 or 12.
#include <windows.h>

#include <cstdint>
#include <vector>

struct edit_strokes {
    const char* what;
    int32_t from;
    std::vector<std::vector<WORD>> keys;
    // Where the keys leave the cursor.
    int32_t to() const { return from + static_cast<int32_t>(keys.size()); }
};

inline std::vector<edit_strokes> editStrokes()
{
    const std::vector<WORD> right { VK_RIGHT };
    const std::vector<WORD> selectRight { VK_SHIFT, VK_RIGHT };
    return {
        { "typed in mid-line", 10, { { 'X' }, { 'Y' } } },
        { "moved along", 0, std::vector<std::vector<WORD>>(10, right) },
        { "a selected run", 5, std::vector<std::vector<WORD>>(5, selectRight) },
    };
}
