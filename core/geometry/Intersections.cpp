// Perpendicular feet and the intersection of two segments.
#include "core/geometry/Intersections.h"

#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"

#include <algorithm>
#include <cmath>

namespace {

bool StrictlyBetween(double value, double end1, double end2)
{
    return std::min(end1, end2) < value && value < std::max(end1, end2);
}

bool Between(double value, double end1, double end2)
{
    return std::min(end1, end2) <= value && value <= std::max(end1, end2);
}

// On the segment: closer than tol to an end, or strictly between the ends along the longer axis.
bool LiesOnSegment(double tol, const CDPoint& point, const CDPoint& end1, const CDPoint& end2)
{
    if (Hypot(point, end1) < tol || Hypot(point, end2) < tol)
        return true;
    if (std::fabs(end1.x - end2.x) > std::fabs(end1.y - end2.y))
        return StrictlyBetween(point.x, end1.x, end2.x);
    return StrictlyBetween(point.y, end1.y, end2.y);
}

double Slope(const CDPoint& end1, const CDPoint& end2)
{
    return (end2.y - end1.y) / (end2.x - end1.x);
}

}  // namespace

int CrossLP(const CDPoint* a, const CDPoint* b, const CDPoint* p, CDPoint& foot)
{
    // 1. A point exactly at an end is its own foot.
    if ((p->x == a->x && p->y == a->y) || (p->x == b->x && p->y == b->y)) {
        foot = *p;
        return 1;
    }
    // 2. Vertical line.
    if (std::fabs(b->x - a->x) < kAxisLineTolerance) {
        foot.SetXY(a->x, p->y);
        return Between(p->y, a->y, b->y) ? 1 : 0;
    }
    // 3. Horizontal line.
    if (std::fabs(b->y - a->y) < kAxisLineTolerance) {
        foot.SetXY(p->x, a->y);
        return Between(p->x, a->x, b->x) ? 1 : 0;
    }
    // 4. The line ab meets the perpendicular through p.
    double slope = (b->y - a->y) / (b->x - a->x);
    double normalSlope = -1.0 / slope;
    double intercept = a->y - slope * a->x;
    double normalIntercept = p->y - normalSlope * p->x;
    double footX = (normalIntercept - intercept) / (slope - normalSlope);
    foot.SetXY(footX, slope * footX + intercept);
    return Between(footX, a->x, b->x) ? 1 : 0;
}

double GetDistLP(const CDPoint* a, const CDPoint* b, const CDPoint* p)
{
    CDPoint foot;
    CrossLP(a, b, p, foot);
    return Hypot(p, &foot);
}

double DistanceToSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b)
{
    CDPoint foot;
    if (CrossLP(&a, &b, &p, foot) == 1)
        return Hypot(p, foot);
    return std::min(Hypot(p, a), Hypot(p, b));
}

bool IsOnSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b, double tolerance)
{
    // Measured from a, so that far from the origin the test keeps the digits of the segment's own size.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double px = p.x - a.x, py = p.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return std::hypot(px, py) < tolerance;
    const double along = (px * dx + py * dy) / length;
    const double across = std::fabs(px * dy - py * dx) / length;
    return along >= 0.0 && along <= length && across < tolerance;
}

bool SameSegment(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2)
{
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

int CrossLL(double tol, const CDPoint* a1, const CDPoint* a2, const CDPoint* b1, const CDPoint* b2, CDPoint& out)
{
    // 1. Shared end points.
    const CDPoint* shared = nullptr;
    if (*a1 == *b1 || *a1 == *b2)
        shared = a1;
    else if (*a2 == *b1 || *a2 == *b2)
        shared = a2;
    if (shared != nullptr) {
        out = *shared;
        return tol == 0.0 ? 0 : 3;
    }

    // 2. Both vertical or both horizontal, by exact coordinates.
    if ((a1->x == a2->x && b1->x == b2->x) || (a1->y == a2->y && b1->y == b2->y))
        return -1;

    // 3. The crossing of the two lines. A segment narrower than kEpsilon in x is taken as vertical;
    // its crossing lies at its own x on the other line.
    double widthA = std::fabs(a1->x - a2->x);
    double widthB = std::fabs(b1->x - b2->x);
    if (widthA < kParallelTolerance && widthB < kParallelTolerance)
        return -1;
    double crossX = 0.0;
    double crossY = 0.0;
    // When b is the one of practically no width, its slope would be a division by (almost) zero:
    // b is then the vertical one even though a too is narrower than kEpsilon.
    if (widthA < kEpsilon && widthB >= kParallelTolerance) {
        double slopeB = Slope(*b1, *b2);
        crossX = a1->x;
        crossY = slopeB * crossX + b1->y - slopeB * b1->x;
    } else if (widthB < kEpsilon) {
        double slopeA = Slope(*a1, *a2);
        crossX = b1->x;
        crossY = slopeA * crossX + a1->y - slopeA * a1->x;
    } else {
        double slopeA = Slope(*a1, *a2);
        double slopeB = Slope(*b1, *b2);
        // Equal slopes are parallel also when both are zero (a gradient too small for a double).
        if ((std::fabs(std::fabs(slopeA) - std::fabs(slopeB)) < kParallelTolerance && slopeA * slopeB > 0.0) ||
            slopeA == slopeB)
            return -1;
        double interceptA = a1->y - slopeA * a1->x;
        double interceptB = b1->y - slopeB * b1->x;
        crossX = (interceptB - interceptA) / (slopeA - slopeB);
        crossY = slopeA * crossX + interceptA;
    }
    out.SetXY(crossX, crossY);

    // 4. On which of the segments the crossing lies.
    int result = 0;
    if (LiesOnSegment(tol, out, *a1, *a2))
        result += 1;
    if (LiesOnSegment(tol, out, *b1, *b2))
        result += 2;
    return result;
}

bool SegmentsShareAPoint(const CDPoint& p, const CDPoint& q, const CDPoint& r, const CDPoint& s)
{
    auto turn = [](const CDPoint& a, const CDPoint& b, const CDPoint& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    const double d1 = turn(p, q, r), d2 = turn(p, q, s), d3 = turn(r, s, p), d4 = turn(r, s, q);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // An end on the line through the other segment, within that segment's box.
    auto within = [](const CDPoint& a, const CDPoint& b, const CDPoint& c) {
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    return (d1 == 0 && within(p, q, r)) || (d2 == 0 && within(p, q, s)) || (d3 == 0 && within(r, s, p)) ||
           (d4 == 0 && within(r, s, q));
}
