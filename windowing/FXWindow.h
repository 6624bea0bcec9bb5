#pragma once

#include "windowing/FXDrawable.h"
#include "windowing/fxdrawtypes.h"

#include <cstdint>

class FXAccelTable;
class FXCursor;
class FXRegion;
class FXWString;
class FXVisual;

// Native handles, as <windows.h> declares them.
struct HINSTANCE__;
struct HWND__;

// The base of every window: the root (desktop) window, the shells (top-level
// windows, dialogs, popups) and the child widgets. It keeps the window tree,
// the geometry, the flag and option words, the target and message id through
// which a widget reports, the cursors and the accelerator table.
//
// Layout is lazy: a change asks for layout, which marks the window and its
// ancestors layout-pending; the application's update walk lays them out, and
// a window becomes visible only once its first layout is done.
class FXWindow : public FXDrawable {
    FX_DECLARE_CLASS(FXWindow, FXDrawable);

public:
    // The state bits every window shares; other bits belong to subclasses.
    enum : uint32_t {
        FLAG_SHOWN = 0x1,
        FLAG_FOCUSED = 0x2,
        FLAG_UPDATE = 0x4,
        FLAG_ENABLED = 0x40,
        FLAG_LAYOUT = 0x80,
        FLAG_INITIAL = 0x100,   // set at construction; its meaning is the subclasses'
        FLAG_DROP = 0x200,
        FLAG_TIP = 0x1000,
        FLAG_HOT = 0x2000,
        FLAG_ROOT = 0x80000,
        FLAG_SHELL = 0x100000,
    };
    static constexpr uint32_t child_flags = FLAG_INITIAL | FLAG_LAYOUT | FLAG_UPDATE;
    static constexpr uint32_t shell_flags = FLAG_SHELL | child_flags;
    static constexpr uint32_t root_flags = FLAG_ROOT | shell_flags | FLAG_SHOWN | FLAG_FOCUSED;
    static constexpr uint32_t root_options = 0x33C;

    // The root form: the top of the tree, with no parent; FXRootWindow's.
    FXWindow(FXApp* application, FXVisual* visual);
    // The shell form: a child of the application's root window, owned by
    // `owner` (which may be null).
    FXWindow(FXApp* application, FXWindow* owner, uint32_t options, int32_t x, int32_t y,
        int32_t width, int32_t height);
    // The child form, used by every widget.
    FXWindow(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);
    // Children are not deleted here; FXComposite deletes them.
    ~FXWindow() override;

    // Makes the native window once the parent's and the owner's exist: a
    // child window clips its siblings and children; a shell is a top-level
    // window under its owner's native window (else the desktop) and carries
    // the aware property. It becomes visible once shown and laid out.
    void create() override;
    // Forgets the native window without destroying it.
    void detach() override;
    // Destroys the native window; the window keeps its shown flag, which a
    // native window destroyed by the system alone clears.
    void destroy() override;
    HDC__* getDC() override;
    void releaseDC(HDC__* dc) override;
    // While a window handles its paint, its getDC lends the context that the
    // paint began with, once: giving it back ends the loan. Answers the loan
    // this one replaces, for the caller to put back; none ends it.
    struct PaintLoan {
        FXWindow* window;
        HDC__* dc;
        bool lent { false };
    };
    static PaintLoan lendPaintDC(PaintLoan loan);
    // Sizes below 0 are taken as 0. Lays out when the size changed or a
    // layout is pending.
    void resize(int32_t width, int32_t height) override;

    // The class of the native window.
    virtual const char* getWindowClassName() const;
    virtual intptr_t defaultWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual HWND__* createNativeWindow(uint32_t extendedStyle, const char* className, uint32_t style,
        int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parentWindow, HINSTANCE__* instance,
        void* creationData);
    virtual bool isPopup() const;
    virtual void layout();
    virtual int32_t preferredWidth();
    virtual int32_t preferredHeight();
    virtual int32_t preferredWidthForHeight(int32_t height);
    virtual int32_t preferredHeightForWidth(int32_t width);
    virtual bool canFocus() const;
    virtual void setFocus();
    virtual void killFocus();
    virtual void enable();
    virtual void disable();
    virtual void raise();
    virtual void lower();
    virtual void move(int32_t x, int32_t y);
    virtual void position(int32_t x, int32_t y, int32_t width, int32_t height);
    // Marks this window and its ancestors layout-pending.
    virtual void requestLayout();
    virtual void reparent(FXWindow* newParent);
    virtual void show();
    virtual void hide();
    virtual bool isComposite() const;
    // Whether the point, in the parent's coordinates, lies in the window.
    virtual bool contains(int32_t parentX, int32_t parentY) const;
    virtual void setBackColor(FXColor colour);
    // Whether the window takes input while another shell's modal loop runs.
    virtual bool allowsInputWhenModal() const;
    virtual void addClientRegion(FXRegion& region);
    virtual FXWindow* getDefaultButton() const;
    virtual FXWindow* getFocus() const;

