#pragma once

#include <string>
#include <vector>

// The program's fixed start-up order. Each step names its priority; the steps
// run lowest priority first, all before `main`, and among steps of one
// priority in the order the linker placed them (nothing at one priority may
// depend on another's order). Releases registered while the steps run are
// run at exit, the most recent first.
//
// GCC keeps priorities below 101 for itself and orders equal priorities its
// own way, so the steps do not use constructor priorities: each only enrols
// itself, and one start-up routine runs them all in this order.
enum startup_priority : int {
    STARTUP_PROGRAM_PATH = 20,
    STARTUP_ROOT_DIRSPACE = 21,
    STARTUP_MESSAGE_CATALOGUE = 22,
    // The Unicode library's data, handed to it before anything uses it.
    STARTUP_UNICODE_DATA = 23,
    STARTUP_RUNTIME = 32,
    STARTUP_MODULES = 64,
    // The application's own module: still among the modules, but last of all.
    STARTUP_APPLICATION_MODULE = 65,
};

class startup_step {
public:
    startup_step(int priority, const char* name, void (*run)());

    int priority() const { return m_priority; }
    const char* name() const { return m_name; }

private:
    friend void run_startup_steps();
    int m_priority;
    const char* m_name;
    void (*m_run)();
    startup_step* m_next;
};

// Enrols `function` as a start-up step of the given priority.
#define ZN_STARTUP_STEP(priority, function) \
    [[maybe_unused]] static startup_step function##_startup_step __attribute__((init_priority(101))) { priority, #function, function }

// Runs every enrolled step in start-up order; called once, before `main`.
void run_startup_steps();

// The names of the steps in the order they ran.
const std::vector<std::string>& startup_steps_run();

// A list of releases run in reverse order of registration.
class exit_release_list {
public:
    void push(const char* name, void (*release)());
    void run();
    const std::vector<std::string>& released() const { return m_released; }

private:
    struct entry {
        const char* name;
        void (*release)();
    };
    std::vector<entry> m_entries;
    std::vector<std::string> m_released;
};

// Registers a release to run at exit, after `main` returns.
void register_exit_release(const char* name, void (*release)());

// Runs `run` once when the process ends, while the system's services still
// work, so that a release may still call them. The platform file gives it.
void at_process_exit(void (*run)());
