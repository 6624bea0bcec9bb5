/*
 * Keeps a list of items with a size each, draws them end to end and turns pointer gestures into
 * size changes or clicks. A press fixes the active item with its start and size, motion updates
 * that state, and release or a lost grab ends the gesture. Item positions are summed from the
 * sizes when needed, so a new size moves the items after it. Changes to the list or a size ask for
 * a layout, which here just repaints. With HEADERS_LIVE_RESIZE sizes and messages go out during
 * the drag; otherwise an inverted line stands in until release.
 */
#include "widgets/FXHeader.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "widgets/FXHeaderItem.h"
#include "widgets/header_layout.h"
#include "widgets/owned_items.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXTheme.h"

#include <algorithm>

FX_IMPLEMENT(FXHeader,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_TIMEOUT, FXHeader::CMD_HEADER_TIPTIMER, onTipTimer),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp))

namespace {

// The split line's breadth.
constexpr int32_t split_width = 2;
// A state bit the window's press handling leaves behind, cleared with the
// header's own when the grab goes.
constexpr uint32_t flag_press_extra = 0x800;

// Carries the index in the pointer's own value; the target must cast it back and never follow it.
void* indexData(int32_t index)
{
    return reinterpret_cast<void*>(intptr_t(index));
}

}

FXHeader::FXHeader()
{
    addFlags(FLAG_ENABLED);
}

FXHeader::FXHeader(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
    int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXFrame(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom)
    , m_textColor(app()->foreColor())
    , m_font(app()->normalFont())
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
}

FXHeader::~FXHeader()
{
    // A timer still pending would send its message to a deleted header.
    if (m_tipTimer)
        m_tipTimer = app()->removeTimeout(m_tipTimer);
    m_items.clear();
}

void FXHeader::create()
{
    FXFrame::create();
    if (m_font)
        m_font->create();
    for (const auto& item : m_items)
        item->create();
}

void FXHeader::detach()
{
    FXFrame::detach();
    if (m_font)
        m_font->detach();
    for (const auto& item : m_items)
        item->detach();
}

void FXHeader::layout()
{
    // The items are drawn, not child windows, so there is nothing to place.
    update();
    clearFlags(FLAG_LAYOUT);
}

int32_t FXHeader::preferredWidth()
{
    int32_t width = 0;
    for (const auto& item : m_items)
        width = isVertical() ? std::max(width, item->getWidth(this)) : width + item->getWidth(this);
    return width;
}

int32_t FXHeader::preferredHeight()
{
    int32_t height = 0;
    for (const auto& item : m_items)
        height = isVertical() ? height + item->getHeight(this) : std::max(height, item->getHeight(this));
    return height;
}

FXHeaderItem* FXHeader::createItem(const FXWString& text, FXIcon* icon, int32_t size, void* data)
{
    return new FXHeaderItem(text, icon, size, data);
}

int32_t FXHeader::appendItem(const FXWString& text, FXIcon* icon, int32_t size, void* data)
{
    m_items.emplace_back(createItem(text, icon, size, data));
    requestLayout();
    return getNumItems() - 1;
}

FXHeaderItem* FXHeader::getItem(int32_t index) const
{
    return index >= 0 && index < getNumItems() ? m_items[size_t(index)].get() : nullptr;
}

void FXHeader::setItemSize(int32_t index, int32_t size)
{
    FXHeaderItem* item = getItem(index);
    if (!item) {
        fxreporterror(u"%s::setItemSize: index out of range.\n", className());
        return;
    }
    size = std::max(size, 0);
    if (item->size() == size)
        return;
    // No message goes to the target from here; the drag code sends MSG_CHANGED itself.
    item->setSize(size);
    requestLayout();
}

int32_t FXHeader::getItemSize(int32_t index) const
{
    const FXHeaderItem* item = getItem(index);
    if (!item) {
        fxreporterror(u"%s::getItemSize: index out of range.\n", className());
        return 0;
    }
    return item->size();
}

int32_t FXHeader::getItemOffset(int32_t index) const
{
    int32_t offset = 0;
    // With sizes 50, 30 and 20, index 2 gives 80; an index past the end gives the whole length,
    // 100, and a negative one 0.
    for (int32_t i = 0; i < index && i < getNumItems(); ++i)
        offset += m_items[size_t(i)]->size();
    return offset;
}

