#include "widgets/hot_key_text.h"

#include "foundation/FXWString.h"
#include "foundation/fxkeys.h"

#include <algorithm>

// The shown text lost the designating '&' and every one before it, so the
// letter drawn underlined sits that many units before the offset.
FXHotKeyText fxhotkeytext(const FXWString& text)
{
    FXWString terminated(text);
    const char16_t* units = terminated.getTerminatedBuffer();
    FXHotKeyText hot;
    hot.key = fxhotkeyfromlabel(units);
    hot.offset = fxhotkeyposition(units);
    hot.index = hot.offset;
    if (hot.offset > 0)
        hot.index -= static_cast<int32_t>(std::count(units, units + hot.offset, u'&'));
    return hot;
}

FXWString fxshowntext(const FXWString& text)
{
    return text.fieldWithout(0, u'\t', u'&');
}
