// The gtest fixture for tests that run commands as the user runs them: a running host with one drawing
// view and the host's command driver on its main window, which ends its command before the host closes.
#pragma once

#include "core/document/ObjManage.h"
#include "host/HostCommandDriver.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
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

// The driver fixture with the drawing's object manager at hand and, on demand, a raster surface the
// view draws into; the view is taken off the raster before the raster goes.
class RasterDriverBase : public DriverFixture {
protected:
    void TearDown() override
    {
        DriverFixture::TearDown();
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }

    CObjManage& Manage() { return *Document()->m_pManage; }
    // The view draws into a raster of its client size from now on.
    CRasterSurface& Raster()
    {
        CRect client;
        View()->GetClientRect(&client);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        return *m_surface;
    }

    std::unique_ptr<CRasterSurface> m_surface;
};
