#pragma once

#include "widgets/FXScrollArea.h"

class FXMDIChild;

// The scrolling area that holds the multiple-document children. It keeps
// them in a list of its own (the bars and the corner are composite children
// too, never list members), knows the active one and moves the maximised
// state along with the activation, tiles and cascades them, activates the
// next or previous one, closes the active document or all windows after
// asking them, answers the window commands' update queries and labels a
// window list. Messages it does not handle go to the active child. The
// scroll range covers the bounding box of the shown children.
class FXMDIClient : public FXScrollArea {
    FX_DECLARE_CLASS(FXMDIClient, FXScrollArea);

public:
    enum : uint32_t {
        CMD_MDI_TILE_ROWS = 35,
        CMD_MDI_TILE_COLUMNS = 36,
        CMD_MDI_CASCADE = 37,
        CMD_MDI_MAXIMIZE = 38,
        CMD_MDI_MINIMIZE = 39,
        CMD_MDI_RESTORE = 40,
        CMD_MDI_CLOSE = 41,
        CMD_MDI_WINDOW = 42,
        CMD_MDI_MENU_WINDOW = 43,
        CMD_MDI_MENU_MINIMIZE = 44,
        CMD_MDI_MENU_RESTORE = 45,
        CMD_MDI_MENU_CLOSE = 46,
        CMD_MDI_NEXT = 47,
        CMD_MDI_PREV = 48,
        CMD_MDI_CLOSE_DOCUMENT = 49,
        CMD_MDI_CLOSE_ALL = 50,
        CMD_MDI_WINDOW_LIST = 65400,
        CMD_MDI_WINDOW_1 = 65401,
        CMD_MDI_WINDOW_10 = 65410,
    };
    // Set by requestLayout while the extents are stale.
    static constexpr uint32_t FLAG_EXTENTS_STALE = 0x100;

    // With its bars, in the application's back colour.
    FXMDIClient(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);
    ~FXMDIClient() override;

    FXMDIChild* getFirst() const { return isSet(m_first) ? m_first : nullptr; }
    FXMDIChild* getLast() const { return isSet(m_last) ? m_last : nullptr; }
    FXMDIChild* getActiveChild() const { return isSet(m_active) ? m_active : nullptr; }
    // Makes the child (or null) the active one; the maximised state goes
    // with it. False when it already was.
    bool setActiveChild(FXMDIChild* child, bool notify);
    // The first shown child after (or before) the one given that may take
    // input now; no wrap-around.
    FXMDIChild* findNext(FXMDIChild* from) const;
    FXMDIChild* findPrevious(FXMDIChild* from) const;

    int32_t getCascadeX() const { return m_cascadeX; }
    int32_t getCascadeY() const { return m_cascadeY; }
    void setCascadeX(int32_t step) { m_cascadeX = step; }
    void setCascadeY(int32_t step) { m_cascadeY = step; }

    int defaultHandler(FXObject* sender, FXSelector selector, void* data) override;
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;
    void layout() override;
    void requestLayout() override;
    int32_t contentWidth() override;
    int32_t contentHeight() override;
    // Moves only the list's children; the bars and the corner stay.
    void scrollContentTo(int32_t x, int32_t y) override;

    int32_t onChanged(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdPrev(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdAnyChild(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdActiveChild(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdActiveChildMenu(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdActive(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdWindowList(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdWindowSelect(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdNext(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdPrev(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdTileRows(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdTileColumns(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCascade(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCloseDocument(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdCloseAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdWindowSelect(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no bars until load.
    FXMDIClient() = default;

private:
    friend class FXMDIChild;

    template<class T>
    static bool isSet(T* pointer)
    {
        return pointer && pointer != fxnotset<T>();
    }
    // The children's own part of the list keeping.
    void append(FXMDIChild* child);
    void remove(FXMDIChild* child);
    bool isMember(const FXMDIChild* child) const;
    FXMDIChild* childAt(int32_t index) const;
    void tile(bool rowsFirst);
    void recalcExtents();
    bool coversClient();
    void relinkChildren();
    bool activeIsMaximized() const;

    int32_t m_cascadeX { 24 };
    int32_t m_cascadeY { 24 };
    int32_t m_contentMinX { 0 };
    int32_t m_contentMaxX { 0 };
    int32_t m_contentMinY { 0 };
    int32_t m_contentMaxY { 0 };
    FXMDIChild* m_first { nullptr };
    FXMDIChild* m_last { nullptr };
    FXMDIChild* m_active { nullptr };
};
