/*
 * Keeps the child windows of a scrolling area in a doubly linked list and decides which one is
 * active, how they are arranged and how far the content reaches. Activation runs through
 * setActiveChild, which hands a maximised state on from the old child to the new one; messages
 * without an entry in the map go to the active child. Extents are worked out late: requestLayout
 * marks them stale and the content size methods refresh them through coversClient. The links live
 * in the children themselves, so a loop that deletes children has to read the next link first.
 */
#include "widgets/FXMDIClient.h"

#include "foundation/FXStream.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"

#include <algorithm>
#include <cmath>

// Maximise, minimise, restore and close have update entries here but no command entries: their
// commands reach the active child through defaultHandler. The ten window entries share one handler
// for updates and one for commands, which tell them apart by the id in the selector.
FX_IMPLEMENT(FXMDIClient,
    FX_MAPFUNC(MSG_CHANGED, 0, onChanged),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_NEXT, onUpdNext),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_PREV, onUpdPrev),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_TILE_ROWS, onUpdAnyChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_TILE_COLUMNS, onUpdAnyChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_CASCADE, onUpdAnyChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_CLOSE_ALL, onUpdAnyChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MAXIMIZE, onUpdActiveChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MINIMIZE, onUpdActiveChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_RESTORE, onUpdActiveChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_CLOSE, onUpdActiveChild),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MENU_WINDOW, onUpdActiveChildMenu),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MENU_MINIMIZE, onUpdActiveChildMenu),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MENU_RESTORE, onUpdActiveChildMenu),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_MENU_CLOSE, onUpdActiveChildMenu),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_CLOSE_DOCUMENT, onUpdActive),
    FX_MAPFUNC(MSG_UPDATE, CMD_MDI_WINDOW_LIST, onUpdWindowList),
    FX_MAPFUNCS(MSG_UPDATE, CMD_MDI_WINDOW_1, CMD_MDI_WINDOW_10, onUpdWindowSelect),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_NEXT, onCmdNext),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_PREV, onCmdPrev),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_TILE_ROWS, onCmdTileRows),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_TILE_COLUMNS, onCmdTileColumns),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_CASCADE, onCmdCascade),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_CLOSE_DOCUMENT, onCmdCloseDocument),
    FX_MAPFUNC(MSG_COMMAND, CMD_MDI_CLOSE_ALL, onCmdCloseAll),
    FX_MAPFUNCS(MSG_COMMAND, CMD_MDI_WINDOW_1, CMD_MDI_WINDOW_10, onCmdWindowSelect))

namespace {

// The extents start beyond any real window so that the first one sets them.
constexpr int32_t extent_start = 1000000;
// Where the first cascaded window goes on both axes, and where a coordinate starts again after it
// wraps.
constexpr int32_t cascade_origin = 5;
// The distance, in pixels, that both scroll bars take as one line.
constexpr int32_t line_step = 20;

// A null sender is allowed, so update handlers can be called without a widget to answer.
void answer(FXObject* sender, uint32_t command)
{
    if (sender)
        sender->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, command), nullptr);
}

// Tiling must count and place by this same test, or the grid would have cells missing or left
// over.
bool takesPart(const FXMDIChild* child)
{
    return child->isShown() && !child->isMinimized();
}

} // namespace

FXMDIClient::FXMDIClient(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width,
    int32_t height)
    : FXScrollArea(parent, options, x, y, width, height)
{
}

FXMDIClient::~FXMDIClient()
{
    // The unset marker takes the place of the links, and FXMDIChild::isSet rejects it just as it
    // does null.
    m_first = fxnotset<FXMDIChild>();
    m_last = fxnotset<FXMDIChild>();
    m_active = fxnotset<FXMDIChild>();
}

// The child must not be in the list yet, since its old links are overwritten. In an empty list it
// becomes both ends. It is not made active here.
void FXMDIClient::append(FXMDIChild* child)
{
    child->m_prev = getLast();
    child->m_next = nullptr;
    if (FXMDIChild* last = getLast())
        last->m_next = child;
    else
        m_first = child;
    m_last = child;
}

