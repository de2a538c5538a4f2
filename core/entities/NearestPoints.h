// The nearest-point searches that picking shares: the nearest of a set of points (the vertices of a
// polyline, the defining points of an arc or ellipse), the nearest point on a chain of points (a
// polyline, a spline's curve points), the nearer end of an arc or ellipse, and a part's own nearest
// point among those of the entity that holds it.
#pragma once

#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"

// The nearest of the count points (pointAt(i) the i-th) to p: dist starts at kFarDistance, and each
// nearer point sets dist, index and nearest, so that of equally near points the earlier wins.
template <class PointAt>
void NearestPoint(int count, PointAt pointAt, const CDPoint* p, int& index, double& dist, CDPoint& nearest)
{
    dist = kFarDistance;
    for (int i = 0; i < count; ++i) {
        const CDPoint* point = pointAt(i);
        const double distance = Hypot(p, point);
        if (distance < dist) {
            dist = distance;
            index = i;
            nearest = *point;
        }
    }
}

// The candidate of the segment first-second for p: the foot of p on it, or first when the foot lies
// outside the segment.
inline CDPoint SegmentCandidate(const CDPoint* first, const CDPoint* second, const CDPoint* p, bool& onSegment)
{
    CDPoint foot;
    onSegment = CrossLP(first, second, p, foot) == 1;
    return onSegment ? foot : *first;
}

// Looks at every segment k of the count points (pointAt(k) to pointAt(k + 1)) for the foot of p on it,
// or its first point when the foot lies outside, then at the last point; of equally near candidates
// the earlier wins. dist starts at kFarDistance, index at 0 and nearest at (0, 0); each nearer
// candidate sets them and inSegment (1 for a foot), and a foot hands its segment to seg when seg is
// given. The last point counts as segment count - 2. False when no candidate was nearer than
// kFarDistance (inSegment then stays as it was).
template <class PointAt>
bool NearestOnChain(int count, PointAt pointAt, const CDPoint* p, double& dist, int& inSegment, CVect* seg,
                    int& index, CDPoint& nearest)
{
    dist = kFarDistance;
    index = 0;
    nearest = CDPoint(0.0, 0.0);
    bool found = false;
    for (int k = 0; k + 1 < count; ++k) {
        const CDPoint* first = pointAt(k);
        const CDPoint* second = pointAt(k + 1);
        bool onSegment = false;
        const CDPoint candidate = SegmentCandidate(first, second, p, onSegment);
        const double distance = Hypot(p, &candidate);
        if (distance < dist) {
            dist = distance;
            index = k;
            inSegment = onSegment ? 1 : 0;
            nearest = candidate;
            if (onSegment && seg) {
                seg->start = *first;
                seg->end = *second;
            }
            found = true;
        }
    }
    const CDPoint* last = pointAt(count - 1);
    const double distance = Hypot(p, last);
    if (distance < dist) {
        dist = distance;
        index = count - 2;
        inSegment = 0;
        nearest = *last;
        found = true;
    }
    return found;
}

// The pieces of an arc or ellipse that its GetOnlineNear answers in index.
constexpr int kNearStart = 1;
constexpr int kNearInside = 2;
constexpr int kNearEnd = 3;

// The nearer of a curve's two end points to p, for a p whose direction lies outside the curve's sweep:
// the start (index kNearStart) when it is strictly nearer, else the end (kNearEnd); dist is its distance.
inline CDPoint NearerEnd(const CDPoint* p, const CDPoint& start, const CDPoint& end, double& dist, int& index)
{
    const double toStart = Hypot(p, &start);
    const double toEnd = Hypot(p, &end);
    if (toEnd > toStart) {
        dist = toStart;
        index = kNearStart;
        return start;
    }
    dist = toEnd;
    index = kNearEnd;
    return end;
}

// Offers the defining point of part (a polyline a dimension or leader holds) nearest to p, by the part's
// own GetOldPoint, as one more candidate of its holder's GetOldPoint: when the part answers one nearer
// than dist, it sets dist, nearest and index (the part's vertex number plus firstIndex).
inline void NearerPartPoint(CStroke* part, CDPoint* p, int firstIndex, int& index, double& dist, CDPoint& nearest)
{
    if (part == nullptr)
        return;
    int vertex = -1;
    double toVertex = kFarDistance;
    const CDPoint at = part->GetOldPoint(p, vertex, toVertex);
    if (vertex >= 0 && toVertex < dist) {
        dist = toVertex;
        index = vertex + firstIndex;
        nearest = at;
    }
}