    void setWidth(int32_t width);

    // Marks the rectangle, clipped to the window, to be painted; without
    // arguments the whole window.
    void update(int32_t x, int32_t y, int32_t width, int32_t height);
    void update();
    // Paints what is waiting to be painted in the rectangle at once.
    void repaint(int32_t x, int32_t y, int32_t width, int32_t height);
    void repaint();
    // Moves the rectangle's contents by dx, dy; what they uncover is painted.
    void scroll(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dx, int32_t dy);

    // Binds or unbinds the hot key in the nearest accelerator table on the
    // parent chain, this window's first; it sends this window MSG_KEYPRESS
    // and MSG_KEYRELEASE with CMD_HOTKEY.
    void addHotKey(uint32_t code);
    void removeHotKey(uint32_t code);

    // The layout hints of the options word.
    uint32_t getLayoutFlags() const { return m_options & layout_hints; }
    void setLayoutFlags(uint32_t flags);

    // The mouse grab: the pointer's input goes to this window until ungrab.
    void grab();
    void ungrab();
    bool holdsGrab() const;

    // The tree.
    FXWindow* parent() const { return m_parent; }
    FXWindow* owner() const { return m_owner; }
    FXWindow* firstChild() const { return m_firstChild; }
    FXWindow* lastChild() const { return m_lastChild; }
    FXWindow* nextSibling() const { return m_nextSibling; }
    FXWindow* previousSibling() const { return m_previousSibling; }
    FXWindow* focusChild() const { return m_focusChild; }
    uint32_t key() const { return m_key; }
    // The nearest window on the owner chain, this one first, that is a shell.
    FXWindow* getShell() const;
    FXWindow* getRoot() const;
    // The deepest window that is this one or an ancestor of it and of `other`;
    // the root when there is no other.
    FXWindow* commonAncestor(const FXWindow* other) const;
    // The child's position among its siblings from 0; -1 when it is not one.
    int32_t indexOfChild(const FXWindow* child) const;
    FXWindow* childAtIndex(int32_t index) const;
    // True for the window itself and for each of its ancestors.
    bool isAncestorOf(const FXWindow* window) const;

    // Sends this window, then each descendant, parents first, MSG_UPDATE.
    void forceRefresh();

    FXCursor* defaultCursor() const { return m_defaultCursor; }
    FXCursor* dragCursor() const { return m_dragCursor; }
    FXAccelTable* accelTable() const { return m_accelTable; }
    // The window owns the table and deletes it with itself.
    void setAccelTable(FXAccelTable* table) { m_accelTable = table; }
    FXObject* target() const { return m_target; }
    void setTarget(FXObject* target) { m_target = target; }
    uint32_t messageId() const { return m_message; }
    void setMessageId(uint32_t message) { m_message = message; }
    int32_t x() const { return m_x; }
    int32_t y() const { return m_y; }
    FXColor backColor() const { return m_backColor; }
    uint32_t flags() const { return m_flags; }
    uint32_t options() const { return m_options; }
    bool isShown() const { return m_flags & FLAG_SHOWN; }
    bool isEnabled() const { return m_flags & FLAG_ENABLED; }
    bool isLayoutPending() const { return m_flags & FLAG_LAYOUT; }

