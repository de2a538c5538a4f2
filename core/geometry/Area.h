// The signed area of a polygon given by its corner points, and the centroid of a triangle.
#pragma once

#include "core/geometry/DPoint.h"

#include <cmath>
#include <cstddef>
#include <vector>

// Signed area of the polygon through the n points: positive when they run counter-clockwise. The
// closing side from the last point back to the first is added unless the last point equals the first
// (kEpsilon rule), so a closed outline may be given with or without its repeated first point.
// Fewer than 3 points, no array, or a null entry among the pointers: 0.
double CoordArea(const CDPoint* pts, int n);
double CoordArea(const CDPoint* const* pts, int n);

// Twice the signed area of the polygon whose n corners cornerAt(0), ..., cornerAt(n - 1) give, the side
// back to the first included: positive when they run anticlockwise. Every product is taken from the first
// corner, so that far from the origin they keep their digits. magnitude, when given, receives the sum of
// the products' sizes: the scale against which a sum that ought to be zero is told from rounding.
template <class CornerAt>
double TwiceAreaFromFirst(std::size_t n, CornerAt cornerAt, double* magnitude = nullptr)
{
    double twice = 0.0;
    double size = 0.0;
    if (n > 0) {
        const CDPoint& origin = cornerAt(0);
        for (std::size_t i = 0; i < n; ++i) {
            const CDPoint& p = cornerAt(i);
            const CDPoint& q = cornerAt((i + 1) % n);
            const double out = (p.x - origin.x) * (q.y - origin.y);
            const double back = (q.x - origin.x) * (p.y - origin.y);
            twice += out - back;
            size += std::fabs(out) + std::fabs(back);
        }
    }
    if (magnitude)
        *magnitude = size;
    return twice;
}
double TwiceAreaFromFirst(const std::vector<CDPoint>& corners, double* magnitude = nullptr);

// Centroid of the triangle whose corners are corners[0], corners[1] and corners[2], as the polygon
// centroid weights it by its area: where two corners are equal (kEpsilon rule) the result is half the
// third corner; otherwise the crossing of the medians from corners[0] and from corners[2]. Corners on
// one line, whose medians do not cross, give the mean of the three.
void TriangleJuushin(CDPoint* result, const CDPoint* corners);
