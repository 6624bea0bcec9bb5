#pragma once

#include "foundation/FXObject.h"
#include "windowing/FXApp.h"

#include <functional>
#include <utility>

// Calls its function from the application's timer, every 100 ms, until it
// answers true, then ends the window's modal loop; the update walk runs in
// the turns between. Start it with addTimeout(…, &step, 1) before
// runModalLoop(window).
class UntilDoneInTheLoop : public FXObject {
public:
    UntilDoneInTheLoop(FXApp& application, FXWindow* window, std::function<bool()> step)
        : m_application(application)
        , m_window(window)
        , m_step(std::move(step))
    {
    }
    int handleMessage(FXObject*, FXSelector, void*) override
    {
        if (m_step())
            m_application.endModalLoop(m_window, 0);
        else
            m_application.addTimeout(100, this, 1);
        return 1;
    }

private:
    FXApp& m_application;
    FXWindow* m_window;
    std::function<bool()> m_step;
};

// Runs the window's modal loop until the step answers true.
inline void runUntil(FXApp& application, FXWindow* window, std::function<bool()> step)
{
    UntilDoneInTheLoop loop(application, window, std::move(step));
    application.addTimeout(100, &loop, 1);
    application.runModalLoop(window);
}
