#pragma once

#include "foundation/fxreport.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

// The texts of the reports made while a CapturedReports test runs, in order.
inline std::vector<std::u16string> reports;

// A test fixture that captures every report of its test instead of showing
// it; a test that expects none checks that `reports` stayed empty.
class CapturedReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        reports.clear();
        m_previous = fxsetreportsink(capture);
    }
    void TearDown() override { fxsetreportsink(m_previous); }

private:
    static void capture(report_kind, const char16_t* text) { reports.push_back(text); }

    report_sink m_previous { nullptr };
};
