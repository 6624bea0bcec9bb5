// The application's event loop: timers, the turn, the update walk and the
// modal loops. One thread runs everything; tick counts are 32-bit
// milliseconds compared through their signed difference, so that the order
// holds across the count's wrap.
#include "windowing/FXApp.h"

#include "foundation/fxreport.h"
#include "windowing/FXRootWindow.h"

#include <utility>
#include <windows.h>

namespace {

uint32_t systemTickCount()
{
    return GetTickCount();
}

FXApp::tick_source currentTickSource = systemTickCount;

// Whether `due` has come by `now`, the count's wrap included.
bool isDue(uint32_t due, uint32_t now)
{
    return static_cast<int32_t>(due - now) <= 0;
}

} // namespace

FXApp::tick_source FXApp::setTickSource(tick_source source)
{
    tick_source previous = currentTickSource;
    currentTickSource = source ? source : systemTickCount;
    return previous;
}

uint32_t FXApp::tickCount()
{
    return currentTickSource();
}

FXTimeoutRecord* FXApp::addTimeout(int32_t milliseconds, FXObject* target, uint32_t message)
{
    if (milliseconds < 1)
        fxreporterror(u"%s::addTimeout: wait time should be greater than 0\n", className());
    FXTimeoutRecord* timer = m_timerFreeList;
    if (timer)
        m_timerFreeList = timer->next;
    else
        timer = new FXTimeoutRecord;
    timer->target = target;
    timer->message = message;
    timer->due = tickCount() + static_cast<uint32_t>(milliseconds);
    // In front of the first record due at the same time or later: among
    // equal due times the newest fires first.
    FXTimeoutRecord** cell = &m_timers;
    while (*cell && static_cast<int32_t>((*cell)->due - timer->due) < 0)
        cell = &(*cell)->next;
    timer->next = *cell;
    *cell = timer;
    return timer;
}

FXTimeoutRecord* FXApp::removeTimeout(FXTimeoutRecord* timer)
{
    for (FXTimeoutRecord** cell = &m_timers; timer && *cell; cell = &(*cell)->next) {
        if (*cell == timer) {
            *cell = timer->next;
            recycleTimer(timer);
            break;
        }
    }
    return nullptr;
}

void FXApp::recycleTimer(FXTimeoutRecord* timer)
{
    timer->next = m_timerFreeList;
    m_timerFreeList = timer;
}

void FXApp::fireDueTimers(uint32_t now)
{
    // A handler may add or remove timers: the head is read again each time.
    while (m_timers && isDue(m_timers->due, now)) {
        FXTimeoutRecord* timer = m_timers;
        m_timers = timer->next;
        if (timer->target
            && timer->target->handleMessage(this, fxmakeselector(MSG_TIMEOUT, timer->message & 0xFFFF), &m_event))
            m_needsUpdate = true;
        recycleTimer(timer);
    }
}

bool FXApp::waitNextEvent(tagMSG& record, bool blocking)
{
    record.message = 0;
    fireDueTimers(tickCount());
    // A timer's handler that ended the innermost loop ends the turn too:
    // waiting on would hold the loop until some later input.
    if (m_invocation && m_invocation->done)
        return false;
    if (m_refresher) {
        stepUpdateWalk();
        return false;
    }
    if (takeMessage(record))
        return true;
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT) == WAIT_OBJECT_0)
        return takeMessage(record);
    if (m_needsUpdate) {
        m_needsUpdate = false;
        m_refresher = m_root;
        return false;
    }
    if (!m_afterFirstPaint.empty()) {
        runAfterFirstPaint();
        return false;
    }
    if (!blocking)
        return false;
    if (takeMessage(record))
        return true;
    DWORD wait = INFINITE;
    if (m_timers) {
        const int32_t left = static_cast<int32_t>(m_timers->due - tickCount());
        if (left <= 0)
            return false;
        wait = static_cast<DWORD>(left);
    }
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT) != WAIT_OBJECT_0)
        return false;
    return takeMessage(record);
}

// Takes the next waiting message; what waited for the first page runs before
// the first key or pointer message is handled.
bool FXApp::takeMessage(tagMSG& record)
{
    if (!PeekMessageA(&record, nullptr, 0, 0, PM_REMOVE))
        return false;
    const bool input = (record.message >= WM_KEYFIRST && record.message <= WM_KEYLAST)
        || (record.message >= WM_MOUSEFIRST && record.message <= WM_MOUSELAST);
    if (input)
        runAfterFirstPaint();
    return true;
}

uint32_t FXApp::afterFirstPaint(std::function<void()> step)
{
    m_afterFirstPaint.push_back({ ++m_lastStepNumber, std::move(step) });
    return m_lastStepNumber;
}

void FXApp::cancelAfterFirstPaint(uint32_t step)
{
    std::erase_if(m_afterFirstPaint, [step](const deferred_step& waiting) { return waiting.number == step; });
}

