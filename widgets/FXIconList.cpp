/*
 * Shows items in one of three views inside a scroll area, with selection, typed lookup, a rubber
 * band, drags and tips. Changes to items or options end in requestLayout(), which marks the sizes
 * stale; contentWidth() or contentHeight() then runs recompute(), and painting, hit testing and
 * scrolling work from the cell size and grid it leaves. Press and key handlers offer the event to
 * the target first, then move m_current, m_anchor and m_extent and change the selection, which is
 * reported to the target. Window points are content points plus m_positionX and m_positionY, which
 * fall below 0 as the list scrolls.
 */
#include "widgets/FXIconList.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxkeys.h"
#include "foundation/fxreport.h"
#include "widgets/FXHeader.h"
#include "widgets/FXIconItem.h"
#include "widgets/FXScrollbar.h"
#include "widgets/owned_items.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/window_watch.h"

#include <algorithm>

// The list is the target of its own timers and of its header, so their messages arrive here under
// CMD_ICONLIST ids. Clicks and commands are sent by the list to itself, and onPassOn() hands them
// to the target, so a derived class can take them on the way.
FX_IMPLEMENT(FXIconList,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onRightButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onRightButtonRelease),
    FX_MAPFUNC(MSG_TIMEOUT, CMD_AUTOSCROLL, onAutoScroll),
    FX_MAPFUNC(MSG_TIMEOUT, FXIconList::CMD_ICONLIST_TIPTIMER, onTipTimer),
    FX_MAPFUNC(MSG_TIMEOUT, FXIconList::CMD_ICONLIST_LOOKUPTIMER, onLookupTimer),
    FX_MAPFUNC(MSG_UNGRABBED, 0, onUngrabbed),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onKeyPress),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onKeyRelease),
    FX_MAPFUNC(MSG_ENTER, 0, onEnter),
    FX_MAPFUNC(MSG_LEAVE, 0, onLeave),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_CLICKED, 0, onPassOn),
    FX_MAPFUNC(MSG_DOUBLE_CLICKED, 0, onPassOn),
    FX_MAPFUNC(MSG_TRIPLE_CLICKED, 0, onPassOn),
    FX_MAPFUNC(MSG_COMMAND, 0, onPassOn),
    FX_MAPFUNC(MSG_CHANGED, FXIconList::CMD_ICONLIST_HEADER_CHANGE, onHeaderChanged),
    FX_MAPFUNC(MSG_UPDATE, FXIconList::CMD_ICONLIST_SHOW_DETAILS, onUpdShowDetails),
    FX_MAPFUNC(MSG_UPDATE, FXIconList::CMD_ICONLIST_SHOW_MINI_ICONS, onUpdShowMiniIcons),
    FX_MAPFUNC(MSG_UPDATE, FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS, onUpdShowBigIcons),
    FX_MAPFUNC(MSG_UPDATE, FXIconList::CMD_ICONLIST_ARRANGE_BY_COLUMNS, onUpdArrangeByColumns),
    FX_MAPFUNC(MSG_UPDATE, FXIconList::CMD_ICONLIST_ARRANGE_BY_ROWS, onUpdArrangeByRows),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_TIP, onQueryTip),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_SHOW_DETAILS, onCmdShowDetails),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_SHOW_MINI_ICONS, onCmdShowMiniIcons),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_SHOW_BIG_ICONS, onCmdShowBigIcons),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_ARRANGE_BY_COLUMNS, onCmdArrangeByColumns),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_ARRANGE_BY_ROWS, onCmdArrangeByRows),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_SELECT_ALL, onCmdSelectAll),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_DESELECT_ALL, onCmdDeselectAll),
    FX_MAPFUNC(MSG_COMMAND, FXIconList::CMD_ICONLIST_SELECT_INVERSE, onCmdSelectInverse),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue))

namespace {

// The header's options: double raised borders, clickable items, live
// resizing; and its paddings.
constexpr uint32_t header_options = 0x6000 | HEADERS_CLICKABLE | HEADERS_LIVE_RESIZE;
constexpr int32_t header_padding = 2;
// A state bit the window's press handling leaves behind, cleared with the
// list's own when the grab goes.
constexpr uint32_t flag_press_extra = 0x800;
// How far Left and Right scroll the details view.
constexpr int32_t details_key_step = 10;

// The keys the list acts on; a keypad key acts as its main one.
enum class list_key { other, space, enter, page_up, page_down, left, right, up, down, home, end, modifier };

// Both onKeyPress() and onKeyRelease() switch on this answer, so a code added here gets the
// effects of both. A code not listed answers `other`, which is what lets it reach the typed
// lookup; modifiers have a value of their own so that they never type.
list_key keyOf(uint32_t code)
{
    switch (code) {
    case 0x20:
    case 0x80FF80:
        return list_key::space;
    case 0x80FF0D:
    case 0x80FF8D:
        return list_key::enter;
    case 0x80FF55:
    case 0x80FF9A:
        return list_key::page_up;
    case 0x80FF56:
    case 0x80FF9B:
        return list_key::page_down;
    case 0x80FF51:
    case 0x80FF96:
        return list_key::left;
    case 0x80FF53:
    case 0x80FF98:
        return list_key::right;
    case 0x80FF52:
    case 0x80FF97:
        return list_key::up;
    case 0x80FF54:
    case 0x80FF99:
        return list_key::down;
    case 0x80FF50:
    case 0x80FF95:
        return list_key::home;
    case 0x80FF57:
    case 0x80FF9C:
        return list_key::end;
    case 0x80FFE1:
    case 0x80FFE2:
    case 0x80FFE3:
    case 0x80FFE4:
    case 0x80FFE9:
    case 0x80FFEA:
        return list_key::modifier;
    default:
        return list_key::other;
    }
}

// The character a key types: a printable key's code is its own UTF-16
// character, beyond Latin-1 too; the keypad's come through the translation.
uint32_t typedCharacter(const FXEventRecord& event)
{
    const uint32_t character = fxkeysymtochar(event.code, event.state);
    // Codes of 0x10000 and above without a translation stay 0, and both callers ignore characters
    // below 32.
    if (character == 0 && event.code < 0x10000)
        return event.code;
    return character;
}

// The index travels as the pointer's value and not as an address, so it must not be dereferenced.
// Going through intptr_t keeps the sign, so -1 for no item survives the way back that
// onCmdSetValue() takes.
void* indexData(int32_t index)
{
    return reinterpret_cast<void*>(intptr_t(index));
}

FXSelector selectorOf(uint32_t type, uint32_t id = 0)
{
    return fxmakeselector(type, id);
}

// The first column of a label: up to its first TAB.
FXWString firstColumn(const FXWString& label)
{
    const int32_t end = label.indexOf(char16_t(9));
    return end < 0 ? label : FXWString(label.getBuffer(), end);
}

// Folds one UTF-16 unit at a time: the halves of a surrogate pair stay as they are, so characters
// beyond the basic plane are compared with their case.
char16_t folded(char16_t unit, bool fold)
{
    return fold ? char16_t(u_foldCase(unit, U_FOLD_CASE_DEFAULT)) : unit;
}

// Whether the item's first column equals the text, or with `prefix` begins
// with it, unit by unit, a TAB ending the item's text.
bool matches(const FXWString& label, const FXWString& text, bool prefix, bool fold)
{
    const int32_t length = label.length();
    int32_t i = 0;
    for (; i < text.length(); ++i) {
        // The length test comes first because it guards label[i]. A TAB in the label ends the
        // match even when the searched text has a TAB at the same place, so a search cannot reach
        // into the second column.
        if (i >= length || label[i] == 9 || folded(label[i], fold) != folded(text[i], fold))
            return false;
    }
    // The whole text has matched. Equality also needs the label to end here or to go on with a
    // TAB: doc equals the label doc, TAB, 12 but not docs, which it matches only with `prefix`. An
    // empty text with `prefix` matches every label.
    return prefix || i == length || label[i] == 9;
}

}

FXIconList::FXIconList()
{
    // Leaves header, font and colours to load(), which reads them from the stream.
    addFlags(FLAG_ENABLED);
}