// An end of the list moves only when it really is this child, so a child that was never linked
// leaves both ends alone. The child's own links keep their old values, and no other child becomes
// active in its place.
void FXMDIClient::remove(FXMDIChild* child)
{
    FXMDIChild* next = child->getNext();
    FXMDIChild* prev = child->getPrev();
    if (prev)
        prev->m_next = next;
    else if (m_first == child)
        m_first = next;
    if (next)
        next->m_prev = prev;
    else if (m_last == child)
        m_last = prev;
    if (m_active == child)
        m_active = nullptr;
}

// Compares addresses only and never reads through the argument, so a pointer of unknown origin can
// be tested.
bool FXMDIClient::isMember(const FXMDIChild* child) const
{
    for (FXMDIChild* member = getFirst(); member; member = member->getNext()) {
        if (member == child)
            return true;
    }
    return false;
}

// Counts from zero: with three children, index 2 gives the third and index 3 steps past the end to
// null. A negative index gives the first child, as the loop does not run.
FXMDIChild* FXMDIClient::childAt(int32_t index) const
{
    FXMDIChild* child = getFirst();
    for (; child && index > 0; --index)
        child = child->getNext();
    return child;
}

// Asks for the full state only; a child maximised in place does not cover the client and does not
// count.
bool FXMDIClient::activeIsMaximized() const
{
    FXMDIChild* active = getActiveChild();
    return active && active->isMaximized();
}

// Returns false when nothing changes; null leaves the client without an active child. The list is
// not checked for the child, so callers must pass a member. While the two children handle their
// messages, getActiveChild still returns the old one, because the member is set after them.
bool FXMDIClient::setActiveChild(FXMDIChild* child, bool notify)
{
    FXMDIChild* old = getActiveChild();
    if (child == old)
        return false;
    bool wasMaximized = false;
    if (old) {
        // Read before the old child is restored, which ends the state that the new child has to
        // take over.
        wasMaximized = old->isMaximized();
        old->handleMessage(this, fxmakeselector(MSG_DESELECTED, 0), child);
        if (wasMaximized)
            old->restore(notify);
    }
    if (child) {
        child->handleMessage(this, fxmakeselector(MSG_SELECTED, 0), old);
        if (wasMaximized)
            child->maximize(notify);
    }
    m_active = child;
    requestLayout();
    return true;
}

// Does not wrap around: after the last child, or without a starting child, the result is null.
// Hidden children and those the application currently allows no input are passed over.
FXMDIChild* FXMDIClient::findNext(FXMDIChild* from) const
{
    for (FXMDIChild* child = from ? from->getNext() : nullptr; child; child = child->getNext()) {
        if (child->isShown() && app()->isInputAllowed(child))
            return child;
    }
    return nullptr;
}

// The mirror of findNext, stopping at the first child in the list.
FXMDIChild* FXMDIClient::findPrevious(FXMDIChild* from) const
{
    for (FXMDIChild* child = from ? from->getPrev() : nullptr; child; child = child->getPrev()) {
        if (child->isShown() && app()->isInputAllowed(child))
            return child;
    }
    return nullptr;
}

// A message from the active child itself (a child whose target is its
// client) goes no further: passing it back would never end.
int FXMDIClient::defaultHandler(FXObject* sender, FXSelector selector, void* data)
{
    // Any non-zero result from the child becomes 1; without an active child the message counts as
    // unhandled.
    FXMDIChild* active = getActiveChild();
    return active && sender != active && active->handleMessage(sender, selector, data) ? 1 : 0;
}

void FXMDIClient::save(FXStream& stream) const
{
    FXWindow::save(stream);
    // These fields must be written in the order in which load reads them.
    stream.saveObject(getFirst());
    stream.saveObject(getLast());
    stream.saveObject(getActiveChild());
    stream << m_cascadeX << m_cascadeY << m_contentMinX << m_contentMaxX << m_contentMinY << m_contentMaxY;
}

