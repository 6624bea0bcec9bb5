/*
 * Shows a part of a larger content through a viewport with two scroll bars and a corner piece
 * between them. Layout decides which bars are needed and sets their range, page and place; after
 * that, bar messages, setPosition and the auto-scroll timer all move the content through
 * scrollContentTo. Content positions have the opposite sign of bar positions, so they run from 0
 * down to the negative of what is hidden. Subclasses supply the content size and may replace the
 * scrolling itself.
 */
#include "widgets/FXScrollArea.h"

#include "foundation/FXStream.h"
#include "widgets/FXScrollCorner.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"

#include <algorithm>
#include <cstdlib>

FX_IMPLEMENT(FXScrollArea,
    FX_MAPFUNC(MSG_MOUSEWHEEL, 0, onMouseWheel),
    FX_MAPFUNC(MSG_COMMAND, CMD_HSCROLLED, onHScrollCommand),
    FX_MAPFUNC(MSG_COMMAND, CMD_VSCROLLED, onVScrollCommand),
    FX_MAPFUNC(MSG_CHANGED, CMD_HSCROLLED, onHScrollChanged),
    FX_MAPFUNC(MSG_CHANGED, CMD_VSCROLLED, onVScrollChanged),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_AUTOSCROLL, onAutoScroll))