FXIconList::FXIconList(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x,
    int32_t y, int32_t width, int32_t height)
    : FXScrollArea(parent, options, x, y, width, height)
{
    setTarget(target);
    setMessageId(message);
    addFlags(FLAG_ENABLED);
    FXApp* application = app();
    // The header is a child window with the list as its target, so its size changes come back to
    // onHeaderChanged(). Its place and size are 0 here because layout() sets them.
    m_header = new FXHeader(this, this, CMD_ICONLIST_HEADER_CHANGE, header_options, 0, 0, 0, 0, header_padding,
        header_padding, header_padding, header_padding);
    m_font = application->normalFont();
    m_textColor = application->foreColor();
    m_selBackColor = application->selbackColor();
    m_selTextColor = application->selforeColor();
}

FXIconList::~FXIconList()
{
    // A timeout left pending would be delivered to a deleted list, so both are removed before
    // anything else goes.
    if (m_tipTimer)
        m_tipTimer = app()->removeTimeout(m_tipTimer);
    if (m_lookupTimer)
        m_lookupTimer = app()->removeTimeout(m_lookupTimer);
    for (FXIconItem* item : m_items)
        delete item;
    m_items.clear();
    // The items were the list's to delete; the header, made as a child window, is only forgotten
    // here.
    m_header = fxnotset<FXHeader>();
}

void FXIconList::create()
{
    FXScrollArea::create();
    for (FXIconItem* item : m_items)
        item->create();
    if (m_font)
        m_font->create();
}

void FXIconList::detach()
{
    FXScrollArea::detach();
    for (FXIconItem* item : m_items)
        item->detach();
    if (m_font)
        m_font->detach();
}

bool FXIconList::canFocus() const
{
    return true;
}

icon_view FXIconList::view() const
{
    // The big bit wins when both are set, and neither bit means details. The show commands
    // therefore clear the bit they do not set.
    if (options() & ICONS_BIG)
        return icon_view::big;
    if (options() & ICONS_MINI)
        return icon_view::mini;
    return icon_view::details;
}

FXIconItem* FXIconList::getItem(int32_t index) const
{
    // The null answer lets callers pass an index of -1, for no current, anchor or tip item, and
    // test the result.
    return validIndex(index) ? m_items[size_t(index)] : nullptr;
}

bool FXIconList::checkIndex(int32_t index, const char16_t* report) const
{
    if (validIndex(index))
        return true;
    // The report text must hold one %s, which the class name fills.
    fxreporterror(report, className());
    return false;
}

int32_t FXIconList::headerHeight() const
{
    return view() == icon_view::details ? m_header->preferredHeight() : 0;
}

// Sizes and grid.

void FXIconList::recompute()
{
    // Starting from 1 keeps the cell sizes usable as divisors in getItemAt(), onPaint() and
    // lassoChanged() when the list is empty or its items measure 0.
    m_itemWidth = 1;
    m_itemHeight = 1;
    for (const FXIconItem* item : m_items) {
        m_itemWidth = std::max(m_itemWidth, item->getWidth(this));
        m_itemHeight = std::max(m_itemHeight, item->getHeight(this));
    }
    // Without ICONS_AUTO_SPACING the cells keep the spacing they have, whatever the items measure.
    if (options() & ICONS_AUTO_SPACING)
        m_itemSpace = std::max(m_itemWidth, 1);
    // Done after the spacing is set, so that m_itemSpace comes from the items and not from the
    // header.
    if (view() == icon_view::details)
        m_itemWidth = m_header->preferredWidth();
    arrange(width(), height());
    clearFlags(FLAG_RECOMPUTE);
}

// Gathers what fxarrangeicons needs and keeps its answer in m_grid. The bars' sizes go along
// because a scrollbar takes room away from the cells. The size comes as arguments, since
// rearrangeFor() asks for one the window does not have yet.
void FXIconList::arrange(int32_t width, int32_t height)
{
    icon_grid_room room;
    room.details = view() == icon_view::details;
    room.byRows = options() & ICONS_BY_ROWS;
    room.count = getNumItems();
    room.width = width;
    room.height = height;
    room.itemSpace = m_itemSpace;
    room.itemHeight = m_itemHeight;
    room.verticalBarWidth = m_vertical->preferredWidth();
    room.horizontalBarHeight = m_horizontal->preferredHeight();
    m_grid = fxarrangeicons(room);
}

void FXIconList::rearrangeFor(int32_t width, int32_t height)
{
    // Works only before the base class takes the new size, while width() and height() still give
    // the old one. Called afterwards it would find no change and return here each time.
    if (width == this->width() && height == this->height())
        return;
    const icon_grid before = m_grid;
    arrange(width, height);
    // An equal grid leaves the cells where they are, so the pixels on screen can stay. This is the
    // case when the list grows by less than another column or row needs.
    if (!(m_grid == before))
        update();
}

void FXIconList::resize(int32_t width, int32_t height)
{
    rearrangeFor(width, height);
    FXScrollArea::resize(width, height);
}

void FXIconList::position(int32_t x, int32_t y, int32_t width, int32_t height)
{
    rearrangeFor(width, height);
    FXScrollArea::position(x, y, width, height);
}

void FXIconList::requestLayout()
{
    FXScrollArea::requestLayout();
    // The cells may move under the pointer, so the tip's item is forgotten until the next motion
    // finds it again. The item sizes are measured again only when the content size is next asked
    // for.
    m_tipItem = -1;
    addFlags(FLAG_RECOMPUTE);
}

int32_t FXIconList::viewportHeight()
{
    return height() - headerHeight();
}

int32_t FXIconList::contentWidth()
{
    // The measuring waits until here, so a hundred insertions in a row set the flag a hundred
    // times and pay for one recompute().
    if (flags() & FLAG_RECOMPUTE)
        recompute();
    if (view() == icon_view::details)
        return m_header->preferredWidth();
    return m_grid.columns * m_itemSpace;
}

int32_t FXIconList::contentHeight()
{
    if (flags() & FLAG_RECOMPUTE)
        recompute();
    return m_grid.rows * m_itemHeight;
}

void FXIconList::layout()
{
    // The base class goes first because the header is placed with the scroll position and viewport
    // width it settles.
    FXScrollArea::layout();
    if (view() == icon_view::details) {
        // The header follows the sideways scroll and is at least as wide as the viewport, so no
        // gap shows beside its last item.
        m_header->position(m_positionX, 0, std::max(m_header->preferredWidth(), m_viewportWidth),
            m_header->preferredHeight());
        m_header->show();
    } else {
        m_header->hide();
    }
    // One scroll line is one cell, down or across.
    m_vertical->setLine(m_itemHeight);
    m_horizontal->setLine(m_itemSpace);
    update();
    clearFlags(FLAG_LAYOUT);
}

void FXIconList::scrollContentTo(int32_t x, int32_t y)
{
    // The distances are taken before the new position replaces the old one; scroll() moves the
    // pixels already on screen by them.
    const int32_t dx = x - m_positionX;
    const int32_t dy = y - m_positionY;
    m_positionX = x;
    m_positionY = y;
    if (view() == icon_view::details) {
        // The header moves sideways only, and the scrolled area begins below it, so it stays at
        // the top while the rows pass under it.
        m_header->move(x, 0);
        scroll(0, headerHeight(), m_viewportWidth, m_viewportHeight, dx, dy);
    } else {
        scroll(0, 0, m_viewportWidth, m_viewportHeight, dx, dy);
    }
}

void FXIconList::cellOrigin(int32_t index, int32_t& x, int32_t& y) const
{
    if (view() == icon_view::details) {
        x = m_positionX;
        // With a position of -10, a header 24 high and rows of 20, item 3 starts at -10 + 24 + 60
        // = 74.
        y = m_positionY + headerHeight() + index * m_itemHeight;
        return;
    }
    const icon_cell cell = fxiconcell(m_grid, options() & ICONS_BY_ROWS, index);
    x = m_positionX + cell.column * m_itemSpace;
    y = m_positionY + cell.row * m_itemHeight;
}