void FXMDIClient::load(FXStream& stream)
{
    FXScrollArea::load(stream);
    stream.loadObject(m_first);
    stream.loadObject(m_last);
    stream.loadObject(m_active);
    stream >> m_cascadeX >> m_cascadeY >> m_contentMinX >> m_contentMaxX >> m_contentMinY >> m_contentMaxY;
    // Comes last because it walks the client's child windows, which have to be read before they
    // can be linked.
    relinkChildren();
}

// The stream holds the list's ends but not its links: the loaded children
// are linked again in their order among the client's children.
void FXMDIClient::relinkChildren()
{
    FXMDIChild* previous = nullptr;
    for (FXWindow* window = firstChild(); isSet(window); window = window->nextSibling()) {
        // The client's windows include others, such as the scroll bars, so the type is checked
        // before the cast.
        if (!window->isInstanceOf<FXMDIChild>())
            continue;
        auto* child = static_cast<FXMDIChild*>(window);
        child->m_prev = previous;
        child->m_next = nullptr;
        if (previous)
            previous->m_next = child;
        previous = child;
    }
}

// A new layout also means that the children may have moved, so the extents are computed again at
// the next request for a content size.
void FXMDIClient::requestLayout()
{
    FXScrollArea::requestLayout();
    addFlags(FLAG_EXTENTS_STALE);
}

void FXMDIClient::recalcExtents()
{
    // With no child shown the extents stay inverted, at 1000000 and -1000000. The content size
    // methods bear this: the minimum with 0 gives 0 and the maximum with the client's size gives
    // that size.
    m_contentMinX = m_contentMinY = extent_start;
    m_contentMaxX = m_contentMaxY = -extent_start;
    for (FXMDIChild* child = getFirst(); child; child = child->getNext()) {
        if (!child->isShown())
            continue;
        int32_t x = child->x();
        int32_t y = child->y();
        int32_t w = child->width();
        int32_t h = child->height();
        // A maximised child counts as the client's area and a minimised one by its preferred size,
        // the same sizes that layout gives them, so the result does not depend on whether layout
        // has run yet.
        if (child->isMaximized()) {
            x = y = 0;
            w = width();
            h = height();
        } else if (child->isMinimized()) {
            w = child->preferredWidth();
            h = child->preferredHeight();
        }
        // Children at x -30 with width 100 and at x 150 with width 200 give a range from -30 to
        // 350.
        m_contentMinX = std::min(m_contentMinX, x);
        m_contentMinY = std::min(m_contentMinY, y);
        m_contentMaxX = std::max(m_contentMaxX, x + w);
        m_contentMaxY = std::max(m_contentMaxY, y + h);
    }
    clearFlags(FLAG_EXTENTS_STALE);
}

// A maximised active child makes the extents the client's own; otherwise
// they are brought up to date.
bool FXMDIClient::coversClient()
{
    // On a false result the extents are fresh, and the callers read them right after.
    if (!activeIsMaximized()) {
        if (flags() & FLAG_EXTENTS_STALE)
            recalcExtents();
        return false;
    }
    m_contentMinX = m_contentMinY = 0;
    m_contentMaxX = width();
    m_contentMaxY = height();
    clearFlags(FLAG_EXTENTS_STALE);
    return true;
}

int32_t FXMDIClient::contentWidth()
{
    if (coversClient())
        return width();
    int32_t w = width();
    // The vertical bar takes its width off only when the content is higher than the client. In a
    // client of 400 by 300 with extents from -30 to 350 across and 0 to 500 down, a bar 15 wide
    // leaves 385, and the result is 385 + 30 = 415.
    if (isSet(m_vertical) && height() < std::max(height(), m_contentMaxY) - std::min(m_contentMinY, 0))
        w -= m_vertical->preferredWidth();
    return std::max(w, m_contentMaxX) - std::min(m_contentMinX, 0);
}

int32_t FXMDIClient::contentHeight()
{
    if (coversClient())
        return height();
    int32_t h = height();
    // The horizontal bar costs height when the content is wider than the client. In a client of
    // 400 by 300 with extents from -30 to 350 across and 0 to 280 down, 400 is less than 430, so a
    // bar 15 high leaves 285, which is also the result.
    if (isSet(m_horizontal) && width() < std::max(width(), m_contentMaxX) - std::min(m_contentMinX, 0))
        h -= m_horizontal->preferredHeight();
    return std::max(h, m_contentMaxY) - std::min(m_contentMinY, 0);
}

