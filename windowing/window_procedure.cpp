// The procedure every toolkit window shares, and the application's
// translation of the Windows messages it receives into toolkit messages.
#include "windowing/FXApp.h"

#include "foundation/fxkeys.h"
#include "windowing/FXCursor.h"
#include "windowing/FXVisual.h"
#include "windowing/FXWindow.h"
#include "windowing/drag_messages.h"
#include "windowing/layer_keyboard.h"
#include "windowing/message_words.h"
#include "windowing/native_window.h"
#include "windowing/pointer_events.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What the procedure remembers between messages: the native window the
// pointer was last known in, and the window and position of the last motion.
// Native handles, not toolkit windows: a toolkit window may be deleted at any
// time, and is looked up again through its handle when needed.
HWND pointerWindow = nullptr;
HWND lastMotionWindow = nullptr;
LPARAM lastMotionPosition = 0;
// A gesture of buttons that presses from the queue put down: the buttons
// whose release has not come, the native window each of those presses went
// to, where on the screen the pointer was last seen meanwhile, and whether
// it was seen leaving every window of the program with nothing holding it.
struct held_gesture {
    uint32_t buttons { 0 };
    HWND pressedIn[3] {};
    POINT lastSeen {};
    bool leftTheProgram { false };
};
held_gesture gesture;

// A mouse button as the system and the toolkit name it.
struct mouse_button {
    WPARAM moveFlag;
    UINT upMessage;
    uint32_t state;
    uint32_t releaseType;
    uint32_t code;
};

constexpr mouse_button mouse_buttons[] = {
    { MK_LBUTTON, WM_LBUTTONUP, STATE_LEFTBUTTON, MSG_LEFTBUTTONRELEASE, 1 },
    { MK_MBUTTON, WM_MBUTTONUP, STATE_MIDDLEBUTTON, MSG_MIDDLEBUTTONRELEASE, 2 },
    { MK_RBUTTON, WM_RBUTTONUP, STATE_RIGHTBUTTON, MSG_RIGHTBUTTONRELEASE, 3 },
};

constexpr uint32_t button_states = STATE_LEFTBUTTON | STATE_MIDDLEBUTTON | STATE_RIGHTBUTTON;

// The buttons down as a move's own key flags claim them.
uint32_t buttonsInMove(WPARAM flags)
{
    uint32_t down = 0;
    for (const mouse_button& button : mouse_buttons) {
        if (flags & button.moveFlag)
            down |= button.state;
    }
    return down;
}

const mouse_button& mouseButton(uint32_t code)
{
    return mouse_buttons[code - 1];
}

// The buttons the user holds down as the system has them: the thread's state
// of the keys, which follows swapped buttons as the user sees them, and which
// no message claims.
uint32_t buttonsHeld()
{
    return fxmodifierstate() & button_states;
}

// From now on the pointer is known in this native window, and the system is
// asked to say when it leaves it: nothing else tells where the system gives
// the pointer's motion to no window, as over a shell that a modal loop
// refuses.
void knowPointerIn(HWND window)
{
    TRACKMOUSEEVENT tracking { sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, HOVER_DEFAULT };
    TrackMouseEvent(&tracking);
    pointerWindow = window;
}

// Whether the window has anything outside its client area for the default
// procedure to draw: a border, caption, scroll bar or edge. A child window of
// the toolkit has none, and painting its empty frame would fetch a window
// device context for nothing (about a millisecond under Wine, on every paint).
bool hasFrameParts(HWND window)
{
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG extendedStyle = GetWindowLongA(window, GWL_EXSTYLE);
    return !(style & WS_CHILD) || (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL))
        || (extendedStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME));
}

// The update rectangle is the bounds of the update region, which Windows
// reads without a device context; asking for the rectangle itself costs one
// (about a millisecond under Wine, on every paint). False without an update
// region.
bool updateRectangle(HWND window, RECT& update)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (!region)
        return GetUpdateRect(window, &update, FALSE);
    const bool any = GetUpdateRgn(window, region, FALSE) > NULLREGION;
    if (any)
        GetRgnBox(region, &update);
    DeleteObject(region);
    return any;
}

// Where the window's client area begins, in its parent's client coordinates
// (the screen's for a top-level window), as WM_MOVE reports it.
POINT clientOrigin(HWND window)
{
    POINT origin {};
    MapWindowPoints(window, GetAncestor(window, GA_PARENT), &origin, 1);
    return origin;
}

