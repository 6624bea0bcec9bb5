/*
 * Turns presses, space and the hot key into CMD_POST or CMD_DISMISS messages the button sends to
 * itself; onCmdPost and onCmdDismiss then do the actual opening and closing. Both keep m_posted,
 * the popup and the pointer grab in step, and both return early when there is nothing to change,
 * so a dismiss may be sent at any time. Losing the focus or the grab also ends in a dismiss.
 * Painting and measuring share pictureSize, which decides between icon, arrow and nothing.
 */
#include "widgets/FXMenuButton.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "widgets/FXButton.h"
#include "widgets/FXPopup.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXIcon.h"
#include "windowing/FXRootWindow.h"
#include "windowing/window_watch.h"

#include <algorithm>

FX_IMPLEMENT(FXMenuButton,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_KEYPRESS, CMD_HOTKEY, onHotKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, CMD_HOTKEY, onHotKeyRelease),
    FX_MAPFUNC(MSG_COMMAND, CMD_POST, onCmdPost),
    FX_MAPFUNC(MSG_COMMAND, CMD_DISMISS, onCmdDismiss))

namespace {

// The arrow's size when the popup opens up or down; turned on its side when
// it opens sideways.
constexpr int32_t arrow_long = 11;
constexpr int32_t arrow_short = 5;
// The room between the picture and the text when they stand side by side.
constexpr int32_t picture_gap = 4;

constexpr uint32_t edge_bits = BORDER_SUNKEN | BORDER_RAISED;
// Makes onPaint use the double raised or sunken border in place of the single one; it matters only
// when an edge bit is set too.
constexpr uint32_t double_edge_bit = 0x4000;

// A pointer may hold the not-set marker instead of null, and neither may be dereferenced.
bool isSet(const void* pointer)
{
    return pointer && pointer != fxnotset<void>();
}

} // namespace

// The marker makes popupPane answer null until load or setPopupPane supplies a popup.
FXMenuButton::FXMenuButton()
    : m_popup(fxnotset<FXPopup>())
{
}

FXMenuButton::FXMenuButton(FXWindow* parent, const FXWString& text, FXIcon* icon, FXPopup* popup,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height, int32_t padLeft, int32_t padRight,
    int32_t padTop, int32_t padBottom)
    : FXLabel(parent, text, icon, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_popup(popup)
{
}

// The popup outlives the button: one still up would keep the button as its
// owner.
FXMenuButton::~FXMenuButton()
{
    // Calls the popup directly instead of sending CMD_DISMISS, which would also repaint a button
    // that is going away.
    if (m_posted && popupPane())
        popupPane()->popdown();
    m_popup = fxnotset<FXPopup>();
}

FXPopup* FXMenuButton::popupPane() const
{
    return isSet(m_popup) ? m_popup : nullptr;
}

void FXMenuButton::create()
{
    FXLabel::create();
    if (FXPopup* popup = popupPane())
        popup->create();
}

void FXMenuButton::detach()
{
    FXLabel::detach();
    if (FXPopup* popup = popupPane())
        popup->detach();
}

void FXMenuButton::sendSelf(uint32_t type, uint32_t id)
{
    // Going through the message map, not a direct call, lets a derived class's own handler for the
    // message take part. The data is null, so handlers reached this way must not read an event.
    handleMessage(this, fxmakeselector(type, id), nullptr);
}

// Losing the focus tells the target, which may delete the button.
void FXMenuButton::killFocus()
{
    const window_watch self(this);
    FXLabel::killFocus();
    if (self.alive())
        sendSelf(MSG_COMMAND, CMD_DISMISS);
}

bool FXMenuButton::contains(int32_t parentX, int32_t parentY) const
{
    FXPopup* popup = popupPane();
    return popup && popup->isShown() && popup->contains(parentX, parentY);
}

// Both alignment bits together are a mode of their own, so this must be tested before either bit
// alone, as onCmdPost does.
bool FXMenuButton::alignedToFill() const
{
    return (options() & MENUBTN_ALIGN_FAR) && (options() & MENUBTN_ALIGN_CENTER);
}

// An icon wins over the arrow even when MENUBTN_NO_ARROW is clear. The arrow takes 11 by 5 when
// the popup opens up or down, and 5 by 11 when it opens sideways.
void FXMenuButton::pictureSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (m_icon) {
        width = m_icon->width();
        height = m_icon->getVisibleHeight();
    } else if (!(options() & MENUBTN_NO_ARROW)) {
        const bool sideways = options() & MENUBTN_OPEN_SIDEWAYS;
        width = sideways ? arrow_short : arrow_long;
        height = sideways ? arrow_long : arrow_short;
    }
}

