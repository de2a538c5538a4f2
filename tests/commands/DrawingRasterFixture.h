// The base of the command-test fixtures that watch the view's raster with a rubber band of their own
// colour, and read the points of a polyline back.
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

class DrawingRasterFixture : public RasterDriverBase {
protected:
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
        CRasterSurface& raster = RasterDriverBase::Raster();
        View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, rubberBand);
        return raster;
    }
};
