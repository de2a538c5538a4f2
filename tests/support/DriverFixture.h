// The gtest fixture for tests that run commands as the user runs them: a running host with one drawing
// view and the host's command driver on its main window, which ends its command before the host closes.
#pragma once

#include "host/HostCommandDriver.h"
#include "tests/support/HostFixture.h"

#include <memory>

class DriverFixture : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_driver = std::make_unique<CHostCommandDriver>(MainFrame());
    }
    void TearDown() override { m_driver.reset(); }

    CHostCommandDriver& Driver() { return *m_driver; }

    std::unique_ptr<CHostCommandDriver> m_driver;
};
