#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXScrollArea.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_item_layout.h"

#include <cstdint>
#include <vector>

class FXFont;
class FXHeader;
class FXIcon;
class FXIconItem;
struct FXEventRecord;
struct FXTimeoutRecord;

// Icon list options, beside the scroll area's. The selection mode is one of
// four values of the bits 0x300000; neither view bit means the details view.
constexpr uint32_t ICONS_SELECTION_EXTENDED = 0x000000; // click one, Shift extends, Control toggles, lasso
constexpr uint32_t ICONS_SELECTION_SINGLE = 0x100000;   // at most one selected
constexpr uint32_t ICONS_SELECTION_BROWSE = 0x200000;   // exactly the current item selected
constexpr uint32_t ICONS_SELECTION_MULTIPLE = 0x300000; // each click toggles one
constexpr uint32_t ICONS_SELECTION_MASK = 0x300000;
constexpr uint32_t ICONS_AUTO_SPACING = 0x400000;       // the cell width follows the widest item
constexpr uint32_t ICONS_MINI = 0x800000;               // mini icons with the text beside
constexpr uint32_t ICONS_BIG = 0x1000000;               // big icons with the text below; wins over mini
constexpr uint32_t ICONS_BY_ROWS = 0x2000000;           // the icon views fill rows first

// A list of icon items in one of three views: big icons with the text
// below, mini icons with the text beside, or details, a row an item with
// TAB-separated columns under a header the user resizes. The icon views
// arrange the items in a grid of equal cells, item space wide and item
// height tall; the scroll area shows the part in view. The list keeps a
// current item, an anchor and a selection under one of four modes, and
// offers keyboard navigation, type-ahead search, a rubber-band selection,
// dragging of selected items, panning with the right button and tips with
// the text of the item under the pointer.
//
// It reports to its target with its message id: MSG_SELECTED and
// MSG_DESELECTED with an item's index, MSG_CHANGED with the current index,
// MSG_INSERTED and MSG_DELETED with an item's index, and MSG_CLICKED,
// MSG_DOUBLE_CLICKED, MSG_TRIPLE_CLICKED and MSG_COMMAND with the current
// index. Keys and button events are offered to the target first.
class FXIconList : public FXScrollArea {
    FX_DECLARE_CLASS(FXIconList, FXScrollArea);

public:
    // The list's own state bits.
    static constexpr uint32_t FLAG_PRESSED = 0x8;        // a left press is being tracked
    static constexpr uint32_t FLAG_RECOMPUTE = 0x100;    // item sizes and the grid are due
    static constexpr uint32_t FLAG_LASSO = 0x4000;       // the rubber band is drawn
    static constexpr uint32_t FLAG_TRYDRAG = 0x8000;     // a press on a selected item may start a drag
    static constexpr uint32_t FLAG_DODRAG = 0x10000;     // a drag of the selected items runs
    static constexpr uint32_t FLAG_PANNING = 0x40000;    // the right button drags the contents

    enum : uint32_t {
        CMD_ICONLIST_SHOW_DETAILS = 51,
        CMD_ICONLIST_SHOW_MINI_ICONS = 52,
        CMD_ICONLIST_SHOW_BIG_ICONS = 53,
        CMD_ICONLIST_ARRANGE_BY_COLUMNS = 54,
        CMD_ICONLIST_ARRANGE_BY_ROWS = 55,
        CMD_ICONLIST_HEADER_CHANGE = 56,
        CMD_ICONLIST_TIPTIMER = 57,
        CMD_ICONLIST_LOOKUPTIMER = 58,
        CMD_ICONLIST_SELECT_ALL = 59,
        CMD_ICONLIST_DESELECT_ALL = 60,
        CMD_ICONLIST_SELECT_INVERSE = 61,
    };

    // findItem's flags.
    static constexpr uint32_t SEARCH_BACKWARD = 0x1;
    static constexpr uint32_t SEARCH_WRAP = 0x2;
    static constexpr uint32_t SEARCH_IGNORECASE = 0x4;
    static constexpr uint32_t SEARCH_PREFIX = 0x10;