namespace {

// How much faster an only-inside auto-scroll goes the deeper the pointer is
// in the margin, by its distance from the margin's inner line.
constexpr int32_t acceleration[] = { 1, 1, 1, 2, 3, 4, 6, 7, 8, 16, 32 };

int32_t accelerated(int32_t step)
{
    // Distances past the table use its last factor. A step of -3 becomes -6, 5 becomes 20, and 12
    // becomes 384.
    const int32_t index = std::min(std::abs(step), int32_t(std::size(acceleration) - 1));
    return step * acceleration[index];
}

// The step that brings a coordinate near an edge back to the margin's inner
// line: positive near the start, zero or negative near the end.
int32_t marginStep(int32_t c, int32_t viewport)
{
    const int32_t margin = FXScrollArea::auto_scroll_margin;
    if (c < margin)
        return margin - c;
    if (c >= viewport - margin)
        return viewport - margin - c;
    return 0;
}

// Whether the bar has more to show towards the edge where c lies.
bool wantsScroll(const FXScrollbar& bar, int32_t c, int32_t viewport)
{
    const int32_t margin = FXScrollArea::auto_scroll_margin;
    // A page that covers the whole range leaves nothing to scroll, whichever edge the pointer is
    // near.
    if (bar.getPage() >= bar.getRange())
        return false;
    return (c < margin && bar.getPosition() > 0)
        || (c >= viewport - margin && bar.getPosition() < bar.getRange() - bar.getPage());
}

int32_t positionOf(void* data)
{
    // The message carries the position in the pointer value itself, so it must not be
    // dereferenced.
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

}

FXScrollArea::FXScrollArea(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXComposite(parent, options, x, y, width, height)
{
    setBackColor(app()->backColor());
    addFlags(FLAG_SHOWN);
    // Both bars report to this window, and their ids tell the directions apart in the message map.
    // The order of the three children matters, as load finds them again by it.
    m_horizontal = new FXScrollbar(this, this, CMD_HSCROLLED, BAR_HORIZONTAL);
    m_vertical = new FXScrollbar(this, this, CMD_VSCROLLED, 0);
    m_corner = new FXScrollCorner(this);
}

FXScrollArea::~FXScrollArea()
{
    // A timer left running would send its message to a window that no longer exists.
    if (m_autoScrollTimer)
        m_autoScrollTimer = app()->removeTimeout(m_autoScrollTimer);
    // The links are only overwritten here; the bars and the corner are not deleted by this code.
    m_horizontal = fxnotset<FXScrollbar>();
    m_vertical = fxnotset<FXScrollbar>();
    m_corner = fxnotset<FXScrollCorner>();
    m_autoScrollTimer = fxnotset<FXTimeoutRecord>();
}

void FXScrollArea::load(FXStream& stream)
{
    FXComposite::load(stream);
    // The links of a window whose load failed are not set.
    if (stream.status() != STREAM_OK)
        return;
    FXWindow* first = firstChild();
    FXWindow* second = first ? first->nextSibling() : nullptr;
    FXWindow* third = second ? second->nextSibling() : nullptr;
    // The links are not in the stream themselves, so they are taken from the first three children.
    // The types are checked before the casts, and a subclass may have more children after these.
    if (!third || !first->isInstanceOf<FXScrollbar>() || !second->isInstanceOf<FXScrollbar>()
        || !third->isInstanceOf<FXScrollCorner>()) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    m_horizontal = static_cast<FXScrollbar*>(first);
    m_vertical = static_cast<FXScrollbar*>(second);
    m_corner = static_cast<FXScrollCorner*>(third);
}

int32_t FXScrollArea::viewportWidth()
{
    return width();
}

int32_t FXScrollArea::viewportHeight()
{
    return height();
}

int32_t FXScrollArea::contentWidth()
{
    // A placeholder size for an area without content of its own; a subclass returns its real
    // extent, which layout reads each time.
    return 1;
}

int32_t FXScrollArea::contentHeight()
{
    return 1;
}

void FXScrollArea::scrollContentTo(int32_t x, int32_t y)
{
    // The distance is taken before the new position replaces the old one. Going from -10 to -30
    // gives -20, which moves the picture left by 20 pixels.
    const int32_t dx = x - m_positionX;
    const int32_t dy = y - m_positionY;
    m_positionX = x;
    m_positionY = y;
    scroll(0, 0, m_viewportWidth, m_viewportHeight, dx, dy);
}

int32_t FXScrollArea::preferredWidth()
{
    // The whole mask has to be set, not just one of its bits. Without a bar in this direction the
    // content cannot be scrolled into view, so its full width is asked for; otherwise it counts as
    // 0.
    const bool fixed = (options() & SCROLLER_HORIZONTAL_NONE) == SCROLLER_HORIZONTAL_NONE;
    return fxscrollareawidth(options(), fixed ? contentWidth() : 0, m_horizontal->preferredWidth(),
        m_vertical->preferredWidth());
}

int32_t FXScrollArea::preferredHeight()
{
    const bool fixed = (options() & SCROLLER_VERTICAL_NONE) == SCROLLER_VERTICAL_NONE;
    return fxscrollareaheight(options(), fixed ? contentHeight() : 0, m_horizontal->preferredHeight(),
        m_vertical->preferredHeight());
}

void FXScrollArea::layout()
{
    const int32_t windowViewportWidth = viewportWidth();
    const int32_t windowViewportHeight = viewportHeight();
    const int32_t wantedWidth = contentWidth();
    const int32_t wantedHeight = contentHeight();
    // The two sizes asked for above are those before any bar takes its share; the decision returns
    // what is left, and the members hold that.
    const FXScrollDecision decision = fxdecidescrollbars(options(), windowViewportWidth, windowViewportHeight,
        wantedWidth, wantedHeight, m_horizontal->preferredHeight(), m_vertical->preferredWidth());
    m_viewportWidth = decision.viewportWidth;
    m_viewportHeight = decision.viewportHeight;
    m_contentWidth = decision.contentWidth;
    m_contentHeight = decision.contentHeight;

    // Range and page come before the position, because the bars limit the position by them.
    m_horizontal->setRange(m_contentWidth);
    m_horizontal->setPage(m_viewportWidth);
    m_vertical->setRange(m_contentHeight);
    m_vertical->setPage(m_viewportHeight);
    // The bars clamp the stored position to the new range; a subclass's
    // scrollContentTo may keep another, so the bars' one is stored after.
    setPosition(m_positionX, m_positionY);
    m_positionX = -m_horizontal->getPosition();
    m_positionY = -m_vertical->getPosition();

    const int32_t sh = decision.horizontalBarHeight;
    const int32_t sv = decision.verticalBarWidth;
    // In a window of 200 by 100 with both bars 15 thick, the horizontal bar lies at 0, 85 and is
    // 185 wide, the vertical one lies at 185, 0 and is 85 high, and the corner fills the square at
    // 185, 85.
    placeChild(m_horizontal, sh > 0, 0, height() - sh, width() - sv, sh);
    placeChild(m_vertical, sv > 0, width() - sv, 0, sv, height() - sh);
    placeChild(m_corner, sh > 0 && sv > 0, width() - sv, height() - sh, sv, sh);
    clearFlags(FLAG_LAYOUT);
}

void FXScrollArea::placeChild(FXWindow* child, bool shown, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!shown) {
        child->hide();
        return;
    }
    child->position(x, y, w, h);
    child->show();
    // Raised so that content windows in the same area do not cover it.
    child->raise();
}

void FXScrollArea::setPosition(int32_t x, int32_t y)
{
    // The bars do the limiting and are then asked for the result. With a range of 500 and a page
    // of 200, a wish for -400 ends at -300. Content is moved only if that differs from the present
    // position.
    m_horizontal->setPosition(-x);
    m_vertical->setPosition(-y);
    const int32_t newX = -m_horizontal->getPosition();
    const int32_t newY = -m_vertical->getPosition();
    if (newX != m_positionX || newY != m_positionY)
        scrollContentTo(newX, newY);
}

int32_t FXScrollArea::onMouseWheel(FXObject* sender, FXSelector selector, void* data)
{
    // The bar works out the distance and reports back through its own message, so the wheel and
    // the bar scroll alike.
    m_vertical->handleMessage(sender, selector, data);
    return 1;
}

int32_t FXScrollArea::onHScrollCommand(FXObject*, FXSelector, void* data)
{
    followBars(-positionOf(data), m_positionY);
    return 1;
}

int32_t FXScrollArea::onVScrollCommand(FXObject*, FXSelector, void* data)
{
    followBars(m_positionX, -positionOf(data));
    return 1;
}

int32_t FXScrollArea::onHScrollChanged(FXObject*, FXSelector, void* data)
{
    // Without tracking, the content waits during a change and moves only with the final command.
    followBars(options() & SCROLLER_NO_TRACKING ? m_positionX : -positionOf(data), m_positionY);
    return 1;
}

int32_t FXScrollArea::onVScrollChanged(FXObject*, FXSelector, void* data)
{
    followBars(m_positionX, options() & SCROLLER_NO_TRACKING ? m_positionY : -positionOf(data));
    return 1;
}

void FXScrollArea::followBars(int32_t x, int32_t y)
{
    // The bars are not set here, since the position has just come from one of them.
    if (x != m_positionX || y != m_positionY)
        scrollContentTo(x, y);
    clearFlags(FLAG_TIP);
}

bool FXScrollArea::startAutoScroll(int32_t x, int32_t y, bool onlyInside)
{
    // The flag carries the choice over to onAutoScroll, which has only the timer message to go by.
    if (onlyInside)
        addFlags(FLAG_SCROLLINSIDE);
    else
        clearFlags(FLAG_SCROLLINSIDE);
    bool wanted = wantsScroll(*m_horizontal, x, m_viewportWidth) || wantsScroll(*m_vertical, y, m_viewportHeight);
    if (onlyInside && !insideViewport(x, y))
        wanted = false;
    // A timer already running is kept, so repeated calls during a drag do not keep putting off the
    // next step.
    if (!wanted)
        m_autoScrollTimer = app()->removeTimeout(m_autoScrollTimer);
    else if (!m_autoScrollTimer)
        m_autoScrollTimer = app()->addTimeout(static_cast<int32_t>(app()->scrollSpeed()), this, CMD_AUTOSCROLL);
    return wanted;
}

void FXScrollArea::stopAutoScroll()
{
    m_autoScrollTimer = app()->removeTimeout(m_autoScrollTimer);
    clearFlags(FLAG_SCROLLINSIDE);
}

bool FXScrollArea::insideViewport(int32_t x, int32_t y) const
{
    return x >= 0 && y >= 0 && x < m_viewportWidth && y < m_viewportHeight;
}

// Scrolls by the pointer's depth in the margin and goes on while the
// position changes; an only-inside scroll stops once the pointer is out.
int32_t FXScrollArea::onAutoScroll(FXObject*, FXSelector, void*)
{
    // The timer has fired, so its record is dropped first; each early return below then leaves no
    // timer behind, and startAutoScroll can set a new one.
    m_autoScrollTimer = app()->removeTimeout(m_autoScrollTimer);
    int32_t x = 0;
    int32_t y = 0;
    uint32_t state = 0;
    if (!getCursorPosition(x, y, state))
        return 0;
    const bool onlyInside = flags() & FLAG_SCROLLINSIDE;
    if (onlyInside && !insideViewport(x, y))
        return 0;
    int32_t dx = marginStep(x, m_viewportWidth);
    int32_t dy = marginStep(y, m_viewportHeight);
    if (dx == 0 && dy == 0)
        return 0;
    if (onlyInside) {
        dx = accelerated(dx);
        dy = accelerated(dy);
    }
    const int32_t oldX = m_positionX;
    const int32_t oldY = m_positionY;
    setPosition(m_positionX + dx, m_positionY + dy);
    // The position is compared after the bars have limited it, so the timer ends by itself when
    // the content reaches its end.
    if (m_positionX != oldX || m_positionY != oldY)
        m_autoScrollTimer = app()->addTimeout(static_cast<int32_t>(app()->scrollSpeed()), this, CMD_AUTOSCROLL);
    clearFlags(FLAG_TIP);
    return 0;
}
