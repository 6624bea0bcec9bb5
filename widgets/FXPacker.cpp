/*
 * Packs child windows inside a border and padding, paints the background and the border, and moves
 * the keyboard focus between children by their position. Layout and both preferred sizes take the
 * same rules from packingRules, so the size asked for and the placing agree. The four focus
 * handlers differ only in axis and direction and share moveFocus, which offers the focus to one
 * child after another until one takes it.
 */
#include "widgets/FXPacker.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/packing.h"

FX_IMPLEMENT(FXPacker,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_FOCUS_UP, 0, onFocusUp),
    FX_MAPFUNC(MSG_FOCUS_DOWN, 0, onFocusDown),
    FX_MAPFUNC(MSG_FOCUS_LEFT, 0, onFocusLeft),
    FX_MAPFUNC(MSG_FOCUS_RIGHT, 0, onFocusRight))

FXPacker::FXPacker()
{
    addFlags(FLAG_SHOWN);
}

FXPacker::FXPacker(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
    int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom, int32_t hSpacing, int32_t vSpacing)
    : FXComposite(parent, options, x, y, width, height)
    , FXBorderDrawers(FXBorderColors::of(*app()))
    , m_padTop(padTop)
    , m_padBottom(padBottom)
    , m_padLeft(padLeft)
    , m_padRight(padRight)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
    , m_border(fxborderwidth(options))
{
    addFlags(FLAG_SHOWN);
}

FXPackingRules FXPacker::packingRules() const
{
    FXPackingRules rules;
    rules.border = m_border;
    rules.padLeft = m_padLeft;
    rules.padRight = m_padRight;
    rules.padTop = m_padTop;
    rules.padBottom = m_padBottom;
    rules.hSpacing = m_hSpacing;
    rules.vSpacing = m_vSpacing;
    rules.uniformWidth = options() & PACKER_UNIFORM_WIDTH;
    rules.uniformHeight = options() & PACKER_UNIFORM_HEIGHT;
    return rules;
}

FXLayoutArea FXPacker::layoutArea() const
{
    // The first four values are edges, not sizes: with width 100, border 2, left padding 4 and
    // right padding 6, the area runs from 6 to 92.
    return { m_border + m_padLeft, width() - m_border - m_padRight, m_border + m_padTop,
        height() - m_border - m_padBottom, m_hSpacing, m_vSpacing, options() };
}

void FXPacker::layout()
{
    fxpacklayout(*this, packingRules());
    // The flag is cleared after the children are placed, so a mark set on this packer during the
    // packing is cleared too.
    clearFlags(FLAG_LAYOUT);
}

int32_t FXPacker::preferredWidth()
{
    return fxpackwidth(*this, packingRules());
}

int32_t FXPacker::preferredHeight()
{
    return fxpackheight(*this, packingRules());
}

void FXPacker::setVSpacing(int32_t spacing)
{
    if (spacing == m_vSpacing)
        return;
    m_vSpacing = spacing;
    requestLayout();
    update();
}

void FXPacker::drawBorder(FXDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    drawBorderOfStyle(dc, options(), x, y, w, h);
}

void FXPacker::save(FXStream& stream) const
{
    FXWindow::save(stream);
    saveColors(stream);
    // The paddings go top, bottom, left, right, unlike the constructor's order, and load must read
    // them the same way.
    stream << m_padTop << m_padBottom << m_padLeft << m_padRight << m_hSpacing << m_vSpacing << m_border;
}

void FXPacker::load(FXStream& stream)
{
    FXWindow::load(stream);
    loadColors(stream);
    stream >> m_padTop >> m_padBottom >> m_padLeft >> m_padRight >> m_hSpacing >> m_vSpacing >> m_border;
}

int32_t FXPacker::onPaint(FXObject*, FXSelector, void* data)
{
    FXEventRecord* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setForeground(backColor());
    // Only the exposed rectangle is filled, but the border is drawn at its full size, since its
    // lines are placed from the window's edges.
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    drawBorder(dc, 0, 0, width(), height());
    return 1;
}

int32_t FXPacker::onFocusUp(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, false, true);
}

int32_t FXPacker::onFocusDown(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, false, false);
}

int32_t FXPacker::onFocusLeft(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, true, true);
}

int32_t FXPacker::onFocusRight(FXObject*, FXSelector selector, void* data)
{
    return moveFocus(selector, data, true, false);
}

// Looks for the nearest shown child strictly beyond the focused one along the axis. With children
// at x 10, 50 and 90 and the focus at 10, moving right offers it to 50, then to 90 if 50 refuses.
// Children level with the focus do not count, so moving down in a single row returns 0 and leaves
// the key to others.
int32_t FXPacker::moveFocus(FXSelector selector, void* data, bool alongX, bool towardsSmaller)
{
    const auto coordinate = [alongX](const FXWindow* child) { return alongX ? child->x() : child->y(); };
    if (FXWindow* focus = focusChild()) {
        int32_t reference = coordinate(focus);
        for (;;) {
            FXWindow* candidate = nullptr;
            // These start values stand for no child found yet, so coordinates must lie strictly
            // between them.
            int32_t nearest = towardsSmaller ? -10000000 : 10000000;
            for (FXWindow* child = firstChild(); child; child = child->nextSibling()) {
                if (!child->isShown())
                    continue;
                const int32_t at = coordinate(child);
                if (towardsSmaller ? at < reference && at > nearest : at > reference && at < nearest) {
                    nearest = at;
                    candidate = child;
                }
            }
            if (!candidate)
                return 0;
            if (offerFocus(candidate, selector, data))
                return 1;
            // Continuing from the child that refused moves the reference further each round, so
            // the search must end.
            reference = nearest;
        }
    }
    // Without a focused child there is no position to start from: moving up or left begins at the
    // last child, down or right at the first.
    return focusFromEnd(selector, data, towardsSmaller);
}

// A child that can take the focus counts as having taken it, whatever its handler returns.
// Otherwise a composite is sent the same direction message, so the search goes down into nested
// packers.
bool FXPacker::offerFocus(FXWindow* child, FXSelector selector, void* data)
{
    if (child->isEnabled() && child->canFocus()) {
        child->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
        return true;
    }
    return child->isComposite() && child->handleMessage(this, selector, data) != 0;
}

// Goes by sibling order, not by coordinates, and stops at the first shown child that accepts.
int32_t FXPacker::focusFromEnd(FXSelector selector, void* data, bool fromLast)
{
    for (FXWindow* child = fromLast ? lastChild() : firstChild(); child;
         child = fromLast ? child->previousSibling() : child->nextSibling())
        if (child->isShown() && offerFocus(child, selector, data))
            return 1;
    return 0;
}