    // Enabled, with its header (clickable, double raised, resized live) as
    // its fourth child, in the application's colours and normal font.
    FXIconList(FXWindow* parent, FXObject* target = nullptr, uint32_t message = 0, uint32_t options = 0,
        int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
    // Removes the timers and deletes the items without notifying.
    ~FXIconList() override;

    void create() override;
    void detach() override;
    // A new size rearranges the grid at once.
    void resize(int32_t width, int32_t height) override;
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // The scroll area's, then the header placed (details) or hidden.
    void layout() override;
    bool canFocus() const override;
    // Also forgets the tip item and asks for a recomputation.
    void requestLayout() override;
    // The window less the header in the details view.
    int32_t viewportHeight() override;
    int32_t contentWidth() override;
    int32_t contentHeight() override;
    // In the details view the header moves along and only the rows below
    // it scroll.
    void scrollContentTo(int32_t x, int32_t y) override;

    // A new item as the list makes them; it belongs to whoever inserts it.
    virtual FXIconItem* createItem(const FXWString& text, FXIcon* bigIcon, FXIcon* miniIcon, void* data);

    // The list takes the item; a null item or an index outside 0..count is
    // a programming error, reported, and -1 comes back.
    int32_t insertItem(int32_t index, FXIconItem* item, bool notify = false);
    int32_t appendItem(FXIconItem* item, bool notify = false);
    void clearItems(bool notify = false);
    void setItemText(int32_t index, const FXWString& text);

    // The selection. A bad index is a programming error, reported.
    bool selectItem(int32_t index, bool notify = false);
    bool deselectItem(int32_t index, bool notify = false);
    bool toggleItem(int32_t index, bool notify = false);
    bool killSelection(bool notify = false);
    // Selects the items from the anchor to `index` and deselects those of
    // the last extension beyond it; the item at the middle of the three is
    // left alone.
    bool extendSelection(int32_t index, bool notify = false);
    // -1 is none.
    void setCurrentItem(int32_t index, bool notify = false);
    void setAnchorItem(int32_t index);

    // Scrolls as little as shows the item's cell.
    void makeItemVisible(int32_t index);
    // The item whose icon or text is at the window point; -1 none.
    int32_t getItemAt(int32_t x, int32_t y) const;
    // What the item's hit test says of the window rectangle.
    int32_t hitItem(int32_t index, int32_t x, int32_t y, int32_t w = 1, int32_t h = 1) const;
    // Repaints the item's cell.
    void updateItem(int32_t index);
    // The first item from `start` whose first column matches the text;
    // -1 none.
    int32_t findItem(const FXWString& text, int32_t start = -1, uint32_t flags = SEARCH_WRAP | SEARCH_PREFIX) const;

    int32_t getNumItems() const { return static_cast<int32_t>(m_items.size()); }
    // The item at a valid index; null otherwise.
    FXIconItem* getItem(int32_t index) const;
    int32_t getCurrentItem() const { return m_current; }
    int32_t getAnchorItem() const { return m_anchor; }
    int32_t getNumRows() const { return m_grid.rows; }
    int32_t getNumCols() const { return m_grid.columns; }
    FXHeader* getHeader() const { return m_header; }
    FXFont* getFont() const { return m_font; }
    FXColor getTextColor() const { return m_textColor; }
    FXColor getSelBackColor() const { return m_selBackColor; }
    FXColor getSelTextColor() const { return m_selTextColor; }
    int32_t getItemSpace() const { return m_itemSpace; }
    int32_t getItemWidth() const { return m_itemWidth; }
    int32_t getItemHeight() const { return m_itemHeight; }
    const FXWString& lookupText() const { return m_lookup; }
    icon_view view() const;
    uint32_t selectionMode() const { return options() & ICONS_SELECTION_MASK; }

    // FXWindow's part, the header and each item as object references, the
    // grid, the anchor, current and extent, the font, the colours, the item
    // space and sizes and the help text.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoScroll(FXObject* sender, FXSelector selector, void* data);
    int32_t onTipTimer(FXObject* sender, FXSelector selector, void* data);
    int32_t onLookupTimer(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onKeyRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    // MSG_CLICKED, MSG_DOUBLE_CLICKED, MSG_TRIPLE_CLICKED and MSG_COMMAND,
    // which the list sends itself, go on to the target.
    int32_t onPassOn(FXObject* sender, FXSelector selector, void* data);
    int32_t onHeaderChanged(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdShowDetails(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdShowMiniIcons(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdShowBigIcons(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdArrangeByColumns(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdArrangeByRows(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdShowDetails(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdShowMiniIcons(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdShowBigIcons(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdArrangeByColumns(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdArrangeByRows(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDeselectAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSelectInverse(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetIntValue(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdGetIntValue(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no header, font or indexes until load.
    FXIconList();

    // Selects what the new rubber band touches and the old one did not,
    // and deselects the reverse; both in window coordinates.
    void lassoChanged(int32_t ox, int32_t oy, int32_t ow, int32_t oh, int32_t nx, int32_t ny, int32_t nw,
        int32_t nh, bool notify);

private:
    // The current item draws the list's focus while the list holds it.
    void showCurrentFocus(bool focused);
    bool validIndex(int32_t index) const { return index >= 0 && index < getNumItems(); }
    bool checkIndex(int32_t index, const char16_t* report) const;
    void recompute();
    void arrange(int32_t width, int32_t height);
    void rearrangeFor(int32_t width, int32_t height);
    int32_t headerHeight() const;
    // The top-left corner of an item's cell in window coordinates.
    void cellOrigin(int32_t index, int32_t& x, int32_t& y) const;
    void changeOptions(uint32_t set, uint32_t cleared);
    int32_t reportIndex(uint32_t type, int32_t index);
    // Sets the item's selection, repaints it and with notify reports it.
    void markSelected(int32_t index, bool selected, bool notify);
    void drawLasso(int32_t anchorX, int32_t anchorY, int32_t cornerX, int32_t cornerY);
    void followLasso(int32_t x, int32_t y);
    bool startPress(uint32_t type, void* data, int32_t& answer);
    void selectOnPress(int32_t index, uint32_t state);
    void navigate(int32_t index, uint32_t state);
    void selectBySpace(int32_t index, uint32_t state);
    void typeAhead(uint32_t character);
    void addTipTimer();
    void clickCommand(uint32_t clickType);

    FXHeader* m_header { nullptr };
    std::vector<FXIconItem*> m_items;
    icon_grid m_grid;
    int32_t m_anchor { -1 };
    int32_t m_current { -1 };
    int32_t m_extent { -1 };
    int32_t m_tipItem { -1 };
    FXFont* m_font { nullptr };
    FXColor m_textColor { 0 };
    FXColor m_selBackColor { 0 };
    FXColor m_selTextColor { 0 };
    int32_t m_itemWidth { 1 };
    int32_t m_itemHeight { 1 };
    int32_t m_itemSpace { 128 };
    int32_t m_lassoAnchorX { 0 };
    int32_t m_lassoAnchorY { 0 };
    int32_t m_lassoCornerX { 0 };
    int32_t m_lassoCornerY { 0 };
    int32_t m_grabX { 0 };
    int32_t m_grabY { 0 };
    FXWString m_lookup;
    FXTimeoutRecord* m_tipTimer { nullptr };
    FXTimeoutRecord* m_lookupTimer { nullptr };
    FXWString m_help;
    bool m_pressedWasSelected { false };
};
