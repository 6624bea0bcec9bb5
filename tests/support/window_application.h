#pragma once

#include "windowing/FXApp.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

// The beeps the application made, counted instead of sounded.
inline int beeps = 0;

// The one application of a test program of real windows: made before the
// first test with its display open and its root window created, its beeps
// counted in `beeps`.
class WindowApplication : public ::testing::Environment {
public:
    WindowApplication(FXApp*& application, const char16_t* name)
        : m_application(application)
        , m_name(name)
    {
    }

    void SetUp() override
    {
        FXApp::setBeepSink([] { ++beeps; });
        m_application = new FXApp(m_name, u"tests");
        ASSERT_TRUE(m_application->initDisplay());
        m_application->create();
    }

private:
    FXApp*& m_application;
    const char16_t* m_name;
};