void FXApp::runAfterFirstPaint()
{
    // One at a time from the list, so that a step may cancel or add others.
    while (!m_afterFirstPaint.empty()) {
        std::function<void()> step = std::move(m_afterFirstPaint.front().run);
        m_afterFirstPaint.erase(m_afterFirstPaint.begin());
        step();
    }
}

void FXApp::stepUpdateWalk()
{
    FXWindow* visited = m_refresher;
    visited->handleMessage(this, fxmakeselector(MSG_UPDATE, 0), &m_event);
    // A window deleted in its update has moved the walk to its parent, so
    // the field is read again rather than kept.
    FXWindow* window = m_refresher;
    if (!window)
        return;
    // A shell the walk moved to during another window's update (the shell
    // asked for layout, or a window in it was deleted) is updated next, and so
    // laid out in this walk, before the walk goes on into it.
    if (window != visited && (window->flags() & FXWindow::FLAG_SHELL))
        return;
    HWND native = static_cast<HWND>(window->handle());
    if (window->isShown() && !window->isLayoutPending() && native && !IsWindowVisible(native))
        ShowWindow(native, SW_SHOWNOACTIVATE);
    if (window->firstChild()) {
        m_refresher = window->firstChild();
        return;
    }
    while (window && !window->nextSibling())
        window = window->parent();
    m_refresher = window ? window->nextSibling() : nullptr;
}

void FXApp::dispatch(const tagMSG& record)
{
    const tagMSG* outer = std::exchange(m_dispatched, &record);
    TranslateMessage(&record);
    DispatchMessageA(&record);
    m_dispatched = outer;
}

bool FXApp::isDispatching(HWND__* window, uint32_t message, intptr_t lParam) const
{
    return m_dispatched && m_dispatched->hwnd == window && m_dispatched->message == message &&
        m_dispatched->lParam == lParam;
}

bool FXApp::isDispatchedAt(int32_t rootX, int32_t rootY) const
{
    return m_dispatched && m_dispatched->pt.x == rootX && m_dispatched->pt.y == rootY;
}

bool FXApp::hasPendingEvent()
{
    MSG record;
    return PeekMessageA(&record, nullptr, 0, 0, PM_NOREMOVE);
}

void FXApp::processOneEvent()
{
    MSG record;
    if (waitNextEvent(record, true))
        dispatch(record);
}

void FXApp::refresh()
{
    if (m_displayOpen) {
        while (m_refresher)
            stepUpdateWalk();
    }
    GdiFlush();
}

void FXApp::forceRefresh()
{
    m_root->forceRefresh();
}

// The window under the pointer is judged again as the loop starts and once
// it has ended: the loop refuses the pointer to other shells' windows.
int32_t FXApp::runModalLoop(FXWindow* window)
{
    int32_t code = 0;
    {
        FXInvocation invocation(&m_invocation, window, 1);
        followPointerAcrossLoop();
        while (!invocation.done)
            processOneEvent();
        code = invocation.code;
    }
    followPointerAcrossLoop();
    return code;
}

bool FXApp::drainEvents(FXWindow* window)
{
    bool ended = false;
    {
        FXInvocation invocation(&m_invocation, window, 1);
        followPointerAcrossLoop();
        // Turns that never block: a message seen waiting may be gone by its
        // turn (a timer handler took it), and the diskette build must go on
        // then.
        while (!invocation.done && hasPendingEvent()) {
            MSG record;
            if (waitNextEvent(record, false))
                dispatch(record);
        }
        ended = invocation.done;
    }
    followPointerAcrossLoop();
    return !ended;
}

bool FXApp::isModal(const FXWindow* window) const
{
    for (const FXInvocation* invocation = m_invocation; invocation; invocation = invocation->upper) {
        if (invocation->window == window && invocation->modality)
            return true;
    }
    return false;
}

void FXApp::endModalLoop(const FXWindow* window, int32_t code)
{
    if (!isModal(window))
        return;
    for (FXInvocation* invocation = m_invocation; invocation; invocation = invocation->upper) {
        invocation->done = true;
        if (invocation->window == window && invocation->modality) {
            invocation->code = code;
            return;
        }
        invocation->code = 0;
    }
}

void FXApp::stop(int32_t code)
{
    for (FXInvocation* invocation = m_invocation; invocation; invocation = invocation->upper) {
        invocation->done = true;
        invocation->code = invocation->upper ? 0 : code;
    }
}

bool FXApp::isInputAllowed(const FXWindow* window) const
{
    const FXInvocation* invocation = m_invocation;
    if (!invocation || !invocation->modality || !invocation->window)
        return true;
    const FXWindow* shell = window ? window->getShell() : nullptr;
    if (shell == invocation->window)
        return true;
    return shell && shell->allowsInputWhenModal();
}