std::vector<int32_t> FXHeader::sizes() const
{
    // Copies the sizes out in item order, as the hit-testing functions take a bare array of
    // numbers.
    std::vector<int32_t> sizes;
    sizes.reserve(m_items.size());
    for (const auto& item : m_items)
        sizes.push_back(item->size());
    return sizes;
}

int32_t FXHeader::getItemAt(int32_t coordinate) const
{
    const std::vector<int32_t> all = sizes();
    return fxheaderitemat(all.data(), getNumItems(), coordinate);
}

void FXHeader::setArrowDir(int32_t index, uint8_t arrow)
{
    FXHeaderItem* item = getItem(index);
    if (!item) {
        fxreporterror(u"%s::setArrowDir: index out of range.\n", className());
        return;
    }
    item->setArrowDir(arrow);
    updateItem(index);
}

void FXHeader::clearItems(bool notify)
{
    for (int32_t i = 0; i < getNumItems(); ++i) {
        // Sent before the item goes, so the target can still read it through getItem while
        // handling the message.
        if (notify)
            forward(fxmakeselector(MSG_DELETED, 0), indexData(i));
        m_items[size_t(i)].reset();
    }
    m_items.clear();
    requestLayout();
}

int32_t FXHeader::along(const FXEventRecord& event) const
{
    return isVertical() ? event.windowY : event.windowX;
}

void FXHeader::updateItem(int32_t index)
{
    const int32_t start = getItemOffset(index);
    const int32_t size = getItem(index) ? getItem(index)->size() : 0;
    if (isVertical())
        update(0, start, width(), size);
    else
        update(start, 0, size, height());
}

bool FXHeader::insideActiveBand(const FXEventRecord& event) const
{
    const int32_t p = along(event);
    const int32_t across = isVertical() ? event.windowX : event.windowY;
    const int32_t breadth = isVertical() ? width() : height();
    // The band is the one stored for the gesture, half open: start 50 and size 30 hold 50 to 79.
    // Leaving the header sideways counts as outside too.
    return m_activePosition <= p && p < m_activePosition + m_activeSize && 0 <= across && across < breadth;
}

void FXHeader::drawSplit(int32_t position)
{
    FXWindow* window = parent();
    if (!window || !window->handle())
        return;
    // Drawn on the parent so that the line runs past the header; without clipChildren(false) the
    // child windows, this header among them, would cut it. Inverting the pixels lets a second call
    // at the same place restore them, so a drag has to draw its line in pairs.
    FXDCWindow dc(window);
    dc.clipChildren(false);
    dc.setFunction(ROP_NOT_DST);
    if (isVertical())
        dc.fillRectangle(0, y() + position, window->width(), split_width);
    else
        dc.fillRectangle(x() + position, 0, split_width, window->height());
}

int32_t FXHeader::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    if (app()->theme()->drawHeader(this, event))
        return 1;
    drawClassic(event);
    return 1;
}

void FXHeader::drawClassic(FXEventRecord* event)
{
    FXDCWindow dc(this, event);
    const auto& paint = event->rectangle;
    dc.setForeground(backColor());
    dc.fillRectangle(paint.x, paint.y, paint.width, paint.height);
    const bool doubled = options() & 0x4000;
    const int32_t low = isVertical() ? paint.y : paint.x;
    const int32_t high = low + (isVertical() ? paint.height : paint.width);
    int32_t start = 0;
    const auto frame = [&](int32_t x, int32_t y, int32_t w, int32_t h, bool sunken) {
        if (sunken)
            doubled ? drawDoubleSunkenBorder(dc, x, y, w, h) : drawSunkenBorder(dc, x, y, w, h);
        else
            doubled ? drawDoubleRaisedBorder(dc, x, y, w, h) : drawRaisedBorder(dc, x, y, w, h);
    };
    for (int32_t i = 0; i < getNumItems(); ++i) {
        const FXHeaderItem* item = m_items[size_t(i)].get();
        const int32_t size = item->size();
        // Items outside the paint rectangle are skipped: for 60 to 100, one from 50 to 80 is
        // drawn, one starting at 100 is not. start still has to advance past a skipped item.
        if (start < high && start + size > low) {
            const bool sunken = i == m_active && m_pressedShown;
            if (isVertical()) {
                item->draw(this, dc, 0, start, width(), size);
                frame(0, start, width(), size, sunken);
            } else {
                item->draw(this, dc, start, 0, size, height());
                frame(start, 0, size, height(), sunken);
            }
        }
        start += size;
    }
    const int32_t length = isVertical() ? height() : width();
    // The room after the last item gets an empty raised frame.
    if (start < length) {
        if (isVertical())
            frame(0, start, width(), length - start, false);
        else
            frame(start, 0, length - start, height(), false);
    }
}

