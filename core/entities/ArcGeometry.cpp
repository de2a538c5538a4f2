// Circle geometry of the arc entity: the intersections of two full circles, the common tangents of two
// circles and the change of an arc's radius with its end points kept.
#include "core/entities/Arc.h"

#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"

#include <cmath>
#include <utility>

namespace {

// A slope smaller than this in size is a horizontal tangent: its foot is straight above or below.
constexpr double kHorizontalSlope = 1e-50;

} // namespace

int CArc::CrossAA(CArc* other, CDPoint& q1, CDPoint& q2)
{
    if (!other)
        return -1;
    double x1 = m_centre.x, y1 = m_centre.y;
    double x2 = other->m_centre.x, y2 = other->m_centre.y;
    const double r1 = m_radius, r2 = other->m_radius;
    // Damaged input (infinite or NaN) would run through every test below and hand out NaN points as
    // two intersections: such circles meet nowhere.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(r1) || !std::isfinite(r2))
        return -1;

    // 1. Concentric circles.
    if (std::fabs(x1 - x2) < kEpsilon && std::fabs(y1 - y2) < kEpsilon)
        return -1;
    // 2. Centres on one vertical line: the chord below would be x = const, so work with x and y
    //    exchanged and exchange the results back.
    const bool exchanged = std::fabs(x1 - x2) < kEpsilon;
    if (exchanged) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    auto put = [exchanged](CDPoint& q, double x, double y) {
        if (exchanged)
            q.SetXY(y, x);
        else
            q.SetXY(x, y);
    };

    // 3. Apart.
    const double distance = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (distance > r1 + r2)
        return -1;
    // 4. Touching from outside.
    if (distance == r1 + r2) {
        const double share = r1 / (r1 + r2);
        put(q1, x1 + share * (x2 - x1), y1 + share * (y2 - y1));
        put(q2, x1 + share * (x2 - x1), y1 + share * (y2 - y1));
        return 1;
    }

    // 5. The common chord x = (e + l y) / o put into the first circle: v y^2 + u y + w = 0.
    const double e = r1 * r1 - r2 * r2 - x1 * x1 + x2 * x2 - y1 * y1 + y2 * y2;
    const double l = 2.0 * (y1 - y2);
    const double o = 2.0 * (x2 - x1);
    const double v = l * l / (o * o) + 1.0;
    const double u = 2.0 * e * l / (o * o) - 2.0 * x1 * l / o - 2.0 * y1;
    const double w = e * e / (o * o) - 2.0 * x1 * e / o + x1 * x1 + y1 * y1 - r1 * r1;
    const double disc = u * u - 4.0 * v * w;
    if (disc < 0.0)
        return -1;       // one circle inside the other
    // Radii or centres so large that their squares overflow leave infinity minus infinity here: no
    // number to solve with, and two NaN points would be handed out as crossings. They meet nowhere.
    if (!(disc >= 0.0) || !std::isfinite(disc))
        return -1;
    const double root = std::sqrt(disc);
    const double yA = (-u + root) / (2.0 * v);
    const double yB = (-u - root) / (2.0 * v);
    const double xA = (e + l * yA) / o;
    const double xB = (e + l * yB) / o;
    if (!std::isfinite(xA) || !std::isfinite(yA) || !std::isfinite(xB) || !std::isfinite(yB))
        return -1;
    put(q1, xA, yA);
    put(q2, xB, yB);
    return 2;
}

// The slopes k of the lines y = k x + b at signed distances r1' (r1, or -r1 for the inner tangents)
// and r2 from the two centres are the roots of m k^2 - o k + (dy^2 - D^2) = 0.
//
// With m = 0 one common tangent is vertical and has no slope. That root reports 0 (slope unchanged);
// the other root is then the single root of the linear equation, (dy^2 - D^2) / o, which is where the
// general formula tends as m goes to 0 (for o > 0 the root <= 0, for o < 0 the root > 0). When o is 0
// as well both tangents are vertical and either root reports 0.
int CArc::mKatamuki(CArc* other, int sign, int root, double& slope)
{
    if (!other)
        return 0;
    const double r1 = sign < 0 ? -m_radius : m_radius;
    const double d = r1 - other->m_radius;
    const double dx = other->m_centre.x - m_centre.x;
    const double dy = other->m_centre.y - m_centre.y;
    const double o = 2.0 * dx * dy;
    const double m = dx * dx - d * d;
    const double c = dy * dy - d * d;
    const double disc = o * o - 4.0 * m * c;
    // Also false for NaN: damaged input finds no tangent.
    if (!(disc >= 0.0))
        return 0;
    if (m == 0.0) {
        const bool finiteRoot = (o > 0.0 && root <= 0) || (o < 0.0 && root > 0);
        if (!finiteRoot)
            return 0;
        slope = c / o;
        return 1;
    }
    slope = root <= 0 ? (o - std::sqrt(disc)) / (2.0 * m) : (o + std::sqrt(disc)) / (2.0 * m);
    return 1;
}