void FXIconList::updateItem(int32_t index)
{
    // An index outside the items is ignored, so callers can pass m_current while it is -1.
    if (!validIndex(index))
        return;
    int32_t x = 0;
    int32_t y = 0;
    cellOrigin(index, x, y);
    if (view() == icon_view::details)
        update(x, y, m_contentWidth, m_itemHeight);
    else
        update(x, y, m_itemSpace, m_itemHeight);
}

void FXIconList::makeItemVisible(int32_t index)
{
    if (!handle() || !validIndex(index))
        return;
    // The cell is where the pending layout will put it.
    if (flags() & FLAG_LAYOUT)
        layout();
    // The row offset leaves out the header's height, because the viewport height does not count it
    // either; cellOrigin() adds it, since it answers in window points.
    if (view() == icon_view::details) {
        const int32_t py = fxpositionshowing(m_positionY, index * m_itemHeight, m_itemHeight, m_viewportHeight);
        setPosition(m_positionX, py);
        return;
    }
    const icon_cell cell = fxiconcell(m_grid, options() & ICONS_BY_ROWS, index);
    const int32_t px = fxpositionshowing(m_positionX, cell.column * m_itemSpace, m_itemSpace, m_viewportWidth);
    const int32_t py = fxpositionshowing(m_positionY, cell.row * m_itemHeight, m_itemHeight, m_viewportHeight);
    setPosition(px, py);
}

int32_t FXIconList::getItemAt(int32_t x, int32_t y) const
{
    if (view() == icon_view::details) {
        const int32_t offset = y - m_positionY - headerHeight();
        // Tested before the division, which rounds towards 0: an offset of -5 would give row 0,
        // and a point on the header would hit the first item.
        if (offset < 0)
            return -1;
        const int32_t index = offset / m_itemHeight;
        return validIndex(index) ? index : -1;
    }
    const int32_t column = (x - m_positionX) / m_itemSpace;
    const int32_t row = (y - m_positionY) / m_itemHeight;
    if (column < 0 || row < 0 || column >= m_grid.columns || row >= m_grid.rows)
        return -1;
    // By rows the index counts across first, by columns it counts down first. In a grid of 4
    // columns and 3 rows, column 1 of row 2 is item 2 * 4 + 1 = 9 by rows and 1 * 3 + 2 = 5 by
    // columns.
    const int32_t index = options() & ICONS_BY_ROWS ? row * m_grid.columns + column : column * m_grid.rows + row;
    if (!validIndex(index))
        return -1;
    // A cell is larger than what it shows, so the item must be touched at its icon or text. The
    // details view above has no such test: there the whole row counts.
    return hitItem(index, x, y, 1, 1) ? index : -1;
}

int32_t FXIconList::hitItem(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h) const
{
    if (!validIndex(index))
        return 0;
    int32_t cx = 0;
    int32_t cy = 0;
    cellOrigin(index, cx, cy);
    return m_items[size_t(index)]->hitItem(this, x - cx, y - cy, w, h);
}

// Items.

FXIconItem* FXIconList::createItem(const FXWString& text, FXIcon* bigIcon, FXIcon* miniIcon, void* data)
{
    return new FXIconItem(text, bigIcon, miniIcon, data);
}

// Takes the item over. A refused one, null or with an index beyond the count, stays with the
// caller and answers -1; an index equal to the count appends.
int32_t FXIconList::insertItem(int32_t index, FXIconItem* item, bool notify)
{
    if (!item) {
        fxreporterror(u"%s::insertItem: item is NULL.\n", className());
        return -1;
    }
    if (index < 0 || index > getNumItems()) {
        fxreporterror(u"%s::insertItem: index out of range.\n", className());
        return -1;
    }
    m_items.insert(m_items.begin() + index, item);
    // An index at or behind the new item moves on with its own item: a current item of 2 becomes 3
    // after an insertion at 1 or 2 and stays 2 after one at 3. A value of -1 is below any index
    // and stays.
    for (int32_t* kept : { &m_anchor, &m_extent, &m_current })
        if (*kept >= index)
            ++*kept;
    // Read after the shift, so a current item that merely moved along is not reported as changed.
    // The first item of an empty list becomes current, and that is reported.
    const int32_t before = m_current;
    if (m_current < 0 && getNumItems() == 1)
        m_current = 0;
    if (notify) {
        forward(selectorOf(MSG_INSERTED), indexData(index));
        if (m_current != before)
            forward(selectorOf(MSG_CHANGED), indexData(m_current));
    }
    // After the shift this holds only for an item that has just become current, here or through
    // the notified target. It gets the focus mark and the browse selection that setCurrentItem()
    // would have given it.
    if (index == m_current) {
        if (hasFocus())
            item->setFocus(true);
        if (selectionMode() == ICONS_SELECTION_BROWSE && item->isEnabled())
            selectItem(index, notify);
    }
    requestLayout();
    return index;
}

int32_t FXIconList::appendItem(FXIconItem* item, bool notify)
{
    return insertItem(getNumItems(), item, notify);
}

void FXIconList::clearItems(bool notify)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        // The target hears of an item while it can still read it by its index. Afterwards the slot
        // is null, which is what getItem() then returns, and the later indexes do not shift.
        if (notify)
            forward(selectorOf(MSG_DELETED), indexData(int32_t(i)));
        delete m_items[i];
        m_items[i] = nullptr;
    }
    m_items.clear();
    // Reset before MSG_CHANGED goes out, so that a target which looks at the list finds it empty
    // and without a current item.
    m_current = -1;
    m_anchor = -1;
    m_extent = -1;
    if (notify)
        forward(selectorOf(MSG_CHANGED), indexData(-1));
    requestLayout();
}

void FXIconList::setItemText(int32_t index, const FXWString& text)
{
    if (!checkIndex(index, u"%s::setItemText: index out of range.\n"))
        return;
    m_items[size_t(index)]->setText(text);
    // A longer text can widen the cells of all items, so one redrawn item would not do.
    requestLayout();
}

// Selection.

int32_t FXIconList::reportIndex(uint32_t type, int32_t index)
{
    return forward(selectorOf(type), indexData(index));
}

// The selected bit is changed here and nowhere else in the list, so that state, redraw and report
// stay together. The index must be valid, as it is used unchecked. The state changes before the
// report, so a target that asks back sees the new one.
void FXIconList::markSelected(int32_t index, bool selected, bool notify)
{
    m_items[size_t(index)]->setSelected(selected);
    updateItem(index);
    if (notify)
        reportIndex(selected ? MSG_SELECTED : MSG_DESELECTED, index);
}

bool FXIconList::selectItem(int32_t index, bool notify)
{
    if (!checkIndex(index, u"%s::selectItem: index out of range.\n"))
        return false;
    FXIconItem* item = m_items[size_t(index)];
    // An item already selected is not reported twice; the answer tells whether something changed.
    if (item->isSelected())
        return false;
    // These two modes hold one selected item at most, so the others go first, and the target hears
    // the deselection before the selection.
    if (selectionMode() == ICONS_SELECTION_SINGLE || selectionMode() == ICONS_SELECTION_BROWSE)
        killSelection(notify);
    markSelected(index, true, notify);
    return true;
}

bool FXIconList::deselectItem(int32_t index, bool notify)
{
    if (!checkIndex(index, u"%s::deselectItem: index out of range.\n"))
        return false;
    FXIconItem* item = m_items[size_t(index)];
    if (!item->isSelected())
        return false;
    if (selectionMode() == ICONS_SELECTION_BROWSE)
        return true;
    markSelected(index, false, notify);
    return true;
}

bool FXIconList::toggleItem(int32_t index, bool notify)
{
    if (!checkIndex(index, u"%s::toggleItem: index out of range.\n"))
        return false;
    FXIconItem* item = m_items[size_t(index)];
    const uint32_t mode = selectionMode();
    if (item->isSelected()) {
        // Browse mode does not let a selected item be toggled off; it gives way only when another
        // one is selected.
        if (mode == ICONS_SELECTION_BROWSE)
            return false;
        markSelected(index, false, notify);
        return true;
    }
    if (mode == ICONS_SELECTION_SINGLE || mode == ICONS_SELECTION_BROWSE)
        killSelection(notify);
    markSelected(index, true, notify);
    return true;
}

