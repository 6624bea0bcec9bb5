/*
 * Scrolls one child window by moving it under the bars. The base layout asks contentWidth() and
 * contentHeight() for the child's preferred size, and layout() then places the child at the stored
 * position. Page keys and the bars change that position through scrollContentTo(), which moves the
 * child without a new layout.
 */
#include "widgets/FXScrollWindow.h"

#include "foundation/FXEventRecord.h"
#include "widgets/FXScrollCorner.h"
#include "widgets/FXScrollbar.h"

FX_IMPLEMENT(FXScrollWindow,
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_FOCUS_SELF, 0, onFocusSelf))

namespace {

// Page Up and Page Down, and the same keys on the keypad: -1 scrolls back
// by a page, +1 forward, 0 is another key.
int32_t pageDirection(const FXEventRecord& event)
{
    switch (event.code) {
    case 0x80FF55:
    case 0x80FF9A:
        return -1;
    case 0x80FF56:
    case 0x80FF9B:
        return 1;
    default:
        return 0;
    }
}

}

FXScrollWindow::FXScrollWindow(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width,
    int32_t height)
    : FXScrollArea(parent, options, x, y, width, height)
{
}

// Relies on the order of the children; null without a corner or when nothing follows it.
FXWindow* FXScrollWindow::contentWindow() const
{
    return m_corner ? m_corner->nextSibling() : nullptr;
}

int32_t FXScrollWindow::contentWidth()
{
    FXWindow* content = contentWindow();
    return content ? content->preferredWidth() : 1;
}

int32_t FXScrollWindow::contentHeight()
{
    FXWindow* content = contentWindow();
    return content ? content->preferredHeight() : 1;
}

void FXScrollWindow::scrollContentTo(int32_t x, int32_t y)
{
    if (FXWindow* content = contentWindow())
        content->move(x, y);
    m_positionX = x;
    m_positionY = y;
}

// Below the bars and the corner, so that they stay in sight over it.
void FXScrollWindow::layout()
{
    // Must run first: it decides the content size used below.
    FXScrollArea::layout();
    if (FXWindow* content = contentWindow()) {
        content->position(m_positionX, m_positionY, m_contentWidth, m_contentHeight);
        content->lower();
    }
    clearFlags(FLAG_LAYOUT);
}

int32_t FXScrollWindow::onKeyPress(FXObject* sender, FXSelector selector, void* data)
{
    if (FXComposite::onKeyPress(sender, selector, data))
        return 1;
    const int32_t direction = pageDirection(*static_cast<const FXEventRecord*>(data));
    if (direction == 0)
        return 0;
    // Offsets are negative when scrolled, so forward subtracts: from -100 with a page of 80 to
    // -180, before clamping.
    setPosition(m_positionX, m_positionY - direction * m_vertical->getPage());
    return 1;
}

int32_t FXScrollWindow::onKeyRelease(FXObject* sender, FXSelector selector, void* data)
{
    if (FXComposite::onKeyRelease(sender, selector, data))
        return 1;
    // Only claims the key; the press has already scrolled.
    return pageDirection(*static_cast<const FXEventRecord*>(data)) != 0 ? 1 : 0;
}

int32_t FXScrollWindow::onFocusSelf(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow* content = contentWindow();
    if (content && offerFocus(content, selector, data))
        return 1;
    // Calls the plain window's handler by name, not the composite's.
    return FXWindow::onFocusSelf(sender, selector, data);
}
