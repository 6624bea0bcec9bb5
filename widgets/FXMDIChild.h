#pragma once

#include "foundation/FXWString.h"
#include "windowing/FXComposite.h"

class FXDC;
class FXFont;
class FXIcon;
class FXMDIClient;
class FXMDIDeleteButton;
class FXMDIMaximizeButton;
class FXMDIMinimizeButton;
class FXMDIRestoreButton;
class FXMDIWindowButton;
class FXPopup;
class FXTheme;

// A window inside a multiple-document client that behaves like a small
// top-level window: a frame, a title bar with the window-menu button at the
// left and the minimise, restore, maximise and close buttons at the right,
// and one content window below the title (its sixth child, after the five
// buttons). It moves by its title and resizes by its edges with an outline
// on the client, minimises to a title-only box, maximises to fill the
// client (or, with MDI_MAXIMIZE_IN_PLACE, keeping its frame and title),
// restores, and closes after asking its target. The theme may take over its
// title height, border, shape, layout and drawing.
//
// The state bits lie inside the layout-hint bits of the options word; no
// layout reads hints from a child, and nothing sets them on one.
class FXMDIChild : public FXComposite {
    FX_DECLARE_CLASS(FXMDIChild, FXComposite);

public:
    enum : uint32_t {
        MDI_STATE_MAXIMIZED = 0x100,
        MDI_STATE_MINIMIZED = 0x200,
        MDI_STATE_MAXIMIZED_IN_PLACE = 0x400,
        MDI_MAXIMIZE_IN_PLACE = 0x800,
        MDI_TITLE = 0x20000,
        MDI_MINIMIZE_BUTTON = 0x40000,
        MDI_MAXIMIZE_BUTTON = 0x80000,
        MDI_CLOSE_BUTTON = 0x100000,
        MDI_THICK_FRAME = 0x200000,
        MDI_RESIZABLE = 0x400000,
        MDI_WINDOW_BUTTON = 0x800000,
        MDI_SMALL_BUTTONS = 0x1000000,
    };
    // Set while the child is the client's active one, and while the left
    // button is held for a drag.
    static constexpr uint32_t FLAG_ACTIVE = 0x20;
    static constexpr uint32_t FLAG_DRAGGING = 0x8;

    // The hit codes: edges add up in the corners; the title bar moves.
    enum hit : uint8_t {
        HIT_NONE = 0,
        HIT_TOP = 1,
        HIT_BOTTOM = 2,
        HIT_LEFT = 4,
        HIT_RIGHT = 8,
        HIT_TITLE = 15,
    };
    // A window's place and size in its parent.
    struct geometry {
        int32_t x { 0 };
        int32_t y { 0 };
        int32_t w { 0 };
        int32_t h { 0 };
        bool operator==(const geometry&) const = default;
    };

    // The smallest size a drag leaves.
    static constexpr int32_t min_drag_width = 80;
    static constexpr int32_t min_drag_height = 30;

    // Makes the five title buttons (reporting to the child with their
    // command ids; the window button posts `menu` and shows `icon`) and links
    // the child at the end of the client's list.
    FXMDIChild(FXMDIClient* client, const FXWString& title, FXIcon* icon, FXPopup* menu, uint32_t options,
        int32_t x, int32_t y, int32_t width, int32_t height);
    // Leaves the client's list, and its active pointer when it was active.
    ~FXMDIChild() override;

    template<class T>
    static bool isSet(T* pointer)
    {
        return pointer && pointer != fxnotset<T>();
    }

    FXMDIChild* getNext() const { return isSet(m_next) ? m_next : nullptr; }
    FXMDIChild* getPrev() const { return isSet(m_prev) ? m_prev : nullptr; }
    // The title buttons; null while unset.
    FXMDIWindowButton* windowButton() const { return isSet(m_windowButton) ? m_windowButton : nullptr; }
    FXMDIMinimizeButton* minimizeButton() const { return isSet(m_minimizeButton) ? m_minimizeButton : nullptr; }
    FXMDIRestoreButton* restoreButton() const { return isSet(m_restoreButton) ? m_restoreButton : nullptr; }
    FXMDIMaximizeButton* maximizeButton() const { return isSet(m_maximizeButton) ? m_maximizeButton : nullptr; }
    FXMDIDeleteButton* deleteButton() const { return isSet(m_deleteButton) ? m_deleteButton : nullptr; }
    // The window after the close button, or null.
    FXWindow* contentWindow() const;
    FXIcon* getIcon() const;
    FXPopup* getWindowMenu() const;
    const FXWString& getTitle() const { return m_title; }
    void setTitle(const FXWString& title);
    FXFont* getFont() const { return isSet(m_font) ? m_font : nullptr; }
    int32_t getBorder() const { return m_border; }

    FXColor getBaseColor() const { return m_baseColor; }
    FXColor getHiliteColor() const { return m_hiliteColor; }
    FXColor getShadowColor() const { return m_shadowColor; }
    FXColor getBorderColor() const { return m_borderColor; }
    FXColor getTitleColor() const { return m_titleColor; }
    FXColor getTitleBackColor() const { return m_titleBackColor; }

