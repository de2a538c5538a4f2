// DxfExtrusion, the extrusion direction of a DXF entity (groups 210, 220, 230): the normal of the plane
// its object coordinates lie in. A drawing here lies in the plane of the Z axis: an entity whose
// extrusion runs along -Z (CAD programs write mirrored arcs and circles so) is that plane seen from
// below, where by the arbitrary-axis rule an object x is the drawing's -x and y stays; an entity whose
// extrusion leaves the Z axis does not lie in the drawing's plane at all.
#pragma once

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

// The group codes of the extrusion direction, and the highest of them.
constexpr int kDxfCodeExtrusionX = 210;
constexpr int kDxfCodeExtrusionY = 220;
constexpr int kDxfCodeExtrusionZ = 230;
