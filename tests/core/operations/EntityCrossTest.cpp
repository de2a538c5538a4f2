// Tests of the free intersection functions: two circles by centre and radius, the intersection kind
// of an entity, and the intersection of two entities (or a line and an entity) nearest to a point.
#include "core/operations/EntityCross.h"

#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The defaults make a whole circle: type 0, from angle 0 to kTwoPi. Tests that need only part of
// one pass type 1 with a start and an end in radians.
std::unique_ptr<CArc> MakeArc(double cx, double cy, double r, int type = 0, double start = 0.0,
                              double end = kTwoPi)
{
    CDPoint centre(cx, cy);
    return std::make_unique<CArc>(&centre, r, type, start, end);
}

// Each coordinate is held to tol by itself, so a point may be off by tol in x and in y at once. A
// tol of 0.0 demands the exact values.
void ExpectPoint(const CDPoint& got, double x, double y, double tol)
{
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
}

// The one-degree chords of a circle of radius 5 stay within this of the circle.
constexpr double kChordTol = 1e-3;

} // namespace

TEST(EntityCrossTest, TwoCirclesByCentreAndRadius)
{
    // The result is the number of distinct points: 2 for a crossing, 1 for a touch, -1 for none. A
    // touch still fills both output pairs, with the same point.
    struct Case {
        const char* what;
        double x1, y1, r1, x2, y2, r2;
        int result;
        double ax, ay, bx, by;
    };
    // In the first row the circles are 6 apart, so the crossings lie at x = 3 and at y = 4 and -4,
    // from sqrt(25 - 9). In the second the distance 10 equals 5 + 5, which leaves the single point
    // (0, 5).
    const Case cases[] = {
        {"crossing", 0, 0, 5, 6, 0, 5, 2, 3, 4, 3, -4},
        {"touching from outside", 0, 0, 5, 0, 10, 5, 1, 0, 5, 0, 5},
        {"one centre", 0, 0, 5, 0, 0, 5, -1, 9, 9, 9, 9},
        {"centres within the point tolerance", 0, 0, 5, 0.00005, 0.00005, 4, -1, 9, 9, 9, 9},
        {"apart", 0, 0, 1, 5, 5, 1, -1, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No crossing here has a coordinate of 9, so the rows with result -1 also prove that the
        // outputs were left untouched.
        double ax = 9, ay = 9, bx = 9, by = 9;
        EXPECT_EQ(CrossAA(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, &ax, &ay, &bx, &by), c.result);
        EXPECT_NEAR(ax, c.ax, 1e-9);
        EXPECT_NEAR(ay, c.ay, 1e-9);
        EXPECT_NEAR(bx, c.bx, 1e-9);
        EXPECT_NEAR(by, c.by, 1e-9);
    }
    // Null outputs are passed over.
    double ax = 0;
    // The count stays 2 although only the first x is asked for.
    EXPECT_EQ(CrossAA(0, 0, 5, 6, 0, 5, &ax, nullptr, nullptr, nullptr), 2);
    EXPECT_NEAR(ax, 3.0, 1e-9);
}

TEST(EntityCrossTest, KindByClass)
{
    CVect segment(0, 0, 1, 1);
    std::unique_ptr<CArc> arc = MakeArc(0, 0, 1);
    // A polyline is no segment for the class test, and an ellipse no arc.
    CLine polyline(0, 0, 0, 0);
    CEllipse ellipse(0, 0, 0, 0);
    EXPECT_EQ(GetObKind(&segment), 1);
    EXPECT_EQ(GetObKind(arc.get()), 2);
    EXPECT_EQ(GetObKind(&polyline), 0);
    EXPECT_EQ(GetObKind(&ellipse), 0);
    EXPECT_EQ(GetObKind(nullptr), 0);
}

TEST(EntityCrossTest, SegmentsCrossAsLines)
{
    // The code adds 1 when the point lies on the first segment and 2 when it lies on the second,
    // so 3 means both and 0 neither. Parallel lines have a code of their own, -1.
    struct Case {
        const char* what;
        CVect a, b;
        int code;
        CDPoint point;
    };
    // The second and third rows hold the same two segments in swapped order: the point stays (5,
    // 0) and the code turns from 2 to 1. In the fourth, y = x + 1 meets y = 0 at (-1, 0), outside
    // both segments.
    const Case cases[] = {
        {"crossing on both", CVect(0, 0, 10, 0), CVect(5, -5, 5, 5), 3, {5, 0}},
        {"on the second only", CVect(0, 0, 1, 0), CVect(5, -5, 5, 5), 2, {5, 0}},
        {"on the first only", CVect(5, -5, 5, 5), CVect(0, 0, 1, 0), 1, {5, 0}},
        {"on neither", CVect(0, 1, 1, 2), CVect(5, 0, 6, 0), 0, {-1, 0}},
        {"parallel: the origin", CVect(0, 1, 1, 1), CVect(0, 2, 3, 2), -1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVect a = c.a, b = c.b;
        // The reference is far from each expected point, so handing it back by mistake would fail.
        // For two segments it has no say, even when they are parallel.
        CDPoint ref(100, 100);
        int code = 99;
        ExpectPoint(CrossAny(&a, &b, code, &ref, 0.0001), c.point.x, c.point.y, 1e-9);
        EXPECT_EQ(code, c.code);
    }
}

TEST(EntityCrossTest, SegmentAndArcTakeTheCrossingNearestTheReference)
{
    // Radius 5 about the origin: the line y = 3 meets it at (-4, 3) and (4, 3).
    std::unique_ptr<CArc> circle = MakeArc(0, 0, 5);
    std::unique_ptr<CArc> leftHalf = MakeArc(0, 0, 5, 1, kHalfPi, 3 * kHalfPi);
    struct Case {
        const char* what;
        // Borrowed from the unique_ptrs above, which must outlive the table.
        CArc* arc;
        CVect segment;
        bool arcFirst;
        CDPoint ref;
        int code;
        CDPoint point;
    };
    // With y = 3 the crossings are at x = 4 and x = -4, from sqrt(25 - 9). At y = 6 the line
    // passes outside the radius of 5, and the answer is the reference with code 0, not the origin
    // with -1 that parallel segments give.
    const Case cases[] = {
        {"nearer the right crossing", circle.get(), CVect(-10, 3, 10, 3), false, {3, 0}, 3, {4, 3}},
        {"nearer the left crossing", circle.get(), CVect(-10, 3, 10, 3), false, {-3, 0}, 3, {-4, 3}},
        {"the arc given first", circle.get(), CVect(-10, 3, 10, 3), true, {-3, 0}, 3, {-4, 3}},
        // The segment counts as its whole line: a crossing beyond its end still counts (code 2).
        {"beyond the segment's end", circle.get(), CVect(-1, 3, 1, 3), false, {9, 3}, 2, {4, 3}},
        // Only the chords of the arc are walked: the right crossing is off the arc.
        {"only on the arc", leftHalf.get(), CVect(-10, 3, 10, 3), false, {9, 3}, 3, {-4, 3}},
        {"the line misses", circle.get(), CVect(-10, 6, 10, 6), false, {1, 2}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVect segment = c.segment;
        CDPoint ref = c.ref;
        int code = 99;
        const CDPoint got = c.arcFirst ? CrossAny(c.arc, &segment, code, &ref, 0.0001)
                                       : CrossAny(&segment, c.arc, code, &ref, 0.0001);
        // A one-degree chord sags by 5 * (1 - cos 0.5°), about 0.0002, at its middle, so the
        // crossing found can miss the true one by a little more than that.
        ExpectPoint(got, c.point.x, c.point.y, kChordTol);
        EXPECT_EQ(code, c.code);
        // The line form on the segment itself gives the same.
        int lineCode = 99;
        const CDPoint byLine = CrossAny(static_cast<CVect*>(&segment), static_cast<CObject*>(c.arc),
                                        lineCode, &ref, 0.0001);
        // This compares two computed points, not one with the table's exact point, so the chord
        // error drops out and the tolerance can be far tighter.
        ExpectPoint(byLine, got.x, got.y, 1e-12);
        // The row with the arc first can share this check because its code is 3, which reads the
        // same in either order. A crossing on one side only would swap 1 and 2.
        EXPECT_EQ(lineCode, code);
    }
}

TEST(EntityCrossTest, CurvesCrossThroughTheirChords)
{
    // Radius 5 about (0, 0) and (6, 0): crossings at (3, 4) and (3, -4).
    std::unique_ptr<CArc> left = MakeArc(0, 0, 5);
    std::unique_ptr<CArc> right = MakeArc(6, 0, 5);
    std::unique_ptr<CArc> farAway = MakeArc(30, 0, 5);
    // The upper half alone, y >= 0: it keeps (3, 4) and drops (3, -4), even for a reference below.
    std::unique_ptr<CArc> upperRightArc = MakeArc(6, 0, 5, 1, 0, kPi);
    CDPoint ellipseCentre(6, 0);
    // With 5.0 for both of its last arguments the ellipse coincides with the circle `right`, so
    // the same crossings are expected.
    CEllipse ellipseCircle(&ellipseCentre, 0.0, 0, 0.0, kTwoPi, 5.0, 5.0);
    CLine polyline(0, 0, 0, 0);
    struct Case {
        const char* what;
        CObject* a;
        CObject* b;
        CDPoint ref;
        int code;
        CDPoint point;
    };
    const Case cases[] = {
        {"nearer the upper crossing", left.get(), right.get(), {3, 10}, 3, {3, 4}},
        {"nearer the lower crossing", left.get(), right.get(), {3, -10}, 3, {3, -4}},
        {"only the upper crossing is on the arc", left.get(), upperRightArc.get(), {3, -10}, 3, {3, 4}},
        {"an arc and an ellipse", left.get(), &ellipseCircle, {3, -10}, 3, {3, -4}},
        {"apart: the reference, code 0", left.get(), farAway.get(), {7, 8}, 0, {7, 8}},
        {"a polyline hands out no chords", left.get(), &polyline, {7, 8}, 0, {7, 8}},
        {"no second entity", left.get(), nullptr, {7, 8}, 0, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDPoint ref = c.ref;
        int code = 99;
        // Both curves are walked as chords here, so two approximations add up and the tolerance is
        // wider than kChordTol.
        ExpectPoint(CrossAny(c.a, c.b, code, &ref, 0.0001), c.point.x, c.point.y, 1e-2);
        EXPECT_EQ(code, c.code);
    }
}

TEST(EntityCrossTest, NullReferenceCountsAsTheOrigin)
{
    CVect a(-10, 1, 10, 1), b(3, -5, 3, 5);
    int code = 0;
    ExpectPoint(CrossAny(&a, &b, code, nullptr, 0.0001), 3, 1, 1e-9);
    EXPECT_EQ(code, 3);

    std::unique_ptr<CArc> circle = MakeArc(0, 0, 5);
    CVect line(-10, 3, 10, 3);
    ExpectPoint(CrossAny(&line, circle.get(), code, nullptr, 0.0001), 4, 3, 5.0);   // one of the two
    // The variable gives the null pointer the type CVect*, so the call picks its form of CrossAny
    // just as a real line would.
    CVect* none = nullptr;
    // With neither a line nor a reference, the answer is exactly the origin.
    ExpectPoint(CrossAny(none, circle.get(), code, nullptr, 0.0001), 0, 0, 0.0);
    EXPECT_EQ(code, 0);
}

// Damaged arcs (angles or radii that no drawing holds) walk a bounded number of chords and hand back
// numbers: a crossing of numbers, or the reference itself.
TEST(EntityCrossTest, DamagedArcsEndAndGiveNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double r, start, end;
    };
    // Near 1e15 neighbouring doubles are 0.125 apart, so adding one degree (0.017) to such an
    // angle changes nothing, and a walk that steps that way would not advance. The radii 1e155 and
    // 1e300 overflow to infinity when squared.
    const Case cases[] = {
        {"radius 0", 0, 0, kPi},
        {"no number as start", 5, nan, 1},
        {"no number as end", 5, 0, nan},
        {"no number as radius", nan, 0, 1},
        {"huge angles", 5, -1e300, 1e300},
        {"huge start near the end", 5, 1e15, 1e15 + 3},
        {"infinite start", 5, -inf, 1},
        {"end many turns on", 5, 0, 1e9},
        {"huge radius", 1e300, 0, 1},
        {"huge radius, whole turn", 1e155, 0, kTwoPi},
        {"negative radius", -5, 0, kPi},
    };
    std::unique_ptr<CArc> circle = MakeArc(6, 0, 5);
    CVect line(-10, 3, 10, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CArc> arc = MakeArc(0, 0, c.r, 1, c.start, c.end);
        int chords = 0;
        // The cap of 400 ends the loop even if the arc keeps handing out chords. It lies above the
        // 362 allowed below, so a runaway walk shows as a failed check and not as a hang.
        for (int i = 0; chords <= 400; ++i) {
            // The caller owns the chord handed out, and a null one marks the end of the walk.
            std::unique_ptr<CVect> chord(arc->GetVect(i, 1));
            if (!chord)
                break;
            ++chords;
        }
        // A whole turn takes 360 one-degree chords; the bound leaves room for two more.
        EXPECT_LE(chords, 362);
        CDPoint ref(7, 8);
        int code = 99;
        // The damaged arc is tried as first and as second entity, then against a line. Only finite
        // coordinates are asked for; the code is not checked, since a damaged arc may or may not
        // yield a crossing.
        const CDPoint both = CrossAny(arc.get(), circle.get(), code, &ref, 0.0001);
        EXPECT_TRUE(std::isfinite(both.x) && std::isfinite(both.y)) << both.x << " " << both.y;
        const CDPoint other = CrossAny(circle.get(), arc.get(), code, &ref, 0.0001);
        EXPECT_TRUE(std::isfinite(other.x) && std::isfinite(other.y)) << other.x << " " << other.y;
        const CDPoint byLine = CrossAny(&line, arc.get(), code, &ref, 0.0001);
        EXPECT_TRUE(std::isfinite(byLine.x) && std::isfinite(byLine.y)) << byLine.x << " " << byLine.y;
    }
}