// The translation of one message. After any send it uses only the
// application and the answer: the receiver may have deleted itself.
class event_translation {
public:
    event_translation(FXApp& application, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : m_app(application)
        , m_event(application.event())
        , m_native(window)
        , m_message(message)
        , m_wParam(wParam)
        , m_lParam(lParam)
    {
    }

    // True when the message was handled, with Windows' answer in `answer`;
    // false when it is left to the default procedure.
    bool run(LRESULT& answer);
    void followPointerAcrossLoop();

private:
    // Sends the event of this type to the window; a nonzero answer asks for
    // an update walk unless `refreshing` is false.
    int32_t send(FXWindow* receiver, uint32_t type, bool refreshing = true);
    void stampTime() { m_event.time = GetMessageTime(); }

    bool bind();
    bool paint();
    bool key(bool press);
    uint32_t virtualKey() const;
    void followPointer();
    bool move();
    bool isUsersMove() const;
    bool motion();
    void pointerArrived();
    bool button(uint32_t type, uint32_t code, bool press);
    bool catchLostReleases();
    void releaseLost(const mouse_button& lost, uint32_t state);
    void noteLeavingWithButtonsHeld();
    bool wheel();
    bool captureChanged();
    void forgetPointerInShell();
    bool mouseLeft();
    void tellPointerGone();
    bool setCursor(LRESULT& answer);
    bool palette(LRESULT& answer);
    bool renderAllFormats();

    // Leave events from `from` up to, not including, `stop` and never to a
    // window without a parent; enter events from below `stop` down to `to`.
    void leave(FXWindow* from, const FXWindow* stop, uint32_t mode);
    void enter(const FXWindow* stop, FXWindow* to, uint32_t mode);
    void cross(FXWindow* from, FXWindow* to, uint32_t mode);

    FXApp& m_app;
    FXEventRecord& m_event;
    HWND m_native;
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    FXWindow* m_window { nullptr };
};

int32_t event_translation::send(FXWindow* receiver, uint32_t type, bool refreshing)
{
    m_event.type = type;
    int32_t answer = receiver->handleMessage(&m_app, fxmakeselector(type, 0), &m_event);
    if (answer && refreshing)
        m_app.scheduleRefresh();
    return answer;
}

void event_translation::leave(FXWindow* from, const FXWindow* stop, uint32_t mode)
{
    for (FXWindow* window = from; window && window != stop && window->parent(); window = window->parent()) {
        m_event.code = mode;
        send(window, MSG_LEAVE);
    }
}

void event_translation::enter(const FXWindow* stop, FXWindow* to, uint32_t mode)
{
    std::vector<FXWindow*> chain;
    for (FXWindow* window = to; window && window != stop && window->parent(); window = window->parent())
        chain.push_back(window);
    for (auto window = chain.rbegin(); window != chain.rend(); ++window) {
        m_event.code = mode;
        send(*window, MSG_ENTER);
    }
}

void event_translation::cross(FXWindow* from, FXWindow* to, uint32_t mode)
{
    const FXWindow* ancestor = from ? from->commonAncestor(to) : nullptr;
    if (from)
        leave(from, ancestor, mode);
    enter(ancestor, to, mode);
}

bool event_translation::run(LRESULT& answer)
{
    answer = 0;
    if (!IsWindow(m_native))
        return false;
    // Judged before the binding: a window's end messages come after its
    // MSG_DESTROY has unbound it, and a refused one reaches no procedure.
    if (!m_app.admitsSystemMessage(m_native, m_message, m_lParam))
        return true;
    m_app.noteSystemMessage(m_native, m_message, m_lParam);
    m_window = reinterpret_cast<FXWindow*>(GetWindowLongPtrA(m_native, GWLP_USERDATA));
    if (!m_window && m_message != WM_CREATE && m_message != WM_INITDIALOG)
        return false;
    if (translateDragMessage(m_app, m_native, m_message, m_wParam, m_lParam))
        return true;

    switch (m_message) {
    case WM_CREATE:
    case WM_INITDIALOG:
        return bind();
    case WM_DESTROY:
        send(m_window, MSG_DESTROY);
        return true;
    // The new place and size are the native window's own: any program may
    // send these messages with any figures in them, and may move the window
    // for real.
    case WM_MOVE: {
        const POINT origin = clientOrigin(m_native);
        m_event.rectangle = { int16_t(origin.x), int16_t(origin.y), int16_t(m_window->width()),
            int16_t(m_window->height()) };
        send(m_window, MSG_CONFIGURE);
        return true;
    }
    case WM_SIZE: {
        RECT client {};
        GetClientRect(m_native, &client);
        m_event.rectangle = { int16_t(m_window->x()), int16_t(m_window->y()), int16_t(client.right),
            int16_t(client.bottom) };
        send(m_window, MSG_CONFIGURE);
        return true;
    }
    case WM_SETFOCUS:
        if (FXWindow* shell = m_window->getShell(); shell != m_app.activeShell()) {
            send(shell, MSG_FOCUSIN);
            m_app.setActiveShell(shell);
        }
        return true;
    case WM_KILLFOCUS:
        if (FXWindow* shell = m_window->getShell(); shell && shell == m_app.activeShell()) {
            send(shell, MSG_FOCUSOUT);
            m_app.setActiveShell(nullptr);
        }
        return true;
    case WM_PAINT:
        return paint();
    case WM_NCPAINT:
        return !hasFrameParts(m_native);
    case WM_CLOSE:
        // Only the window's handler decides whether it closes.
        send(m_window, MSG_CLOSE);
        return true;
    case WM_SHOWWINDOW:
        send(m_window, m_wParam ? MSG_MAP : MSG_UNMAP);
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return key(true);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return key(false);
    case WM_MOUSEMOVE:
        return move();
    // The dialog class counts double clicks itself; the toolkit counts its own,
    // so a quick second press is a press like the first.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return button(MSG_LEFTBUTTONPRESS, 1, true);
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return button(MSG_MIDDLEBUTTONPRESS, 2, true);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return button(MSG_RIGHTBUTTONPRESS, 3, true);
    case WM_LBUTTONUP:
        return button(MSG_LEFTBUTTONRELEASE, 1, false);
    case WM_MBUTTONUP:
        return button(MSG_MIDDLEBUTTONRELEASE, 2, false);
    case WM_RBUTTONUP:
        return button(MSG_RIGHTBUTTONRELEASE, 3, false);
    case WM_MOUSEWHEEL:
        return wheel();
    case WM_CAPTURECHANGED:
        return captureChanged();
    case WM_MOUSELEAVE:
        mouseLeft();
        if (catchLostReleases())
            noteLeavingWithButtonsHeld();
        return true;
    case WM_SETCURSOR:
        return setCursor(answer);
    case WM_NCHITTEST:
        if (m_app.isInputAllowed(m_window))
            return false;
        answer = HTERROR;
        return true;
    case WM_DESTROYCLIPBOARD:
        if (FXWindow* owner = m_app.clipboardOwner()) {
            stampTime();
            send(owner, MSG_CLIPBOARD_LOST);
            m_app.setClipboardOwner(nullptr);
        }
        return true;
    case WM_RENDERFORMAT:
        if (FXWindow* owner = m_app.clipboardOwner()) {
            stampTime();
            m_event.target = uint32_t(m_wParam);
            send(owner, MSG_CLIPBOARD_REQUEST, false);
        }
        return true;
    case WM_RENDERALLFORMATS:
        return renderAllFormats();
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(m_wParam) == m_native)
            return true;
        return palette(answer);
    case WM_QUERYNEWPALETTE:
        return palette(answer);
    case WM_QUERYENDSESSION:
        answer = 1;
        return true;
    case WM_ENDSESSION:
        // A cancelled shutdown leaves the program running.
        if (m_wParam)
            m_app.exit(0);
        return true;
    case WM_INPUTLANGCHANGE: {
        CHARSETINFO information {};
        if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(m_wParam), &information, TCI_SRCCHARSET))
            m_app.setInputCodePage(information.ciACP);
        return true;
    }
    case WM_ERASEBKGND:
    case WM_CANCELMODE:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_SIZING:
    case WM_MOVING:
        return true;
    }
    return false;
}