int32_t FXMenuButton::iconWidth() const
{
    int32_t width, height;
    pictureSize(width, height);
    return width;
}

int32_t FXMenuButton::preferredWidth()
{
    const int32_t tw = m_label.isEmpty() ? 0 : labelWidth(m_label, 0);
    int32_t pw, ph;
    pictureSize(pw, ph);
    // Side by side, an 11 wide arrow and a 40 wide text need 11 + 4 + 40 = 55; otherwise they
    // share the width and the larger, 40, counts. An empty label adds no gap.
    const int32_t content = (options() & (LABEL_ICON_BEFORE | LABEL_ICON_AFTER))
        ? pw + (tw ? picture_gap : 0) + tw
        : std::max(pw, tw);
    int32_t width = content + m_padLeft + m_padRight + 2 * m_border;
    // onCmdPost gives a filled popup the button's width, so the button asks for at least what the
    // popup needs.
    if (!(options() & MENUBTN_OPEN_SIDEWAYS) && alignedToFill() && popupPane())
        width = std::max(width, popupPane()->preferredWidth());
    return width;
}

int32_t FXMenuButton::preferredHeight()
{
    const int32_t th = m_label.isEmpty() ? 0 : labelHeight(m_label, 0);
    int32_t pw, ph;
    pictureSize(pw, ph);
    // A stacked picture and text add up without the gap used in preferredWidth.
    const int32_t content
        = (options() & (LABEL_ICON_ABOVE | LABEL_ICON_BELOW)) ? ph + th : std::max(ph, th);
    int32_t height = content + m_padTop + m_padBottom + 2 * m_border;
    // The sideways counterpart of the width rule: here the popup takes the button's height.
    if ((options() & MENUBTN_OPEN_SIDEWAYS) && alignedToFill() && popupPane())
        height = std::max(height, popupPane()->preferredHeight());
    return height;
}

// A missing or hidden popup takes nothing, and the key goes on to the button.
bool FXMenuButton::popupTakes(FXSelector selector, void* data)
{
    FXPopup* popup = popupPane();
    return popup && popup->isShown() && popup->handleMessage(popup, selector, data);
}

int32_t FXMenuButton::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    if (FXLabel::onUpdate(sender, selector, data))
        return 1;
    // Reached only when the label's update got no answer; the two options then decide whether the
    // button is hidden or greyed.
    fxunansweredupdate(*this, MENUBTN_HIDE_UNANSWERED, MENUBTN_GRAY_UNANSWERED);
    return 1;
}

int32_t FXMenuButton::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onEnter(sender, selector, data);
    // Only a flat button looks different under the pointer, so others need no repaint.
    if (isEnabled() && (options() & MENUBTN_FLAT))
        update();
    return 1;
}

int32_t FXMenuButton::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXLabel::onLeave(sender, selector, data);
    if (isEnabled() && (options() & MENUBTN_FLAT))
        update();
    return 1;
}

int32_t FXMenuButton::onMotion(FXObject*, FXSelector, void* data)
{
    FXPopup* popup = popupPane();
    if (!m_posted || !popup)
        return 0;
    const auto* event = static_cast<const FXEventRecord*>(data);
    // The grab is given up over the popup so that its entries get the events, and taken back
    // outside it. The holdsGrab tests keep this to one change per crossing, not one per motion.
    if (popup->contains(event->rootX, event->rootY)) {
        if (holdsGrab())
            ungrab();
    } else if (!holdsGrab()) {
        grab();
    }
    return 1;
}