// Clears the selection whatever the mode, browse included, because selectItem() and toggleItem()
// use it to make room for the new item.
bool FXIconList::killSelection(bool notify)
{
    bool changed = false;
    for (int32_t i = 0; i < getNumItems(); ++i) {
        if (!m_items[size_t(i)]->isSelected())
            continue;
        markSelected(i, false, notify);
        changed = true;
    }
    return changed;
}

// Moves the free end of the range that starts at the anchor from m_extent to `index`, changing
// only the items between the two. With anchor 3 and extent 6, an index of 8 selects 7 and 8; an
// index of 1 selects 1 and 2 and deselects 4, 5 and 6. The anchor's own item is left alone, so
// callers select it first.
bool FXIconList::extendSelection(int32_t index, bool notify)
{
    if (index < 0 || m_anchor < 0 || m_extent < 0)
        return false;
    int32_t sorted[3] = { m_anchor, index, m_extent };
    std::sort(std::begin(sorted), std::end(sorted));
    const auto [s0, s1, s2] = sorted;
    bool changed = false;
    const auto change = [&](int32_t i, bool select) {
        FXIconItem* item = getItem(i);
        // Items already in the wanted state are not reported again, and an index without an item
        // is passed over.
        if (!item || item->isSelected() == select)
            return;
        markSelected(i, select, notify);
        changed = true;
    };
    // The items before the middle of the three. If the lowest is the new end they join the range,
    // if it is the old end they leave it, and if it is the anchor they keep their state. The
    // second loop does the same behind the middle.
    for (int32_t i = s0; i < s1; ++i) {
        if (s0 == index)
            change(i, true);
        else if (s0 == m_extent)
            change(i, false);
    }
    for (int32_t i = s1 + 1; i <= s2; ++i) {
        if (s2 == index)
            change(i, true);
        else if (s2 == m_extent)
            change(i, false);
    }
    m_extent = index;
    return changed;
}

void FXIconList::setCurrentItem(int32_t index, bool notify)
{
    // A value of -1 is allowed and means no current item.
    if (index < -1 || index >= getNumItems()) {
        fxreporterror(u"%s::setCurrentItem: index out of range.\n", className());
        return;
    }
    if (index != m_current) {
        if (FXIconItem* old = getItem(m_current)) {
            // Only a list with the focus marks its current item; otherwise onFocusIn() puts the
            // mark on later.
            if (hasFocus())
                old->setFocus(false);
            updateItem(m_current);
        }
        m_current = index;
        if (FXIconItem* now = getItem(m_current)) {
            if (hasFocus())
                now->setFocus(true);
            updateItem(m_current);
        }
        if (notify)
            reportIndex(MSG_CHANGED, index);
    }
    // Stands outside the test for a change, so in browse mode setting the same current item again
    // still selects it. The item is looked up anew because the target may have changed the list
    // during MSG_CHANGED.
    FXIconItem* current = getItem(m_current);
    if (selectionMode() == ICONS_SELECTION_BROWSE && current && current->isEnabled())
        selectItem(m_current, notify);
}

void FXIconList::setAnchorItem(int32_t index)
{
    if (index < -1 || index >= getNumItems()) {
        fxreporterror(u"%s::setAnchorItem: index out of range.\n", className());
        return;
    }
    // The extent falls back on the anchor, so the next extendSelection() starts from a range of
    // one item.
    m_anchor = index;
    m_extent = index;
}

int32_t FXIconList::findItem(const FXWString& text, int32_t start, uint32_t flags) const
{
    const int32_t count = getNumItems();
    if (count == 0)
        return -1;
    const bool prefix = flags & SEARCH_PREFIX;
    const bool fold = flags & SEARCH_IGNORECASE;
    const auto match = [&](int32_t i) { return matches(m_items[size_t(i)]->text(), text, prefix, fold); };
    if (flags & SEARCH_BACKWARD) {
        // A start outside the items means the end from which the search sets out: the last item
        // backward, the first one forward. That lets typeAhead() pass a current item of -1.
        if (start < 0 || start >= count)
            start = count - 1;
        for (int32_t i = start; i >= 0; --i)
            if (match(i))
                return i;
        if (flags & SEARCH_WRAP)
            for (int32_t i = count - 1; i > start; --i)
                if (match(i))
                    return i;
        return -1;
    }
    if (start < 0 || start >= count)
        start = 0;
    for (int32_t i = start; i < count; ++i)
        if (match(i))
            return i;
    // The second round stops short of the start, so no item is tried twice: with 5 items and a
    // start of 3 the order is 3, 4, 0, 1, 2.
    if (flags & SEARCH_WRAP)
        for (int32_t i = 0; i < start; ++i)
            if (match(i))
                return i;
    return -1;
}

void FXIconList::lassoChanged(int32_t ox, int32_t oy, int32_t ow, int32_t oh, int32_t nx, int32_t ny, int32_t nw,
    int32_t nh, bool notify)
{
    // Only the cells under either rectangle can change.
    const int32_t left = std::min(ox, nx) - m_positionX;
    const int32_t right = std::max(ox + ow, nx + nw) - m_positionX;
    const int32_t top = std::min(oy, ny) - m_positionY - headerHeight();
    const int32_t bottom = std::max(oy + oh, ny + nh) - m_positionY - headerHeight();
    // The offsets above only pick the cells; hitItem() gets the rectangles in window points, as
    // they came. An item changes only when the band begins or ceases to touch it, so a selection
    // made earlier with Control stays until the band has passed over it. Disabled items are not
    // selected.
    const auto visit = [&](int32_t i) {
        FXIconItem* item = m_items[size_t(i)];
        const bool before = hitItem(i, ox, oy, ow, oh);
        const bool after = hitItem(i, nx, ny, nw, nh);
        if (before && !after)
            deselectItem(i, notify);
        else if (after && !before && item->isEnabled())
            selectItem(i, notify);
    };
    // Brings a row or column number into 0 to high - 1. The inner max keeps the bounds of
    // std::clamp in order when `high` is 0.
    const auto clampTo = [](int32_t v, int32_t high) { return std::clamp(v, 0, std::max(high - 1, 0)); };
    if (view() == icon_view::details) {
        // A negative bottom means both rectangles lie above the first row. An empty list has to
        // leave here, since clampTo() would still answer 0 and visit(0) would read an item that
        // does not exist.
        if (bottom < 0 || getNumItems() == 0)
            return;
        const int32_t first = clampTo(top / m_itemHeight, getNumItems());
        const int32_t last = clampTo(bottom / m_itemHeight, getNumItems());
        for (int32_t i = first; i <= last; ++i)
            visit(i);
        return;
    }
    if (right < 0 || bottom < 0)
        return;
    const bool byRows = options() & ICONS_BY_ROWS;
    const int32_t firstRow = clampTo(top / m_itemHeight, m_grid.rows);
    const int32_t lastRow = clampTo(bottom / m_itemHeight, m_grid.rows);
    const int32_t firstColumn = clampTo(left / m_itemSpace, m_grid.columns);
    const int32_t lastColumn = clampTo(right / m_itemSpace, m_grid.columns);
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const int32_t i = byRows ? row * m_grid.columns + column : column * m_grid.rows + row;
            // The last row or column may be only partly filled, so a cell of the grid need not
            // have an item.
            if (validIndex(i))
                visit(i);
        }
}

// Painting.

