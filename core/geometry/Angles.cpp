// Directions, angle differences, angle normalisation, chords of a stepped walk and turning a point
// about a centre.
#include "core/geometry/Angles.h"

#include "core/geometry/Constants.h"

#include <cmath>

namespace {

// Beyond this many radians the turns are taken off in one step: subtracting kTwoPi from a value this
// large one turn at a time would take too long (and never ends for a value whose last digit is larger
// than a turn).
constexpr double kStepwiseTurnsLimit = 1024 * kTwoPi;

}  // namespace

double MyAtan(const CDPoint* a, const CDPoint* b)
{
    if (*a == *b)
        return 0.0;
    // Adding +0.0 turns a difference of -0.0 into +0.0, so that due west is +pi, never -pi.
    double dy = (b->y - a->y) + 0.0;
    double dx = b->x - a->x;
    return std::atan2(dy, dx);
}

double GetSubAngle(const CDPoint* v, const CDPoint* a, const CDPoint* b)
{
    return MyAtan(v, b) - MyAtan(v, a);
}

double NormalizeAngle(double angle)
{
    if (std::fabs(angle) > kStepwiseTurnsLimit || !std::isfinite(angle))
        angle = std::fmod(angle, kTwoPi);   // infinity becomes NaN, which the loops pass through
    while (angle < 0.0)
        angle += kTwoPi;
    while (angle > kTwoPi)
        angle -= kTwoPi;
    return angle;
}

bool IsInsideSweep(double angle, double start, double end)
{
    if (start < end)
        return angle > start && angle < end;
    return start > end && (angle > start || angle < end);
}

bool ChordAngles(double start, double sweptEnd, double step, int first, int count, double& from, double& to)
{
    from = start + first * step;
    if (!(from < sweptEnd))
        return false;
    to = start + ((double)first + count) * step;
    if (!(to < sweptEnd))
        to = sweptEnd;
    return true;
}

void Rotate(CDPoint& p, double angle, const CDPoint* c) { Rotate(p, std::cos(angle), std::sin(angle), c); }

void Rotate(CDPoint& p, double cosine, double sine, const CDPoint* c)
{
    double dx = p.x - c->x;
    double dy = p.y - c->y;
    p.x = c->x + (dx * cosine - dy * sine);
    p.y = c->y + (dx * sine + dy * cosine);
}