// A target told of the focus change may delete the button.
int32_t FXMenuButton::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusIn(sender, selector, data);
    if (self.alive())
        updateInterior();
    return 1;
}

int32_t FXMenuButton::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXLabel::onFocusOut(sender, selector, data);
    if (self.alive())
        updateInterior();
    return 1;
}

int32_t FXMenuButton::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    // Without the grab, a press elsewhere would no longer reach the button to close the popup, so
    // the popup is taken down at once.
    onForwardAlways(sender, selector, data);
    sendSelf(MSG_COMMAND, CMD_DISMISS);
    markReleased();
    return 1;
}

int32_t FXMenuButton::onLeftButtonPress(FXObject*, FXSelector, void* data)
{
    clearFlags(FLAG_TIP);
    sendSelf(MSG_FOCUS_SELF, 0);
    if (!isEnabled())
        return 0;
    // A target that takes the press keeps the popup from being opened or closed.
    if (forward(fxmakeselector(MSG_LEFTBUTTONPRESS, 0), data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    // The grab also brings in presses made outside the button, so the position is checked. In a
    // button 80 wide, x 79 is inside and x 80 is not. Only an inside press on an unposted button
    // posts; any other dismisses.
    const bool inside = 0 <= event->windowX && event->windowX < width() && 0 <= event->windowY
        && event->windowY < height();
    sendSelf(MSG_COMMAND, !m_posted && inside ? CMD_POST : CMD_DISMISS);
    markPressed();
    return 1;
}

int32_t FXMenuButton::onLeftButtonRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    markReleased();
    // The popup stays up after a still click, so an entry can be chosen with a second click.
    if (!forward(fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), data) && static_cast<const FXEventRecord*>(data)->moved)
        sendSelf(MSG_COMMAND, CMD_DISMISS);
    return 1;
}

// The target may delete the button as it is told of the key: nothing of the
// button is read then, and the key counts as taken.
bool FXMenuButton::forwardTakesOrDeletes(FXSelector selector, void* data)
{
    const window_watch self(this);
    // The order matters: forward runs first, and alive is asked only when the target did not take
    // the key.
    return forward(selector, data) || !self.alive();
}

int32_t FXMenuButton::onKeyPress(FXObject*, FXSelector selector, void* data)
{
    clearFlags(FLAG_TIP);
    // The popup comes before the enabled test, so a popup that is up still gets keys when the
    // button is disabled.
    if (popupTakes(selector, data))
        return 1;
    if (!isEnabled())
        return 0;
    if (forwardTakesOrDeletes(fxmakeselector(MSG_KEYPRESS, 0), data))
        return 1;
    // Other keys are reported as not handled, leaving them to the sender.
    if (!fxisspacekey(static_cast<const FXEventRecord*>(data)->code))
        return 0;
    sendSelf(MSG_COMMAND, m_posted ? CMD_DISMISS : CMD_POST);
    return 1;
}

int32_t FXMenuButton::onKeyRelease(FXObject*, FXSelector selector, void* data)
{
    if (popupTakes(selector, data))
        return 1;
    if (!isEnabled())
        return 0;
    if (forward(fxmakeselector(MSG_KEYRELEASE, 0), data))
        return 1;
    // The release of space is claimed to match the press that toggled the popup.
    return fxisspacekey(static_cast<const FXEventRecord*>(data)->code) ? 1 : 0;
}

int32_t FXMenuButton::onHotKeyPress(FXObject*, FXSelector, void*)
{
    clearFlags(FLAG_TIP);
    sendSelf(MSG_FOCUS_SELF, 0);
    // A disabled button ignores the hot key but still reports it as handled.
    if (isEnabled())
        sendSelf(MSG_COMMAND, m_posted ? CMD_DISMISS : CMD_POST);
    return 1;
}