// A creation message that is not the window's own (another program can send
// any window one, naming anything) changes nothing and goes to the default
// procedure.
bool event_translation::bind()
{
    auto* window = static_cast<FXWindow*>(m_app.creationBinding(m_native, m_message, m_lParam));
    if (!window)
        return false;
    SetWindowLongPtrA(m_native, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (m_message == WM_INITDIALOG && (window->options() & 0x800000)) {
        SendMessageA(m_native, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_app.largeIcon()));
        SendMessageA(m_native, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_app.smallIcon()));
    }
    send(window, MSG_CREATE);
    return true;
}

bool event_translation::paint()
{
    RECT update {};
    if (!updateRectangle(m_native, update))
        return true;
    m_event.paint = 1;
    m_event.rectangle = { int16_t(update.left), int16_t(update.top), int16_t(update.right - update.left),
        int16_t(update.bottom - update.top) };
    PAINTSTRUCT painting;
    HDC dc = BeginPaint(m_native, &painting);
    const FXWindow::PaintLoan outer = FXWindow::lendPaintDC({ m_window, dc });
    send(m_window, MSG_PAINT, false);
    FXWindow::lendPaintDC(outer);
    EndPaint(m_native, &painting);
    return true;
}

// Keys go to the shell that has the focus, never to the default procedure:
// the toolkit handles the system's key combinations itself.
bool event_translation::key(bool press)
{
    const bool modifier = m_wParam == VK_SHIFT || m_wParam == VK_CONTROL || m_wParam == VK_MENU;
    if (press && modifier && (m_lParam & (1 << 30)))
        return true;
    m_event.type = press ? MSG_KEYPRESS : MSG_KEYRELEASE;
    stampTime();
    POINT cursor {};
    GetCursorPos(&cursor);
    m_event.rootX = cursor.x;
    m_event.rootY = cursor.y;
    ScreenToClient(m_native, &cursor);
    m_event.windowX = cursor.x;
    m_event.windowY = cursor.y;
    m_event.state = fxmodifierstate();
    m_event.code = translateKey(m_event.state, virtualKey(), m_app.inputCodePage());
    if (press)
        m_app.setKeyWindow(m_app.activeShell());
    FXWindow* keyWindow = m_app.keyWindow();
    if (!keyWindow)
        return true;
    if (!m_app.isInputAllowed(keyWindow)) {
        if (press)
            m_app.beep();
        return true;
    }
    send(keyWindow, m_event.type);
    return true;
}

