/*
 * Runs a transient pane from posting to dismissal, and measures, lays out and paints its children
 * along one axis. popup() records the grab owner, places the window and shows it; from then on
 * crossings, motion and mapping decide whether the owner holds the grab or lets it go. Events that
 * end the pane meet in dismiss(), whose command goes to the owner or, without one, leads to
 * ungrab() and then popdown(). Layout, preferred sizes and arrow keys read the orientation from
 * the options at each call, so no copy of it has to be kept in step.
 */
#include "widgets/FXPopup.h"

#include "foundation/FXEventRecord.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXRootWindow.h"
#include "windowing/layout_hints.h"

#include <algorithm>

// Commands with ids 51 to 1050 end in onCmdAbsorb, which answers 1, so they count as handled and
// do nothing. The three mouse buttons share one press and one release handler.
FX_IMPLEMENT(FXPopup,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_MAP, 0, onMap),
    FX_MAPFUNC(MSG_FOCUS_NEXT, 0, defaultHandler),
    FX_MAPFUNC(MSG_FOCUS_PREV, 0, defaultHandler),
    FX_MAPFUNC(MSG_FOCUS_UP, 0, onFocusUp),
    FX_MAPFUNC(MSG_FOCUS_DOWN, 0, onFocusDown),
    FX_MAPFUNC(MSG_FOCUS_LEFT, 0, onFocusLeft),
    FX_MAPFUNC(MSG_FOCUS_RIGHT, 0, onFocusRight),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onButtonRelease),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_COMMAND, CMD_DISMISS, onCmdDismiss),
    FX_MAPFUNCS(MSG_COMMAND, 51, 1050, onCmdAbsorb))

namespace {

constexpr uint32_t key_escape = 0x80FF1B;
constexpr uint32_t key_cancel = 0x80FF69;
constexpr uint32_t key_alt_left = 0x80FFE9;
constexpr uint32_t key_alt_right = 0x80FFEA;

// The crossing code of a plain move of the pointer, not caused by a grab.
constexpr uint32_t crossing_normal = 0;

// The meaning of the code field depends on the event: here it is a key, while onEnter and onLeave
// compare the same field with crossing_normal. The data must be a non-null key event.
uint32_t keyOf(const void* data)
{
    return static_cast<const FXEventRecord*>(data)->code;
}

} // namespace

FXPopup::FXPopup(FXWindow* owner, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXShell(owner, options, x, y, width, height)
    , FXBorderDrawers(FXBorderColors::of(*app()))
    , m_border(fxborderwidth(options))
{
}

// The owner is referred to, not owned, so the pointer is overwritten with the not-set mark and
// nothing is deleted.
FXPopup::~FXPopup()
{
    m_grabOwner = fxnotset<FXWindow>();
}

void FXPopup::create()
{
    const FXBorderColors unset;
    // The application's colours are taken if all four still equal the defaults; a single colour
    // set beforehand keeps the whole set.
    if (m_colors.base == unset.base && m_colors.hilite == unset.hilite && m_colors.shadow == unset.shadow
        && m_colors.border == unset.border)
        m_colors = FXBorderColors::of(*app());
    if (m_border == 0)
        m_border = fxborderwidth(options());
    FXShell::create();
}

const char* FXPopup::getWindowClassName() const
{
    return FXApp::popup_class;
}

int32_t FXPopup::extentOf(FXWindow* child, bool horizontal) const
{
    if (horizontal)
        return (child->getLayoutFlags() & HINT_FIXED_WIDTH) ? child->width() : child->preferredWidth();
    return (child->getLayoutFlags() & HINT_FIXED_HEIGHT) ? child->height() : child->preferredHeight();
}

int32_t FXPopup::largestExtent(bool horizontal) const
{
    return horizontal ? maxChildWidth() : maxChildHeight();
}

// Stacked from the top, the width is the largest child's; side by side it is the sum over the
// shown children, or their number times the largest when widths are uniform. Children 40 and 60
// wide with a border of 2 give 104, or 2 * 60 + 4 = 124 when uniform.
int32_t FXPopup::preferredWidth()
{
    if (!isHorizontal())
        return largestExtent(true) + 2 * m_border;
    int32_t sum = 0;
    int32_t count = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown()) {
            sum += extentOf(child, true);
            ++count;
        }
    }
    return (options() & PANE_UNIFORM_WIDTH ? count * largestExtent(true) : sum) + 2 * m_border;
}

int32_t FXPopup::preferredHeight()
{
    if (isHorizontal())
        return largestExtent(false) + 2 * m_border;
    int32_t sum = 0;
    int32_t count = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isShown()) {
            sum += extentOf(child, false);
            ++count;
        }
    }
    return (options() & PANE_UNIFORM_HEIGHT ? count * largestExtent(false) : sum) + 2 * m_border;
}