int32_t FXIconList::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    FXDCWindow dc(this, event);
    dc.setTextFont(m_font);
    const int32_t rx = event->rectangle.x;
    const int32_t ry = event->rectangle.y;
    const int32_t rw = event->rectangle.width;
    const int32_t rh = event->rectangle.height;
    dc.setForeground(backColor());
    if (view() == icon_view::details) {
        const int32_t top = m_positionY + headerHeight();
        // The exposed area may begin on the header, hence the 0. The last row comes from the last
        // exposed pixel, ry + rh - 1: with top 0 and rows of 20, an area from 40 of height 20
        // gives row 2 for both, where ry + rh would add row 3.
        const int32_t first = std::max((ry - top) / m_itemHeight, 0);
        const int32_t last = std::min((ry + rh - 1 - top) / m_itemHeight, getNumItems() - 1);
        for (int32_t i = first; i <= last; ++i) {
            const int32_t y = top + i * m_itemHeight;
            // Set again for each row, because the item before it has left its own colours in the
            // dc.
            dc.setForeground(backColor());
            dc.fillRectangle(m_positionX, y, m_contentWidth, m_itemHeight);
            m_items[size_t(i)]->draw(this, dc, m_positionX, y, m_contentWidth, m_itemHeight);
        }
        // Fills what is exposed below the last row drawn. With no items `last` is -1, and the max
        // makes the filling start at the top.
        const int32_t below = std::max(ry, top + std::max(last + 1, 0) * m_itemHeight);
        dc.setForeground(backColor());
        if (below < ry + rh)
            dc.fillRectangle(rx, below, rw, ry + rh - below);
        return 1;
    }
    const bool byRows = options() & ICONS_BY_ROWS;
    const int32_t firstColumn = std::max((rx - m_positionX) / m_itemSpace, 0);
    const int32_t lastColumn = std::min((rx + rw - 1 - m_positionX) / m_itemSpace, m_grid.columns - 1);
    const int32_t firstRow = std::max((ry - m_positionY) / m_itemHeight, 0);
    const int32_t lastRow = std::min((ry + rh - 1 - m_positionY) / m_itemHeight, m_grid.rows - 1);
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const int32_t x = m_positionX + column * m_itemSpace;
            const int32_t y = m_positionY + row * m_itemHeight;
            dc.setForeground(backColor());
            // A cell without an item is filled too, since the fills after the loops cover only the
            // area to the right of the grid and below it.
            dc.fillRectangle(x, y, m_itemSpace, m_itemHeight);
            const int32_t i = byRows ? row * m_grid.columns + column : column * m_grid.rows + row;
            if (validIndex(i))
                m_items[size_t(i)]->draw(this, dc, x, y, m_itemSpace, m_itemHeight);
        }
    dc.setForeground(backColor());
    const int32_t right = m_positionX + m_grid.columns * m_itemSpace;
    if (right < rx + rw)
        dc.fillRectangle(right, ry, rx + rw - right, rh);
    const int32_t bottom = m_positionY + m_grid.rows * m_itemHeight;
    if (bottom < ry + rh)
        dc.fillRectangle(rx, bottom, rw, ry + rh - bottom);
    return 1;
}

// The rubber band joins its anchor and corner, kept in content coordinates.
void FXIconList::drawLasso(int32_t anchorX, int32_t anchorY, int32_t cornerX, int32_t cornerY)
{
    if (!handle())
        return;
    FXDCWindow dc(this);
    // This function inverts the pixels, so drawing the same band a second time takes it away. The
    // drawings must therefore come in pairs, with the same corners and with nothing painted over
    // the band in between.
    dc.setFunction(ROP_NOT_DST);
    const int32_t ax = anchorX + m_positionX;
    const int32_t ay = anchorY + m_positionY;
    const int32_t cx = cornerX + m_positionX;
    const int32_t cy = cornerY + m_positionY;
    dc.drawLine(ax, ay, cx, ay);
    dc.drawLine(cx, ay, cx, cy);
    dc.drawLine(cx, cy, ax, cy);
    dc.drawLine(ax, cy, ax, ay);
}

// The band's corner moves to the window point (x, y): what it now touches
// and did not is selected, and the reverse deselected.
void FXIconList::followLasso(int32_t x, int32_t y)
{
    // Takes the band away at its old corner, while that corner is still known and before the items
    // are redrawn.
    drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
    const auto rectangleTo = [&](int32_t cornerX, int32_t cornerY, int32_t& rx, int32_t& ry, int32_t& rw,
                                 int32_t& rh) {
        rx = std::min(m_lassoAnchorX, cornerX) + m_positionX;
        ry = std::min(m_lassoAnchorY, cornerY) + m_positionY;
        // The added 1 counts both end pixels, so a band that has not moved yet is 1 by 1 and can
        // already touch an item.
        rw = std::abs(cornerX - m_lassoAnchorX) + 1;
        rh = std::abs(cornerY - m_lassoAnchorY) + 1;
    };
    int32_t ox, oy, ow, oh, nx, ny, nw, nh;
    rectangleTo(m_lassoCornerX, m_lassoCornerY, ox, oy, ow, oh);
    // Kept in content coordinates, like the anchor, so that the band stays with the contents when
    // they scroll.
    m_lassoCornerX = x - m_positionX;
    m_lassoCornerY = y - m_positionY;
    rectangleTo(m_lassoCornerX, m_lassoCornerY, nx, ny, nw, nh);
    lassoChanged(ox, oy, ow, oh, nx, ny, nw, nh, true);
    // The changed items are painted now, before the band is inverted on top of them. Painted later
    // they would cover parts of it, and the next drawing meant to remove it would leave lines
    // there.
    repaint();
    drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
}

// Mouse.

void FXIconList::addTipTimer()
{
    // The old timer goes first, so that at most one is pending and the pause counts from the
    // latest motion.
    app()->removeTimeout(m_tipTimer);
    m_tipTimer = app()->addTimeout(int32_t(app()->menuPause()), this, CMD_ICONLIST_TIPTIMER);
}

int32_t FXIconList::onMotion(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    // Kept for the answer at the end: a motion that puts a tip away counts as handled even when
    // the pointer is still over the same item.
    const bool armed = flags() & FLAG_TIP;
    clearFlags(FLAG_TIP);
    m_tipTimer = app()->removeTimeout(m_tipTimer);
    const int32_t x = event->windowX;
    const int32_t y = event->windowY;
    if (flags() & FLAG_PANNING) {
        // m_grabX is the pointer's distance from the contents' origin at the press, so the
        // contents stay under the pointer: pressed at 150 with a position of -50 it is 200, and
        // moving to 170 gives a position of -30.
        setPosition(x - m_grabX, y - m_grabY);
        return 1;
    }
    if (flags() & FLAG_LASSO) {
        // While auto-scrolling runs, onAutoScroll() moves the band's corner instead.
        if (!startAutoScroll(x, y, false))
            followLasso(x, y);
        return 1;
    }
    if (flags() & FLAG_DODRAG) {
        if (!startAutoScroll(x, y, true))
            handleMessage(this, selectorOf(MSG_DRAGGED), event);
        return 1;
    }
    if (flags() & FLAG_TRYDRAG) {
        // A press on a draggable item turns into a drag only once the pointer has really moved,
        // and only if the MSG_BEGINDRAG handler accepts. The flag is cleared before asking, so a
        // refusal is not asked again during the same press.
        if (event->moved) {
            clearFlags(FLAG_TRYDRAG);
            if (handleMessage(this, selectorOf(MSG_BEGINDRAG), event))
                addFlags(FLAG_DODRAG);
        }
        return 1;
    }
    addTipTimer();
    const int32_t before = m_tipItem;
    m_tipItem = getItemAt(x, y);
    return m_tipItem != before || armed ? 1 : 0;
}

void FXIconList::selectOnPress(int32_t index, uint32_t state)
{
    FXIconItem* item = m_items[size_t(index)];
    const bool enabled = item->isEnabled();
    switch (selectionMode()) {
    // These modes only select on the press. Taking the selection off an item that already had it
    // waits for the release, which knows from m_pressedWasSelected that a click is meant and not a
    // drag.
    case ICONS_SELECTION_SINGLE:
    case ICONS_SELECTION_MULTIPLE:
        if (!item->isSelected() && enabled)
            selectItem(index, true);
        return;
    // setCurrentItem() has already selected the item in this mode.
    case ICONS_SELECTION_BROWSE:
        return;
    default:
        break;
    }
    if (state & STATE_SHIFT) {
        // With an anchor Shift stretches the range to the pressed item and leaves the anchor where
        // it is, so a further Shift press starts from the same place. Without one the pressed item
        // becomes the anchor.
        if (FXIconItem* anchor = getItem(m_anchor)) {
            if (anchor->isEnabled())
                selectItem(m_anchor, true);
            extendSelection(index, true);
            return;
        }
        if (enabled)
            selectItem(index, true);
        setAnchorItem(index);
        return;
    }
    // Control adds the item to the selection; removing one that was selected is again left to the
    // release.
    if (state & STATE_CONTROL) {
        if (!item->isSelected() && enabled)
            selectItem(index, true);
        setAnchorItem(index);
        return;
    }
    // A selected item keeps the selection, for a drag of them all.
    if (!item->isSelected() && enabled) {
        killSelection(true);
        selectItem(index, true);
    }
    setAnchorItem(index);
}