int32_t FXMenuButton::onHotKeyRelease(FXObject*, FXSelector, void*)
{
    return 1;
}

// Beside the button, below it unless told otherwise, aligned along its
// side; the popup keeps itself on the screen.
int32_t FXMenuButton::onCmdPost(FXObject*, FXSelector, void*)
{
    // A second post must not place the popup or take the grab again.
    if (m_posted)
        return 1;
    if (FXPopup* popup = popupPane()) {
        int32_t bx = 0;
        int32_t by = 0;
        // The button's corner in root window coordinates, since the popup is placed on the screen
        // and not inside the button's parent.
        translateCoordinatesTo(bx, by, app()->rootWindow(), 0, 0);
        // A shrink-wrapped popup is measured anew; any other keeps the size it has.
        int32_t pw = popup->isShrinkWrap() ? popup->preferredWidth() : popup->width();
        int32_t ph = popup->isShrinkWrap() ? popup->preferredHeight() : popup->height();
        const uint32_t o = options();
        const bool sideways = o & MENUBTN_OPEN_SIDEWAYS;
        const int32_t side = sideways ? height() : width();
        // A reference to the popup's size along the button's side, so one piece of code aligns
        // both directions and filling changes the size passed to the popup.
        int32_t& along = sideways ? ph : pw;
        int32_t alignment = 0;
        // For a button 100 wide and a popup 160 wide, centring gives (100 - 160) / 2 = -30 and far
        // alignment 100 - 160 = -60, so a wider popup starts left of the button. With neither bit
        // the shift is 0.
        if (alignedToFill())
            along = side;
        else if (o & MENUBTN_ALIGN_CENTER)
            alignment = (side - along) / 2;
        else if (o & MENUBTN_ALIGN_FAR)
            alignment = side - along;
        int32_t x, y;
        // The offset in the opening direction is a gap away from the button, so it is subtracted
        // when opening left or up; the other offset is simply added. With bx 200, width 80, offset
        // 2 and a popup 120 wide, opening right gives x 282 and opening left gives 200 - 2 - 120 =
        // 78.
        if (sideways && (o & MENUBTN_OPEN_UP)) {
            x = bx + width() + m_offsetX;
            y = by + alignment + m_offsetY;
        } else if (sideways) {
            x = bx - m_offsetX - pw;
            y = by + alignment + m_offsetY;
        } else if (o & MENUBTN_OPEN_UP) {
            x = bx + alignment + m_offsetX;
            y = by - m_offsetY - ph;
        } else {
            x = bx + alignment + m_offsetX;
            y = by + height() + m_offsetY;
        }
        popup->popup(this, x, y, pw, ph);
        // With the popup up, the grab brings presses elsewhere to onLeftButtonPress, which
        // dismisses.
        if (!holdsGrab())
            grab();
    }
    // Set even when there is no popup, so the button still toggles its pressed look.
    m_posted = 1;
    update();
    return 1;
}

int32_t FXMenuButton::onCmdDismiss(FXObject*, FXSelector, void*)
{
    // Senders such as killFocus and onUngrabbed do not check the state first, so most of their
    // messages may end here.
    if (!m_posted)
        return 1;
    if (FXPopup* popup = popupPane()) {
        popup->popdown();
        if (holdsGrab())
            ungrab();
    }
    m_posted = 0;
    update();
    return 1;
}

