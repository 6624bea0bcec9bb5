#pragma once

#include "foundation/FXEventRecord.h"
#include "foundation/FXObject.h"
#include "foundation/FXRegistry.h"
#include "foundation/FXWString.h"
#include "foundation/fxmemory.h"
#include "windowing/FXInvocation.h"
#include "windowing/fxdrawtypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FXCursor;
class FXFont;
class FXRootWindow;
class FXTheme;
class FXVisual;
class FXWindow;
class window_watch;

// What <windows.h> declares these as.
struct HBITMAP__;
struct HICON__;
struct HINSTANCE__;
struct HHOOK__;
struct HWND__;
struct tagMSG;

// The one application object: it owns what belongs to the display as a
// whole, the settings store, the root window, the visuals, the stock cursors,
// the fonts, the system colours and timing values, the theme, the stipple
// patterns, the window classes and the hidden per-application window, and
// it runs the event loop.
//
// The constructor only describes the resources; init opens the display and
// reads the settings, and create makes the native resources.
class FXApp : public FXObject {
    FX_DECLARE_CLASS(FXApp, FXObject);

public:
    // The stock cursors, by their index in the table.
    enum stock_cursor : uint8_t {
        arrowCursor,
        rarrowCursor,
        textCursor,
        hsplitCursor,
        vsplitCursor,
        xsplitCursor,
        swatchCursor,
        moveCursor,
        dragVCursor,
        dragHCursor,
        dragTLCursor,
        dragTRCursor,
        dndStopCursor,
        dndCopyCursor,
        dndMoveCursor,
        dndLinkCursor,
        crosshairCursor,
        cornerNECursor,
        cornerNWCursor,
        cornerSECursor,
        cornerSWCursor,
        rotateCursor,
        stock_cursor_count,
    };

    static constexpr uint32_t stipple_count = 17;

    // The classes of the toolkit's native windows; the hidden window's is
    // the application's name followed by hidden_class_suffix.
    static constexpr const char* window_class = "FXWindow";
    static constexpr const char* top_window_class = "FXTopWindow";
    static constexpr const char* gl_canvas_class = "FXGLCanvas";
    static constexpr const char* popup_class = "FXPopup";
    static constexpr const char* hidden_class_suffix = "FX_DUMMY_APPLICATION_WINDOW";

    // Where ticks come from: the system's millisecond count, or a test's.
    using tick_source = uint32_t (*)();
    // What a beep does: the system's default sound, or a test's counter.
    using beep_sink = void (*)();
    // What installs a hook of the kind for this thread: the system's
    // installation, or a test's; null when it could not be installed.
    using hook_procedure = intptr_t(__stdcall*)(int code, uintptr_t wParam, intptr_t lParam);
    using hook_installer = HHOOK__* (*)(int kind, hook_procedure procedure);

    FXApp(const FXWString& name = u"Application", const FXWString& vendor = u"FXDefault");
    ~FXApp() override;

    // The current application object: the one constructed last, none before
    // the first construction and after destruction.
    static FXApp* instance() { return s_instance; }

