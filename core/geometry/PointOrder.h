// The lowest left order of points, for reading a figure or a set of points the same whatever order or
// direction it was drawn in.
#pragma once

#include "core/geometry/DPoint.h"

// Whether p comes before q: by x, then by y, exactly.
inline bool IsLowerLeft(const CDPoint& p, const CDPoint& q)
{
    return p.x != q.x ? p.x < q.x : p.y < q.y;
}
