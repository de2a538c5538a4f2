// The plan view of a circle, arc, ellipse or elliptic arc of a DXF file whose plane leaves the Z axis
// (DxfExtrusion.h): seen from above it is an ellipse or elliptic arc, or, when its plane is seen nearly
// edge-on, a line, read as the chord points of the curve.
#pragma once

#include "core/geometry/DPoint.h"

#include <memory>

class CStroke;

// The curve centre + u cos t + v sin t of the plan for t from start to end (end above start; full for
// the whole curve), u and v the plans of the curve's half-axes in its own plane. radius is the larger
// of those half-axes there: chord points are spaced as on an arc of that radius.
struct DxfPlanConic {
    CDPoint centre;
    CDPoint u;
    CDPoint v;
    double start = 0.0;
    double end = 0.0;
    bool full = false;
    double radius = 0.0;
};

// The ellipse (elliptic arc) the curve is, or the polyline of its chord points when it is no ellipse a
// DXF file holds (DxfPrincipalAxes), with the line type, layer, scale and group of source.
std::unique_ptr<CStroke> DxfPlanViewOf(const DxfPlanConic& conic, CStroke& source);
