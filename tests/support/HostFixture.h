// The gtest fixture for tests that talk to a host: a running host with one drawing view for each test.
#pragma once

#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Open()); }

    TestHost& Host() { return m_host; }
    CHostMainFrame* MainFrame() const { return m_host.MainFrame(); }
    CHostView* View() const { return m_host.View(); }
    CHostDocument* Document() const { return m_host.Document(); }

private:
    TestHost m_host;
};
