// Directions and angles in radians, counter-clockwise from +x with y upwards: directions between points,
// angle differences and normalisation, the chord angles of a stepped walk, turning a point.
#pragma once

#include "core/geometry/DPoint.h"

// Direction from a to b in (-pi, pi]; 0 when the two points are equal (closer than kEpsilon).
double MyAtan(const CDPoint* a, const CDPoint* b);
// MyAtan(v, b) - MyAtan(v, a), not normalised: between -2pi and 2pi.
double GetSubAngle(const CDPoint* v, const CDPoint* a, const CDPoint* b);
// The angle brought into 0 .. kTwoPi, both ends included. Infinity and NaN give NaN.
double NormalizeAngle(double angle);
// Whether angle lies strictly inside the counter-clockwise sweep from start to end, all three in
// 0 .. kTwoPi: an angle at either end is outside, and so is every angle when start equals end.
bool IsInsideSweep(double angle, double start, double end);
// The angles of chords first .. first + count of a curve walked from start in steps of step up to
// sweptEnd (its end, not below start): from is start + first steps, to is count steps on, held at
// sweptEnd. False when from is not below sweptEnd: there is no such chord.
bool ChordAngles(double start, double sweptEnd, double step, int first, int count, double& from, double& to);
// Turns p about c by angle, in place; the flag of p stays.
void Rotate(CDPoint& p, double angle, const CDPoint* c);
// The same with the angle's cosine and sine given, for many points turned by one angle.
void Rotate(CDPoint& p, double cosine, double sine, const CDPoint* c);
