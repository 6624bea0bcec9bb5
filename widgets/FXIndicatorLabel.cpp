/*
 * Keeps a one-byte check and drives it from the pointer, the keys and the hot key. Every press
 * runs through press(), which remembers the old check and shows the one the derived class gives
 * for it; release() compares the two and tells the target of a difference. The input handlers hand
 * these steps as callbacks to the inherited press and release helpers, and crossings in between
 * switch the shown check back and forth. Painting goes to the theme first and falls back to
 * drawing here, with the indicator itself left to the derived class.
 */
#include "widgets/FXIndicatorLabel.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "widgets/FXButton.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXTheme.h"
#include "windowing/window_watch.h"

#include <algorithm>

namespace {

FXSelector selectorOf(uint32_t type)
{
    return fxmakeselector(type, 0);
}

}

// The label is built without a target, so target and message are set in the body.
FXIndicatorLabel::FXIndicatorLabel(FXWindow* parent, const FXWString& text, FXObject* target, uint32_t message,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
    int32_t padTop, int32_t padBottom)
    : FXLabel(parent, text, nullptr, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_indicatorColor(app()->backColor())
{
    setTarget(target);
    setMessageId(message);
}

void FXIndicatorLabel::setCheck(uint32_t check)
{
    // Narrowed before the comparison, so 256 counts as 0 and causes no repaint when the check is
    // already 0.
    const uint8_t stored = static_cast<uint8_t>(check);
    if (stored == m_check)
        return;
    m_check = stored;
    update();
}

int32_t FXIndicatorLabel::preferredWidth()
{
    // Beside the text the widths add up with a gap of 4: a text of 30 and an indicator of 13 need
    // 47. Otherwise the wider one decides, here 30. Padding and both borders come on top.
    const bool hasText = !m_label.isEmpty();
    const int32_t tw = hasText ? labelWidth(m_label, -1) : 0;
    const int32_t gap = hasText ? 4 : 0;
    const int32_t size = iconWidth();
    const int32_t content = options() & (LABEL_ICON_BEFORE | LABEL_ICON_AFTER) ? tw + size + gap : std::max(size, tw);
    return content + m_padLeft + m_padRight + 2 * m_border;
}

int32_t FXIndicatorLabel::preferredHeight()
{
    const int32_t th = m_label.isEmpty() ? 0 : labelHeight(m_label, -1);
    const int32_t size = iconWidth();
    // Stacked heights add up without a gap: 14 of text and 13 of indicator make 27. Side by side
    // the taller one counts, 14.
    const int32_t content = options() & (LABEL_ICON_ABOVE | LABEL_ICON_BELOW) ? th + size : std::max(size, th);
    return content + m_padTop + m_padBottom + 2 * m_border;
}

bool FXIndicatorLabel::canFocus() const
{
    return true;
}

int32_t FXIndicatorLabel::iconWidth() const
{
    // Starts at 13, which stands if the theme leaves the size untouched.
    int32_t size = indicator_size;
    app()->theme()->getCheckSize(size, indicatorKind());
    return size;
}

void FXIndicatorLabel::save(FXStream& stream) const
{
    FXLabel::save(stream);
    // The check is not stored, only the colour; load must read in this same order.
    stream << m_indicatorColor;
}

void FXIndicatorLabel::load(FXStream& stream)
{
    FXLabel::load(stream);
    stream >> m_indicatorColor;
}

void FXIndicatorLabel::notifyChanged()
{
    // The check travels as the pointer's own value, not behind it, so the target must not
    // dereference it.
    forward(selectorOf(MSG_COMMAND), reinterpret_cast<void*>(uintptr_t(m_check)));
}

void FXIndicatorLabel::updateWhenHotTracking()
{
    if (app()->theme()->isHotTracking())
        update();
}

void FXIndicatorLabel::press()
{
    // Recorded before the check changes: release(), onLeave and abandonPress() all measure against
    // this value or go back to it.
    m_oldCheck = m_check;
    setCheck(pressedCheck(m_oldCheck));
    markPressed();
}

void FXIndicatorLabel::pressShown()
{
    press();
    updateWhenHotTracking();
}

void FXIndicatorLabel::release()
{
    // The pressed state ends before the target hears of the change, so its handler meets a
    // finished press.
    markReleased();
    if (m_check != m_oldCheck)
        notifyChanged();
}

void FXIndicatorLabel::releaseShown()
{
    release();
    updateWhenHotTracking();
}

void FXIndicatorLabel::abandonPress()
{
    setCheck(m_oldCheck);
    markReleased();
    // Needed beside setCheck, which repaints nothing when the old check is already shown, as after
    // the pointer has left.
    update();
}

int32_t FXIndicatorLabel::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    if (app()->theme()->drawCheck(this, indicatorKind(), m_check, event))
        return 1;
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);

    const bool hasText = !m_label.isEmpty();
    const int32_t tw = hasText ? labelWidth(m_label, -1) : 0;
    const int32_t th = hasText ? labelHeight(m_label, -1) : 0;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t x = 0;
    int32_t y = 0;
    horizontalPlacement(tw, indicator_size, textX, x);
    verticalPlacement(th, indicator_size, textY, y);
    drawIndicator(dc, x, y);
    if (hasText) {
        drawButtonText(dc, textX, textY, tw, th);
        // The box lies one pixel outside the text on each side: a text at 20 and 30 wide gets a
        // box from 19, 32 wide.
        if (isEnabled() && hasFocus())
            drawFocusBox(dc, textX - 1, textY - 1, tw + 2, th + 2);
    }
    drawBorder(dc, 0, 0, width(), height());
    return 1;
}

