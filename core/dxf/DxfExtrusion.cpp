// The extrusion direction of a DXF entity and the plane it gives.
#include "core/dxf/DxfExtrusion.h"

#include "core/dxf/DxfGroup.h"

#include <cmath>

namespace {

// How far (in a unit vector) an extrusion may lean off the Z axis and still count as along it: a file
// that writes the axis with rounding noise (1e-16) is read as on it, a real tilt is not.
constexpr double kOnAxisTolerance = 1e-9;

}  // namespace

bool DxfExtrusion::Take(int code, const CString& value)
{
    switch (code) {
    case kDxfCodeExtrusionX: x = DxfNumber(value); return true;
    case kDxfCodeExtrusionY: y = DxfNumber(value); return true;
    case kDxfCodeExtrusionZ: z = DxfNumber(value); return true;
    default: return false;
    }
}

DxfExtrusion::Plane DxfExtrusion::Lies() const
{
    // Scaled by the largest component first, so that no square overflows.
    const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    if (!(largest > 0.0) || !std::isfinite(largest))
        return Plane::Upward;
    const double nx = x / largest;
    const double ny = y / largest;
    const double nz = z / largest;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (std::fabs(nx / length) > kOnAxisTolerance || std::fabs(ny / length) > kOnAxisTolerance)
        return Plane::Off;
    return nz > 0.0 ? Plane::Upward : Plane::Downward;
}