// What every press does first: the tip goes, the list takes the focus and
// the grab and offers the press to its target. False when that ends the
// press, with the handler's answer in `answer`.
bool FXIconList::startPress(uint32_t type, void* data, int32_t& answer)
{
    clearFlags(FLAG_TIP);
    handleMessage(this, selectorOf(MSG_FOCUS_SELF), data);
    answer = 0;
    // A disabled list has still been offered the focus, but answers 0 and does not take the grab.
    if (!isEnabled())
        return false;
    // The grab brings motions and the release here even when the pointer leaves the window.
    // FLAG_UPDATE stays off until the release handler, or onUngrabbed(), sets it again.
    grab();
    clearFlags(FLAG_UPDATE);
    answer = 1;
    return !forward(selectorOf(type), data);
}

int32_t FXIconList::onLeftButtonPress(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    int32_t answer = 0;
    if (!startPress(MSG_LEFTBUTTONPRESS, data, answer))
        return answer;
    const int32_t index = getItemAt(event->windowX, event->windowY);
    // Only the extended mode draws a band from an empty place. With Shift or Control the present
    // selection stays and the band adds to it.
    if (index < 0) {
        if (selectionMode() != ICONS_SELECTION_EXTENDED)
            return 1;
        if (!(event->state & (STATE_SHIFT | STATE_CONTROL)))
            killSelection(true);
        // Anchor and corner start at the same content point, and the band is drawn once here so
        // that the first followLasso() has something to take away.
        m_lassoAnchorX = m_lassoCornerX = event->windowX - m_positionX;
        m_lassoAnchorY = m_lassoCornerY = event->windowY - m_positionY;
        drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
        addFlags(FLAG_LASSO);
        return 1;
    }
    setCurrentItem(index, true);
    FXIconItem* item = m_items[size_t(index)];
    // Read between the two calls on purpose: after setCurrentItem(), which selects in browse mode,
    // and before selectOnPress(), which would make every enabled item look selected already.
    m_pressedWasSelected = item->isSelected();
    selectOnPress(index, event->state);
    // In the details view getItemAt() accepts the whole row, so the hit is tested again: a drag
    // has to start at the icon or the text.
    if (hitItem(index, event->windowX, event->windowY) && item->isSelected() && item->isDraggable())
        addFlags(FLAG_TRYDRAG);
    addFlags(FLAG_PRESSED);
    return 1;
}

// The keyboard's counterpart of a mouse click. The click message goes out even without a current
// item, with -1, while the command needs an enabled one. The item is looked up after the click
// message, whose handler may have moved the current item.
void FXIconList::clickCommand(uint32_t clickType)
{
    handleMessage(this, selectorOf(clickType), indexData(m_current));
    FXIconItem* current = getItem(m_current);
    if (current && current->isEnabled())
        handleMessage(this, selectorOf(MSG_COMMAND), indexData(m_current));
}

int32_t FXIconList::onLeftButtonRelease(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    if (!isEnabled())
        return 0;
    ungrab();
    stopAutoScroll();
    // Copied before the flags are cleared: the branches below need to know what the press began,
    // while the target is already told of the release with the list at rest.
    const uint32_t before = flags();
    addFlags(FLAG_UPDATE);
    clearFlags(FLAG_PRESSED | FLAG_LASSO | FLAG_TRYDRAG | FLAG_DODRAG);
    if (forward(selectorOf(MSG_LEFTBUTTONRELEASE), data))
        return 1;
    if (before & FLAG_LASSO) {
        // Drawing the band once more removes it; the selection was already made while it moved.
        drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
        return 1;
    }
    if (before & FLAG_DODRAG) {
        handleMessage(this, selectorOf(MSG_ENDDRAG), data);
        return 1;
    }
    if (!(before & FLAG_PRESSED))
        return 1;
    FXIconItem* current = getItem(m_current);
    // The half of a click that the press put off because it might have begun a drag. In single and
    // multiple mode, or with Control, the item is deselected; a plain click in extended mode
    // narrows a selection of several items to this one; with Shift nothing changes.
    if (current && current->isEnabled() && m_pressedWasSelected) {
        const uint32_t mode = selectionMode();
        if (mode == ICONS_SELECTION_SINGLE || mode == ICONS_SELECTION_MULTIPLE) {
            deselectItem(m_current, true);
        } else if (mode == ICONS_SELECTION_EXTENDED) {
            if (event->state & STATE_CONTROL) {
                deselectItem(m_current, true);
            } else if (!(event->state & STATE_SHIFT)) {
                killSelection(true);
                selectItem(m_current, true);
            }
        }
    }
    makeItemVisible(m_current);
    setAnchorItem(m_current);
    static constexpr uint32_t clicks[] = { MSG_CLICKED, MSG_DOUBLE_CLICKED, MSG_TRIPLE_CLICKED };
    // Counts of 1 to 3 pick their message by count - 1. A higher count sends no click message, but
    // the command below still goes out for an enabled item.
    if (event->clickCount >= 1 && event->clickCount <= 3)
        handleMessage(this, selectorOf(clicks[event->clickCount - 1]), indexData(m_current));
    if (current && current->isEnabled())
        handleMessage(this, selectorOf(MSG_COMMAND), indexData(m_current));
    return 1;
}

int32_t FXIconList::onRightButtonPress(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    int32_t answer = 0;
    if (!startPress(MSG_RIGHTBUTTONPRESS, data, answer))
        return answer;
    addFlags(FLAG_PANNING);
    // The distance from the contents' origin, which onMotion() subtracts from the pointer to get
    // the new position.
    m_grabX = event->windowX - m_positionX;
    m_grabY = event->windowY - m_positionY;
    return 1;
}

int32_t FXIconList::onRightButtonRelease(FXObject*, FXSelector, void* data)
{
    if (!isEnabled())
        return 0;
    ungrab();
    clearFlags(FLAG_PANNING);
    addFlags(FLAG_UPDATE);
    forward(selectorOf(MSG_RIGHTBUTTONRELEASE), data);
    return 1;
}

int32_t FXIconList::onAutoScroll(FXObject* sender, FXSelector selector, void* data)
{
    if (flags() & FLAG_LASSO) {
        // The band is taken away while the pixels move, and put back where
        // the contents went before its corner follows the pointer.
        drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
        FXScrollArea::onAutoScroll(sender, selector, data);
        drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
        int32_t x = 0;
        int32_t y = 0;
        uint32_t state = 0;
        // A timer brings no pointer event, so the place is asked for.
        if (getCursorPosition(x, y, state))
            followLasso(x, y);
        return 1;
    }
    FXScrollArea::onAutoScroll(sender, selector, data);
    if (!(flags() & FLAG_DODRAG))
        return 0;
    // When the pointer rests while the contents move under it no motion arrives, so a made-up
    // event tells the drag handler where the pointer now is. Only window and root coordinates and
    // the state are filled in.
    FXEventRecord event;
    if (getCursorPosition(event.windowX, event.windowY, event.state)) {
        translateCoordinatesTo(event.rootX, event.rootY, getRoot(), event.windowX, event.windowY);
        handleMessage(this, selectorOf(MSG_DRAGGED), &event);
    }
    return 1;
}

int32_t FXIconList::onUngrabbed(FXObject* sender, FXSelector selector, void* data)
{
    FXScrollArea::handleMessage(sender, selector, data);
    // The grab can go in the middle of a band, without a release; the band is still on screen and
    // has to be drawn away before its flag is cleared. No click or command is sent on this path.
    if (flags() & FLAG_LASSO)
        drawLasso(m_lassoAnchorX, m_lassoAnchorY, m_lassoCornerX, m_lassoCornerY);
    clearFlags(FLAG_PRESSED | FLAG_LASSO | FLAG_TRYDRAG | FLAG_DODRAG | FLAG_PANNING | flag_press_extra);
    addFlags(FLAG_UPDATE);
    stopAutoScroll();
    return 1;
}