int32_t FXHeader::onMotion(FXObject*, FXSelector, void* data)
{
    const auto& event = *static_cast<const FXEventRecord*>(data);
    const bool armed = flags() & FLAG_TIP;
    clearFlags(FLAG_TIP);
    const int32_t p = along(event);
    FXCursor* split = app()->stockCursor(isVertical() ? FXApp::vsplitCursor : FXApp::hsplitCursor);
    if (!(flags() & FLAG_PRESSED)) {
        const std::vector<int32_t> all = sizes();
        if (isEnabled() && fxnearheaderedge(all.data(), getNumItems(), p)) {
            setDefaultCursor(split);
            return 1;
        }
        setDefaultCursor(app()->stockCursor(FXApp::arrowCursor));
        // Motion away from an edge starts the delay afresh, so the tip is armed once the pointer
        // has rested for menuPause.
        app()->removeTimeout(m_tipTimer);
        m_tipTimer = app()->addTimeout(int32_t(app()->menuPause()), this, CMD_HEADER_TIPTIMER);
        return armed ? 1 : 0;
    }
    if (flags() & FLAG_DRAGGING) {
        // m_offset keeps the edge at the distance from the pointer it had at the press. Item start
        // 100, size 50, pressed at 148: offset -2; at 170 the size is 170 + 2 - 100 = 72. With the
        // pointer before the item's start the size stops at 0.
        const int32_t size = std::max(p - m_offset - m_activePosition, 0);
        if (size != m_activeSize) {
            if (options() & HEADERS_LIVE_RESIZE) {
                setItemSize(m_active, size);
                forward(fxmakeselector(MSG_CHANGED, 0), indexData(m_active));
            } else {
                // Takes the old line away, then draws the new one; m_activeSize must hold the old
                // size until both are done.
                drawSplit(m_activePosition + m_activeSize);
                drawSplit(m_activePosition + size);
            }
            m_activeSize = size;
        }
    } else if (m_active >= 0) {
        // The item pops up when the pointer leaves it and goes down again on return; it is
        // repainted just when that changes.
        const bool inside = insideActiveBand(event);
        if (inside != m_pressedShown) {
            m_pressedShown = inside;
            updateItem(m_active);
        }
    }
    return 1;
}

int32_t FXHeader::onLeftButtonPress(FXObject*, FXSelector, void* data)
{
    const auto& event = *static_cast<const FXEventRecord*>(data);
    clearFlags(FLAG_TIP);
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    if (!isEnabled())
        return 0;
    // Grabbed before the target is asked, so the release has a grab to drop whichever of them
    // handles the press.
    grab();
    if (forward(fxmakeselector(MSG_LEFTBUTTONPRESS, 0), data))
        return 1;
    const int32_t p = along(event);
    const std::vector<int32_t> all = sizes();
    const header_press press = fxheaderpress(all.data(), getNumItems(), p, options() & HEADERS_CLICKABLE);
    // Nothing was hit: the grab stays until the release, but without FLAG_PRESSED motion treats
    // the pointer as hovering.
    if (press.item < 0)
        return 1;
    // Copied for the gesture. The start stays right during a live resize, because that changes the
    // active item and not those before it.
    m_active = press.item;
    m_activePosition = press.start;
    m_activeSize = press.size;
    clearFlags(FLAG_UPDATE);
    addFlags(FLAG_PRESSED);
    if (!press.dragging) {
        m_pressedShown = true;
        updateItem(m_active);
        return 1;
    }
    setDragCursor(app()->stockCursor(isVertical() ? FXApp::vsplitCursor : FXApp::hsplitCursor));
    addFlags(FLAG_DRAGGING);
    m_offset = p - m_activePosition - m_activeSize;
    // First half of a pair: the next change of size or the end of the drag inverts this line away.
    if (!(options() & HEADERS_LIVE_RESIZE))
        drawSplit(m_activePosition + m_activeSize);
    return 1;
}

