#pragma once

class FXApp;
class FXWindow;

// Watches a window across a call that may delete it, as a handler that the
// window hands a message to may: a deleted window is forgotten in every watch
// of it (FXApp::forgetWindow). While the watch says the window is there, the
// caller may go on with it; once it says not, nothing of the window is read.
class window_watch {
public:
    explicit window_watch(FXWindow* window);
    ~window_watch();
    window_watch(const window_watch&) = delete;
    window_watch& operator=(const window_watch&) = delete;

    // Whether the window has not been deleted since the watch began.
    bool alive() const { return m_window != nullptr; }
    // The application's note that the window is being deleted.
    void forget(const FXWindow* window)
    {
        if (m_window == window)
            m_window = nullptr;
    }

private:
    FXApp& m_app;
    const FXWindow* m_window;
};
