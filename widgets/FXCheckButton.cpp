/*
 * Supplies what sets a check button apart from the indicator label it is built on: the value a
 * press leads to, the keys that press it and the look of the box. The first two are hooks for the
 * inherited press handling, to which the message map leads. drawIndicator works from the current
 * check value, the enabled state and the focus, and changes none of them.
 */
#include "widgets/FXCheckButton.h"

#include "widgets/FXButton.h"
#include "windowing/FXDCWindow.h"

#include <iterator>

FX_IMPLEMENT(FXCheckButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftBtnPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftBtnRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_CHECK, onCheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNCHECK, onUncheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNKNOWN, onUnknown),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue))

namespace {

// The check mark: three parallel strokes down to the bottom of the tick and
// three up from there.
constexpr FXSegment tick[] = { { 3, 5, 5, 7 }, { 3, 6, 5, 8 }, { 3, 7, 5, 9 }, { 5, 7, 10, 2 }, { 5, 8, 10, 3 },
    { 5, 9, 10, 4 } };

}

FXCheckButton::FXCheckButton(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
    int32_t padTop, int32_t padBottom)
    : FXIndicatorLabel(parent, text, target, message, options, x, y, width, height, padLeft, padRight, padTop,
        padBottom)
{
}

uint8_t FXCheckButton::pressedCheck(uint8_t before) const
{
    // Off becomes on, and both on and unknown become off, so an unknown box needs two presses to
    // be checked: unknown, off, on.
    return before == CHECK_OFF ? CHECK_ON : CHECK_OFF;
}

bool FXCheckButton::isTriggerKey(uint32_t code) const
{
    return fxisspacekey(code);
}

void FXCheckButton::drawIndicator(FXDC& dc, int32_t x, int32_t y) const
{
    dc.setForeground(shadowColor());
    dc.fillRectangle(x, y, 12, 1);
    dc.fillRectangle(x, y, 1, 12);
    dc.setForeground(borderColor());
    dc.fillRectangle(x + 1, y + 1, 10, 1);
    dc.fillRectangle(x + 1, y + 1, 1, 10);
    dc.setForeground(hiliteColor());
    dc.fillRectangle(x, y + 12, 13, 1);
    dc.fillRectangle(x + 12, y, 1, 13);
    dc.setForeground(baseColor());
    dc.fillRectangle(x + 1, y + 11, 11, 1);
    dc.fillRectangle(x + 11, y + 1, 1, 11);

    // An unknown box borrows the colours of a disabled one. It still gets a tick, but in the
    // shadow colour on the base colour.
    const bool plain = isEnabled() && check() != CHECK_UNKNOWN;
    dc.setForeground(plain ? indicatorColor() : baseColor());
    dc.fillRectangle(x + 2, y + 2, 9, 9);
    if (check() != CHECK_OFF) {
        // The strokes are given from the box's corner and moved to where it stands: for a box at
        // 20, 10 the first one, 3,5 to 5,7, runs from 23,15 to 25,17. The casts are needed because
        // braces do not allow an int to narrow silently.
        FXSegment placed[std::size(tick)];
        for (size_t i = 0; i < std::size(tick); ++i)
            placed[i] = { static_cast<int16_t>(tick[i].x1 + x), static_cast<int16_t>(tick[i].y1 + y),
                static_cast<int16_t>(tick[i].x2 + x), static_cast<int16_t>(tick[i].y2 + y) };
        dc.setForeground(plain ? textColor() : shadowColor());
        dc.drawLineSegments(placed, std::size(placed));
    }
    // The focus box surrounds the text when there is one; without text it
    // surrounds the box, two pixels out.
    if (text().isEmpty() && isEnabled() && hasFocus())
        drawFocusBox(dc, x - 2, y - 2, indicator_size + 4, indicator_size + 4);
}
