#pragma once

#include "foundation/FXWString.h"
#include "widgets/FXFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

class FXFont;
class FXHeaderItem;
class FXIcon;
struct FXEventRecord;
struct FXTimeoutRecord;

// Header options, beside the frame style.
constexpr uint32_t HEADERS_CLICKABLE = 0x8000;    // items are pressed like buttons
constexpr uint32_t HEADERS_VERTICAL = 0x10000;    // items stacked top to bottom
constexpr uint32_t HEADERS_LIVE_RESIZE = 0x20000; // an edge drag resizes as it goes

// A row (or column) of labelled items drawn as raised buttons side by side,
// each with its own size. Dragging an item's trailing edge resizes it; with
// HEADERS_CLICKABLE an item is also clicked like a button. It reports to its
// target under its message id with the item's index as the data word:
// MSG_CHANGED when an edge drag set a size, MSG_COMMAND when a clicked item
// is released over itself, MSG_DELETED for each item a notifying clear
// takes away. Presses and releases are offered to the target first.
class FXHeader : public FXFrame {
    FX_DECLARE_CLASS(FXHeader, FXFrame);

public:
    // The header's own state bit; the frame's FLAG_PRESSED marks a press
    // being tracked.
    static constexpr uint32_t FLAG_DRAGGING = 0x10000;  // an item's edge is being dragged
    // The tool-tip delay timer.
    static constexpr uint32_t CMD_HEADER_TIPTIMER = 51;

    // Enabled, in the application's fore colour and normal font.
    FXHeader(FXWindow* parent, FXObject* target, uint32_t message, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height, int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom);
    // Removes the tip timer and deletes the items without notifying.
    ~FXHeader() override;

    void create() override;
    void detach() override;
    // Repaints the whole header.
    void layout() override;
    // Along the axis the sum of the items' measures, across it the largest.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // A new item with no arrow; the header does not keep it.
    virtual FXHeaderItem* createItem(const FXWString& text, FXIcon* icon, int32_t size, void* data);
    // A new item (createItem's) at the end; its index.
    int32_t appendItem(const FXWString& text, FXIcon* icon = nullptr, int32_t size = 0, void* data = nullptr);

    int32_t getNumItems() const { return static_cast<int32_t>(m_items.size()); }
    // The item at a valid index; null otherwise.
    FXHeaderItem* getItem(int32_t index) const;
    // A bad index is a programming error, reported; negative sizes are 0.
    void setItemSize(int32_t index, int32_t size);
    int32_t getItemSize(int32_t index) const;
    // Where item `index` starts along the header: the sizes before it.
    int32_t getItemOffset(int32_t index) const;
    // The item whose span holds the coordinate along the header; -1 none.
    int32_t getItemAt(int32_t coordinate) const;
    // Sets an item's sort arrow (FXHeaderItem::arrow); a bad index is
    // reported.
    void setArrowDir(int32_t index, uint8_t arrow);
    // Deletes every item, each after a MSG_DELETED with notify.
    void clearItems(bool notify = false);

    bool isVertical() const { return options() & HEADERS_VERTICAL; }
    FXFont* font() const { return m_font; }
    FXColor textColor() const { return m_textColor; }
    // The item a gesture acts on (-1 none), and whether it is shown pressed.
    int32_t activeItem() const { return m_active; }
    bool isActivePressed() const { return m_pressedShown; }

    // FXFrame's part, the item count and each item as an object reference,
    // the text colour, the font as a reference and the help text.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUngrabbed(FXObject* sender, FXSelector selector, void* data);
    int32_t onTipTimer(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryTip(FXObject* sender, FXSelector selector, void* data);
    int32_t onQueryHelp(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no items, colours and font from load.
    FXHeader();

private:
    std::vector<int32_t> sizes() const;
    int32_t along(const FXEventRecord& event) const;
    // The band of item `index`, across the whole header.
    void updateItem(int32_t index);
    bool insideActiveBand(const FXEventRecord& event) const;
    // The 2-pixel inverted line across the parent at `position` along the
    // header; drawing it again takes it away.
    void drawSplit(int32_t position);
    void endDrag();
    void drawClassic(FXEventRecord* event);

    std::vector<std::unique_ptr<FXHeaderItem>> m_items;
    FXColor m_textColor { 0 };
    FXFont* m_font { nullptr };
    FXTimeoutRecord* m_tipTimer { nullptr };
    FXWString m_help;
    bool m_pressedShown { false };
    int32_t m_active { -1 };
    int32_t m_activePosition { 0 };
    int32_t m_activeSize { 0 };
    int32_t m_offset { 0 };
};