// The event's own scan code tells a right Shift from the left one where
// the key states cannot: with both held they name the left, and Wine takes
// a right Shift sent without the extended flag for the left one.
uint32_t event_translation::virtualKey() const
{
    if (m_wParam != VK_SHIFT)
        return uint32_t(m_wParam);
    const UINT side = MapVirtualKeyA((m_lParam >> 16) & 0xFF, MAPVK_VSC_TO_VK_EX);
    return side == VK_LSHIFT || side == VK_RSHIFT ? side : VK_SHIFT;
}

// Without a capture the system gives a pointer message to the window under
// the pointer. Under X a button held down keeps the pointer with the top
// window it went down in, and that window is then given the motion and the
// release for points over other windows, such as a menu pane posted over it.
// Such a message, taken from the queue, is made the one of the toolkit's
// window under the point, in its coordinates, as the system gives it when
// nothing holds the pointer. A message sent to a window stays its own.
void event_translation::followPointer()
{
    if (GetCapture() || !m_app.isDispatching(m_native, m_message, m_lParam))
        return;
    POINT point { lowSigned(m_lParam), highSigned(m_lParam) };
    ClientToScreen(m_native, &point);
    HWND under = WindowFromPoint(point);
    FXWindow* window = under && under != m_native ? m_app.findWindowFromHandle(under) : nullptr;
    if (!window)
        return;
    ScreenToClient(under, &point);
    m_native = under;
    m_window = window;
    m_lParam = MAKELPARAM(point.x, point.y);
}

// Once the user's own move is seen, a release the system gave to no window
// here is made up for, before the motion is told: the button went up before
// the pointer came where the motion is. A move that another thread or
// program sent or posted, with any place and key flags in it, is no word of
// the user's: while a press or a grab is held it changes nothing, and a
// button held down stays down until the user lets it go.
bool event_translation::move()
{
    const bool users = isUsersMove();
    if (!users && (gesture.buttons || m_app.grabWindow()))
        return true;
    if (users && !catchLostReleases())
        return true;
    return motion();
}

// The user's own move is one that the loop took from the queue, at the place
// of the pointer that the system gave it there, with the buttons down that
// the system has down.
bool event_translation::isUsersMove() const
{
    if (!m_app.isDispatching(m_native, m_message, m_lParam))
        return false;
    POINT root { lowSigned(m_lParam), highSigned(m_lParam) };
    ClientToScreen(m_native, &root);
    return m_app.isDispatchedAt(root.x, root.y) && buttonsInMove(m_wParam) == buttonsHeld();
}

bool event_translation::motion()
{
    if (m_wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))
        followPointer();
    stampTime();
    m_event.windowX = lowSigned(m_lParam);
    m_event.windowY = highSigned(m_lParam);
    m_event.state = fxmodifierstate();
    if (FXWindow* grab = m_app.grabWindow()) {
        RECT client;
        GetClientRect(m_native, &client);
        const bool inside = PtInRect(&client, POINT { m_event.windowX, m_event.windowY });
        const bool wasInside = PtInRect(&client, POINT { m_event.lastX, m_event.lastY });
        if (inside != wasInside) {
            m_event.code = 0;
            send(grab, inside ? MSG_ENTER : MSG_LEAVE);
            m_app.scheduleRefresh();
        }
    }
    pointerArrived();
    const bool repeated = m_native == lastMotionWindow && m_lParam == lastMotionPosition;
    lastMotionWindow = m_native;
    lastMotionPosition = m_lParam;
    if (repeated)
        return true;

    POINT root { m_event.windowX, m_event.windowY };
    ClientToScreen(m_native, &root);
    m_event.rootX = root.x;
    m_event.rootY = root.y;
    if (gesture.buttons)
        gesture.lastSeen = root;
    m_event.code = 0;
    noteMotion(m_event, m_app.dragDelta());
    const int32_t windowX = m_event.windowX;
    const int32_t windowY = m_event.windowY;
    if (FXWindow* receiver = m_app.grabWindow())
        send(receiver, MSG_MOTION);
    else if (m_app.isInputAllowed(m_window))
        send(m_window, MSG_MOTION);
    m_event.lastX = windowX;
    m_event.lastY = windowY;
    return true;
}

// The pointer is over this native window. Without a grab, the windows it
// left and entered since it was last known elsewhere are told so; the
// system is asked to say when it leaves.
void event_translation::pointerArrived()
{
    if (m_native == pointerWindow)
        return;
    if (!m_app.grabWindow()) {
        FXWindow* previous = IsWindow(pointerWindow) ? m_app.findWindowFromHandle(pointerWindow) : nullptr;
        cross(previous, m_window, 0);
        m_app.scheduleRefresh();
    }
    knowPointerIn(m_native);
}

