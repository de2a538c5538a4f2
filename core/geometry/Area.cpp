// Polygon area by the trapezoid sums of its sides, and the centroid of a triangle by its medians.
#include "core/geometry/Area.h"

#include "core/geometry/Intersections.h"

namespace {

// The area sum over a polygon whose i-th corner pointAt(i) gives.
template <typename PointAt>
double SignedArea(int n, PointAt pointAt)
{
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n - 1; i++) {
        const CDPoint& here = pointAt(i);
        const CDPoint& next = pointAt(i + 1);
        sum += (here.y + next.y) * (here.x - next.x);
    }
    const CDPoint& first = pointAt(0);
    const CDPoint& last = pointAt(n - 1);
    if (last != first)
        sum += (last.y + first.y) * (last.x - first.x);
    return sum / 2.0;
}

}  // namespace

double CoordArea(const CDPoint* pts, int n)
{
    if (pts == nullptr)
        return 0.0;
    return SignedArea(n, [pts](int i) -> const CDPoint& { return pts[i]; });
}

double CoordArea(const CDPoint* const* pts, int n)
{
    if (pts == nullptr)
        return 0.0;
    for (int i = 0; i < n; i++)
        if (pts[i] == nullptr)
            return 0.0;
    return SignedArea(n, [pts](int i) -> const CDPoint& { return *pts[i]; });
}

double TwiceAreaFromFirst(const std::vector<CDPoint>& corners, double* magnitude)
{
    return TwiceAreaFromFirst(corners.size(), [&](std::size_t i) -> const CDPoint& { return corners[i]; }, magnitude);
}

void TriangleJuushin(CDPoint* result, const CDPoint* corners)
{
    if (result == nullptr || corners == nullptr)
        return;
    const CDPoint& a = corners[0];
    const CDPoint& b = corners[1];
    const CDPoint& c = corners[2];
    if (a == b) {
        *result = c / 2.0;
        return;
    }
    if (b == c) {
        *result = a / 2.0;
        return;
    }
    if (a == c) {
        *result = b / 2.0;
        return;
    }
    CDPoint midBC = (b + c) / 2.0;
    CDPoint midAB = (a + b) / 2.0;
    // Computed aside: result may be one of the corners.
    CDPoint centroid = *result;
    if (CrossLL(0.0, &a, &midBC, &c, &midAB, centroid) == -1) {
        CDPoint mean = (a + b + c) / 3.0;
        centroid.SetXY(mean.x, mean.y);
    }
    *result = centroid;
}