// A maximised child follows the client's size; the others keep their own
// geometry. A client made by name has no bars until load: it places its
// children only.
void FXMDIClient::layout()
{
    for (FXMDIChild* child = getFirst(); child; child = child->getNext()) {
        if (!child->isShown())
            continue;
        if (child->isMaximized())
            child->position(0, 0, width(), height());
        else if (child->isMinimized())
            child->position(child->x(), child->y(), child->preferredWidth(), child->preferredHeight());
        else
            child->position(child->x(), child->y(), child->width(), child->height());
    }
    // Raised after the others are placed, so that the active child lies on top.
    if (FXMDIChild* active = getActiveChild(); active && active->isShown())
        active->raise();
    if (!isSet(m_horizontal) || !isSet(m_vertical) || !isSet(m_corner)) {
        clearFlags(FLAG_LAYOUT);
        return;
    }
    FXScrollArea::layout();
    // Children hold real client coordinates, so one left of the client means the content is
    // already scrolled. A minimum of -30 sets the bar to 30 and the position to -30; reading the
    // bar back keeps the position equal to what the bar accepted.
    if (m_contentMinX < 0) {
        m_horizontal->setPosition(-m_contentMinX);
        m_positionX = -m_horizontal->getPosition();
    }
    if (m_contentMinY < 0) {
        m_vertical->setPosition(-m_contentMinY);
        m_positionY = -m_vertical->getPosition();
    }
    m_horizontal->setLine(line_step);
    m_vertical->setLine(line_step);
    clearFlags(FLAG_LAYOUT);
}

// Scrolling changes the children's own coordinates: going from -30 to -50 moves each child in the
// list, hidden ones included, 20 to the left. The old position is needed for the difference, so it
// is replaced only after the loop.
void FXMDIClient::scrollContentTo(int32_t x, int32_t y)
{
    for (FXMDIChild* child = getFirst(); child; child = child->getNext())
        child->move(child->x() + x - m_positionX, child->y() + y - m_positionY);
    m_positionX = x;
    m_positionY = y;
}

// Only null or a member of the list is taken: the data comes from any sender.
int32_t FXMDIClient::onChanged(FXObject*, FXSelector, void* data)
{
    auto* child = static_cast<FXMDIChild*>(data);
    if (child && !isMember(child))
        return 1;
    setActiveChild(child, true);
    // The target is told even when the child was active already, since the result of
    // setActiveChild is not looked at.
    if (FXObject* receiver = target())
        receiver->handleMessage(this, fxmakeselector(MSG_CHANGED, messageId()), data);
    return 1;
}