bool event_translation::button(uint32_t type, uint32_t code, bool press)
{
    if (!press)
        followPointer();
    const bool queued = m_app.isDispatching(m_native, m_message, m_lParam);
    stampTime();
    m_event.windowX = lowSigned(m_lParam);
    m_event.windowY = highSigned(m_lParam);
    POINT root { m_event.windowX, m_event.windowY };
    ClientToScreen(m_native, &root);
    m_event.rootX = root.x;
    m_event.rootY = root.y;
    m_event.state = fxmodifierstate();
    // A press or a release can reach a window before any motion over it: in
    // a quick click or drag the move onto it and the button come in one
    // batch of input, and when that move ended a grab, the window's own
    // motion comes after the button. The window is entered first, as that
    // motion would have done, so that it takes the button as its own (a menu
    // entry highlights, and runs on the release).
    if (!m_app.grabWindow())
        pointerArrived();
    m_event.type = type;
    m_event.code = code;
    if (press)
        countPress(m_event, code, m_app.clickSpeed());
    const int32_t windowX = m_event.windowX;
    const int32_t windowY = m_event.windowY;
    FXWindow* receiver = m_app.grabWindow();
    if (!receiver && m_app.isInputAllowed(m_window))
        receiver = m_window;
    const mouse_button& which = mouseButton(code);
    if (press && queued) {
        gesture.buttons |= which.state;
        gesture.pressedIn[code - 1] = receiver ? static_cast<HWND>(nativeWindow(receiver)) : nullptr;
        gesture.lastSeen = root;
    } else {
        gesture.buttons &= ~which.state;
        gesture.pressedIn[code - 1] = nullptr;
    }
    gesture.leftTheProgram = gesture.leftTheProgram && gesture.buttons;
    if (receiver)
        send(receiver, type);
    else if (press)
        m_app.beep();
    m_event.lastX = windowX;
    m_event.lastY = windowY;
    return true;
}

// Without a capture, a button held since a press here and let go where the
// system gives the release to no window of this thread (over the bare
// screen, another program's window, a shell that a modal loop refuses, or
// another top window than the one it went down in, under X) leaves the
// toolkit waiting for a release that never comes: a menu dragged from would
// stay posted. A button that the system has up, with no release of it
// waiting in the queue, gets its release here; so does every held button
// once the pointer has been seen leaving the program, as no release there
// reaches it. The pointer was then over nothing that the program draws: the
// window it was known in is left first. False when the message's window is
// gone meanwhile.
bool event_translation::catchLostReleases()
{
    const uint32_t down = buttonsHeld();
    uint32_t lost = 0;
    for (const mouse_button& held : mouse_buttons) {
        MSG waiting;
        if ((gesture.buttons & held.state) && (gesture.leftTheProgram || !(down & held.state))
            && !PeekMessageA(&waiting, nullptr, held.upMessage, held.upMessage, PM_NOREMOVE | PM_QS_INPUT))
            lost |= held.state;
    }
    if (!lost)
        return true;
    stampTime();
    tellPointerGone();
    const uint32_t state = fxmodifierstate() & ~lost;
    for (const mouse_button& held : mouse_buttons) {
        if (lost & held.state)
            releaseLost(held, state);
    }
    m_window = m_app.findWindowFromHandle(m_native);
    return m_window != nullptr;
}

// The release goes where a release over nothing of the program would have
// gone: to the window that took the press, which is the grab when the press
// went to a grab, and never to a window that did not see the press. It
// comes at the place the pointer was last seen with the button down, away
// from the press: its click is one of its own, and the next press counts
// anew.
void event_translation::releaseLost(const mouse_button& lost, uint32_t state)
{
    gesture.buttons &= ~lost.state;
    gesture.leftTheProgram = gesture.leftTheProgram && gesture.buttons;
    HWND pressed = std::exchange(gesture.pressedIn[lost.code - 1], nullptr);
    FXWindow* receiver = m_app.findWindowFromHandle(pressed);
    if (!receiver || !m_app.isInputAllowed(receiver))
        return;
    POINT position = gesture.lastSeen;
    m_event.rootX = position.x;
    m_event.rootY = position.y;
    ScreenToClient(pressed, &position);
    m_event.windowX = position.x;
    m_event.windowY = position.y;
    m_event.state = state;
    m_event.code = lost.code;
    m_event.clickCount = 1;
    m_event.moved = 1;
    send(receiver, lost.releaseType);
    m_event.lastX = position.x;
    m_event.lastY = position.y;
}

// A leave that finds the pointer over no window of the program, with
// buttons held and nothing holding the pointer, is the last the program
// hears of the gesture: the system gives the release there to no window.
void event_translation::noteLeavingWithButtonsHeld()
{
    if (!gesture.buttons || GetCapture())
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    if (m_app.findWindowAt(cursor.x, cursor.y))
        return;
    gesture.lastSeen = cursor;
    gesture.leftTheProgram = true;
}

