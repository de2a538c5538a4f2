// OdGePoint3d: a point of space (centres, text positions and alignment points).
#pragma once

class OdGePoint3d {
public:
    OdGePoint3d() = default;
    OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    bool operator==(const OdGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const OdGePoint3d& p) const { return !(*this == p); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
