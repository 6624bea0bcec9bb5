#pragma once

#include "tests/support/plain_window.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

// A thread of its own with plain windows (a top one, a child of it and
// another top one), standing for another program: what it is posted runs
// there. Each data request (0x8001) posted to its windows goes to its
// handler instead of their procedure.
class PeerThread {
public:
    using request_handler = std::function<void(HWND peer, const MSG& request)>;

    explicit PeerThread(request_handler onRequest = {})
        : m_onRequest(std::move(onRequest))
    {
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, run, this, 0, &m_threadId);
        WaitForSingleObject(m_ready, INFINITE);
    }
    ~PeerThread()
    {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

    HWND window() const { return m_window; }
    HWND child() const { return m_child; }
    HWND other() const { return m_other; }

    // Starts the job on the peer's thread; done() tells when it has ended.
    void start(std::function<void()> job)
    {
        m_done = false;
        m_job = std::move(job);
        PostMessageA(m_window, WM_APP, 0, 0);
    }
    bool done() const { return m_done; }

private:
    static constexpr UINT data_request = 0x8001;

    static DWORD WINAPI run(void* parameter)
    {
        auto& peer = *static_cast<PeerThread*>(parameter);
        PlainWindow window;
        PlainWindow child(window.handle());
        PlainWindow other;
        peer.m_window = window.handle();
        peer.m_child = child.handle();
        peer.m_other = other.handle();
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(peer.m_ready);
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (message.message == data_request && peer.m_onRequest)
                peer.m_onRequest(message.hwnd, message);
            else if (message.message == WM_APP && message.hwnd == peer.m_window) {
                peer.m_job();
                peer.m_done = true;
            } else
                DispatchMessageA(&message);
        }
        return 0;
    }

    request_handler m_onRequest;
    std::function<void()> m_job;
    std::atomic<bool> m_done { false };
    HANDLE m_ready { nullptr };
    HANDLE m_thread { nullptr };
    DWORD m_threadId { 0 };
    HWND m_window { nullptr };
    HWND m_child { nullptr };
    HWND m_other { nullptr };
};