// The wheel turns the window under the pointer, or the nearest ancestor that
// takes it, whatever holds the grab or runs a modal loop.
bool event_translation::wheel()
{
    stampTime();
    m_event.rootX = lowSigned(m_lParam);
    m_event.rootY = highSigned(m_lParam);
    m_event.code = uint32_t(int32_t(int16_t(HIWORD(m_wParam))));
    m_event.state = fxmodifierstate();
    FXWindow* receiver = m_app.findWindowAt(m_event.rootX, m_event.rootY);
    if (!receiver)
        return true;
    POINT position { m_event.rootX, m_event.rootY };
    ScreenToClient(nativeWindow(receiver), &position);
    m_event.windowX = position.x;
    m_event.windowY = position.y;
    for (; receiver; receiver = receiver->parent()) {
        if (send(receiver, MSG_MOUSEWHEEL))
            break;
    }
    return true;
}

bool event_translation::captureChanged()
{
    stampTime();
    HWND capture = reinterpret_cast<HWND>(m_lParam);
    if (capture && capture != m_native) {
        // Another window took the capture from the grab's holder (a grab of
        // its own, or the system's): the holder's press is over, and it is
        // told so, as when it is disabled. Its handler may delete it.
        if (m_app.grabWindow() == m_window) {
            m_app.setGrabWindow(nullptr);
            send(m_window, MSG_UNGRABBED);
            m_window = m_app.findWindowFromHandle(m_native);
        }
        if (m_window)
            leave(m_window, nullptr, 1);
        forgetPointerInShell();
    } else if (capture) {
        FXWindow* previous = pointerWindow && pointerWindow != m_native
            ? m_app.findWindowFromHandle(pointerWindow) : nullptr;
        cross(previous, m_window, 1);
        pointerWindow = m_native;
    } else {
        // The window the pointer is over when the grab ends is entered
        // without any motion over it, and its leave must still be told.
        POINT cursor {};
        GetCursorPos(&cursor);
        HWND under = WindowFromPoint(cursor);
        FXWindow* shell = m_window->getShell();
        HWND shellWindow = shell ? nativeWindow(shell) : nullptr;
        if (under == m_native || (shellWindow && IsChild(shellWindow, under))) {
            cross(m_window, m_app.findWindowFromHandle(under), 2);
            knowPointerIn(under);
        } else {
            leave(m_window, nullptr, 2);
            forgetPointerInShell();
        }
    }
    m_app.scheduleRefresh();
    return true;
}

// The pointer left this window's shell: the window it was known in is
// forgotten when it is in that shell. A window of another shell keeps it,
// and gets its leave when the pointer goes.
void event_translation::forgetPointerInShell()
{
    if (pointerWindow && GetAncestor(pointerWindow, GA_ROOT) == GetAncestor(m_native, GA_ROOT))
        pointerWindow = nullptr;
}

// The system's leave can come late for a window the pointer was known in
// before: the pointer has since been followed into the next window, and that
// crossing was told then. A leave is therefore judged for the window the
// pointer is known in now, and told to it. Taking the late one for the
// pointer's would forget the window it is in, whose own leave would then be
// dropped; where the system gives the pointer's motion to no window (over a
// shell that a modal loop refuses, or over another top window than the one a
// held button went down in), nothing else tells it, and a menu pane left that
// way would not give the pointer back to its owner.
bool event_translation::mouseLeft()
{
    FXWindow* known = pointerWindow ? m_app.findWindowFromHandle(pointerWindow) : nullptr;
    if (!known) {
        pointerWindow = nullptr;
        return true;
    }
    POINT cursor {};
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    FXWindow* shell = known->getShell();
    HWND shellWindow = shell ? nativeWindow(shell) : nullptr;
    if (shellWindow && (under == shellWindow || IsChild(shellWindow, under)))
        return true;
    stampTime();
    tellPointerGone();
    return true;
}

// The pointer is over no window of the program: the window it was known in
// and those around it are left.
void event_translation::tellPointerGone()
{
    if (FXWindow* known = pointerWindow ? m_app.findWindowFromHandle(pointerWindow) : nullptr)
        leave(known, nullptr, 0);
    pointerWindow = nullptr;
    m_app.scheduleRefresh();
}

// A modal loop that starts refuses the pointer to the windows of the shells
// it does not run for, and one that ends gives it back, with no motion to
// tell either: the window the application has under the pointer (which a
// grab's end leaves as it was) and those around it are left, and the window
// under the pointer that input may now reach is entered. A grab's holder is
// told of its crossings as the grab goes.
void event_translation::followPointerAcrossLoop()
{
    if (m_app.grabWindow())
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    FXWindow* window = m_app.findWindowFromHandle(under);
    if (!window || !m_app.isInputAllowed(window)) {
        window = nullptr;
        under = nullptr;
    }
    FXWindow* recorded = m_app.cursorWindow();
    if (recorded && !recorded->parent())
        recorded = nullptr;
    if (recorded != window) {
        stampTime();
        m_event.state = fxmodifierstate();
        cross(recorded, window, 0);
        m_app.scheduleRefresh();
    }
    if (under != pointerWindow) {
        pointerWindow = nullptr;
        if (under && IsWindow(under))
            knowPointerIn(under);
    }
}

