// The window procedure's part of drag and drop between toolkit windows: the
// dropping side follows the dragging window's messages and tells its own
// windows, and the dragging side takes the drop window's statuses and
// answers its requests for the data. Every message but the status names its
// sender's native window in its second parameter; on the dropping side only
// the drag's peer is listened to, and only a window of the toolkit's
// becomes the peer.
#include "windowing/drag_messages.h"

#include "foundation/FXEventRecord.h"
#include "foundation/fxmemory.h"
#include "windowing/FXApp.h"
#include "windowing/FXWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/drag_protocol.h"
#include "windowing/message_words.h"
#include "windowing/transfer_sections.h"

#include <windows.h>

#include <vector>

namespace {

class drag_translation {
public:
    drag_translation(FXApp& application, HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam)
        : m_app(application)
        , m_event(application.event())
        , m_native(window)
        , m_message(message)
        , m_wParam(wParam)
        , m_lParam(lParam)
        , m_sender(reinterpret_cast<HWND>(lParam))
    {
    }

    bool run();

private:
    void send(FXWindow* receiver, uint32_t type);
    void onEnter();
    void onLeave();
    void onPosition();
    void onStatus();
    void onDrop();
    void leaveDropTarget();
    bool fromPeer() const { return m_sender && m_sender == m_app.dragPeer(); }

    FXApp& m_app;
    FXEventRecord& m_event;
    HWND m_native;
    uint32_t m_message;
    uintptr_t m_wParam;
    intptr_t m_lParam;
    HWND m_sender;
};

bool drag_translation::run()
{
    using namespace drag_protocol;
    if (m_message == request)
        answerDataRequest(m_app, m_native, m_wParam, m_lParam);
    else if (m_message == enter)
        onEnter();
    else if (m_message == leave)
        onLeave();
    else if (m_message >= position && m_message <= position + highest_action)
        onPosition();
    else if (m_message >= status && m_message <= status + highest_action)
        onStatus();
    else if (m_message == drop)
        onDrop();
    else
        // A reply counts only inside the wait for it; one that arrives
        // outside is dropped, and its handle, which may name one of this
        // process's own, is not touched.
        return m_message == reply;
    return true;
}

void drag_translation::send(FXWindow* receiver, uint32_t type)
{
    m_event.type = type;
    if (receiver->handleMessage(&m_app, fxmakeselector(type, 0), &m_event))
        m_app.scheduleRefresh();
}

void drag_translation::leaveDropTarget()
{
    if (FXWindow* target = m_app.dropTarget()) {
        m_app.setDropTarget(nullptr);
        send(target, MSG_DND_LEAVE);
    }
}

// The dragged types come from the section the dragging program wrote; a
// missing section, one too small for the count it begins with, or a list
// longer than any drag offers gives none. A sender that is no toolkit
// window is no peer: every answer of the drag would go to it.
void drag_translation::onEnter()
{
    if (!drag_protocol::awareWindowOf(m_sender, m_app.awareAtom()))
        return;
    // A peer that went without leaving leaves now.
    leaveDropTarget();
    m_app.setDragPeer(m_sender);
    m_app.setDragTypes(nullptr, 0);
    HANDLE section = OpenFileMappingA(FILE_MAP_READ, FALSE, drag_protocol::type_list_name);
    if (!section)
        return;
    {
        section_view view(section, false);
        std::vector<uint32_t> types;
        if (readSharedTypes(view.bytes(), view.size(), types))
            m_app.setDragTypes(types.data(), uint32_t(types.size()));
    }
    CloseHandle(section);
}

void drag_translation::onLeave()
{
    if (!fromPeer())
        return;
    m_event.time = GetMessageTime();
    leaveDropTarget();
    m_app.setDragTypes(nullptr, 0);
    m_app.setDragPeer(nullptr);
}

void drag_translation::onPosition()
{
    if (!fromPeer())
        return;
    m_app.setRequestedAction(uint8_t(m_message - drag_protocol::position));
    m_event.time = GetMessageTime();
    m_event.rootX = lowSigned(m_wParam);
    m_event.rootY = highSigned(m_wParam);
    m_app.setAcceptedAction(0);
    m_app.setDropRectangle({ int16_t(m_event.rootX), int16_t(m_event.rootY), 1, 1 });
    FXWindow* under = m_app.findWindowAt(m_event.rootX, m_event.rootY);
    if (under != m_app.dropTarget()) {
        leaveDropTarget();
        if (under && under->isDropEnabled()) {
            m_app.setDropTarget(under);
            send(under, MSG_DND_ENTER);
        }
    }
    // The enter handler may have deleted the target, which forgets it.
    if (FXWindow* target = m_app.dropTarget()) {
        POINT point { m_event.rootX, m_event.rootY };
        ScreenToClient(static_cast<HWND>(target->handle()), &point);
        m_event.windowX = point.x;
        m_event.windowY = point.y;
        send(target, MSG_DND_MOTION);
    }
    // An action past the last would name another message: it refuses.
    uint8_t accepted = m_app.acceptedAction();
    if (accepted > drag_protocol::highest_action)
        accepted = 0;
    const FXRectangle& valid = m_app.dropRectangle();
    PostMessageA(m_app.dragPeer(), drag_protocol::status + accepted, packWords(valid.x, valid.y),
        LPARAM(packWords(valid.w, valid.h)));
}

// The status is the one message whose second parameter is not its sender:
// it carries the rectangle's size. The dragging side takes it while it drags
// over a window, on its own window.
void drag_translation::onStatus()
{
    FXWindow* source = m_app.dragSource();
    if (!source || source->handle() != m_native || !m_app.dropWindow())
        return;
    m_app.setAcceptedAction(uint8_t(m_message - drag_protocol::status));
    m_app.setDropRectangle({ int16_t(lowSigned(m_wParam)), int16_t(highSigned(m_wParam)),
        int16_t(lowSigned(m_lParam)), int16_t(highSigned(m_lParam)) });
    m_app.setStatusReceived(true);
    m_app.setAwaitingStatus(false);
}

void drag_translation::onDrop()
{
    if (!fromPeer())
        return;
    if (FXWindow* target = m_app.dropTarget()) {
        m_event.time = GetMessageTime();
        m_app.setDropTarget(nullptr);
        send(target, MSG_DND_DROP);
    }
    PostMessageA(m_app.dragPeer(), drag_protocol::finished, 0, LPARAM(m_native));
    m_app.setDragTypes(nullptr, 0);
    m_app.setDragPeer(nullptr);
}

} // namespace