int32_t FXIndicatorLabel::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    if (!FXLabel::onUpdate(sender, selector, data))
        fxunansweredupdate(*this);
    return 1;
}

int32_t FXIndicatorLabel::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onEnter(sender, selector, data);
    if (isEnabled() && (flags() & FLAG_PRESSED))
        setCheck(pressedCheck(m_oldCheck));
    updateWhenHotTracking();
    return 1;
}

int32_t FXIndicatorLabel::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onLeave(sender, selector, data);
    if (isEnabled() && (flags() & FLAG_PRESSED))
        setCheck(m_oldCheck);
    updateWhenHotTracking();
    return 1;
}

// The focus box is drawn inside the border. A target told of the change may
// delete the control, and then nothing of it is touched.
int32_t FXIndicatorLabel::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusIn(sender, selector, data);
    if (self.alive())
        updateInterior();
    return 1;
}

int32_t FXIndicatorLabel::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusOut(sender, selector, data);
    if (!self.alive())
        return 1;
    abandonKeyPress([this] { abandonPress(); });
    updateInterior();
    return 1;
}

int32_t FXIndicatorLabel::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    onForwardAlways(sender, selector, data);
    abandonPress();
    return 1;
}

int32_t FXIndicatorLabel::onLeftBtnPress(FXObject*, FXSelector, void* data)
{
    return pressByPointer(data, [this] { pressShown(); });
}

int32_t FXIndicatorLabel::onLeftBtnRelease(FXObject*, FXSelector, void* data)
{
    return releaseByPointer(data, [this] { releaseShown(); });
}

int32_t FXIndicatorLabel::onKeyPress(FXObject*, FXSelector, void* data)
{
    // Press and release use the same key test, so the keys that can start a press are those that
    // can end it.
    return pressByKey(data, [this](uint32_t code) { return isTriggerKey(code); }, [this] { pressShown(); });
}

int32_t FXIndicatorLabel::onKeyRelease(FXObject*, FXSelector, void* data)
{
    return releaseByKey(data, [this](uint32_t code) { return isTriggerKey(code); }, [this] { releaseShown(); });
}

int32_t FXIndicatorLabel::onHotKeyPress(FXObject*, FXSelector, void* data)
{
    return pressByHotKey(data, [this] { press(); });
}

// The theme draws a pressed indicator in a look of its own, which the paint
// after the press showed; the release repaints it even when the check stays.
// The repaint is asked before the target is told, which may delete the button.
int32_t FXIndicatorLabel::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    clearFlags(FLAG_TIP);
    return releaseByHotKey([this] {
        update();
        release();
    });
}

int32_t FXIndicatorLabel::onCheck(FXObject*, FXSelector, void*)
{
    // m_oldCheck stays as it is, so a command arriving during a press is still compared with the
    // check from before that press.
    setCheck(CHECK_ON);
    return 1;
}

int32_t FXIndicatorLabel::onUncheck(FXObject*, FXSelector, void*)
{
    setCheck(CHECK_OFF);
    return 1;
}

int32_t FXIndicatorLabel::onUnknown(FXObject*, FXSelector, void*)
{
    setCheck(CHECK_UNKNOWN);
    return 1;
}

int32_t FXIndicatorLabel::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // The value is the pointer itself, and setCheck keeps its low 8 bits: 257 is stored as 1.
    setCheck(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)));
    return 1;
}

int32_t FXIndicatorLabel::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setCheck(*static_cast<const uint8_t*>(data));
    return 1;
}

int32_t FXIndicatorLabel::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_check;
    return 1;
}