int32_t FXMDIClient::onUpdNext(FXObject* sender, FXSelector, void*)
{
    // Uses the same search as onCmdNext, so the entry is enabled exactly when the command would
    // find a child.
    answer(sender, findNext(getActiveChild()) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIClient::onUpdPrev(FXObject* sender, FXSelector, void*)
{
    answer(sender, findPrevious(getActiveChild()) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIClient::onUpdAnyChild(FXObject* sender, FXSelector, void*)
{
    // Hidden and minimised children count here too, although tiling and cascading pass them over.
    answer(sender, getFirst() ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIClient::onUpdActiveChild(FXObject* sender, FXSelector selector, void* data)
{
    // The child gives the answer for its own state; the client answers only when there is no
    // active child.
    if (FXMDIChild* active = getActiveChild())
        return active->handleMessage(sender, selector, data);
    answer(sender, CMD_DISABLE);
    return 1;
}

int32_t FXMDIClient::onUpdActiveChildMenu(FXObject* sender, FXSelector selector, void* data)
{
    if (FXMDIChild* active = getActiveChild())
        return active->handleMessage(sender, selector, data);
    // Menu entries vanish without an active child, where onUpdActiveChild only disables them.
    answer(sender, CMD_HIDE);
    return 1;
}

int32_t FXMDIClient::onUpdActive(FXObject* sender, FXSelector, void*)
{
    answer(sender, getActiveChild() ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIClient::onUpdWindowList(FXObject* sender, FXSelector, void*)
{
    answer(sender, getFirst() ? CMD_SHOW : CMD_HIDE);
    return 1;
}

int32_t FXMDIClient::onUpdWindowSelect(FXObject* sender, FXSelector selector, void*)
{
    const uint32_t id = fxselectorid(selector);
    FXMDIChild* child = childAt(static_cast<int32_t>(id - CMD_MDI_WINDOW_1));
    if (!child) {
        answer(sender, CMD_HIDE);
        return 1;
    }
    // The text pointer refers to this local copy, which therefore has to live until the label is
    // built.
    FXWString title = child->getTitle();
    const char16_t* text = title.getTerminatedBuffer();
    // The ampersand marks the hot key: the tenth entry reads 10 with 0 as its key, since a key is
    // a single character. The title is passed as an argument, so a percent sign in it is not taken
    // as a format.
    FXWString label = id < CMD_MDI_WINDOW_10
        ? FXWString::formatted(u"&%d %s", static_cast<int>(id - CMD_MDI_WINDOW_LIST), text)
        : FXWString::formatted(u"1&0 %s", text);
    if (sender) {
        sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &label);
        answer(sender, CMD_SHOW);
        answer(sender, child == getActiveChild() ? CMD_CHECK : CMD_UNCHECK);
    }
    return 1;
}

int32_t FXMDIClient::onCmdNext(FXObject*, FXSelector, void*)
{
    // Goes through the client's own MSG_CHANGED, so onChanged also tells the target.
    if (FXMDIChild* next = findNext(getActiveChild()))
        handleMessage(this, fxmakeselector(MSG_CHANGED, 0), next);
    return 1;
}

int32_t FXMDIClient::onCmdPrev(FXObject*, FXSelector, void*)
{
    if (FXMDIChild* previous = findPrevious(getActiveChild()))
        handleMessage(this, fxmakeselector(MSG_CHANGED, 0), previous);
    return 1;
}

// With fewer than four windows one line of them; otherwise the square root,
// truncated, along the first axis and what it takes along the other.
void FXMDIClient::tile(bool rowsFirst)
{
    int32_t n = 0;
    for (FXMDIChild* child = getFirst(); child; child = child->getNext())
        n += takesPart(child) ? 1 : 0;
    int32_t columns = 1;
    int32_t rows = n;
    // Five windows have the root 2: rows first gives 2 columns and 3 rows, columns first gives 3
    // columns and 2 rows. Rounding the division up makes room for the last, partly filled line.
    if (n >= 4) {
        const int32_t root = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
        columns = rowsFirst ? root : (n + root - 1) / root;
        rows = rowsFirst ? (n + root - 1) / root : root;
    } else if (!rowsFirst) {
        columns = n;
        rows = 1;
    }
    // With no window taking part, one of the counts is 0, and the test keeps it from being a
    // divisor. The loop below then places nothing, so its own divisions by columns are not
    // reached.
    const int32_t cellWidth = columns >= 1 ? width() / columns : 0;
    const int32_t cellHeight = rows >= 1 ? height() / rows : 0;
    int32_t k = 0;
    for (FXMDIChild* child = getFirst(); child; child = child->getNext()) {
        if (!takesPart(child))
            continue;
        // Must come before the placing, because a maximised child does not store the geometry it
        // is given.
        child->restore(true);
        // Cells fill from left to right, then downwards. Five windows in 2 columns and 3 rows of a
        // 600 by 300 client get cells of 300 by 100, and the fourth, k = 3, goes to 300, 100.
        child->position(cellWidth * (k % columns), cellHeight * (k / columns), cellWidth, cellHeight);
        ++k;
    }
    if (FXMDIChild* active = getActiveChild(); active && active->isShown())
        active->raise();
    requestLayout();
}

int32_t FXMDIClient::onCmdTileRows(FXObject*, FXSelector, void*)
{
    tile(true);
    return 1;
}

int32_t FXMDIClient::onCmdTileColumns(FXObject*, FXSelector, void*)
{
    tile(false);
    return 1;
}

int32_t FXMDIClient::onCmdCascade(FXObject*, FXSelector, void*)
{
    const int32_t w = width() * 2 / 3;
    const int32_t h = height() * 2 / 3;
    int32_t x = cascade_origin;
    int32_t y = cascade_origin;
    FXMDIChild* active = getActiveChild();
    for (FXMDIChild* child = getFirst(); child; child = child->getNext()) {
        // The active child is left for the end, so that it takes the last place and lies on top.
        if (child == active || !takesPart(child))
            continue;
        child->handleMessage(this, fxmakeselector(MSG_RESTORED, 0), nullptr);
        child->position(x, y, w, h);
        child->raise();
        // Take a 600 by 450 client, windows of 400 by 300 and steps of 20. The ninth window would
        // start at y 165 and end at 465, below the client, so y returns to 5 while x goes on to
        // 165. When x passes the right edge instead, both start again.
        x += m_cascadeX;
        if (x + child->width() > width()) {
            x = cascade_origin;
            y = cascade_origin;
        } else {
            y += m_cascadeY;
        }
        if (y + child->height() > height())
            y = cascade_origin;
    }
    if (active && takesPart(active)) {
        active->restore(true);
        active->position(x, y, w, h);
        active->raise();
    }
    requestLayout();
    return 1;
}

// Each child deletes itself on CMD_DELETE, which changes the links and the
// active child: the next link and the document are read before each send.
int32_t FXMDIClient::onCmdCloseDocument(FXObject* sender, FXSelector, void* data)
{
    FXMDIChild* active = getActiveChild();
    if (!active)
        return 0;
    // A zero answer refuses the close, and nothing has been deleted yet. Only the active child is
    // asked, on behalf of all children with the same target.
    if (!active->handleMessage(this, fxmakeselector(MSG_CLOSE_QUERY, 0), nullptr))
        return 0;
    FXObject* document = active->target();
    // Handled apart because a null document would match every other child without a target in the
    // loop below.
    if (!document) {
        active->handleMessage(sender, fxmakeselector(MSG_COMMAND, CMD_DELETE), data);
        return 1;
    }
    for (FXMDIChild* child = getFirst(); child;) {
        FXMDIChild* next = child->getNext();
        if (child->target() == document)
            child->handleMessage(sender, fxmakeselector(MSG_COMMAND, CMD_DELETE), data);
        child = next;
    }
    return 1;
}

int32_t FXMDIClient::onCmdCloseAll(FXObject* sender, FXSelector, void* data)
{
    // Everyone is asked before anything is deleted, so one refusal leaves all children open.
    // Children sharing a target are asked once through the first of them: for targets A, B, A and
    // none, the first, second and fourth child are asked.
    for (FXMDIChild* child = getFirst(); child; child = child->getNext()) {
        FXObject* document = child->target();
        bool askedBefore = false;
        // Without a target the loop ends at once, so such a child is always asked itself.
        for (FXMDIChild* earlier = getFirst(); document && earlier != child; earlier = earlier->getNext())
            askedBefore = askedBefore || earlier->target() == document;
        if (!askedBefore && !child->handleMessage(this, fxmakeselector(MSG_CLOSE_QUERY, 0), nullptr))
            return 0;
    }
    for (FXMDIChild* child = getFirst(); child;) {
        FXMDIChild* next = child->getNext();
        child->handleMessage(sender, fxmakeselector(MSG_COMMAND, CMD_DELETE), data);
        child = next;
    }
    return 1;
}

// An entry past the end of the list does nothing: it would deactivate the
// active child.
int32_t FXMDIClient::onCmdWindowSelect(FXObject*, FXSelector selector, void*)
{
    // The message map limits the ids to the ten window entries, so the index runs from 0 to 9.
    if (FXMDIChild* child = childAt(static_cast<int32_t>(fxselectorid(selector) - CMD_MDI_WINDOW_1)))
        setActiveChild(child, true);
    return 1;
}