bool event_translation::setCursor(LRESULT& answer)
{
    answer = 0;
    if (m_app.waitCount()) {
        if (FXCursor* wait = m_app.waitCursor())
            SetCursor(static_cast<HCURSOR>(wait->handle()));
        return true;
    }
    if (m_app.grabWindow())
        return false;
    FXCursor* cursor = m_window->defaultCursor();
    if (cursor && LOWORD(m_lParam) == HTCLIENT) {
        SetCursor(static_cast<HCURSOR>(cursor->handle()));
        return true;
    }
    return false;
}

bool event_translation::palette(LRESULT& answer)
{
    answer = 0;
    FXVisual* visual = m_window->visual();
    HPALETTE colours = visual ? visual->palette() : nullptr;
    if (!colours)
        return true;
    HDC dc = GetDC(m_native);
    HPALETTE previous = SelectPalette(dc, colours, FALSE);
    UINT changed = RealizePalette(dc);
    if (changed != GDI_ERROR && changed > 0)
        InvalidateRect(m_native, nullptr, TRUE);
    SelectPalette(dc, previous, TRUE);
    ReleaseDC(m_native, dc);
    answer = changed == GDI_ERROR ? 0 : LRESULT(changed);
    return true;
}

bool event_translation::renderAllFormats()
{
    if (!m_app.clipboardOwner() || !OpenClipboard(m_native))
        return true;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        FXWindow* owner = m_app.clipboardOwner();
        if (!owner)
            break;
        stampTime();
        m_event.target = format;
        send(owner, MSG_CLIPBOARD_REQUEST);
    }
    CloseClipboard();
    return true;
}

} // namespace

// Only the application makes the native windows of its objects, and it
// names each object around the call: a creation message binds a window to
// the object named then, once, before anything else is bound to it. The
// creation data of any other creation message, which another program may
// send with anything in it, is not even looked at.
void* FXApp::creationBinding(HWND__* window, uint32_t message, intptr_t lParam) const
{
    if (!m_creating || !lParam || GetWindowLongPtrA(window, GWLP_USERDATA))
        return nullptr;
    void* named = message == WM_CREATE ? reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams
                                       : reinterpret_cast<void*>(lParam);
    return named == m_creating ? named : nullptr;
}

// The system sends these messages from this thread's own calls: the end of
// a window, the move of the focus or of the capture. Any other program may
// post or send any window the same, and where a message came from does not
// tell them apart: while this thread serves a message another thread sent
// (a close from a task manager), what its own calls send meanwhile looks sent
// from that thread too. So each is judged by what it claims, against the
// system's state and what the admitted ones before it told:
// - a window gets the focus while GetFocus() answers it. It loses the focus
//   only as the window the last admitted arrival went to, once GetFocus() no
//   longer answers it (the system moves the focus before it tells the old
//   window), so that a loss claimed for a window that does not hold the
//   focus, such as a child of the active shell, changes nothing;
// - a window loses the capture only as the window that holds it, as the
//   toolkit gave it or an admitted change moved it, to the window that
//   GetCapture() then answers (the system moves the capture before it tells
//   the old holder), so that a change claimed for any other window, while
//   nothing holds the capture or another window does, changes nothing;
// - a window ends while its own destruction or an ancestor's, which the
//   thread's window hook saw begin, is under way and the system has hidden
//   it, as DestroyWindow does before the end messages: DestroyWindow calls
//   the hook for the window and the windows it owns, and their children end
//   in the same call, inside their ancestors, without a call of their own.
//   Without the hook nothing tells a genuine end, and every end is admitted.
// A mode's cancel needs no judgement: the translation does nothing for it.
bool FXApp::admitsSystemMessage(HWND__* window, uint32_t message, intptr_t lParam) const
{
    switch (message) {
    case WM_SETFOCUS:
        return GetFocus() == window;
    case WM_KILLFOCUS:
        return window == m_focusWindow && GetFocus() != window;
    case WM_CAPTURECHANGED:
        return window == m_captureWindow && GetCapture() == reinterpret_cast<HWND>(lParam);
    case WM_DESTROY:
    case WM_NCDESTROY:
        return !m_destructionHook || (destructionBegun(window) && !IsWindowVisible(window));
    default:
        return true;
    }
}

void FXApp::noteSystemMessage(HWND__* window, uint32_t message, intptr_t lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        m_focusWindow = window;
        break;
    case WM_KILLFOCUS:
        m_focusWindow = nullptr;
        break;
    case WM_CAPTURECHANGED:
        m_captureWindow = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NCDESTROY:
        std::erase(m_endingWindows, window);
        // The focus and the capture of a window that ends go without a
        // message of their own.
        if (m_focusWindow == window)
            m_focusWindow = nullptr;
        if (m_captureWindow == window)
            m_captureWindow = nullptr;
        break;
    }
}

