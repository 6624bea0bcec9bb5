/*
 * Fits a title to a pixel width by measuring ever shorter starts of it until one fits beside the
 * dots.
 */
#include "widgets/mdi_title_text.h"

namespace {

constexpr char16_t dots[] = u"...";
constexpr int32_t dots_length = 3;

} // namespace

FXWString fxmdititletext(const FXWString& title, int32_t room, const FXTextMeasure& measure)
{
    const char16_t* text = title.getBuffer();
    int32_t length = title.length();
    if (length == 0 || measure(text, length) <= room)
        return title;
    // With 10 pixels a character and room for 75, the dots leave 45, so four characters stay.
    const int32_t rest = room - measure(dots, dots_length);
    while (length > 0 && measure(text, length) > rest)
        --length;
    if (length == 0)
        return FXWString(text, 1);
    FXWString shown(text, length);
    shown.append(dots, dots_length);
    return shown;
}