// Of the two lines of the slope that touch this circle, the one that comes nearer to touching other.
// On a tie (and with a null other) a horizontal tangent takes the side given by side (<= 0 below the
// centre, > 0 above), any other slope the lower line b-.
//
// A horizontal tangent goes by the same nearness rule and uses side only on a tie: chosen by side
// alone, the outer tangent y = -1 of the circles (0, 0) r 1 and (4, 1) r 2 would touch the second
// circle at its top, since the usual calling order hands it the side of the outer tangents (1).
CDPoint CArc::Setten(double slope, int side, CArc* other)
{
    const double cx = m_centre.x, cy = m_centre.y, r = m_radius;
    const bool horizontal = std::fabs(slope) < kHorizontalSlope;
    const double k = horizontal ? 0.0 : slope;
    const double s = std::sqrt(k * k + 1.0);
    const double bPlus = cy - k * cx + r * s;
    const double bMinus = cy - k * cx - r * s;

    int choice = 0;      // > 0: b+, < 0: b-, 0: a tie
    if (other) {
        const double ox = other->m_centre.x, oy = other->m_centre.y, r2 = other->m_radius;
        auto missOther = [&](double intercept) {
            const double gap = k * ox - oy + intercept;
            return std::fabs(gap * gap - r2 * r2 * (k * k + 1.0));
        };
        const double missPlus = missOther(bPlus);
        const double missMinus = missOther(bMinus);
        choice = missMinus > missPlus ? 1 : missPlus > missMinus ? -1 : 0;
    }
    if (choice == 0)
        choice = horizontal && side > 0 ? 1 : -1;
    const double b = choice > 0 ? bPlus : bMinus;
    if (horizontal)
        return CDPoint(cx, b, 0);
    // The foot of the perpendicular from the centre onto y = slope x + b.
    const double x = (cy + cx / k - b) / (k + 1.0 / k);
    return CDPoint(x, b + k * x, 0);
}

int CArc::SetArc2PR(double radius)
{
    // 1. A circle has no end points to keep.
    if (m_type == 0) {
        m_radius = radius;
        Calc3Points();
        return 1;
    }
    // 2. The end points must be reachable with the new radius. They are taken as Calc3Points would
    //    set them, but the cached points are refreshed only on success: a failure changes nothing.
    const CDPoint startPoint = GetStartPoint();
    const CDPoint endPoint = GetEndPoint();
    if (Hypot(&startPoint, &endPoint) > 2.0 * radius)
        return 0;

    // 3. The centres of radius-sized circles through both end points.
    CDPoint q1, q2;
    const int found = ::CrossAA(startPoint.x, startPoint.y, radius, endPoint.x, endPoint.y, radius, &q1.x,
                                &q1.y, &q2.x, &q2.y);
    if (found <= 0)
        return 0;

    // 4. The centre stays on its side of the chord.
    const CDPoint centre = (found == 1 || NearDist(&m_centre, &q1, &q2) == 1) ? q1 : q2;
    m_centre.SetXY(centre.x, centre.y);
    m_radius = radius;
    m_startAngle = NormalizeAngle(MyAtan(&m_centre, &startPoint));
    m_endAngle = NormalizeAngle(MyAtan(&m_centre, &endPoint));
    Calc3Points();
    return 1;
}

int CrossAA(double x1, double y1, double r1, double x2, double y2, double r2, double* ax, double* ay,
            double* bx, double* by)
{
    CArc first(0, 0, 0, 0);
    CArc second(0, 0, 0, 0);
    CDPoint c1(x1, y1), c2(x2, y2);
    first.SetOri(&c1);
    first.SetRad(r1);
    second.SetOri(&c2);
    second.SetRad(r2);
    CDPoint q1, q2;
    const int result = first.CrossAA(&second, q1, q2);
    if (result > 0) {
        if (ax) *ax = q1.x;
        if (ay) *ay = q1.y;
        if (bx) *bx = q2.x;
        if (by) *by = q2.y;
    }
    return result;
}
