// The spline's cache of curve points as the spline tests look at it: its size per fit point, a rebuild
// in place, and how near the cache passes a point.
#pragma once

#include "core/entities/Spline.h"
#include "core/geometry/Constants.h"

#include <algorithm>
#include <cmath>

namespace spline_cache {

constexpr int kK = 902;   // cache points per fit point at the default resolution

// Rebuilds the cache without moving any fit point.
inline void Rebuild(CSpline& spline)
{
    CDPoint zero(0, 0);
    spline.SetLocusArray(&zero, 1);
}

// The smallest distance from p to a cache point.
inline double NearestCacheDistance(const CSpline& spline, const CDPoint& p)
{
    double best = kFarDistance;
    for (int r = 0; r < spline.GetLocusSize(); ++r) {
        const CDPoint* c = spline.GetLocus(r);
        best = std::min(best, std::hypot(c->x - p.x, c->y - p.y));
    }
    return best;
}

} // namespace spline_cache