    // Turns a Windows message of a toolkit window into a toolkit message;
    // every message of the toolkit's windows and dialogs comes through here.
    virtual intptr_t dispatchEvent(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // One turn of the loop: true when a Windows message was taken into the
    // record.
    virtual bool waitNextEvent(tagMSG& record, bool blocking);
    virtual void dispatch(const tagMSG& record);
    // Whether the loop is dispatching this message of this window now: one
    // taken from the queue, as against one sent to the window.
    bool isDispatching(HWND__* window, uint32_t message, intptr_t lParam) const;
    // Whether the message the loop dispatches now has the pointer's place at
    // this point of the screen: the system gives an input message the place
    // of its input, where a posted one has the pointer's place at the post.
    bool isDispatchedAt(int32_t rootX, int32_t rootY) const;
    virtual void create();
    virtual void destroy();
    virtual void detach();
    // Takes "-maxcolors" out of the arguments, opens the display and reads
    // the settings; a bad option or a display that cannot be opened ends the
    // program with status 1.
    virtual void init(int& argc, char** argv);
    // Writes the settings back when they changed and ends every loop.
    virtual void exit(int32_t code);
    // Asked when another process of this application opens its display;
    // true stops that one.
    virtual bool otherInstanceStarted(HINSTANCE__* otherModule);

    // The procedure every toolkit window shares.
    static intptr_t __stdcall windowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The same translation as the dialog procedure of the toolkit's dialogs.
    static intptr_t __stdcall dialogProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The thread's mouse hook: takes the wheel turns the system would drop
    // over a window that refuses input (window_procedure.cpp).
    static intptr_t __stdcall mouseHook(int code, uintptr_t wParam, intptr_t lParam);
    // The thread's window hook: notes each window whose destruction begins,
    // for admitsSystemMessage (window_procedure.cpp).
    static intptr_t __stdcall destructionHook(int code, uintptr_t wParam, intptr_t lParam);
    // Ends a native window of the toolkit's. Where another hook prevents the
    // end, what the call noted as ending and still lives is forgotten once
    // it returns, so that end messages forged for it later are refused.
    void destroyNativeWindow(HWND__* window);

    // Opens the display once; true when it is open. closeDisplay releases
    // what opening made, and does nothing while the display is closed.
    bool initDisplay();
    void closeDisplay();

    // Timers: the record stays valid until it fires or is removed;
    // removeTimeout answers null for the caller to store back.
    FXTimeoutRecord* addTimeout(int32_t milliseconds, FXObject* target, uint32_t message);
    FXTimeoutRecord* removeTimeout(FXTimeoutRecord* timer);

    bool hasPendingEvent();
    void processOneEvent();
    // Start-up work that the first page does not need: it runs once, in the
    // first turn that finds nothing to do (the first page is painted by
    // then), or before the first input message when that comes sooner. The
    // number answered cancels the step while it has not run.
    uint32_t afterFirstPaint(std::function<void()> step);
    void cancelAfterFirstPaint(uint32_t step);
    void runAfterFirstPaint();
    // How many of those steps still wait to run.
    size_t waitingAfterFirstPaint() const { return m_afterFirstPaint.size(); }
    // Asks for an update walk when the loop is next idle.
    void scheduleRefresh() { m_needsUpdate = true; }
    // Finishes a walk under way at once, then flushes the drawing.
    void refresh();
    // Sends every window of the tree MSG_UPDATE, parents first.
    void forceRefresh();

    // Runs the loop until the window's loop is ended; its code.
    int32_t runModalLoop(FXWindow* window);
    // Runs the waiting events: true when they ran out, false when the loop
    // was ended meanwhile. A null window leaves input unrestricted.
    bool drainEvents(FXWindow* window);
    bool isModal(const FXWindow* window) const;
    // Ends every loop inside the window's (code 0) and the window's (code).
    void endModalLoop(const FXWindow* window, int32_t code);
    // Ends every loop: the outermost returns the code, the others 0.
    void stop(int32_t code);
    // Whether pointer and key input may reach the window now.
    bool isInputAllowed(const FXWindow* window) const;

    void beginWaitCursor();
    // With `allLevels` every begin is ended at once.
    void endWaitCursor(bool allLevels = false);
    void beep();
    // The clipboard format number of the name.
    uint32_t registerDragType(const FXWString& name);

    // The Unicode services, made on first use for the default locale; null
    // when the library could not make one.
    icu::BreakIterator* getBreakIterator();    // words
    icu::BreakIterator* getBreakIterator2();   // lines
    icu::Collator* getCollator();

    // Writes the window tree, one line a window, through the debug output.
    void dumpWindowTree();

    // The toolkit window of a native window of this thread, or null.
    FXWindow* findWindowFromHandle(HWND__* window) const;
    FXWindow* findWindowAt(int32_t rootX, int32_t rootY) const;

    // Names the object whose native window is being made, by its creation
    // data, for as long as it lives: the window's creation message binds
    // the window to that object alone.
    class creation {
    public:
        creation(FXApp& application, void* object)
            : m_application(application)
            , m_outer(application.m_creating)
        {
            application.m_creating = object;
        }
        ~creation() { m_application.m_creating = m_outer; }
        creation(const creation&) = delete;
        creation& operator=(const creation&) = delete;

    private:
        FXApp& m_application;
        void* m_outer;
    };
    // The object a creation message (WM_CREATE or WM_INITDIALOG, with its
    // second parameter) binds the native window to: the object being made,
    // when the message names it and the window is bound to nothing yet;
    // otherwise none.
    void* creationBinding(HWND__* window, uint32_t message, intptr_t lParam) const;
    // Whether a message of a kind the system sends from this thread's own
    // calls (the end of a window, focus and capture changes) agrees with the
    // system's state and with what earlier ones told; every other message is
    // admitted.
    bool admitsSystemMessage(HWND__* window, uint32_t message, intptr_t lParam) const;
    // Notes what an admitted message tells (the window that holds the focus
    // or the capture, the end of a window) for the next judgement.
    void noteSystemMessage(HWND__* window, uint32_t message, intptr_t lParam);
    // Notes the window the toolkit gave the capture to.
    void noteCaptureTaken(HWND__* window) { m_captureWindow = window; }

    // The timing values and colours, after FXObject's part.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onCmdQuit(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDump(FXObject* sender, FXSelector selector, void* data);

    // Replace what the loop, the beep and the opening of the display take
    // from the system; null puts the system's back. Each answers the one
    // before.
    static tick_source setTickSource(tick_source source);
    static beep_sink setBeepSink(beep_sink sink);
    static hook_installer setHookInstaller(hook_installer installer);
    static uint32_t tickCount();

    // Clears every field and every watch that designates the window as it
    // goes; the walk and the pointer's window move to its parent.
    void forgetWindow(const FXWindow* window, FXWindow* parent);
    // The watches of windows across calls that may delete them, each while
    // it lasts (window_watch).
    void addWindowWatch(window_watch* watch);
    void removeWindowWatch(window_watch* watch);

    FXRegistry& registry() { return m_registry; }
    const FXRegistry& registry() const { return m_registry; }

    // The program's module instance while the display is open, else none.
    HINSTANCE__* display() const { return m_display; }
    bool displayOpen() const { return m_displayOpen; }
    HWND__* hiddenWindow() const { return m_hiddenWindow; }
    HICON__* largeIcon() const { return m_largeIcon; }
    HICON__* smallIcon() const { return m_smallIcon; }
    uint16_t targetsAtom() const { return m_targetsAtom; }
    uint16_t awareAtom() const { return m_awareAtom; }
    uint32_t deleteType() const { return m_deleteType; }
    // The hidden window's class: the application's name and the suffix, in
    // 8-bit text of at most 255 characters.
    const char* hiddenClassName() const { return m_hiddenClassName; }

    FXRootWindow* rootWindow() const { return m_root; }
    FXWindow* mainWindow() const { return m_mainWindow; }
    void setMainWindow(FXWindow* window) { m_mainWindow = window; }
    FXWindow* activeShell() const { return m_activeShell; }
    void setActiveShell(FXWindow* window) { m_activeShell = window; }
    FXWindow* cursorWindow() const { return m_cursorWindow; }
    void setCursorWindow(FXWindow* window) { m_cursorWindow = window; }
    FXWindow* grabWindow() const { return m_grabWindow; }
    void setGrabWindow(FXWindow* window) { m_grabWindow = window; }
    FXWindow* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(FXWindow* window) { m_keyWindow = window; }
    // The controls hot keys pressed without giving them the focus, as flat
    // buttons are, each until its press ends: their shell passes its loss of
    // the focus on to them, so that their presses end as a focused control's
    // does. Several can be held at once, each by its own letter.
    void noteUnfocusedKeyPress(FXWindow* window);
    void forgetUnfocusedKeyPress(const FXWindow* window);
    // Takes out of the note the earliest press of a control of one shell;
    // none when there is none left.
    FXWindow* takeUnfocusedKeyPress(const FXWindow* shell);
    FXWindow* selectionOwner() const { return m_selectionOwner; }
    void setSelectionOwner(FXWindow* window) { m_selectionOwner = window; }
    // The types the selection's owner offers: a copy of the given list, which
    // none (count 0) releases; false when no copy could be made.
    const uint32_t* selectionTypes() const { return m_selectionTypes; }
    uint32_t selectionTypeCount() const { return m_selectionTypeCount; }
    bool setSelectionTypes(const uint32_t* types, uint32_t count)
    {
        return copyTypes(m_selectionTypes, m_selectionTypeCount, types, count);
    }
    FXWindow* clipboardOwner() const { return m_clipboardOwner; }
    void setClipboardOwner(FXWindow* window) { m_clipboardOwner = window; }
    FXWindow* dropTarget() const { return m_dropTarget; }
    void setDropTarget(FXWindow* window) { m_dropTarget = window; }
    FXWindow* dragSource() const { return m_dragSource; }
    void setDragSource(FXWindow* window) { m_dragSource = window; }
    // The types the drag offers, a copy like the selection's.
    const uint32_t* dragTypes() const { return m_dragTypes; }
    uint32_t dragTypeCount() const { return m_dragTypeCount; }
    bool setDragTypes(const uint32_t* types, uint32_t count)
    {
        return copyTypes(m_dragTypes, m_dragTypeCount, types, count);
    }
    // The other program's window in a drag over this program, and the
    // aware window a drag of this program is over.
    HWND__* dragPeer() const { return m_dragPeer; }
    void setDragPeer(HWND__* window) { m_dragPeer = window; }
    HWND__* dropWindow() const { return m_dropWindow; }
    void setDropWindow(HWND__* window) { m_dropWindow = window; }
    // The block an owner's request handler answers with: kept (released
    // when replaced or cleared) until taken, which empties it.
    void setTransferData(uint8_t* data, uint32_t size);
    uint32_t takeTransferData(uint8_t*& data);
    void clearTransferData() { setTransferData(nullptr, 0); }
    // The drag in progress between programs. On the dropping side: the
    // action the dragging program asks for. On the dragging side: the shared
    // type list, and the last status: its action, the rectangle in which it
    // stays valid, and whether one is awaited or has come.
    uint8_t requestedAction() const { return m_requestedAction; }
    void setRequestedAction(uint8_t action) { m_requestedAction = action; }
    uint8_t acceptedAction() const { return m_acceptedAction; }
    void setAcceptedAction(uint8_t action) { m_acceptedAction = action; }
    void* typeListSection() const { return m_typeListSection; }
    void setTypeListSection(void* section) { m_typeListSection = section; }
    const FXRectangle& dropRectangle() const { return m_dropRectangle; }
    void setDropRectangle(const FXRectangle& rectangle) { m_dropRectangle = rectangle; }
    bool awaitingStatus() const { return m_awaitingStatus; }
    void setAwaitingStatus(bool awaiting) { m_awaitingStatus = awaiting; }
    bool statusReceived() const { return m_statusReceived; }
    void setStatusReceived(bool received) { m_statusReceived = received; }
    // Fires the timers that are due now, as a turn of the loop does; for
    // loops that wait by hand.
    void fireDueTimers() { fireDueTimers(tickCount()); }
    // The next window of the update walk; none when no walk runs.
    FXWindow* refresher() const { return m_refresher; }
    void setRefresher(FXWindow* window) { m_refresher = window; }
    bool needsUpdate() const { return m_needsUpdate; }
    FXInvocation* invocation() const { return m_invocation; }
    FXEventRecord& event() { return m_event; }

    FXVisual* monoVisual() const { return m_monoVisual; }
    FXVisual* defaultVisual() const { return m_defaultVisual; }
    FXFont* normalFont() const { return m_normalFont; }
    FXFont* boldFont() const { return m_boldFont; }
    FXTheme* theme() const { return m_theme; }

    FXCursor* waitCursor() const { return m_waitCursor; }
    FXCursor* stockCursor(stock_cursor index) const { return m_cursors[index]; }
    uint32_t waitCount() const { return m_waitCount; }
    uint32_t maxColors() const { return m_maxColors; }

    // Monochrome 8 x 8 pattern k, from all set (0) to none set (16); none
    // while the display is closed.
    HBITMAP__* stipple(uint32_t k) const { return k < stipple_count ? m_stipples[k] : nullptr; }

    // The timing values, in milliseconds, and the pointer's thresholds.
    uint32_t typingSpeed() const { return m_typingSpeed; }
    uint32_t clickSpeed() const { return m_clickSpeed; }
    uint32_t scrollSpeed() const { return m_scrollSpeed; }
    uint32_t scrollDelay() const { return m_scrollDelay; }
    uint32_t blinkSpeed() const { return m_blinkSpeed; }
    uint32_t animSpeed() const { return m_animSpeed; }
    uint32_t menuPause() const { return m_menuPause; }
    uint32_t tipPause() const { return m_tipPause; }
    uint32_t tipTime() const { return m_tipTime; }
    int32_t dragDelta() const { return m_dragDelta; }
    int32_t wheelLines() const { return m_wheelLines; }
    uint32_t inputCodePage() const { return m_inputCodePage; }
    void setInputCodePage(uint32_t codePage) { m_inputCodePage = codePage; }

    FXColor borderColor() const { return m_borderColor; }
    FXColor baseColor() const { return m_baseColor; }
    FXColor hiliteColor() const { return m_hiliteColor; }
    FXColor shadowColor() const { return m_shadowColor; }
    FXColor backColor() const { return m_backColor; }
    FXColor foreColor() const { return m_foreColor; }
    FXColor selforeColor() const { return m_selforeColor; }
    FXColor selbackColor() const { return m_selbackColor; }
    FXColor tipforeColor() const { return m_tipforeColor; }
    FXColor tipbackColor() const { return m_tipbackColor; }

    void setBorderColor(FXColor color) { m_borderColor = color; }
    void setBaseColor(FXColor color) { m_baseColor = color; }
    void setHiliteColor(FXColor color) { m_hiliteColor = color; }
    void setShadowColor(FXColor color) { m_shadowColor = color; }
    void setBackColor(FXColor color) { m_backColor = color; }
    void setForeColor(FXColor color) { m_foreColor = color; }
    void setSelforeColor(FXColor color) { m_selforeColor = color; }
    void setSelbackColor(FXColor color) { m_selbackColor = color; }
    void setTipforeColor(FXColor color) { m_tipforeColor = color; }
    void setTipbackColor(FXColor color) { m_tipbackColor = color; }

    // Wheel lines when the system scrolls a page a notch: more than any
    // page, so that the page wins.
    static constexpr int32_t wheel_page_lines = 0x7FFF;
    // The longest timer delay a setting may give.
    static constexpr uint32_t longest_delay = 0x7FFFFFFF;

private:
    // The window under the pointer judged again as a modal loop starts or
    // ends, with the crossings told (window_procedure.cpp).
    void followPointerAcrossLoop();
    // Replaces the list with a copy of the types; none (count 0) releases it.
    static bool copyTypes(uint32_t*& list, uint32_t& listCount, const uint32_t* types, uint32_t count);
    void makeCursors();
    void makeFonts();
    void readSystemColors();
    void makeStipples();
    void registerWindowClasses();
    void readSettings();
    bool anotherInstanceRefuses();
    // Releases what opening the display made, whether or not it opened.
    void releaseDisplay();
    void fireDueTimers(uint32_t now);
    void stepUpdateWalk();
    bool takeMessage(tagMSG& record);
    void recycleTimer(FXTimeoutRecord* timer);
    void freeTimers();
    // Whether the destruction of the window or of an ancestor of it began.
    bool destructionBegun(HWND__* window) const;
    static intptr_t __stdcall hiddenWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

    static inline FXApp* s_instance { nullptr };

    HINSTANCE__* m_display { nullptr };
    FXRegistry m_registry;
    FXWindow* m_mainWindow { nullptr };
    FXWindow* m_activeShell { nullptr };
    FXWindow* m_cursorWindow { nullptr };
    FXWindow* m_grabWindow { nullptr };
    FXWindow* m_keyWindow { nullptr };
    std::vector<FXWindow*> m_unfocusedKeyPresses;
    std::vector<window_watch*> m_windowWatches;
    FXWindow* m_selectionOwner { nullptr };
    FXWindow* m_clipboardOwner { nullptr };
    FXWindow* m_dropTarget { nullptr };
    FXWindow* m_dragSource { nullptr };
    FXWindow* m_refresher { nullptr };
    FXRootWindow* m_root { nullptr };
    FXVisual* m_monoVisual { nullptr };
    FXVisual* m_defaultVisual { nullptr };
    FXTimeoutRecord* m_timers { nullptr };
    FXTimeoutRecord* m_timerFreeList { nullptr };
    FXInvocation* m_invocation { nullptr };
    const tagMSG* m_dispatched { nullptr };
    FXFont* m_normalFont { nullptr };
    FXFont* m_boldFont { nullptr };
    FXCursor* m_waitCursor { nullptr };
    uint32_t m_waitCount { 0 };
    uint32_t m_maxColors { 125 };
    FXEventRecord m_event;
    uint8_t* m_transferData { nullptr };
    uint32_t m_transferSize { 0 };
    bool m_needsUpdate { true };
    uint32_t m_typingSpeed { 800 };
    uint32_t m_clickSpeed { 400 };
    uint32_t m_scrollSpeed { 80 };
    uint32_t m_scrollDelay { 600 };
    uint32_t m_blinkSpeed { 500 };
    uint32_t m_animSpeed { 10 };
    uint32_t m_menuPause { 400 };
    uint32_t m_tipPause { 800 };
    uint32_t m_tipTime { 3000 };
    int32_t m_dragDelta { 6 };
    int32_t m_wheelLines { 1 };
    FXColor m_borderColor { 0 };
    FXColor m_baseColor { 0 };
    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };
    FXColor m_backColor { 0 };
    FXColor m_foreColor { 0 };
    FXColor m_selforeColor { 0 };
    FXColor m_selbackColor { 0 };
    std::array<FXCursor*, stock_cursor_count> m_cursors {};
    FXColor m_tipforeColor { 0 };
    FXColor m_tipbackColor { 0 };
    bool m_displayOpen { false };
    uint32_t m_inputCodePage { 0 };
    // The Unicode services: not tried until first asked for.
    icu::BreakIterator* m_wordBreaks { fxnotset<icu::BreakIterator>() };
    icu::BreakIterator* m_lineBreaks { fxnotset<icu::BreakIterator>() };
    icu::Collator* m_collator { fxnotset<icu::Collator>() };
    FXTheme* m_theme { nullptr };
    uint16_t m_targetsAtom { 0 };
    uint32_t m_deleteType { 0 };
    uint32_t* m_dragTypes { nullptr };
    uint32_t m_dragTypeCount { 0 };
    uint8_t m_requestedAction { 0 };
    uint8_t m_acceptedAction { 0 };
    uint32_t* m_selectionTypes { nullptr };
    uint32_t m_selectionTypeCount { 0 };
    void* m_typeListSection { nullptr };
    uint16_t m_awareAtom { 0 };
    HWND__* m_dragPeer { nullptr };
    HWND__* m_dropWindow { nullptr };
    bool m_awaitingStatus { false };
    bool m_statusReceived { false };
    FXRectangle m_dropRectangle;
    std::array<HBITMAP__*, stipple_count> m_stipples {};
    HICON__* m_largeIcon { nullptr };
    HICON__* m_smallIcon { nullptr };
    HWND__* m_hiddenWindow { nullptr };
    HHOOK__* m_mouseHook { nullptr };
    HHOOK__* m_destructionHook { nullptr };
    void* m_creating { nullptr };
    // What the system's own messages are judged against: the native window
    // the last admitted focus arrival went to, the one that holds the
    // capture as the toolkit gave it or an admitted change moved it, and the
    // windows whose destruction this thread began, until their end.
    HWND__* m_focusWindow { nullptr };
    HWND__* m_captureWindow { nullptr };
    std::vector<HWND__*> m_endingWindows;
    char m_hiddenClassName[256] {};
    struct deferred_step {
        uint32_t number;
        std::function<void()> run;
    };
    std::vector<deferred_step> m_afterFirstPaint;
    uint32_t m_lastStepNumber { 0 };
};
