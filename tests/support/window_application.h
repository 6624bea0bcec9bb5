#pragma once

#include "tests/support/test_settings.h"
#include "windowing/FXApp.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The beeps the application made, counted instead of sounded.
inline int beeps = 0;

// The one application of a test program of real windows: made before the
// first test with its display open and its root window created, its beeps
// counted in `beeps`. The program's own settings, when it names any, are
// written to its section of the registry first and read as the application
// starts, as an installed program's would be. `prepare` runs before the root
// window is created: the colours the program's pixel checks tell apart.
class WindowApplication : public ::testing::Environment {
public:
    using Settings = std::vector<std::pair<const char*, const char*>>;

    WindowApplication(FXApp*& application, const char16_t* name, Settings settings = {},
        std::function<void(FXApp&)> prepare = {})
        : m_application(application)
        , m_name(name)
        , m_settings(std::move(settings))
        , m_prepare(std::move(prepare))
    {
    }

    void SetUp() override
    {
        FXApp::setBeepSink([] { ++beeps; });
        const std::string program(m_name, m_name + std::char_traits<char16_t>::length(m_name));
        if (!m_settings.empty())
            writeTestSettings(program.c_str(), m_settings);
        m_application = new FXApp(m_name, u"tests");
        ASSERT_TRUE(m_application->initDisplay());
        std::string argument0 = program + ".exe";
        char* arguments[] = { argument0.data(), nullptr };
        int count = 1;
        m_application->init(count, arguments);
        if (m_prepare)
            m_prepare(*m_application);
        m_application->create();
    }

private:
    FXApp*& m_application;
    const char16_t* m_name;
    Settings m_settings;
    std::function<void(FXApp&)> m_prepare;
};
