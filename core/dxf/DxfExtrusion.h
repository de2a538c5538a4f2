// DxfExtrusion, the extrusion direction of a DXF entity (groups 210, 220, 230): the normal of the plane
// its object coordinates lie in. A drawing here lies in the plane of the Z axis: an entity whose
// extrusion runs along -Z (CAD programs write mirrored arcs and circles so) is that plane seen from
// below, where by the arbitrary-axis rule an object x is the drawing's -x and y stays; an entity whose
// extrusion leaves the Z axis lies in a tilted plane, and is read as its plan view: seen from above,
// its world coordinates without Z (DxfPlanView).
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

struct DxfExtrusion {
    double x = 0.0;
    double y = 0.0;
    double z = 1.0;

    // Takes an extrusion pair; false for any other code.
    bool Take(int code, const CString& value);

    enum class Plane {
        Upward,     // along +Z (also no direction at all: a zero or unreadable vector)
        Downward,   // along -Z: x mirrored
        Off,        // leaves the Z axis
    };
    Plane Lies() const;
    bool Mirrored() const { return Lies() == Plane::Downward; }
    bool OffPlane() const { return Lies() == Plane::Off; }
};

// A direction or point in world or object coordinates.
struct DxfVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The plan view of an entity's object coordinate system: the system's axes in world coordinates by the
// arbitrary-axis rule (its z axis the unit extrusion; its x axis Y x N, or Z x N when the extrusion lies
// within 1/64 of the Z axis, normalised; its y axis N x x), and the world x and y of what it holds.
// An extrusion of no direction (or not a finite one) is +Z.
class DxfPlanView {
public:
    explicit DxfPlanView(const DxfExtrusion& extrusion);

    // World x and y of the object point (x, y, z); a coordinate that overflows reads 0, as one read
    // from the file does (DxfPlanPoint).
    CDPoint Of(double x, double y, double z) const;
    // World x and y of the object direction (x, y): Of without the elevation.
    CDPoint OfDirection(double x, double y) const;

private:
    DxfVector m_x;
    DxfVector m_y;
    DxfVector m_z;
};

// The point (x, y) of a plan view, a coordinate that overflows (or is no number) read as 0.
CDPoint DxfPlanPoint(double x, double y);

// The unit vector along v; v itself when it has no length (or not a finite one).
DxfVector DxfUnit(const DxfVector& v);
// a x b.
DxfVector DxfCross(const DxfVector& a, const DxfVector& b);

// The smallest ratio of the minor to the major axis of an ellipse a DXF file holds (group 40 of an
// ELLIPSE): a plan view flatter than that is no ellipse but a line.
constexpr double kDxfMinAxisRatio = 1e-6;

// The curve centre + u cos t + v sin t of the plan (u and v conjugate half-diameters: the plan of a
// circle's or an ellipse's two half-axes) by its principal axes: the same points are
// centre + radiusAlong cos s e + radiusAcross sin s e', with e the unit vector at axisAngle, e' e turned
// a quarter counter-clockwise and s = ParameterOf(t). radiusAlong is the larger radius; reversed when the
// curve runs clockwise in the plan (its plane is seen from below).
struct DxfPlanEllipse {
    double axisAngle = 0.0;
    double radiusAlong = 0.0;
    double radiusAcross = 0.0;
    double shift = 0.0;
    bool reversed = false;

    double ParameterOf(double t) const { return reversed ? shift - t : t - shift; }
};

// The principal axes of that curve; false when it is no ellipse a DXF file holds (a radius of no
// length or not finite, or the ratio of the radii below kDxfMinAxisRatio: the plane is seen edge-on).
bool DxfPrincipalAxes(const CDPoint& u, const CDPoint& v, DxfPlanEllipse& out);

// The group codes of the extrusion direction, and the highest of them.
constexpr int kDxfCodeExtrusionX = 210;
constexpr int kDxfCodeExtrusionY = 220;
constexpr int kDxfCodeExtrusionZ = 230;