bool FXApp::destructionBegun(HWND__* window) const
{
    for (HWND ancestor = window; ancestor; ancestor = GetAncestor(ancestor, GA_PARENT)) {
        if (std::find(m_endingWindows.begin(), m_endingWindows.end(), ancestor) != m_endingWindows.end())
            return true;
    }
    return false;
}

// Notes each window DestroyWindow is about to end, unless a hook further
// down the chain, one installed before this one, prevents it. The hooks
// installed after this one run before it, and one of them may still prevent
// the end of a window noted here: the judgement therefore also asks that the
// system hid the window, as it does for an end that goes on, while a
// prevented end leaves a shown window shown; and the toolkit's own call
// forgets the windows it noted that outlive it (destroyNativeWindow).
// Windows that ended without a judged end message (those of other classes,
// such as the system's message boxes) are forgotten here, so that the list
// holds only windows that still exist.
intptr_t __stdcall FXApp::destructionHook(int code, uintptr_t wParam, intptr_t lParam)
{
    const intptr_t prevented = CallNextHookEx(nullptr, code, wParam, lParam);
    FXApp* application = instance();
    if (code == HCBT_DESTROYWND && !prevented && application) {
        std::erase_if(application->m_endingWindows, [](HWND ending) { return !IsWindow(ending); });
        application->m_endingWindows.push_back(reinterpret_cast<HWND>(wParam));
    }
    return prevented;
}

// The windows noted before the call stay: the call may come while their
// own end is under way, from a handler of one of their end messages.
void FXApp::destroyNativeWindow(HWND__* window)
{
    const std::vector<HWND> notedBefore = m_endingWindows;
    DestroyWindow(window);
    std::erase_if(m_endingWindows, [&](HWND ending) {
        return IsWindow(ending) && std::find(notedBefore.begin(), notedBefore.end(), ending) == notedBefore.end();
    });
}

void FXApp::followPointerAcrossLoop()
{
    event_translation(*this, nullptr, 0, 0, 0).followPointerAcrossLoop();
}

intptr_t __stdcall FXApp::windowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (FXApp* application = instance())
        return application->dispatchEvent(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

namespace {

// A message of a dialog on its way through dispatchEvent, which tells the
// dialog procedure whether the translation handled it. The first
// dispatchEvent for that window and message takes it, so that what it sends
// to other windows meanwhile is not counted.
struct dialog_message {
    HWND window;
    UINT message;
    bool handled;
};
dialog_message* pendingDialogMessage = nullptr;

} // namespace

// A dialog procedure answers TRUE for what it handled, with the answer in
// the dialog's result, and FALSE for what the dialog manager should do; it
// never calls the default window procedure itself. Its messages go through
// dispatchEvent like every window's, so an application that overrides it
// sees the dialogs' too.
intptr_t __stdcall FXApp::dialogProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    FXApp* application = instance();
    if (!application)
        return FALSE;
    dialog_message dialog { window, message, false };
    dialog_message* outer = std::exchange(pendingDialogMessage, &dialog);
    const intptr_t answer = application->dispatchEvent(window, message, wParam, lParam);
    pendingDialogMessage = outer;
    if (!dialog.handled)
        return FALSE;
    if (message != WM_INITDIALOG && IsWindow(window))
        SetWindowLongPtrA(window, DWLP_MSGRESULT, answer);
    return TRUE;
}

// Wine finds the window of a wheel turn by hit-testing the window under the
// pointer and drops the turn when the hit test refuses input, as it does for
// the windows of other shells under a modal loop. The wheel goes through
// every loop, so the hook hands such a turn to dispatchEvent itself; the
// system then drops it as it would have.
intptr_t __stdcall FXApp::mouseHook(int code, uintptr_t wParam, intptr_t lParam)
{
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
    FXApp* application = instance();
    if (code >= 0 && wParam == WM_MOUSEWHEEL && static_cast<int>(mouse->wHitTestCode) == HTERROR && application) {
        application->dispatchEvent(mouse->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, HIWORD(mouse->mouseData)),
            MAKELPARAM(mouse->pt.x, mouse->pt.y));
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

intptr_t FXApp::dispatchEvent(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    dialog_message* dialog = pendingDialogMessage;
    if (dialog && dialog->window == window && dialog->message == message)
        pendingDialogMessage = nullptr;
    else
        dialog = nullptr;
    LRESULT answer = 0;
    const bool handled = event_translation(*this, window, message, wParam, lParam).run(answer);
    if (dialog) {
        // What a dialog's translation leaves is the dialog manager's.
        dialog->handled = handled;
        return answer;
    }
    if (handled)
        return answer;
    if (!IsWindow(window))
        return DefWindowProcA(window, message, wParam, lParam);
    if (FXWindow* bound = reinterpret_cast<FXWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        return bound->defaultWindowProc(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}
