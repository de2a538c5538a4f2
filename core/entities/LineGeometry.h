// Free functions on polylines: the signed distance of a point from a polyline, the parallel offset of a
// polyline written into another one, and whether a point lies well inside an outline.
#pragma once

class CDPoint;
class CLine;

// Distance of p from the polyline, positive when p lies to the left of its direction, negative on its
// right. 0 for a null argument or a polyline of fewer than two points.
double LeftOrRight(CLine* line, CDPoint* p);

// Writes into dst (which already has as many points as src) src offset by d to its left (a negative d
// offsets to the right). Offset segments are joined where they cross; a closed src stays closed.
// 1 done; 0 when src has fewer than two points or an argument is null.
int ConnectPara(double d, CLine* src, CLine* dst);

// Whether p lies inside the outline (closed back to its first point) and farther than 0.0001 from each of
// its edges. Unlike CLine::PolyRgn it counts an edge the way to the right meets at a corner once.
bool IsClearlyInside(CLine& outline, const CDPoint& p);
