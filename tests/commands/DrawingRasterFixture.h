// The base of the command-test fixtures that watch the view's raster: the driven host's drawing, the
// points of a polyline read back, and a raster surface the view draws into, detached again at the end
// of each test.
#pragma once

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "host/HostDefaults.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"

#include <memory>
#include <vector>

class DrawingRasterFixture : public DriverFixture {
protected:
    void TearDown() override
    {
        DriverFixture::TearDown();
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }

    CObjManage& Manage() { return *Document()->m_pManage; }

    static std::vector<CDPoint> PointsOf(const CStroke* stroke)
    {
        std::vector<CDPoint> points;
        auto* line = static_cast<const CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        return points;
    }

    // The view draws into a raster of its client size from now on, its rubber band with a solid pen of
    // the colour rubberBand.
    CRasterSurface& RasterWithRubberBand(COLORREF rubberBand)
    {
        CRect client;
        View()->GetClientRect(&client);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, rubberBand);
        return *m_surface;
    }

    std::unique_ptr<CRasterSurface> m_surface;
};