    // Without argument only the full maximised state; with true also the
    // in-place one.
    bool isMaximized(bool eitherForm = false) const;
    bool isMinimized() const { return options() & MDI_STATE_MINIMIZED; }
    bool isAltMaximized() const { return options() & MDI_STATE_MAXIMIZED_IN_PLACE; }
    bool isActive() const { return flags() & FLAG_ACTIVE; }

    // With notify the child sends itself the matching message, which its
    // target hears.
    virtual void maximize(bool notify);
    virtual void minimize(bool notify);
    virtual void restore(bool notify);

    // The geometry a child takes back on restore, and the one it has while
    // minimised (all zero until it first is).
    geometry normalGeometry() const { return { m_normalX, m_normalY, m_normalW, m_normalH }; }
    geometry iconGeometry() const { return { m_iconX, m_iconY, m_iconW, m_iconH }; }

    // The title bar's height: the theme's, else from the font and buttons.
    int32_t titleHeight();
    // The hit code of a point in the window's coordinates.
    uint8_t hitTest(int32_t x, int32_t y);

    // Unhandled messages go to the content window.
    int defaultHandler(FXObject* sender, FXSelector selector, void* data) override;
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;
    void create() override;
    void detach() override;
    void layout() override;
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;
    bool canFocus() const override { return true; }
    // Store the geometry as the normal or the icon one by the state; while
    // maximised they store none, so restore gives back the exact geometry.
    void move(int32_t x, int32_t y) override;
    void resize(int32_t width, int32_t height) override;
    void position(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void addClientRegion(FXRegion& region) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onMiddleButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onOtherButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onRightButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onDelete(FXObject* sender, FXSelector selector, void* data);
    int32_t onSelected(FXObject* sender, FXSelector selector, void* data);
    int32_t onDeselected(FXObject* sender, FXSelector selector, void* data);
    int32_t onStateChanged(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusSelf(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMaximize(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMinimize(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdRestore(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdWindow(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMenuClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMenuMinimize(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMenuWindow(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDelete(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdClose(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdMaximize(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdMinimize(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdRestore(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSetStringValue(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: the objects and links unset until load.
    FXMDIChild();

private:
    friend class FXMDIClient;

    FXMDIClient* client() const;
    FXTheme* theme() const;
    FXWindow* button(FXWindow* pointer) const { return isSet(pointer) ? pointer : nullptr; }
    void placeButton(FXWindow* which, int32_t& x, int32_t y, int32_t w, int32_t h);
    void updateButtons();
    void storeGeometry(int32_t x, int32_t y, int32_t width, int32_t height);
    // Draws, or by drawing again erases, the drag outline on the parent.
    void drawRubberBand(int32_t x, int32_t y, int32_t w, int32_t h);
    void animateRect(const geometry& from, const geometry& to);
    geometry currentGeometry() const { return { x(), y(), width(), height() }; }
    geometry maximizedGeometry() const;
    // The title height the layout and the hit test place by.
    int32_t titleBarHeight();
    // The font's height or the window and close buttons', the tallest.
    int32_t tallestTitleItem();
    void repaintTitle();
    void setWindowButtonBack(FXColor activeColour);
    void paintTitle(FXDC& dc, int32_t th);
    void setCursorFor(uint8_t code);
    void answer(FXObject* sender, uint32_t command) const;
    bool answerOutside(FXObject* sender, uint32_t first, uint32_t second) const;
    // The theme draws the push buttons of an inactive child apart: they are
    // repainted whenever the activity changes.
    void repaintPushButtons();
    void repaintHotButtons();

    FXWString m_title;
    FXMDIWindowButton* m_windowButton { nullptr };
    FXMDIMinimizeButton* m_minimizeButton { nullptr };
    FXMDIRestoreButton* m_restoreButton { nullptr };
    FXMDIMaximizeButton* m_maximizeButton { nullptr };
    FXMDIDeleteButton* m_deleteButton { nullptr };
    FXFont* m_font { nullptr };
    FXColor m_baseColor { 0 };
    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };
    FXColor m_borderColor { 0 };
    FXColor m_titleColor { 0 };
    FXColor m_titleBackColor { 0 };
    int32_t m_iconX { 0 };
    int32_t m_iconY { 0 };
    int32_t m_iconW { 0 };
    int32_t m_iconH { 0 };
    int32_t m_normalX { 0 };
    int32_t m_normalY { 0 };
    int32_t m_normalW { 0 };
    int32_t m_normalH { 0 };
    int32_t m_grabX { 0 };
    int32_t m_grabY { 0 };
    int32_t m_dragX { 0 };
    int32_t m_dragY { 0 };
    int32_t m_dragW { 0 };
    int32_t m_dragH { 0 };
    uint8_t m_dragMode { 0 };
    int32_t m_border { 5 };
    FXMDIChild* m_next { nullptr };
    FXMDIChild* m_prev { nullptr };
};
