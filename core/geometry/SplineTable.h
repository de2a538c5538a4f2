// Cubic spline tables through a list of points in a chord-length parameter: the natural (open) table
// and the periodic (closed) one, and the evaluation of a curve point from either.
#pragma once

#include "core/geometry/DPoint.h"

// The n points (x[i], y[i]) get the chord-length parameter p (0 at the first point, 1 at the last) and
// zx, zy, one sixth of the second derivatives of x and y by p, with zero at both ends (natural ends).
// All arrays hold n values; n must be at least 3.
//
// Coincident consecutive points give a chord of length 0. Such a pair is taken as one knot of the
// curve: its span has length 0 in the parameter, its slope counts as 0, and an elimination step whose
// pivot is 0 contributes nothing, so no value is ever divided by a zero chord and the table stays
// finite. When all points coincide the parameter is spread evenly and the curve is that one point.
void MakeNaturalSplineTable(const double* x, const double* y, int n, double* p, double* zx, double* zy);

// The same for a closed curve: n points (n >= 4) whose last equals the first, m = n - 1 spans, and
// periodic second derivatives (zx[m] == zx[0]). Zero chords are handled as in the open table.
void MakePeriodicSplineTable(const double* x, const double* y, int n, double* p, double* zx, double* zy);

// The point at parameter t (limited to at most 1) of the open curve given by its table; the flag of
// the point is the index of the span it lies in.
CDPoint EvaluateNaturalSpline(const double* x, const double* y, int n, double t, const double* p,
                              const double* zx, const double* zy);

// The point at parameter t (limited to at most 1, then brought into one period) of the closed curve.
CDPoint EvaluatePeriodicSpline(const double* x, const double* y, int n, double t, const double* p,
                               const double* zx, const double* zy);
// out[r] for r = 1 .. count - 1: the points at t = r / (count - 1) of the open or the closed curve, as
// the evaluations above give them one by one (out[0] is not written).
void EvaluateNaturalSplineRun(const double* x, const double* y, int n, const double* p, const double* zx,
                              const double* zy, int count, CDPoint* out);
void EvaluatePeriodicSplineRun(const double* x, const double* y, int n, const double* p, const double* zx,
                               const double* zy, int count, CDPoint* out);

// Widens box (lowest x, lowest y, highest x, highest y) by the points that the run of the open or the
// closed curve gives for r = 1 .. count - 1, bit for bit as the run computes them, without computing
// every point: span by span from the cubic's turning points. False, box as it was, when that cannot be
// done (a parameter that does not rise from 0 to 1, a value that is no finite number): the caller then
// evaluates the run.
bool SplineRunBox(const double* x, const double* y, int n, const double* p, const double* zx, const double* zy,
                  int count, double box[4]);
