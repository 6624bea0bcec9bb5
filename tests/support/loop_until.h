#pragma once

#include "windowing/FXApp.h"

#include <functional>

// Runs the application's modal loop for `window` (and so its update walks)
// until `done` holds, asking it from a timer after a millisecond (the least
// wait the loop takes without a report) and then every `period` ms, for at
// most `limit` ms. Whether it held.
inline bool fxloopuntil(FXApp& application, FXWindow* window, const std::function<bool()>& done,
    uint32_t limit = 5000, int32_t period = 20)
{
    class Asker : public FXObject {
    public:
        Asker(FXApp& application, FXWindow* window, const std::function<bool()>& done, uint32_t limit,
            int32_t period)
            : m_application(application)
            , m_window(window)
            , m_done(done)
            , m_deadline(FXApp::tickCount() + limit)
            , m_period(period)
        {
        }
        int handleMessage(FXObject*, FXSelector, void*) override
        {
            held = m_done();
            if (held || static_cast<int32_t>(FXApp::tickCount() - m_deadline) >= 0)
                m_application.endModalLoop(m_window, 0);
            else
                m_application.addTimeout(m_period, this, 0);
            return 1;
        }
        bool held { false };

    private:
        FXApp& m_application;
        FXWindow* m_window;
        const std::function<bool()>& m_done;
        uint32_t m_deadline;
        int32_t m_period;
    } asker(application, window, done, limit, period);

    application.scheduleRefresh();
    application.addTimeout(1, &asker, 0);
    application.runModalLoop(window);
    return asker.held;
}
