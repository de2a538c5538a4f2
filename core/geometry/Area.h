// The signed area of a polygon given by its corner points, and the centroid of a triangle.
#pragma once

#include "core/geometry/DPoint.h"

// Signed area of the polygon through the n points: positive when they run counter-clockwise. The
// closing side from the last point back to the first is added unless the last point equals the first
// (kEpsilon rule), so a closed outline may be given with or without its repeated first point.
// Fewer than 3 points, no array, or a null entry among the pointers: 0.
double CoordArea(const CDPoint* pts, int n);
double CoordArea(const CDPoint* const* pts, int n);

// Centroid of the triangle whose corners are corners[0], corners[1] and corners[2], as the polygon
// centroid weights it by its area: where two corners are equal (kEpsilon rule) the result is half the
// third corner; otherwise the crossing of the medians from corners[0] and from corners[2]. Corners on
// one line, whose medians do not cross, give the mean of the three.
void TriangleJuushin(CDPoint* result, const CDPoint* corners);
