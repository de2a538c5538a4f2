// A figure's outline simplified within a tolerance: where its corners lie closer together than the
// rounding of the table's sides resolves (a curve flattened every few millimetres, a fine saw), the
// triangles are drawn on the outline the rounding can measure.
#pragma once

#include "core/geometry/DPoint.h"

#include <utility>
#include <vector>

// The outline (closed, first corner repeated at the end; a ring's bridge or a pinch passes a corner twice)
// with the corners dropped that lie within tolerance of the line the kept ones draw: the corners it passes
// more than once and the ends of the dividing lines stay, each run of corners between two of those is
// simplified from its end of lesser coordinates, and an outline without any from its least corner
// (SimplifyRun, SimplifyLoop), so that neither the corner it was drawn from nor its direction changes what
// stays. Empty when no corner goes, or when a kept side would cross another side or a dividing line.
std::vector<CDPoint> SimplifiedOutline(const std::vector<CDPoint>& outline,
                                       const std::vector<std::pair<CDPoint, CDPoint>>& dividers, double tolerance);