int32_t FXMenuButton::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    const uint32_t o = options();
    const int32_t b = m_border;
    const int32_t w = width();
    const int32_t h = height();
    const bool enabled = isEnabled();
    const bool thick = o & double_edge_bit;
    const auto fill = [&](FXColor colour, int32_t x, int32_t y, int32_t fw, int32_t fh) {
        dc.setForeground(colour);
        dc.fillRectangle(x, y, fw, fh);
    };
    const auto normal = [&] {
        fill(backColor(), b, b, w - 2 * b, h - 2 * b);
        thick ? drawDoubleRaisedBorder(dc, 0, 0, w, h) : drawRaisedBorder(dc, 0, 0, w, h);
    };
    const auto pressed = [&] {
        fill(hiliteColor(), b, b, w - 2 * b, h - 2 * b);
        thick ? drawDoubleSunkenBorder(dc, 0, 0, w, h) : drawSunkenBorder(dc, 0, 0, w, h);
    };
    // Without edges the whole area is filled, highlighted while posted. A framed button is pressed
    // or raised. A flat one is pressed while posted, raised under the pointer and otherwise plain.
    // A disabled button never looks pressed or raised by the pointer.
    if (!(o & edge_bits))
        fill(enabled && m_posted ? hiliteColor() : backColor(), 0, 0, w, h);
    else if (!(o & MENUBTN_FLAT))
        enabled && m_posted ? pressed() : normal();
    else if (enabled && m_posted)
        pressed();
    else if (enabled && isUnderCursor())
        normal();
    else
        fill(backColor(), 0, 0, w, h);

    const int32_t tw = m_label.isEmpty() ? 0 : labelWidth(m_label, -1);
    const int32_t th = m_label.isEmpty() ? 0 : labelHeight(m_label, -1);
    int32_t pw, ph;
    pictureSize(pw, ph);
    int32_t tx, ty, px, py;
    horizontalPlacement(tw, pw, tx, px);
    verticalPlacement(th, ph, ty, py);
    // Text and picture move together by one pixel, to go with the pressed look.
    if (m_posted) {
        ++tx, ++ty, ++px, ++py;
    }

    if (m_icon) {
        enabled ? dc.drawIcon(m_icon, px, py) : dc.drawIconSunken(m_icon, px, py);
    } else if (!(o & MENUBTN_NO_ARROW)) {
        const bool sideways = o & MENUBTN_OPEN_SIDEWAYS;
        const bool up = o & MENUBTN_OPEN_UP;
        // Points hold 16-bit coordinates, hence the casts.
        const auto at = [&](int32_t dx, int32_t dy) { return FXPoint { int16_t(px + dx), int16_t(py + dy) }; };
        const FXPoint triangle[3][3] = {
            { at(0, 0), at(0, 10), at(5, 5) },   // right
            { at(5, 0), at(5, 10), at(0, 5) },   // left
            { at(5, -1), at(0, 5), at(11, 5) },  // up
        };
        // At px 10 and py 20 the corners are (11, 20), (20, 20) and (15, 25), which points down.
        const FXPoint down[3] = { at(1, 0), at(10, 0), at(5, 5) };
        // MENUBTN_OPEN_UP means right when combined with sideways, so the sideways bit is tested
        // first; sideways alone points left.
        const FXPoint* points = sideways ? triangle[up ? 0 : 1] : up ? triangle[2] : down;
        dc.setForeground(enabled ? m_textColor : shadowColor());
        dc.fillPolygon(points, 3);
    }

    // A button without text ends here and so gets no focus box.
    if (m_label.isEmpty())
        return 1;
    drawButtonText(dc, tx, ty, tw, th);
    // The box lies 2 pixels inside the border: with a border of 2 and a width of 80 it starts at 4
    // and is 72 wide.
    if (enabled && hasFocus())
        drawFocusBox(dc, b + 2, b + 2, w - 2 * b - 4, h - 2 * b - 4);
    return 1;
}

void FXMenuButton::save(FXStream& stream) const
{
    FXLabel::save(stream);
    // popupPane turns the not-set marker into null, so the marker is never written. Whether the
    // popup is up is not saved.
    stream.saveObject(popupPane());
    stream << m_offsetX << m_offsetY;
}

void FXMenuButton::load(FXStream& stream)
{
    FXLabel::load(stream);
    // The reads must keep the order of save: the label's part, the popup, then the x and y
    // offsets.
    stream.loadObject(m_popup);
    stream >> m_offsetX >> m_offsetY;
}
