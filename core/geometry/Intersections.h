// Perpendicular feet and intersections of lines and segments given by their end points.
#pragma once

#include "core/geometry/DPoint.h"

// Writes to foot the foot of the perpendicular from p onto the line through a and b. Returns 1 when
// the foot lies on the segment ab (its ends included), else 0. A p with exactly the coordinates of a or
// of b is its own foot (the point is copied, flag included); otherwise only x and y of foot are set.
int CrossLP(const CDPoint* a, const CDPoint* b, const CDPoint* p, CDPoint& foot);
// Distance from p to its foot on the infinite line through a and b.
double GetDistLP(const CDPoint* a, const CDPoint* b, const CDPoint* p);
// Distance from p to the segment ab: to its foot where that lies on the segment, else to the nearer end.
double DistanceToSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b);
// True when p lies on the segment ab within tolerance: the foot of its perpendicular onto the line
// through a and b lies on the segment (its ends included) and p is closer than tolerance to that foot
// (to a, for a segment of no length). Whether p may be one of the ends is the caller's test.
bool IsOnSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b, double tolerance);
// True when the segments a1a2 and b1b2 join the same two points (kEpsilon rule), either way round.
bool SameSegment(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2);
// True when the segments pq and rs have a point in common, exactly (an end on the other segment counts):
// they cross, or an end lies on the other, by the signs of the turns of their ends.
bool SegmentsShareAPoint(const CDPoint& p, const CDPoint& q, const CDPoint& r, const CDPoint& s);

// Intersection of segment a1a2 with segment b1b2.
// -1: parallel (out is not written). Otherwise out is the crossing of the two lines and the result is
// 1 when it lies on a1a2 plus 2 when it lies on b1b2. A point lies on a segment when it is closer
// than tol to one of its ends, or strictly between the ends along the segment's longer axis.
// Segments that share an end point (kEpsilon rule) give a's end (copied, flag included) and 3; with a
// tol of exactly 0 they give 0, since touching at an end then does not count.
int CrossLL(double tol, const CDPoint* a1, const CDPoint* a2, const CDPoint* b1, const CDPoint* b2, CDPoint& out);