// Only the window the drag is over, or one inside it, is answered: a request
// from any other gets no reply at all, so that no stranger has the data, or
// a reply of ours, sent wherever it names. Nor is a window of this program's
// own thread, which takes a drag's data from its source directly and never
// asks: a section shared with it would stay open here, unread.
bool answerDataRequest(FXApp& application, HWND__* window, uintptr_t type, intptr_t requesterWindow)
{
    const HWND requester = reinterpret_cast<HWND>(requesterWindow);
    const HWND drop = application.dropWindow();
    FXWindow* source = application.dragSource();
    if (!source || !drop || !IsWindow(requester) || (requester != drop && !IsChild(drop, requester))
        || GetWindowThreadProcessId(requester, nullptr) == GetCurrentThreadId())
        return false;
    application.event().time = GetMessageTime();
    uint8_t* data = nullptr;
    const uint32_t size = fxgetdnddata(&application, source, uint32_t(type), data);
    void* section = fxsharedata(requester, data, size);
    fxrelease(&data);
    PostMessageW(requester, drag_protocol::reply, reinterpret_cast<WPARAM>(section),
        reinterpret_cast<LPARAM>(window));
    return section != nullptr;
}

bool translateDragMessage(FXApp& application, HWND__* window, uint32_t message, uintptr_t wParam,
    intptr_t lParam)
{
    return drag_translation(application, window, message, wParam, lParam).run();
}