// The children share the length along the stacking: each keeps its own
// extent, and those that fill share what is left in proportion to theirs
// (equally when theirs add up to nothing), the remainders handed out a
// pixel at a time as they add up.
void FXPopup::layout()
{
    const bool horizontal = isHorizontal();
    const uint32_t fixedHint = horizontal ? HINT_FIXED_WIDTH : HINT_FIXED_HEIGHT;
    const uint32_t fillHint = horizontal ? HINT_FILL_X : HINT_FILL_Y;
    const bool uniform = options() & (horizontal ? PANE_UNIFORM_WIDTH : PANE_UNIFORM_HEIGHT);
    const int32_t uniformExtent = uniform ? largestExtent(horizontal) : 0;
    // A fixed size wins over uniformity, and uniformity over the child's preferred size. The
    // largest extent is found once before the loops, not again for each child.
    const auto extent = [&](FXWindow* child) {
        if (child->getLayoutFlags() & fixedHint)
            return horizontal ? child->width() : child->height();
        return uniform ? uniformExtent : extentOf(child, horizontal);
    };
    // A child with both hints counts as fixed: it keeps its size and takes no share of the rest.
    const auto stretches = [&](FXWindow* child) {
        return (child->getLayoutFlags() & fillHint) && !(child->getLayoutFlags() & fixedHint);
    };

    // Kept in 64 bits because size * space below can pass 32: 50000 * 50000 is already 2500000000.
    int64_t space = (horizontal ? width() : height()) - 2 * m_border;
    int64_t sum = 0;
    int64_t count = 0;
    // The first pass finds what is left for the filling children, which must be known before any
    // of them gets its share.
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (!child->isShown())
            continue;
        if (stretches(child)) {
            sum += extent(child);
            ++count;
        } else {
            space -= extent(child);
        }
    }

    int32_t at = m_border;
    int64_t remainder = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
        if (!child->isShown())
            continue;
        int64_t size = extent(child);
        if (stretches(child)) {
            // With space 100 and filling extents 10 and 20, the shares are 1000 / 30 = 33,
            // remainder 10, and 2000 / 30 = 66, remainder 20; the remainders reach 30, so the
            // second child gets 67 and no pixel is lost. With sum 0 and three children they get
            // 33, 33 and 34. The divisor is not zero, as the first pass counted this child.
            const int64_t divisor = sum > 0 ? sum : count;
            const int64_t share = sum > 0 ? size * space : space;
            size = share / divisor;
            remainder += share % divisor;
            if (remainder >= divisor) {
                ++size;
                remainder -= divisor;
            }
        }
        const int32_t length = static_cast<int32_t>(size);
        if (horizontal)
            child->position(at, m_border, length, height() - 2 * m_border);
        else
            child->position(m_border, at, width() - 2 * m_border, length);
        at += length;
    }
    clearFlags(FLAG_LAYOUT);
}

void FXPopup::popup(FXWindow* owner, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Set before show(), since onMap and the crossing handlers ask getGrabOwner() once the window
    // appears.
    m_grabOwner = owner;
    if (isShrinkWrap() || w <= 1)
        w = preferredWidth();
    if (isShrinkWrap() || h <= 1)
        h = preferredHeight();
    const FXRootWindow* root = app()->rootWindow();
    // The right and bottom edges are pulled in first and the left and top last, so a popup larger
    // than the screen keeps its top left corner visible. On a root 1000 wide, x 950 with width 100
    // becomes 900.
    if (x + w > root->width())
        x = root->width() - w;
    if (y + h > root->height())
        y = root->height() - h;
    x = std::max(x, 0);
    y = std::max(y, 0);
    position(x, y, w, h);
    show();
    raise();
    setFocus();
    if (!m_grabOwner)
        grab();
}

void FXPopup::popdown()
{
    // From here getGrabOwner() yields the popup itself, so a late leave event cannot make the
    // former owner grab again, and the isShown() test in onLeave keeps the hidden popup from
    // grabbing.
    m_grabOwner = nullptr;
    killFocus();
    hide();
}

void FXPopup::dismiss()
{
    // Goes through the message handling instead of calling onCmdDismiss directly, so a derived
    // class that maps the command also sees these dismissals.
    handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_DISMISS), nullptr);
}

bool FXPopup::moveFocus(bool forwards)
{
    const auto step = [forwards](FXWindow* window) {
        return forwards ? window->nextSibling() : window->previousSibling();
    };
    FXWindow* first = forwards ? firstChild() : lastChild();
    FXWindow* start = focusChild() ? step(focusChild()) : first;
    for (FXWindow* child = start; child; child = step(child)) {
        if (child->isEnabled() && child->canFocus()) {
            child->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), nullptr);
            return true;
        }
    }
    // Without a focus child the first loop has already gone through the whole list. With one, the
    // second round starts from the other end and can come back to the focus child itself: if that
    // is the sole candidate, it is sent the focus again and the move counts as done.
    if (!focusChild())
        return false;
    for (FXWindow* child = first; child; child = step(child)) {
        if (child->isEnabled() && child->canFocus()) {
            child->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), nullptr);
            return true;
        }
    }
    return false;
}

int32_t FXPopup::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    dc.setForeground(backColor());
    dc.fillRectangle(m_border, m_border, width() - 2 * m_border, height() - 2 * m_border);
    drawBorderOfStyle(dc, options(), 0, 0, width(), height());
    return 1;
}

