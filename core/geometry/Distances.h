// Distances between points in paper millimetres, and which of two points lies nearer to a third.
#pragma once

#include "core/geometry/DPoint.h"

double Hypot(CDPoint a, CDPoint b);
double Hypot(const CDPoint* a, const CDPoint* b);

// 1 when a is strictly nearer to p than b, 2 when b is strictly nearer, 0 when both are equally far.
unsigned NearDist(const CDPoint* p, const CDPoint* a, const CDPoint* b);
// The same, also handing back the two distances.
unsigned NearDist(const CDPoint* p, const CDPoint* a, const CDPoint* b, double& da, double& db);