int32_t FXHeader::onLeftButtonRelease(FXObject*, FXSelector, void* data)
{
    // Done before the enabled test, so a header disabled in mid-press does not stay pressed.
    addFlags(FLAG_UPDATE);
    clearFlags(FLAG_PRESSED);
    if (!isEnabled())
        return 0;
    ungrab();
    if (forward(fxmakeselector(MSG_LEFTBUTTONRELEASE, 0), data))
        return 1;
    if (flags() & FLAG_DRAGGING) {
        setDragCursor(app()->stockCursor(FXApp::arrowCursor));
        // A live drag has applied and reported its sizes already; otherwise the line goes here and
        // the final size is set and reported once.
        if (!(options() & HEADERS_LIVE_RESIZE)) {
            drawSplit(m_activePosition + m_activeSize);
            setItemSize(m_active, m_activeSize);
            forward(fxmakeselector(MSG_CHANGED, 0), indexData(m_active));
        }
        clearFlags(FLAG_DRAGGING);
    } else if (m_pressedShown) {
        // Reached with the item still shown pressed; if the pointer was moved off it, the press
        // ends with no command.
        m_pressedShown = false;
        updateItem(m_active);
        forward(fxmakeselector(MSG_COMMAND, 0), indexData(m_active));
    }
    return 1;
}

// A grab lost in the middle of a gesture ends it: the split line goes, the
// cursor comes back and no item is active, so that a later release applies
// no stale size.
int32_t FXHeader::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    FXFrame::handleMessage(sender, selector, data);
    endDrag();
    clearFlags(FLAG_UPDATE | FLAG_PRESSED | flag_press_extra);
    addFlags(FLAG_UPDATE);
    return 1;
}

// Ends the gesture without MSG_COMMAND or MSG_CHANGED: a drag with the split line leaves the
// item's old size, a live one keeps the last size it set.
void FXHeader::endDrag()
{
    if (flags() & FLAG_DRAGGING) {
        if (!(options() & HEADERS_LIVE_RESIZE))
            drawSplit(m_activePosition + m_activeSize);
        setDragCursor(app()->stockCursor(FXApp::arrowCursor));
        clearFlags(FLAG_DRAGGING);
    }
    if (m_pressedShown && m_active >= 0) {
        m_pressedShown = false;
        updateItem(m_active);
    }
    m_active = -1;
}

int32_t FXHeader::onTipTimer(FXObject*, FXSelector, void*)
{
    // The timer has fired, so the destructor must not remove it again. FLAG_TIP then lets
    // onQueryTip answer until the next motion or press clears it.
    m_tipTimer = nullptr;
    addFlags(FLAG_TIP);
    return 1;
}

int32_t FXHeader::onQueryTip(FXObject* sender, FXSelector, void*)
{
    if (!(flags() & FLAG_TIP))
        return 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t state = 0;
    if (!getCursorPosition(x, y, state))
        return 0;
    // Where no item lies, getItemAt gives -1 and getItem turns that into null, so there is no tip.
    const FXHeaderItem* item = getItem(getItemAt(isVertical() ? y : x));
    if (!item)
        return 0;
    FXWString tip = item->text();
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &tip);
    return 1;
}

int32_t FXHeader::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

void FXHeader::save(FXStream& stream) const
{
    FXFrame::save(stream);
    // The count goes first, so load knows how many references to read.
    stream << getNumItems();
    for (const auto& item : m_items)
        stream.saveObject(item.get());
    stream << m_textColor;
    stream.saveObject(m_font);
    stream << m_help;
}

void FXHeader::load(FXStream& stream)
{
    FXFrame::load(stream);
    int32_t count = 0;
    stream >> count;
    // The old items are deleted without MSG_DELETED; the loaded ones then belong to m_items.
    m_items.clear();
    fxloadowneditems<FXHeaderItem>(stream, count, [&](FXHeaderItem* item) { m_items.emplace_back(item); });
    stream >> m_textColor;
    stream.loadObject(m_font);
    stream >> m_help;
}