int32_t FXPopup::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXShell::onEnter(sender, selector, data);
    FXWindow* owner = getGrabOwner();
    // Taking or releasing a grab produces crossings of its own, with other codes; answering those
    // would let one change of the grab set off the next.
    if (static_cast<const FXEventRecord*>(data)->code == crossing_normal && owner->holdsGrab())
        owner->ungrab();
    return 1;
}

int32_t FXPopup::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXShell::onLeave(sender, selector, data);
    FXWindow* owner = getGrabOwner();
    // A popup that has just been hidden can still get a leave event, which must not start a new
    // grab.
    if (static_cast<const FXEventRecord*>(data)->code == crossing_normal && isShown() && owner->isShown()
        && !owner->holdsGrab())
        owner->grab();
    return 1;
}

// Inside the popup its children take the pointer; outside both it and the
// owner, the owner holds it, so that a press anywhere else comes to it.
int32_t FXPopup::onMotion(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    FXWindow* owner = getGrabOwner();
    if (contains(event->rootX, event->rootY)) {
        if (owner->holdsGrab())
            owner->ungrab();
        return 1;
    }
    int32_t x = event->rootX;
    int32_t y = event->rootY;
    // The owner's contains() works in its parent's coordinates, so the root position is translated
    // first; an owner without a parent is tested with the root position as it is.
    if (FXWindow* ownerParent = owner->parent())
        ownerParent->translateCoordinatesFrom(x, y, app()->rootWindow(), event->rootX, event->rootY);
    if (!owner->contains(x, y) && !owner->holdsGrab() && owner->isShown())
        owner->grab();
    return 1;
}

int32_t FXPopup::onMap(FXObject* sender, FXSelector selector, void* data)
{
    onForward(sender, selector, data);
    int32_t x = 0;
    int32_t y = 0;
    uint32_t state = 0;
    FXWindow* owner = getGrabOwner();
    // A popup that opens under a resting pointer may get no plain enter event, so the position is
    // checked here. The bounds are half open: with width 100, x 99 is inside and 100 is not.
    if (getCursorPosition(x, y, state) && 0 <= x && x < width() && 0 <= y && y < height() && owner->holdsGrab())
        owner->ungrab();
    return 1;
}

// An arrow across the stacking answers 0, leaving the message unhandled, and moves nothing.
int32_t FXPopup::onFocusUp(FXObject*, FXSelector, void*)
{
    return !isHorizontal() && moveFocus(false) ? 1 : 0;
}

int32_t FXPopup::onFocusDown(FXObject*, FXSelector, void*)
{
    return !isHorizontal() && moveFocus(true) ? 1 : 0;
}

int32_t FXPopup::onFocusLeft(FXObject*, FXSelector, void*)
{
    return isHorizontal() && moveFocus(false) ? 1 : 0;
}

int32_t FXPopup::onFocusRight(FXObject*, FXSelector, void*)
{
    return isHorizontal() && moveFocus(true) ? 1 : 0;
}

int32_t FXPopup::onButtonPress(FXObject*, FXSelector, void*)
{
    dismiss();
    return 1;
}

int32_t FXPopup::onButtonRelease(FXObject*, FXSelector, void* data)
{
    // A click without movement leaves the popup up, so it can be opened by a click as well as by
    // press, drag and release.
    if (static_cast<const FXEventRecord*>(data)->moved)
        dismiss();
    return 1;
}

int32_t FXPopup::onKeyPress(FXObject* sender, FXSelector selector, void* data)
{
    const uint32_t key = keyOf(data);
    if (key == key_escape || key == key_cancel || key == key_alt_left || key == key_alt_right) {
        dismiss();
        return 1;
    }
    return FXShell::onKeyPress(sender, selector, data);
}

int32_t FXPopup::onKeyRelease(FXObject* sender, FXSelector selector, void* data)
{
    const uint32_t key = keyOf(data);
    // The Alt keys dismiss on the press alone, so letting go of an Alt that was down when the
    // popup opened leaves it open.
    if (key == key_escape || key == key_cancel) {
        dismiss();
        return 1;
    }
    return FXShell::onKeyRelease(sender, selector, data);
}

int32_t FXPopup::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    // Passed on before dismiss(), while the popup still knows its owner.
    onForwardAlways(sender, selector, data);
    dismiss();
    return 1;
}

// A popup of its own lets the pointer go before it hides: hiding forgets
// the grab without giving the capture back.
int32_t FXPopup::onCmdDismiss(FXObject*, FXSelector selector, void* data)
{
    // The owner gets the same command and has to call popdown() itself; this path neither hides
    // the popup nor touches the grab.
    if (m_grabOwner) {
        m_grabOwner->handleMessage(this, selector, data);
        return 1;
    }
    if (holdsGrab())
        ungrab();
    popdown();
    return 1;
}

int32_t FXPopup::onCmdAbsorb(FXObject*, FXSelector, void*)
{
    return 1;
}
