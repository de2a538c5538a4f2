// OdGePoint2d: a point of the plane (a lightweight polyline's vertex).
#pragma once

class OdGePoint2d {
public:
    OdGePoint2d() = default;
    OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}
    bool operator==(const OdGePoint2d& p) const { return x == p.x && y == p.y; }
    bool operator!=(const OdGePoint2d& p) const { return !(*this == p); }

    double x = 0.0;
    double y = 0.0;
};