// Keys.

void FXIconList::navigate(int32_t index, uint32_t state)
{
    // The typed text ends with any move, even one that leads nowhere, such as Left from the first
    // item, which arrives here as -1.
    m_lookup.remove();
    if (!validIndex(index))
        return;
    setCurrentItem(index, true);
    makeItemVisible(index);
    // In the other modes the move is complete: browse has selected the item in setCurrentItem(),
    // while single and multiple leave selecting to Space.
    if (selectionMode() != ICONS_SELECTION_EXTENDED || !m_items[size_t(index)]->isEnabled())
        return;
    // Shift stretches the range from the anchor, which stays. Control moves only the current item,
    // so that Space can then pick single ones. Without either, the item becomes the whole
    // selection and the new anchor.
    if (state & STATE_SHIFT) {
        if (m_anchor >= 0) {
            selectItem(m_anchor, true);
            extendSelection(index, true);
        } else {
            selectItem(index, true);
        }
    } else if (!(state & STATE_CONTROL)) {
        killSelection(true);
        selectItem(index, true);
        setAnchorItem(index);
    }
}

// The typed character joins the lookup text, which a pause of the typing
// speed empties; the first item from the current one that begins with it
// becomes current.
void FXIconList::typeAhead(uint32_t character)
{
    m_lookup.append(UChar32(character));
    app()->removeTimeout(m_lookupTimer);
    m_lookupTimer = app()->addTimeout(int32_t(app()->typingSpeed()), this, CMD_ICONLIST_LOOKUPTIMER);
    // The search begins at the current item itself, so a longer text that still fits it does not
    // move on. With items ab, ba and bc, typing b goes from ab to ba, and c then goes on to bc.
    // The case counts here.
    const int32_t found = findItem(m_lookup, m_current, SEARCH_WRAP | SEARCH_PREFIX);
    if (found < 0)
        return;
    setCurrentItem(found, true);
    makeItemVisible(found);
    // Only the extended mode lets typing change the selection here; browse selects in
    // setCurrentItem().
    if (selectionMode() == ICONS_SELECTION_EXTENDED && m_items[size_t(found)]->isEnabled()) {
        killSelection(true);
        selectItem(found, true);
    }
    setAnchorItem(found);
}

// Space selects the current item (or the first) by the mode and the
// modifiers, and makes it the anchor.
void FXIconList::selectBySpace(int32_t index, uint32_t state)
{
    m_lookup.remove();
    FXIconItem* item = getItem(index);
    if (!item || !item->isEnabled())
        return;
    switch (selectionMode()) {
    case ICONS_SELECTION_SINGLE:
    case ICONS_SELECTION_MULTIPLE:
        toggleItem(index, true);
        break;
    // The current item is already selected in this mode, and Space does not take that away.
    case ICONS_SELECTION_BROWSE:
        break;
    default:
        if ((state & STATE_SHIFT) && m_anchor >= 0) {
            selectItem(m_anchor, true);
            extendSelection(index, true);
        } else if (state & STATE_SHIFT) {
            selectItem(index, true);
        } else if (state & STATE_CONTROL) {
            toggleItem(index, true);
        } else {
            killSelection(true);
            selectItem(index, true);
        }
    }
    // The anchor moves here even after a range was stretched with Shift, unlike in navigate(), so
    // the next range starts at this item.
    setAnchorItem(index);
}

int32_t FXIconList::onKeyPress(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    clearFlags(FLAG_UPDATE);
    if (forward(selectorOf(MSG_KEYPRESS), data))
        return 1;
    // Without a current item the keys act as from the first one.
    const int32_t i = m_current >= 0 ? m_current : 0;
    const uint32_t state = event->state;
    const bool details = view() == icon_view::details;
    const bool byRows = options() & ICONS_BY_ROWS;
    switch (keyOf(event->code)) {
    case list_key::space:
        selectBySpace(i, state);
        return 1;
    case list_key::enter:
        m_lookup.remove();
        return 1;
    case list_key::page_up:
    case list_key::page_down: {
        m_lookup.remove();
        const int32_t page = m_vertical->getPage();
        // Scrolling back brings the position nearer to 0, so page up adds: -300 with a page of 200
        // becomes -100. The current item stays where it was.
        setPosition(m_positionX, m_positionY + (keyOf(event->code) == list_key::page_up ? page : -page));
        return 1;
    }
    // The details view scrolls sideways instead of moving. In an arrangement by columns the
    // neighbour at the side is one whole column away: with 3 rows, Right goes from item 4 to item
    // 7.
    case list_key::left:
        if (details)
            setPosition(m_positionX + details_key_step, m_positionY);
        else
            navigate(byRows ? i - 1 : i - m_grid.rows, state);
        return 1;
    case list_key::right:
        if (details)
            setPosition(m_positionX - details_key_step, m_positionY);
        else
            navigate(byRows ? i + 1 : i + m_grid.rows, state);
        return 1;
    case list_key::up:
        navigate(byRows ? i - m_grid.columns : i - 1, state);
        return 1;
    case list_key::down:
        navigate(byRows ? i + m_grid.columns : i + 1, state);
        return 1;
    case list_key::home:
        navigate(0, state);
        return 1;
    case list_key::end:
        navigate(getNumItems() - 1, state);
        return 1;
    // A modifier can change what a drag would do without the pointer moving, so the drag's handler
    // is called again, on the press here and on the release in onKeyRelease().
    case list_key::modifier:
        if (flags() & FLAG_DODRAG)
            handleMessage(this, selectorOf(MSG_DRAGGED), data);
        return 1;
    case list_key::other:
        break;
    }
    // Combinations with Control or Alt type nothing; answering 0 leaves them unhandled.
    if (state & (STATE_CONTROL | STATE_ALT))
        return 0;
    const uint32_t character = typedCharacter(*event);
    if (character < 32)
        return 0;
    typeAhead(character);
    return 1;
}

int32_t FXIconList::onKeyRelease(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    if (!isEnabled())
        return 0;
    addFlags(FLAG_UPDATE);
    if (forward(selectorOf(MSG_KEYRELEASE), data))
        return 1;
    // The press moves and selects, the release sends the clicks and commands. In browse mode
    // moving is itself choosing, so moves and typed characters click; in the other modes Space
    // does.
    const bool browse = selectionMode() == ICONS_SELECTION_BROWSE;
    switch (keyOf(event->code)) {
    case list_key::space:
        if (!browse)
            clickCommand(MSG_CLICKED);
        return 1;
    case list_key::enter:
        clickCommand(MSG_DOUBLE_CLICKED);
        return 1;
    // In the details view these keys only scrolled, so nothing was chosen and no click follows.
    case list_key::left:
    case list_key::right:
        if (view() == icon_view::details)
            return 1;
        [[fallthrough]];
    case list_key::home:
    case list_key::end:
    case list_key::up:
    case list_key::down:
        if (browse)
            clickCommand(MSG_CLICKED);
        return 1;
    case list_key::page_up:
    case list_key::page_down:
        return 1;
    case list_key::modifier:
        if (flags() & FLAG_DODRAG)
            handleMessage(this, selectorOf(MSG_DRAGGED), data);
        return 1;
    case list_key::other:
        break;
    }
    // The same two tests as in onKeyPress(), so that a key left unhandled there is left unhandled
    // here.
    if (event->state & (STATE_CONTROL | STATE_ALT))
        return 0;
    if (typedCharacter(*event) < 32)
        return 0;
    if (browse)
        clickCommand(MSG_CLICKED);
    return 1;
}

// Crossings, focus, timers.

int32_t FXIconList::onEnter(FXObject* sender, FXSelector selector, void* data)
{
    FXScrollArea::handleMessage(sender, selector, data);
    if (!m_tipTimer)
        m_tipTimer = app()->addTimeout(int32_t(app()->menuPause()), this, CMD_ICONLIST_TIPTIMER);
    // No item is known under the pointer until the first motion looks for it.
    m_tipItem = -1;
    return 1;
}

