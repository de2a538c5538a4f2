// The extrusion direction of a DXF entity, the plane it gives, and the plan view of that plane.
#include "core/dxf/DxfExtrusion.h"

#include "core/dxf/DxfGroup.h"

#include <cmath>

namespace {

// How far (in a unit vector) an extrusion may lean off the Z axis and still count as along it: a file
// that writes the axis with rounding noise (1e-16) is read as on it, a real tilt is not.
constexpr double kOnAxisTolerance = 1e-9;

// Within this of the Z axis (in x and in y of the unit extrusion) the arbitrary-axis rule takes the
// object x axis from the world Y axis, beyond it from the world Z axis.
constexpr double kArbitraryAxisBound = 1.0 / 64.0;

// The unit vector along v into unit; false (unit untouched) when v has no length or not a finite one.
// Scaled by the largest component first, so that no square overflows.
bool Normalised(const DxfVector& v, DxfVector& unit)
{
    const double largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    if (!(largest > 0.0) || !std::isfinite(largest))
        return false;
    const DxfVector scaled{v.x / largest, v.y / largest, v.z / largest};
    const double length = std::sqrt(scaled.x * scaled.x + scaled.y * scaled.y + scaled.z * scaled.z);
    unit = {scaled.x / length, scaled.y / length, scaled.z / length};
    return true;
}

double Dot(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y; }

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
    DxfVector unit;
    if (!Normalised({x, y, z}, unit))
        return Plane::Upward;
    if (std::fabs(unit.x) > kOnAxisTolerance || std::fabs(unit.y) > kOnAxisTolerance)
        return Plane::Off;
    return unit.z > 0.0 ? Plane::Upward : Plane::Downward;
}

DxfVector DxfUnit(const DxfVector& v)
{
    DxfVector unit = v;
    Normalised(v, unit);
    return unit;
}

DxfVector DxfCross(const DxfVector& a, const DxfVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

DxfPlanView::DxfPlanView(const DxfExtrusion& extrusion) : m_z{0.0, 0.0, 1.0}
{
    Normalised({extrusion.x, extrusion.y, extrusion.z}, m_z);
    const DxfVector worldAxis = std::fabs(m_z.x) < kArbitraryAxisBound && std::fabs(m_z.y) < kArbitraryAxisBound
                                    ? DxfVector{0.0, 1.0, 0.0}
                                    : DxfVector{0.0, 0.0, 1.0};
    m_x = DxfUnit(DxfCross(worldAxis, m_z));
    m_y = DxfCross(m_z, m_x);
}

CDPoint DxfPlanPoint(double x, double y)
{
    return CDPoint(std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : 0.0);
}

CDPoint DxfPlanView::Of(double x, double y, double z) const
{
    return DxfPlanPoint(x * m_x.x + y * m_y.x + z * m_z.x, x * m_x.y + y * m_y.y + z * m_z.y);
}

CDPoint DxfPlanView::OfDirection(double x, double y) const
{
    return Of(x, y, 0.0);
}

bool DxfPrincipalAxes(const CDPoint& u, const CDPoint& v, DxfPlanEllipse& out)
{
    // |u cos t + v sin t| is largest at the shift, where 2 shift = atan2(2 u.v, u.u - v.v); the half
    // diameters there and a quarter turn on are the principal ones.
    const double shift = 0.5 * std::atan2(2.0 * Dot(u, v), Dot(u, u) - Dot(v, v));
    const double c = std::cos(shift);
    const double s = std::sin(shift);
    const CDPoint along(u.x * c + v.x * s, u.y * c + v.y * s);
    const CDPoint across(v.x * c - u.x * s, v.y * c - u.y * s);
    const double radiusAlong = std::hypot(along.x, along.y);
    const double radiusAcross = std::hypot(across.x, across.y);
    if (!(radiusAlong > 0.0) || !std::isfinite(radiusAlong) || !std::isfinite(radiusAcross) ||
        !(radiusAcross >= kDxfMinAxisRatio * radiusAlong))
        return false;
    out.axisAngle = std::atan2(along.y, along.x);
    out.radiusAlong = radiusAlong;
    out.radiusAcross = radiusAcross;
    out.shift = shift;
    // Counter-clockwise when the across half-diameter lies a quarter turn on from the along one.
    out.reversed = along.x * across.y - along.y * across.x < 0.0;
    return true;
}
