// Tests of the circle geometry of the arc entity: the fit through three points beyond the plain cases,
// crossing a segment, the intersections of two circles, common tangents and the new radius with the
// end points kept.
#include "core/entities/Arc.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNear = 1e-6;

CArc MakeArc(double cx, double cy, double r, int type = 0, double start = 0.0, double end = kTwoPi)
{
    CDPoint centre(cx, cy);
    return CArc(&centre, r, type, start, end);
}

constexpr point_checks::PointNear ExpectPoint{kNear};

double Dist(const CDPoint& a, const CDPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

TEST(ArcGeometryTest, ThreePointFitOrderAndDegenerateInput)
{
    struct Case {
        const char* what;
        CDPoint p1, p2, p3;
        int result;
        double cx, cy, r, start, end;
    };
    const Case cases[] = {
        {"upper half of the unit circle", {0, 0}, {1, 1}, {2, 0}, 1, 1, 0, 1, 0, kPi},
        {"the same points backwards", {2, 0}, {1, 1}, {0, 0}, 1, 1, 0, 1, 0, kPi},
        {"on the diagonal", {0, 0}, {1, 1}, {2, 2}, 0, 0, 0, 0, 0, 0},
        // The first bisector is the vertical line through p1; the second bisects p2 p3.
        {"first two points equal", {0, 0}, {0, 0}, {2, 2}, 1, 0, 2, 2, -1, -1},
        // No centre can be found: no arc of NaN either.
        {"a point that is no number", {0, 0}, {1, std::numeric_limits<double>::quiet_NaN()}, {2, 0}, 0, 0, 0, 0,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(50, 50, 3, 1, 0.25, 0.75);
        CDPoint p1 = c.p1, p2 = c.p2, p3 = c.p3;
        ASSERT_EQ(arc.P3toArc(&p1, &p2, &p3), c.result);
        if (c.result == 0) {
            EXPECT_EQ(arc.GetOri(), CDPoint(50, 50));
            EXPECT_EQ(arc.GetRad(), 3.0);
            EXPECT_EQ(arc.GetStartAngle(), 0.25);
            EXPECT_EQ(arc.GetEndAngle(), 0.75);
            continue;
        }
        ExpectPoint(arc.GetOri(), c.cx, c.cy);
        EXPECT_NEAR(arc.GetRad(), c.r, kNear);
        if (c.start >= 0) {
            EXPECT_NEAR(arc.GetStartAngle(), c.start, kNear);
            EXPECT_NEAR(arc.GetEndAngle(), c.end, kNear);
        }
        // The cached start point is p1 even where p1 lies at the end angle.
        EXPECT_EQ(*arc.GetCachedPoint(0), c.p1);
        EXPECT_EQ(*arc.GetCachedPoint(2), c.p3);
    }
}

TEST(ArcGeometryTest, CrossingASegmentAcrossAngleZeroAndMisses)
{
    struct Case {
        const char* what;
        double start, end;
        CVect seg;
        int result;
        CDPoint q1, q2;
    };
    // Radius 5 about the origin, type 1.
    const Case cases[] = {
        {"right half given through angle 0", 3 * kHalfPi, kHalfPi, CVect(-10, 0, 10, 0), 1, {5, 0}, {5, 0}},
        {"right half with a negative start", -kHalfPi, kHalfPi, CVect(-10, 0, 10, 0), 1, {5, 0}, {5, 0}},
        {"left half: the near point", kHalfPi, 3 * kHalfPi, CVect(-10, 0, 10, 0), 1, {-5, 0}, {5, 0}},
        // The far point lies at 7/4 pi, between the start and angle 0. A start more than a turn below 0 is
        // raised by turns until it is not, so that part of the arc is met as well.
        {"start a quarter below 0", -kHalfPi, kHalfPi, CVect(0, 0, 10, -10), 1, {5 / M_SQRT2, -5 / M_SQRT2},
         {5 / M_SQRT2, -5 / M_SQRT2}},
        {"start a turn and a quarter below 0", -kHalfPi - kTwoPi, kHalfPi, CVect(0, 0, 10, -10), 1,
         {5 / M_SQRT2, -5 / M_SQRT2}, {5 / M_SQRT2, -5 / M_SQRT2}},
        {"end a turn below 0", kHalfPi, -kTwoPi, CVect(0, 0, 10, -10), 1, {5 / M_SQRT2, -5 / M_SQRT2},
         {5 / M_SQRT2, -5 / M_SQRT2}},
        // Nothing on both: q1 and q2 both hold the far point.
        {"the line crosses the circle below the arc", kHalfPi, kPi, CVect(10, -3, -10, -3), 0, {-4, -3}, {-4, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(0, 0, 5, 1, c.start, c.end);
        CDPoint q1(99, 99, 7), q2(99, 99);
        CVect seg = c.seg;
        EXPECT_EQ(arc.CrossAL(&seg, q1, q2, 0.0001), c.result);
        ExpectPoint(q1, c.q1.x, c.q1.y);
        ExpectPoint(q2, c.q2.x, c.q2.y);
        EXPECT_EQ(q1.flag, 7);       // only x and y are written
    }

    // A radius whose square overflows still gives the two points along the line, in numbers.
    CArc huge = MakeArc(0, 0, 1e200, 0);
    CVect seg(-10, 1, 10, 1);
    CDPoint q1, q2;
    EXPECT_EQ(huge.CrossAL(&seg, q1, q2, 0.0001), 0);
    EXPECT_TRUE(std::isfinite(q1.x) && std::isfinite(q1.y));
    EXPECT_NEAR(q2.x / 1e200, 1.0, 1e-12);
    EXPECT_EQ(q2.y, 1.0);
}

TEST(ArcGeometryTest, CircleCircleIntersections)
{
    struct Case {
        const char* what;
        double x1, y1, r1, x2, y2, r2;
        int result;
        CDPoint q1, q2;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"crossing", 0, 0, 5, 6, 0, 5, 2, {3, 4}, {3, -4}},
        {"crossing, centres on one vertical line", 0, 0, 5, 0, 6, 5, 2, {4, 3}, {-4, 3}},
        {"centres nearly vertical", 0, 0, 5, 0.00005, 6, 5, 2, {4, 3}, {-4, 3}},
        {"touching from outside, vertical", 0, 0, 5, 0, 10, 5, 1, {0, 5}, {0, 5}},
        {"touching from outside", 0, 0, 2, 8, 0, 6, 1, {2, 0}, {2, 0}},
        {"touching from inside gives two equal points", 0, 0, 10, 5, 0, 5, 2, {10, 0}, {10, 0}},
        {"concentric", 0, 0, 5, 0, 0, 3, -1, {}, {}},
        {"centres closer than the point tolerance", 0, 0, 5, 0.00005, -0.00005, 5, -1, {}, {}},
        {"apart", 0, 0, 5, 20, 0, 5, -1, {}, {}},
        {"one inside the other", 0, 0, 10, 1, 0, 2, -1, {}, {}},
        {"a radius that is not a number", 0, 0, nan, 6, 0, 5, -1, {}, {}},
        {"an infinite centre", 0, 0, 5, std::numeric_limits<double>::infinity(), 0, 5, -1, {}, {}},
        // Squares beyond the doubles: no NaN points handed out as crossings.
        {"radii whose squares overflow", 0, 0, 1e200, 1, 0, 1e200, -1, {}, {}},
        {"centres whose squares overflow", 1e200, 0, 5, 1e200 + 1e185, 1, 5, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc first = MakeArc(c.x1, c.y1, c.r1, 1, 0.5, 1.0);   // the angles take no part
        CArc second = MakeArc(c.x2, c.y2, c.r2, 1, 2.0, 2.5);
        CDPoint q1(99, 99, 3), q2(99, 99, 4);
        EXPECT_EQ(first.CrossAA(&second, q1, q2), c.result);
        if (c.result > 0) {
            // Loose enough for the nearly vertical centres, which shift the points a little.
            ExpectPoint(q1, c.q1.x, c.q1.y, 1e-4);
            ExpectPoint(q2, c.q2.x, c.q2.y, 1e-4);
        } else {
            EXPECT_EQ(q1.x, 99.0);
            EXPECT_EQ(q2.y, 99.0);
        }
        EXPECT_EQ(q1.flag, 3);
        EXPECT_EQ(q2.flag, 4);
    }
}

// A common tangent segment is built as the callers build it: the slope from mKatamuki on A, then the
// touching points from Setten on A with (sign x root, B) and on B with (sign, A).
TEST(ArcGeometryTest, CommonTangentSegments)
{
    struct Case {
        const char* what;
        double ax, ay, ar, bx, by, br;
        int sign, root;
        int result;
        bool checkPoints;
        CDPoint p, q;      // the expected touching points when checkPoints
    };
    const Case cases[] = {
        {"equal circles side by side", 0, 0, 1, 4, 0, 1, 1, 1, 1, true, {0, 1}, {4, 1}},
        {"outer tangent, first root", 0, 0, 1, 5, 2, 2, 1, -1, 1, false, {}, {}},
        {"outer tangent, second root", 0, 0, 1, 5, 2, 2, 1, 1, 1, false, {}, {}},
        {"inner tangent, first root", 0, 0, 1, 5, 2, 2, -1, -1, 1, false, {}, {}},
        {"inner tangent, second root", 0, 0, 1, 5, 2, 2, -1, 1, 1, false, {}, {}},
        {"outer tangent below both, horizontal", 0, 0, 1, 4, 1, 2, 1, -1, 1, true, {0, -1}, {4, -1}},
        {"inner tangent, horizontal", 0, 0, 1, 4, 2, 1, -1, -1, 1, true, {0, 1}, {4, 1}},
        {"one tangent vertical: the other root has the slope", 0, 0, 2, 1, 3, 1, 1, -1, 1, false, {}, {}},
        {"one tangent vertical: that root has none", 0, 0, 2, 1, 3, 1, 1, 1, 0, false, {}, {}},
        {"overlapping circles have no inner tangent", 0, 0, 2, 1, 0, 2, -1, 1, 0, false, {}, {}},
        {"a circle inside the other has no tangent", 0, 0, 5, 1, 0, 1, 1, 1, 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc a = MakeArc(c.ax, c.ay, c.ar);
        CArc b = MakeArc(c.bx, c.by, c.br);
        double slope = 42.0;
        ASSERT_EQ(a.mKatamuki(&b, c.sign, c.root, slope), c.result);
        if (c.result == 0) {
            EXPECT_EQ(slope, 42.0);
            continue;
        }
        const CDPoint p = a.Setten(slope, c.sign * c.root, &b);
        const CDPoint q = b.Setten(slope, c.sign, &a);
        if (c.checkPoints) {
            ExpectPoint(p, c.p.x, c.p.y);
            ExpectPoint(q, c.q.x, c.q.y);
        }
        // Each point lies on its circle, the segment has the slope and is square to both radii.
        const CDPoint ca = a.GetOri(), cb = b.GetOri();
        EXPECT_NEAR(Dist(p, ca), c.ar, kNear);
        EXPECT_NEAR(Dist(q, cb), c.br, kNear);
        EXPECT_NEAR(q.y - p.y, slope * (q.x - p.x), kNear);
        EXPECT_NEAR((p.x - ca.x) * (q.x - p.x) + (p.y - ca.y) * (q.y - p.y), 0.0, kNear);
        EXPECT_NEAR((q.x - cb.x) * (q.x - p.x) + (q.y - cb.y) * (q.y - p.y), 0.0, kNear);
        // Outer tangents leave both centres on one side, inner ones cross between them.
        const double sideA = (p.x - ca.x) * (q.x - cb.x) + (p.y - ca.y) * (q.y - cb.y);
        if (c.sign >= 0)
            EXPECT_GT(sideA, 0.0);
        else
            EXPECT_LT(sideA, 0.0);
    }
}

TEST(ArcGeometryTest, HorizontalTangentPointOnATieFollowsTheSide)
{
    CArc a = MakeArc(0, 0, 1);
    CArc b = MakeArc(4, 0, 1);
    ExpectPoint(a.Setten(0.0, 1, &b), 0, 1);
    ExpectPoint(a.Setten(0.0, -1, &b), 0, -1);
    ExpectPoint(a.Setten(0.0, 0, &b), 0, -1);
    // Without another circle a horizontal tangent follows the side, any other slope takes the lower line.
    ExpectPoint(a.Setten(0.0, 1, nullptr), 0, 1);
    const CDPoint lower = a.Setten(1.0, 1, nullptr);
    ExpectPoint(lower, std::sqrt(0.5), -std::sqrt(0.5));
}

TEST(ArcGeometryTest, NewRadiusKeepsTheEndPoints)
{
    struct Case {
        const char* what;
        double start, end, radius;
    };
    const Case cases[] = {
        {"quarter, larger radius", 0, kHalfPi, 10},
        {"quarter, smaller radius", 0, kHalfPi, 3.6},
        {"through angle 0", 5.5, 1.0, 8},
        {"more than half a turn", 1.0, 5.0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(1, 2, 5, 1, c.start, c.end);
        const CDPoint s = arc.GetStartPoint(), e = arc.GetEndPoint(), oldCentre = arc.GetOri();
        ASSERT_EQ(arc.SetArc2PR(c.radius), 1);
        EXPECT_EQ(arc.GetRad(), c.radius);
        EXPECT_EQ(arc.GetType(), 1);
        ExpectPoint(arc.GetStartPoint(), s.x, s.y);
        ExpectPoint(arc.GetEndPoint(), e.x, e.y);
        ExpectPoint(*arc.GetCachedPoint(0), s.x, s.y);
        ExpectPoint(*arc.GetCachedPoint(2), e.x, e.y);
        EXPECT_GE(arc.GetStartAngle(), 0.0);
        EXPECT_LE(arc.GetEndAngle(), kTwoPi);
        // The centre stays on its side of the chord.
        const CDPoint c2 = arc.GetOri();
        const double oldSide = (e.x - s.x) * (oldCentre.y - s.y) - (e.y - s.y) * (oldCentre.x - s.x);
        const double newSide = (e.x - s.x) * (c2.y - s.y) - (e.y - s.y) * (c2.x - s.x);
        EXPECT_GT(oldSide * newSide, 0.0);
    }

    // The quarter from (5, 0) to (0, 5) with radius 10: the centre on the line y = x, below the chord.
    CArc quarter = MakeArc(0, 0, 5, 1, 0, kHalfPi);
    ASSERT_EQ(quarter.SetArc2PR(10), 1);
    const double along = std::sqrt(100 - 12.5) / std::sqrt(2.0);
    ExpectPoint(quarter.GetOri(), 2.5 - along, 2.5 - along, 1e-6);

    // A circle just takes the radius.
    CArc circle = MakeArc(1, 1, 5);
    ASSERT_EQ(circle.SetArc2PR(2), 1);
    EXPECT_EQ(circle.GetRad(), 2.0);
    ExpectPoint(*circle.GetCachedPoint(0), 3, 1);
}

TEST(ArcGeometryTest, ImpossibleNewRadiusChangesNothing)
{
    struct Case {
        const char* what;
        double start, end, radius;
    };
    const Case cases[] = {
        {"radius below half the chord", 0, kPi / 3, 2},
        {"radius 0", 0, kHalfPi, 0},
        {"negative radius", 0, kHalfPi, -10},
        {"radius not a number", 0, kHalfPi, std::numeric_limits<double>::quiet_NaN()},
        {"radius whose square overflows", 0, kHalfPi, 1e200},
        {"start and end the same point", 1.0, 1.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(1, 2, 5, 1, c.start, c.end);
        arc.GetCachedPoint(0)->flag = 1;
        arc.GetCachedPoint(1)->SetXY(77, 77);
        EXPECT_EQ(arc.SetArc2PR(c.radius), 0);
        EXPECT_EQ(arc.GetRad(), 5.0);
        EXPECT_EQ(arc.GetOri(), CDPoint(1, 2));
        EXPECT_EQ(arc.GetStartAngle(), c.start);
        EXPECT_EQ(arc.GetEndAngle(), c.end);
        EXPECT_EQ(arc.GetCachedPoint(0)->flag, 1);
        EXPECT_EQ(*arc.GetCachedPoint(1), CDPoint(77, 77));
    }
}