int32_t FXIconList::onLeave(FXObject* sender, FXSelector selector, void* data)
{
    FXScrollArea::handleMessage(sender, selector, data);
    m_tipTimer = app()->removeTimeout(m_tipTimer);
    m_tipItem = -1;
    return 1;
}

// A target told of the focus change may delete the list.
int32_t FXIconList::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    // The watch has to exist before the base class sends its messages; after that the list's
    // members are touched only if it is still alive.
    const window_watch self(this);
    FXScrollArea::handleMessage(sender, selector, data);
    if (self.alive())
        showCurrentFocus(true);
    return 1;
}

int32_t FXIconList::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXScrollArea::handleMessage(sender, selector, data);
    if (self.alive())
        showCurrentFocus(false);
    return 1;
}

void FXIconList::showCurrentFocus(bool focused)
{
    if (FXIconItem* current = getItem(m_current)) {
        current->setFocus(focused);
        updateItem(m_current);
    }
}

int32_t FXIconList::onTipTimer(FXObject*, FXSelector, void*)
{
    // The timer has run out, so its handle is dropped. FLAG_TIP lets onQueryTip() answer until a
    // motion, a press or a key clears it.
    m_tipTimer = nullptr;
    addFlags(FLAG_TIP);
    return 1;
}

int32_t FXIconList::onLookupTimer(FXObject*, FXSelector, void*)
{
    m_lookup.remove();
    m_lookupTimer = nullptr;
    return 1;
}

int32_t FXIconList::onPassOn(FXObject*, FXSelector selector, void* data)
{
    return forward(selector, data);
}

// The header's live resizing already asked for a layout; the item sizes
// themselves did not change.
int32_t FXIconList::onHeaderChanged(FXObject*, FXSelector, void*)
{
    // The width stays right without a recompute(), because contentWidth() asks the header itself
    // in the details view.
    clearFlags(FLAG_RECOMPUTE);
    return 1;
}

// Update queries and commands.

namespace {

int32_t answerCheck(FXObject* sender, FXObject* self, bool checked)
{
    // The asking control learns its state through a command sent back to it; the return value only
    // says that the query was answered.
    sender->handleMessage(self, fxmakeselector(MSG_COMMAND, checked ? CMD_CHECK : CMD_UNCHECK), nullptr);
    return 1;
}

}

int32_t FXIconList::onUpdShowDetails(FXObject* sender, FXSelector, void*)
{
    return answerCheck(sender, this, view() == icon_view::details);
}

int32_t FXIconList::onUpdShowMiniIcons(FXObject* sender, FXSelector, void*)
{
    return answerCheck(sender, this, options() & ICONS_MINI);
}

int32_t FXIconList::onUpdShowBigIcons(FXObject* sender, FXSelector, void*)
{
    return answerCheck(sender, this, options() & ICONS_BIG);
}

int32_t FXIconList::onUpdArrangeByColumns(FXObject* sender, FXSelector, void*)
{
    return answerCheck(sender, this, !(options() & ICONS_BY_ROWS));
}

int32_t FXIconList::onUpdArrangeByRows(FXObject* sender, FXSelector, void*)
{
    return answerCheck(sender, this, options() & ICONS_BY_ROWS);
}

int32_t FXIconList::onQueryTip(FXObject* sender, FXSelector, void*)
{
    const FXIconItem* item = getItem(m_tipItem);
    // A tip needs both the pause that sets the flag and an item under the pointer. The text is a
    // local copy, so the sender has to take it during the call.
    if (!(flags() & FLAG_TIP) || !item)
        return 0;
    FXWString tip = firstColumn(item->text());
    sender->handleMessage(this, selectorOf(MSG_COMMAND, CMD_SETSTRINGVALUE), &tip);
    return 1;
}

int32_t FXIconList::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, selectorOf(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

void FXIconList::changeOptions(uint32_t set, uint32_t cleared)
{
    // The cleared bits go first, so a bit named in both arguments ends up set. The layout request
    // also has the items measured again, since each view sizes them in its own way.
    setOptions((options() & ~cleared) | set);
    requestLayout();
}

int32_t FXIconList::onCmdShowDetails(FXObject*, FXSelector, void*)
{
    changeOptions(0, ICONS_MINI | ICONS_BIG);
    return 1;
}

int32_t FXIconList::onCmdShowMiniIcons(FXObject*, FXSelector, void*)
{
    changeOptions(ICONS_MINI, ICONS_BIG);
    return 1;
}

int32_t FXIconList::onCmdShowBigIcons(FXObject*, FXSelector, void*)
{
    changeOptions(ICONS_BIG, ICONS_MINI);
    return 1;
}

int32_t FXIconList::onCmdArrangeByColumns(FXObject*, FXSelector, void*)
{
    changeOptions(0, ICONS_BY_ROWS);
    return 1;
}

int32_t FXIconList::onCmdArrangeByRows(FXObject*, FXSelector, void*)
{
    changeOptions(ICONS_BY_ROWS, 0);
    return 1;
}

int32_t FXIconList::onCmdSelectAll(FXObject*, FXSelector, void*)
{
    for (int32_t i = 0; i < getNumItems(); ++i)
        selectItem(i, true);
    return 1;
}

int32_t FXIconList::onCmdDeselectAll(FXObject*, FXSelector, void*)
{
    for (int32_t i = 0; i < getNumItems(); ++i)
        deselectItem(i, true);
    return 1;
}

int32_t FXIconList::onCmdSelectInverse(FXObject*, FXSelector, void*)
{
    for (int32_t i = 0; i < getNumItems(); ++i)
        toggleItem(i, true);
    return 1;
}

int32_t FXIconList::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    // Here the index is the pointer's value, as indexData() makes it; onCmdSetIntValue() reads it
    // from behind the pointer. In both, setCurrentItem() checks the range.
    setCurrentItem(int32_t(reinterpret_cast<intptr_t>(data)));
    return 1;
}

int32_t FXIconList::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setCurrentItem(*static_cast<const int32_t*>(data));
    return 1;
}

int32_t FXIconList::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_current;
    return 1;
}

// Streams.

void FXIconList::save(FXStream& stream) const
{
    // The order is the stream's format and load() follows it. The number of items stands before
    // them because load() has to know how many objects to read, and the header is saved in the
    // icon views too.
    FXScrollArea::save(stream);
    stream.saveObject(m_header);
    stream << getNumItems();
    for (const FXIconItem* item : m_items)
        stream.saveObject(item);
    stream << m_grid.rows << m_grid.columns << m_anchor << m_current << m_extent;
    stream.saveObject(m_font);
    stream << m_textColor << m_selBackColor << m_selTextColor;
    stream << m_itemSpace << m_itemWidth << m_itemHeight;
    stream << m_help;
}

// What the stream says is checked as it comes in: a list needs its header,
// indexes outside the items are none, and the grid and the cell sizes are at
// least 1.
void FXIconList::load(FXStream& stream)
{
    FXScrollArea::load(stream);
    stream.loadObject(m_header);
    int32_t count = 0;
    stream >> count;
    fxloadowneditems<FXIconItem>(stream, count, [&](FXIconItem* item) { m_items.push_back(item); });
    stream >> m_grid.rows >> m_grid.columns >> m_anchor >> m_current >> m_extent;
    stream.loadObject(m_font);
    stream >> m_textColor >> m_selBackColor >> m_selTextColor;
    stream >> m_itemSpace >> m_itemWidth >> m_itemHeight;
    stream >> m_help;
    // A stream that has already failed keeps its first error.
    if (!m_header && stream.status() == STREAM_OK)
        stream.setStatus(STREAM_BAD_OBJECT);
    // Has to come after the items are in, since validIndex() can only judge against their number.
    for (int32_t* index : { &m_anchor, &m_current, &m_extent })
        if (!validIndex(*index))
            *index = -1;
    // These values serve as divisors in hit testing and painting, which may run before the next
    // recompute().
    m_grid.rows = std::max(m_grid.rows, 1);
    m_grid.columns = std::max(m_grid.columns, 1);
    m_itemSpace = std::max(m_itemSpace, 1);
    m_itemWidth = std::max(m_itemWidth, 1);
    m_itemHeight = std::max(m_itemHeight, 1);
}