    // The links, the cursors, the accelerator table and the target as object
    // references after FXDrawable's part, then the message id, the position,
    // the back colour, the options and the key; the flags are not saved.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);
    int32_t onDestroy(FXObject* sender, FXSelector selector, void* data);
    int32_t onUnmap(FXObject* sender, FXSelector selector, void* data);
    // What the window only passes on to its target.
    int32_t onForward(FXObject* sender, FXSelector selector, void* data);
    int32_t onForwardWhenEnabled(FXObject* sender, FXSelector selector, void* data);
    int32_t onForwardAlways(FXObject* sender, FXSelector selector, void* data);
    int32_t onButtonPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onButtonRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdToggleShown(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdYes(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdShow(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdHide(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdToggleShown(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdRaise(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdLower(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdEnable(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDisable(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdUpdate(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDelete(FXObject* sender, FXSelector selector, void* data);

    // The bits of the options word that are layout hints.
    static constexpr uint32_t layout_hints = 0xF3F;

    // The keyboard focus, pointer crossings, the cursors, the target's
    // update query, the selection and the clipboard
    // (FXWindow_focus.cpp). Inside a shell the focus is the chain of focus
    // children from the shell down; keys travel down it.
    bool hasFocus() const { return m_flags & FLAG_FOCUSED; }
    bool isUnderCursor() const;
    void setDefaultCursor(FXCursor* cursor);
    void setDragCursor(FXCursor* cursor);
    // The pointer in this window's coordinates and the modifier state; false
    // without a native window.
    bool getCursorPosition(int32_t& x, int32_t& y, uint32_t& state) const;
    // A point of `from`'s (or, for To, this window's) client area in the
    // other window's coordinates.
    void translateCoordinatesFrom(int32_t& toX, int32_t& toY, const FXWindow* from, int32_t fromX,
        int32_t fromY) const;
    void translateCoordinatesTo(int32_t& toX, int32_t& toY, const FXWindow* to, int32_t fromX,
        int32_t fromY) const;
    bool hasSelection() const;
    // Takes the selection from its owner, which is told first; true when this
    // window owns it afterwards.
    bool acquireSelection(const uint32_t* types, uint32_t count);
    bool releaseSelection();
    bool hasClipboard() const;
    // Offers the types on the Windows clipboard without data: it is asked
    // for each type when another program wants it (MSG_CLIPBOARD_REQUEST).
    bool acquireClipboard(const uint32_t* types, uint32_t count);

    // The data of the selection, the clipboard or the drag, by origin
    // (windowing/data_transfer.h), in FXWindow_transfer.cpp. The getters hand
    // the caller a new block or list (released with fxrelease) and answer
    // whether there was any; setDNDData takes the block over.
    bool getDNDData(uint32_t origin, uint32_t type, uint8_t*& data, uint32_t& size) const;
    // The text of the data as UTF-16 units, up to the first zero unit.
    bool getDNDDataString(uint32_t origin, uint32_t type, FXWString& string) const;
    bool setDNDData(uint32_t origin, uint32_t type, uint8_t* data, uint32_t size) const;
    // The units of the text and one terminating zero unit.
    bool setDNDDataString(uint32_t origin, uint32_t type, const FXWString& string) const;
    bool inquireDNDTypes(uint32_t origin, uint32_t*& types, uint32_t& count) const;
    bool offeredDNDType(uint32_t origin, uint32_t type) const;

    // Drag and drop between the toolkit's windows, in this program and
    // others (FXWindow_dnd.cpp). Actions: 0 refuses, 1 takes the action the
    // dragging side asked for, 2 and up are concrete actions (2 copy, 3 move).
    //
    // The dropping side: only drop-enabled windows become drop targets; a
    // target answers each motion with acceptDrop.
    void dropEnable() { m_flags |= FLAG_DROP; }
    bool isDropEnabled() const { return m_flags & FLAG_DROP; }
    bool isDropTarget() const;
    void acceptDrop(uint8_t action);
    // The action the dragging side asked for, and the one accepted.
    uint8_t dropAction() const;
    uint8_t acceptedDropAction() const;
    //
    // The dragging side: beginDrag offers the types to every program;
    // handleDrag follows the pointer (screen coordinates) from aware window
    // to aware window with the action asked for (2 to 4); endDrag drops
    // where a window accepted when `drop` is true, and answers whether the
    // drop was finished. Each answers false without a native window.
    bool isDragging() const;
    bool beginDrag(const uint32_t* types, uint32_t count);
    bool handleDrag(int32_t rootX, int32_t rootY, uint8_t action);
    bool endDrag(bool drop);

    int32_t onEnter(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeave(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusIn(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusOut(FXObject* sender, FXSelector selector, void* data);
    int32_t onFocusSelf(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry, before load: links and objects not loaded yet.
    FXWindow();

    // The position field alone, for a shell following what Windows reports.
    void setOrigin(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void setFlags(uint32_t flags) { m_flags = flags; }
    // For the widgets whose commands switch their own options.
    void setOptions(uint32_t options) { m_options = options; }
    void addFlags(uint32_t flags) { m_flags |= flags; }
    void clearFlags(uint32_t flags) { m_flags &= ~flags; }

    // Sends the target the data under this window's message id and the
    // selector's type: 1 when it answered nonzero, 0 also without a target.
    int32_t forward(FXSelector selector, void* data);

private:
    void passFocusMessage(uint32_t type);
    void appendTo(FXWindow* parent);
    FXAccelTable* nearestAccelTable() const;
    void unlink();
    // Every shell whose default button this window is lets it go: at its
    // deletion, and (for the shell it left) when it moved to another shell.
    void forgetAsDefaultButton();
    void leaveDefaultButtonOf(FXWindow* oldShell) const;

    FXWindow* m_parent { nullptr };
    FXWindow* m_owner { nullptr };
    FXWindow* m_firstChild { nullptr };
    FXWindow* m_lastChild { nullptr };
    FXWindow* m_nextSibling { nullptr };
    FXWindow* m_previousSibling { nullptr };
    FXWindow* m_focusChild { nullptr };
    uint32_t m_key { 0 };
    FXCursor* m_defaultCursor { nullptr };
    FXCursor* m_dragCursor { nullptr };
    FXAccelTable* m_accelTable { nullptr };
    FXObject* m_target { nullptr };
    uint32_t m_message { 0 };
    int32_t m_x { 0 };
    int32_t m_y { 0 };
    FXColor m_backColor { 0 };
    uint32_t m_flags { child_flags };
    uint32_t m_options { 0 };
};
