/*
 * Paints a round indicator from small tables of pixel runs and decides what a press does to its
 * check. Painting and input handling come from the base class, which reaches this code through the
 * overridden hooks for the pressed state, the trigger keys, the change notice and the indicator. A
 * new check travels to the parent before the target, and an uncheck request comes back as its own
 * message, which goes to the target alone.
 */
#include "widgets/FXRadioButton.h"

#include "windowing/FXDCWindow.h"

FX_IMPLEMENT(FXRadioButton,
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
    FX_MAPFUNC(MSG_RADIO_UNCHECK, 0, onRadioUncheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_CHECK, onCheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNCHECK, onUncheck),
    FX_MAPFUNC(MSG_COMMAND, CMD_UNKNOWN, onUnknown),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue))

namespace {

// The round indicator, a group of one-pixel-high runs per colour, each run
// given as its offset from the indicator's origin and its size.
constexpr FXRectangle inside[] = { { 4, 2, 4, 1 }, { 3, 3, 6, 1 }, { 2, 4, 8, 4 }, { 3, 8, 6, 1 }, { 4, 9, 4, 1 } };
// With the groups below, the indicator covers offsets 0 to 11 both ways, 12 by 12 pixels. A
// changed run has to keep its neighbours in the other groups in step, or gaps and overlaps appear.
constexpr FXRectangle outer_shadow[]
    = { { 4, 0, 4, 1 }, { 2, 1, 2, 1 }, { 8, 1, 2, 1 }, { 1, 2, 1, 2 }, { 0, 4, 1, 4 }, { 1, 8, 1, 2 } };
constexpr FXRectangle inner_border[]
    = { { 4, 1, 4, 1 }, { 2, 2, 2, 1 }, { 8, 2, 2, 1 }, { 2, 3, 1, 1 }, { 1, 4, 1, 4 }, { 2, 8, 1, 2 } };
constexpr FXRectangle outer_hilite[]
    = { { 10, 2, 1, 2 }, { 11, 4, 1, 4 }, { 10, 8, 1, 2 }, { 8, 10, 2, 1 }, { 2, 10, 2, 1 }, { 4, 11, 4, 1 } };
constexpr FXRectangle inner_base[]
    = { { 9, 3, 1, 1 }, { 10, 4, 1, 4 }, { 9, 8, 1, 1 }, { 8, 9, 2, 1 }, { 3, 9, 1, 1 }, { 4, 10, 4, 1 } };
constexpr FXRectangle dot[] = { { 5, 4, 2, 1 }, { 4, 5, 4, 2 }, { 5, 7, 2, 1 } };

template<size_t N>
void fillGroup(FXDC& dc, FXColor colour, const FXRectangle (&runs)[N], int32_t x, int32_t y)
{
    // The tables are shared constants, so the runs are moved in a copy. With the origin at 10, 20
    // the run { 4, 2, 4, 1 } becomes { 14, 22, 4, 1 }.
    FXRectangle placed[N];
    for (size_t i = 0; i < N; ++i)
        placed[i] = { static_cast<int16_t>(runs[i].x + x), static_cast<int16_t>(runs[i].y + y), runs[i].w,
            runs[i].h };
    dc.setForeground(colour);
    dc.fillRectangles(placed, N);
}

}

FXRadioButton::FXRadioButton(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
    int32_t padTop, int32_t padBottom)
    : FXIndicatorLabel(parent, text, target, message, options, x, y, width, height, padLeft, padRight, padTop,
        padBottom)
{
}

// The earlier state is ignored, so pressing a checked button leaves it checked; it is cleared
// through onRadioUncheck or a command.
uint8_t FXRadioButton::pressedCheck(uint8_t) const
{
    return CHECK_ON;
}

bool FXRadioButton::isTriggerKey(uint32_t code) const
{
    return fxistriggerkey(code);
}

void FXRadioButton::notifyChanged()
{
    // The parent comes first so that it can clear the other buttons before the target hears of the
    // new choice.
    if (FXWindow* up = parent())
        up->handleMessage(this, fxmakeselector(MSG_RADIO_CHECKED, 0), nullptr);
    FXIndicatorLabel::notifyChanged();
}

void FXRadioButton::drawIndicator(FXDC& dc, int32_t x, int32_t y) const
{
    fillGroup(dc, isEnabled() ? indicatorColor() : baseColor(), inside, x, y);
    fillGroup(dc, shadowColor(), outer_shadow, x, y);
    fillGroup(dc, borderColor(), inner_border, x, y);
    fillGroup(dc, hiliteColor(), outer_hilite, x, y);
    fillGroup(dc, baseColor(), inner_base, x, y);
    // Any state but off gets the dot, drawn last because it lies over the inside runs.
    if (check() != CHECK_OFF)
        fillGroup(dc, isEnabled() ? textColor() : shadowColor(), dot, x, y);
}

int32_t FXRadioButton::onRadioUncheck(FXObject*, FXSelector, void*)
{
    if (check() == CHECK_OFF)
        return 0;
    // The target is told directly and not through notifyChanged, which would send the parent
    // MSG_RADIO_CHECKED for a button that has just been cleared.
    setCheck(CHECK_OFF);
    return target() ? target()->handleMessage(this, fxmakeselector(MSG_COMMAND, messageId()), nullptr) : 0;
}
