#include "foundation/startup.h"

#include <algorithm>

namespace {

// Steps enrol from static constructors of other files, so the list's head is
// constant-initialised: it is valid before any constructor runs.
constinit startup_step* enrolled_steps = nullptr;

std::vector<std::string>& steps_run()
{
    static std::vector<std::string> names;
    return names;
}

exit_release_list& exit_releases()
{
    static exit_release_list list;
    return list;
}

void run_exit_releases()
{
    exit_releases().run();
}

}

startup_step::startup_step(int priority, const char* name, void (*run)())
    : m_priority(priority)
    , m_name(name)
    , m_run(run)
    , m_next(enrolled_steps)
{
    enrolled_steps = this;
}

void run_startup_steps()
{
    std::vector<startup_step*> steps;
    for (startup_step* step = enrolled_steps; step; step = step->m_next)
        steps.push_back(step);
    // Enrolment pushed each step in front; put them back in link order.
    std::reverse(steps.begin(), steps.end());
    std::stable_sort(steps.begin(), steps.end(),
        [](const startup_step* a, const startup_step* b) { return a->priority() < b->priority(); });

    // The lists are made before the exit handler is registered, so that the
    // run time destroys them only after the handler has run.
    steps_run();
    exit_releases();
    at_process_exit(run_exit_releases);
    for (startup_step* step : steps) {
        steps_run().push_back(step->name());
        step->m_run();
    }
}

const std::vector<std::string>& startup_steps_run()
{
    return steps_run();
}

void exit_release_list::push(const char* name, void (*release)())
{
    m_entries.push_back({ name, release });
}

void exit_release_list::run()
{
    while (!m_entries.empty()) {
        entry last = m_entries.back();
        m_entries.pop_back();
        m_released.push_back(last.name);
        last.release();
    }
}

void register_exit_release(const char* name, void (*release)())
{
    exit_releases().push(name, release);
}

// All steps have enrolled at priority 101; this runs right after them.
__attribute__((constructor(102))) static void start_up()
{
    run_startup_steps();
}
