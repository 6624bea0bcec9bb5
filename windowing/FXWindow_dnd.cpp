// FXWindow's two sides of drag and drop between the toolkit's windows, in
// this program and in others: the drop target's answers, and the drag
// source's offer, its pursuit of the pointer from window to window, and the
// drop. The private messages themselves are translated in
// drag_messages.cpp.
#include "windowing/FXWindow.h"

#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/data_transfer.h"
#include "windowing/drag_messages.h"
#include "windowing/drag_protocol.h"
#include "windowing/message_words.h"
#include "windowing/native_window.h"
#include "windowing/transfer_sections.h"

#include <windows.h>

namespace {

// Makes the "XdndTypeList" section and writes the count and the types. The
// name may already stand for a section made by another drag (of this or
// another program), perhaps smaller: nothing is written unless the view
// holds the whole list.
HANDLE publishTypeList(const uint32_t* types, uint32_t count)
{
    const uint64_t bytes = sharedTypesSectionSize(count);
    HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, DWORD(bytes >> 32),
        DWORD(bytes), drag_protocol::type_list_name);
    if (!section)
        return nullptr;
    bool written = false;
    {
        section_view view(section, true);
        written = writeSharedTypes(view.bytes(), view.size(), types, count);
    }
    if (!written) {
        CloseHandle(section);
        return nullptr;
    }
    return section;
}

// Forgets everything the drag source's side knows of the window it is over.
void forgetDropWindow(FXApp& application, HWND window, int32_t x, int32_t y)
{
    application.setDropWindow(window);
    application.setAcceptedAction(0);
    application.setAwaitingStatus(false);
    application.setStatusReceived(false);
    application.setDropRectangle({ int16_t(x), int16_t(y), int16_t(window ? 1 : 0), int16_t(window ? 1 : 0) });
}

void closeTypeList(FXApp& application)
{
    if (void* section = application.typeListSection())
        CloseHandle(section);
    application.setTypeListSection(nullptr);
}

bool isStatus(UINT message)
{
    return message >= drag_protocol::status && message <= drag_protocol::status + drag_protocol::highest_action;
}

// The drag source's wait for the drop window's answer (`finished` or a
// status): each pass takes every waiting message, dispatching it, and fires
// the due timers. Only an answer to the source's own window counts. A
// request for the data from the drop window shows that the drop goes on: it
// starts the count again once it is answered with data. Any other request
// is answered or refused as the window procedure would, and changes nothing
// of the wait.
bool awaitAnswer(FXApp& application, HWND source, bool finished)
{
    return drag_protocol::awaitPeer([&] {
        auto outcome = drag_protocol::pass_outcome::nothing;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd == source && message.message == drag_protocol::request) {
                if (answerDataRequest(application, source, message.wParam, message.lParam))
                    outcome = drag_protocol::pass_outcome::progress;
                continue;
            }
            // A status carries the rectangle in place of its sender.
            const bool answer = message.hwnd == source
                && (finished ? message.message == drag_protocol::finished
                            && HWND(message.lParam) == application.dropWindow()
                             : isStatus(message.message));
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (answer)
                return drag_protocol::pass_outcome::answer;
        }
        application.fireDueTimers();
        return outcome;
    });
}

} // namespace

bool FXWindow::isDropTarget() const
{
    return app()->dropTarget() == this;
}

void FXWindow::acceptDrop(uint8_t action)
{
    FXApp* application = app();
    uint8_t accepted = 0;
    if (action != 0)
        accepted = action == 1 ? application->requestedAction() : action;
    application->setAcceptedAction(accepted);
}

uint8_t FXWindow::dropAction() const
{
    return app()->requestedAction();
}

uint8_t FXWindow::acceptedDropAction() const
{
    return app()->acceptedAction();
}

bool FXWindow::isDragging() const
{
    return app()->dragSource() == this;
}

bool FXWindow::beginDrag(const uint32_t* types, uint32_t count)
{
    if (!handle()) {
        fxreporterror(u"%s::beginDrag: window has not yet been created.\n", className());
        return false;
    }
    if (isDragging())
        return false;
    if (!types || count == 0) {
        fxreporterror(u"%s::beginDrag: should have at least one type to drag.\n", className());
        return false;
    }
    HANDLE section = publishTypeList(types, count);
    if (!section)
        return false;
    FXApp& application = *app();
    // A source deleted while it dragged left its list behind.
    closeTypeList(application);
    application.setTypeListSection(section);
    forgetDropWindow(application, nullptr, 0, 0);
    application.setDragSource(this);
    return true;
}

bool FXWindow::handleDrag(int32_t rootX, int32_t rootY, uint8_t action)
{
    if (!handle()) {
        fxreporterror(u"%s::handleDrag: window has not yet been created.\n", className());
        return false;
    }
    // Action 5 would post the first status message in place of a position.
    if (action < 2 || action > drag_protocol::highest_action) {
        fxreporterror(u"%s::handleDrag: illegal drag action.\n", className());
        return false;
    }
    if (!isDragging())
        return false;
    FXApp& application = *app();
    const HWND self = nativeWindow(this);
    const HWND under
        = drag_protocol::awareWindowOf(WindowFromPoint(POINT { rootX, rootY }), application.awareAtom());
    bool entered = false;
    if (under != application.dropWindow()) {
        if (HWND old = application.dropWindow())
            PostMessageA(old, drag_protocol::leave, 0, LPARAM(self));
        forgetDropWindow(application, under, rootX, rootY);
        if (under)
            PostMessageA(under, drag_protocol::enter, 0, LPARAM(self));
        entered = true;
    }
    const HWND target = application.dropWindow();
    if (!target)
        return true;
    const FXRectangle& valid = application.dropRectangle();
    const bool inside = rootX >= valid.x && rootY >= valid.y && rootX < valid.x + valid.w
        && rootY < valid.y + valid.h;
    if (!entered && inside)
        return true;
    if (!application.awaitingStatus()) {
        PostMessageA(target, drag_protocol::position + action, packWords(rootX, rootY), LPARAM(self));
        application.setAwaitingStatus(true);
    }
    return true;
}

bool FXWindow::endDrag(bool drop)
{
    if (!handle()) {
        fxreporterror(u"%s::endDrag: window has not yet been created.\n", className());
        return false;
    }
    if (!isDragging())
        return false;
    // The waits dispatch messages, whose handlers may delete this window:
    // from here on only the application and the handle are used.
    FXApp& application = *app();
    const HWND self = nativeWindow(this);
    bool finished = false;
    if (application.statusReceived() && drop) {
        if (application.awaitingStatus())
            awaitAnswer(application, self, false);
        application.setAwaitingStatus(false);
        if (application.acceptedAction() != 0 && application.dropWindow()) {
            PostMessageA(application.dropWindow(), drag_protocol::drop, 0, LPARAM(self));
            finished = awaitAnswer(application, self, true);
        } else if (application.dropWindow()) {
            PostMessageA(application.dropWindow(), drag_protocol::leave, 0, LPARAM(self));
        }
    } else if (application.dropWindow()) {
        PostMessageA(application.dropWindow(), drag_protocol::leave, 0, LPARAM(self));
    }
    closeTypeList(application);
    forgetDropWindow(application, nullptr, 0, 0);
    application.setDragSource(nullptr);
    return finished;
}
