// Distances between points and the nearer of two points.
#include "core/geometry/Distances.h"

#include <cmath>

double Hypot(CDPoint a, CDPoint b)
{
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double Hypot(const CDPoint* a, const CDPoint* b)
{
    return Hypot(*a, *b);
}

unsigned NearDist(const CDPoint* p, const CDPoint* a, const CDPoint* b)
{
    double da = 0.0;
    double db = 0.0;
    return NearDist(p, a, b, da, db);
}

unsigned NearDist(const CDPoint* p, const CDPoint* a, const CDPoint* b, double& da, double& db)
{
    // Both distances are stored before the comparison, so the caller gets them whatever the
    // answer.
    da = Hypot(p, a);
    db = Hypot(p, b);
    if (da < db)
        return 1;
    if (db < da)
        return 2;
    // Reached on exact equality, without a tolerance, and also when a distance is NaN, because
    // both comparisons then fail.
    return 0;
}
